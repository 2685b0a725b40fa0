// The score tables.
#pragma once

bool QOR_SCORES_Initialise();
void QOR_SCORES_CleanUp();
