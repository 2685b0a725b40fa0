// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place.
#include "puzzle/qor_code.h"

bool QOR_CODE_Initialise() { return true; }
void QOR_CODE_CleanUp() {}
