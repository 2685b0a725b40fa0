// The pocket computer, the lower panel of the elevator screen: the explored
// map, the puzzle bench where found pieces are assembled into password
// letters, and the modem with its two paid services.
#pragma once

enum QOR_PALMCOMP_ModeType : int { PALMCOMP_MODE_MAP = 0, PALMCOMP_MODE_PUZZLE = 1, PALMCOMP_MODE_MODEM = 2 };

bool QOR_PALMCOMP_Initialise();
void QOR_PALMCOMP_CleanUp();
// A new game: every panel variable back to its starting value.
void QOR_PALMCOMP_StartGame();
bool QOR_PALMCOMP_IsPasswordComplete();
// Letters of the password revealed, 0 to 9.
int QOR_PALMCOMP_PuzzlesSolved();
void QOR_PALMCOMP_SetMode(QOR_PALMCOMP_ModeType mode);
QOR_PALMCOMP_ModeType QOR_PALMCOMP_GetMode();
void QOR_PALMCOMP_PollInput(int now);
// Draws the panel (screen rows 292 to 478) into the back buffer.
void QOR_PALMCOMP_Draw(int now);
