// Puzzle pieces and passwords.
#pragma once

bool QOR_CODE_Initialise();
void QOR_CODE_CleanUp();
