// The pocket computer, the lower panel of the elevator screen: the explored
// map, the puzzle bench where found pieces are assembled into password
// letters, and the modem with its two paid services.
#pragma once

#include "core/qor_game_state.h"
#include "engine/dd_bitmap.h"

enum QOR_PALMCOMP_ModeType : int { PALMCOMP_MODE_MAP = 0, PALMCOMP_MODE_PUZZLE = 1, PALMCOMP_MODE_MODEM = 2 };

// The panel's fonts; the score, menu and options screens write with them too.
extern DDBitmap* PalmCompFont;
extern DDBitmap* PalmCompFont2;

bool QOR_PALMCOMP_Initialise();
void QOR_PALMCOMP_CleanUp();
// A new game: every panel variable back to its starting value.
void QOR_PALMCOMP_StartGame();
class TSaveWriter;
class TSaveReader;
// The pocket computer in a saved mission: the letters assembled, its mode,
// the list's scroll, the bench's chosen slot, the undo and the hands. A call
// or a message under way is not kept: a continued mission finds it idle.
void QOR_PALMCOMP_SaveMission(TSaveWriter& out);
bool QOR_PALMCOMP_LoadMission(TSaveReader& in);
bool QOR_PALMCOMP_IsPasswordComplete();
// Letters of the password revealed, 0 to 9.
int QOR_PALMCOMP_PuzzlesSolved();
void QOR_PALMCOMP_SetMode(QOR_PALMCOMP_ModeType mode);
QOR_PALMCOMP_ModeType QOR_PALMCOMP_GetMode();
// Reads the controls; only while the mode is not map.
void QOR_PALMCOMP_PollInput(int now);
// The panel's step to `now`: the hand, the highlight, the end of a scroll and
// a call move on here. Draws nothing.
void QOR_PALMCOMP_Update(int now);
// Draws the panel (screen rows 292 to 478) into the back buffer as the step
// left it.
void QOR_PALMCOMP_Draw(int now);
void QOR_PALMCOMP_HandlePuzzleModeInput(int now, bool jump);
void QOR_PALMCOMP_HandleModemModeInput(int now, bool jump);
// Whether (x, y) lies on the panel.
bool QOR_PALMCOMP_IsOver(int x, int y);
// The mouse on the bench or the modem (not the map): the hand goes where it
// points; a click acts as the jump control's press and release do, and a
// piece is taken up as the button goes down and dropped where it comes up.
void QOR_PALMCOMP_HandleMouse(QOR_MouseEventType what, int x, int y, int now);
// Stops the modem's looping dial tone. The panel is only heard on the
// elevator screen, which calls this whenever it is left.
void QOR_PALMCOMP_StopSounds();
