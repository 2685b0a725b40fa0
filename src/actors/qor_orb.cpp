// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place.
#include "actors/qor_orb.h"

bool QOR_ORB_Initialise() { return true; }
void QOR_ORB_CleanUp() {}
