// The pocket computer's state and layout tables, shared by its input and
// drawing files and read by the tests.
#pragma once

#include "core/qor_motion.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_enum.h"
#include "platform/plat_types.h"
#include "puzzle/qor_palmcomp.h"

enum QOR_PALMCOMP_ButtonType : int {
    BUTTON_SCROLL_FORWARD = 0,
    BUTTON_SCROLL_BACK,
    BUTTON_MODEM,
    BUTTON_FLIP_VERTICAL,
    BUTTON_FLIP_HORIZONTAL,
    BUTTON_DISCARD,
    BUTTON_MAP,
    BUTTON_UNDO,
    BUTTON_PAUSE,
    BUTTON_GREEN,
    BUTTON_YELLOW,
    BUTTON_CYAN,
    BUTTON_NONE,
};
DDENUM_INCREMENT(QOR_PALMCOMP_ButtonType)

enum QOR_PALMCOMP_ModemButtonType : int { MODEM_CALL_CORRECT = 0, MODEM_CALL_CHECK, MODEM_HANG_UP, MODEM_NONE };
DDENUM_INCREMENT(QOR_PALMCOMP_ModemButtonType)

// Activities (PalmcompState); 2 and 3 are unused.
constexpr int PALMCOMP_IDLE = 0;
constexpr int PALMCOMP_CARRYING = 1;
constexpr int PALMCOMP_SCROLL_FORWARD = 4;
constexpr int PALMCOMP_SCROLL_BACK = 5;
constexpr int PALMCOMP_CALL_CHECK = 6;
constexpr int PALMCOMP_CALL_CORRECT = 7;

// Messages: strips of the panel image, the text drawn into them.
constexpr int MSG_PAUSED = 0;
constexpr int MSG_LIST_END = 1;
constexpr int MSG_NO_FIT = 2;
constexpr int MSG_COLOUR_MISMATCH = 3;
constexpr int MSG_NO_UNDO = 4;
constexpr int MSG_PIECES_CORRECTED = 5;
constexpr int MSG_PIECES_MISSING = 6;
constexpr int MSG_PIECES_ALL_FOUND = 7;
constexpr int PALMCOMP_NUM_MESSAGES = 8;

constexpr int PALMCOMP_TOP = 292;  // screen row of the panel's top
// How far the hands go (their pictures' top-left corners, the place they point at).
constexpr int kHandRight = 600;
constexpr int kHandBottom = 450;
constexpr int kModemHandTop = 322;
constexpr int kModemHandBottom = 444;

// Layout: hit rectangles relative to the panel's top, source rectangles in
// the panel image.
extern const RECT PALMCOMP_ButtonPos[BUTTON_NONE];
extern const RECT PALMCOMP_ButtonDownPos[BUTTON_NONE];
extern const RECT PALMCOMP_ModemButtonPos[4];
extern const RECT PieceRect[6];
extern const RECT PALMCOMP_LedImagePos[6];
extern const RECT MapRect[18];
extern const RECT MessageRect[PALMCOMP_NUM_MESSAGES];
extern const int WorkingHilightFrameSeq[10];
extern const int ModemPhaseTime[3];

extern DDBitmap* PalmCompGfx;
extern char PalmcompPassword[10];
extern QOR_PALMCOMP_ModeType PalmcompMode;
extern int PalmcompState;
extern int PALMCOMP_StateStartTime;
extern QOR_PALMCOMP_ButtonType PalmcompButtonDown;
extern QOR_PALMCOMP_ModemButtonType PalmcompModemButtonDown;
extern int PalmcompPieceDown;
extern int PalmcompLastUpdateTime;
extern bool PalmcompShowMsg;
extern int PalmcompMsgTime;
extern int PalmcompMsgId;
extern int PalmcompHandX;
extern int PalmcompHandY;
extern int PalmcompModemHandX;
extern int PalmcompModemHandY;
// The hands' fractions of a pixel, carried from frame to frame.
extern TCarriedMotion PalmcompHandMotionX;
extern TCarriedMotion PalmcompHandMotionY;
extern TCarriedMotion PalmcompModemHandMotionY;
extern int PALMCOMP_DirX;
extern int PALMCOMP_DirY;
extern int PALMCOMP_TopPieceIdx;
extern int PalmcompWorkingPiece;
extern int WorkingHilightFrame;
extern int WorkingHilightTime;
extern bool CanUndo;
extern int DialtoneChannel;
extern int ModemPhase;
extern int ModemTime;
extern bool ModemLineLit;  // the line LED as this frame's step of a call left it
extern int PalmcompDraggingPiece;
extern bool PalmcompJumpPressed;

QOR_PALMCOMP_ButtonType PalmcompButtonHit(int x, int y);
QOR_PALMCOMP_ModemButtonType PalmcompModemButtonHit(int x, int y);
int PalmcompPieceHit(int x, int y);
bool PalmcompCheckComplete(int slot);
void PalmcompDrawMap();
void PalmcompShowMessage(int id, int now);
// Whether the message shown holds the panel until it is dismissed (the
// pause, the modem's reports): the hand waits and the dismissing release
// does nothing else. A message on the bench holds nothing.
bool PalmcompMessageHolds();
