// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place.
#include "puzzle/qor_palmcomp.h"

bool QOR_PALMCOMP_Initialise() { return true; }
void QOR_PALMCOMP_CleanUp() {}
