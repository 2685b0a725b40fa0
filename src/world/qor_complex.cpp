// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place.
#include "world/qor_complex.h"

bool QOR_COMPLEX_Initialise() { return true; }
void QOR_COMPLEX_CleanUp() {}
bool QOR_COMPLEX_Read(const char*) { return true; }
