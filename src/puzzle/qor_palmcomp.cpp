// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place, and the other modules link against it.
#include "puzzle/qor_palmcomp.h"

bool QOR_PALMCOMP_Initialise() { return true; }
void QOR_PALMCOMP_CleanUp() {}
void QOR_PALMCOMP_StartGame() {}
bool QOR_PALMCOMP_IsPasswordComplete() { return false; }
int QOR_PALMCOMP_PuzzlesSolved() { return 0; }
void QOR_PALMCOMP_SetMode(QOR_PALMCOMP_ModeType) {}
QOR_PALMCOMP_ModeType QOR_PALMCOMP_GetMode() { return PALMCOMP_MODE_MAP; }
void QOR_PALMCOMP_PollInput(int) {}
void QOR_PALMCOMP_Draw(int) {}
