// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place.
#include "world/qor_rooms.h"

bool QOR_ROOMS_Initialise() { return true; }
void QOR_ROOMS_CleanUp() {}
