// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place.
#include "screens/qor_scores.h"

bool QOR_SCORES_Initialise() { return true; }
void QOR_SCORES_CleanUp() {}
