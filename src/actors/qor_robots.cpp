// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place.
#include "actors/qor_robots.h"

bool QOR_ROBOTS_Initialise() { return true; }
void QOR_ROBOTS_CleanUp() {}
