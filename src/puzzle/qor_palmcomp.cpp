// The pocket computer's state, its layout, and what the pointer does: the
// jump control is the pointer's button, and a button or piece acts only when
// it is pressed and released over the same place.
#include "puzzle/qor_palmcomp.h"

#include <algorithm>
#include <initializer_list>

#include "core/qor_game_world.h"
#include "core/qor_save_data.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp_internal.h"
#include "services/qor_input.h"
#include "services/qor_sound.h"

// Turns presses and releases, from the jump control or the mouse, into actions on the pocket
// computer's bench and modem. QOR_PALMCOMP_PollInput and QOR_PALMCOMP_HandleMouse place the
// pointer's events, the hit tests turn positions into buttons or areas, and the ActOn functions
// change the shared state. PalmcompState decides what is possible: idle, carrying a piece, or a
// scroll or call during which input is refused. Pieces travel as copies, from the working list to
// DraggingPiece to a bench slot, and a finished card puts its letter into PalmcompPassword.
const RECT PALMCOMP_ButtonPos[BUTTON_NONE] = {
    {22, 25, 76, 67},    {22, 73, 76, 115},    {22, 121, 76, 161},   {475, 22, 521, 70},
    {523, 22, 569, 70},  {571, 22, 617, 70},   {475, 70, 521, 118},  {523, 70, 569, 118},
    {571, 70, 617, 118}, {475, 118, 521, 166}, {523, 118, 569, 166}, {571, 118, 617, 166},
};
// Indexed by the same button values as PALMCOMP_ButtonPos. BUTTON_NONE is the size of both tables,
// so it must not be used as an index.
const RECT PALMCOMP_ButtonDownPos[BUTTON_NONE] = {
    {0, 188, 54, 230},    {0, 230, 54, 273},    {0, 273, 54, 313},    {64, 188, 110, 236},
    {112, 188, 158, 236}, {160, 188, 206, 236}, {64, 236, 110, 284},  {112, 236, 158, 284},
    {160, 236, 206, 284}, {64, 284, 110, 332},  {112, 284, 158, 332}, {160, 284, 206, 332},
};
// The last rectangle is empty, so no point falls inside it. The other three share the columns 96
// to 123, where the modem hand's starting x of 104 lies.
const RECT PALMCOMP_ModemButtonPos[4] = {{96, 30, 124, 65}, {96, 78, 124, 113}, {96, 140, 124, 156}, {0, 0, 0, 0}};
// The first two are the visible places of the working list, the last four the bench slots 0 to 3.
// Each is 96 by 42, the size of a piece.
const RECT PieceRect[6] = {
    {112, 30, 208, 72}, {112, 78, 208, 120}, {240, 30, 336, 72},
    {348, 30, 444, 72}, {240, 78, 336, 120}, {348, 78, 444, 120},
};
const RECT PALMCOMP_LedImagePos[6] = {
    {212, 188, 222, 198}, {222, 188, 232, 198}, {212, 198, 222, 208},
    {222, 198, 232, 208}, {212, 208, 222, 218}, {222, 208, 232, 218},
};
const RECT MapRect[18] = {
    {16, 404, 32, 420}, {0, 404, 16, 420},  {0, 340, 16, 356},  {16, 340, 32, 356}, {32, 340, 48, 356},
    {48, 340, 64, 356}, {0, 356, 16, 372},  {16, 356, 32, 372}, {32, 356, 48, 372}, {48, 356, 64, 372},
    {0, 372, 16, 388},  {16, 372, 32, 388}, {32, 372, 48, 388}, {48, 372, 64, 388}, {0, 388, 16, 404},
    {16, 388, 32, 404}, {32, 388, 48, 404}, {48, 388, 64, 404},
};
// Row i starts at 601 + 41 * i, so the last one, row 7, starts at 888.
const RECT MessageRect[PALMCOMP_NUM_MESSAGES] = {
    {276, 601, 640, 641}, {276, 642, 640, 682}, {276, 683, 640, 723}, {276, 724, 640, 764},
    {276, 765, 640, 805}, {276, 806, 640, 846}, {276, 847, 640, 887}, {276, 888, 640, 928},
};
// Runs up and back down. It ends on 1, so that wrapping round to 0 shows no frame twice in a row.
const int WorkingHilightFrameSeq[10] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1};
const int ModemPhaseTime[3] = {1000, 1200, 2000};

DDBitmap* PalmCompFont = nullptr;
DDBitmap* PalmCompFont2 = nullptr;
DDBitmap* PalmCompGfx = nullptr;
// Nine letter places and a terminator. A space marks a letter not yet found, and
// QOR_PALMCOMP_PuzzlesSolved counts by that.
char PalmcompPassword[10] = "         ";
QOR_PALMCOMP_ModeType PalmcompMode = PALMCOMP_MODE_MAP;
int PalmcompState = PALMCOMP_IDLE;
int PALMCOMP_StateStartTime = 0;
QOR_PALMCOMP_ButtonType PalmcompButtonDown = BUTTON_NONE;
QOR_PALMCOMP_ModemButtonType PalmcompModemButtonDown = MODEM_NONE;
int PalmcompPieceDown = -1;
int PalmcompLastUpdateTime = 0;
bool PalmcompShowMsg = false;
int PalmcompMsgTime = 0;
int PalmcompMsgId = 0;
int PalmcompHandX = 498;
int PalmcompHandY = 386;
int PalmcompModemHandX = 104;
int PalmcompModemHandY = 444;
TCarriedMotion PalmcompHandMotionX;
TCarriedMotion PalmcompHandMotionY;
TCarriedMotion PalmcompModemHandMotionY;
int PALMCOMP_DirX = 0;
int PALMCOMP_DirY = 0;
// Index in the working list of the piece in the first list place; the second place shows the one
// after it.
int PALMCOMP_TopPieceIdx = 0;
// The selected bench slot, which the flip, colour, discard and undo buttons act on; -1 when there
// is none.
int PalmcompWorkingPiece = -1;
int WorkingHilightFrame = 0;
int WorkingHilightTime = 0;
// True while UndoPiece holds the selected slot as it was before its last merge. Whatever changes
// that slot or the selection must clear it, or undo would write an old card over the wrong
// contents.
bool CanUndo = false;
// The playing tone's channel, or -1 when there is none to stop.
int DialtoneChannel = -1;
int ModemPhase = 0;
int ModemTime = 0;
bool ModemLineLit = false;
// Tells where the carried copy came from: 0 and up is a working list index, -1 - s is bench slot s
// (slot 2 gives -3), -100 is the value at game start. It has meaning only while PalmcompState is
// PALMCOMP_CARRYING, since a drop does not reset it.
int PalmcompDraggingPiece = -100;
// The jump control as the last poll saw it; comparing it with the new state gives the press and
// the release.
bool PalmcompJumpPressed = false;

namespace {

const char* const PalmCompBmpName = "gfx\\comp_palm.bmp";
const char* const PalmCompFontBmpName = "gfx\\palmcomp_font.bmp";
const char* const PalmCompFont2BmpName = "gfx\\palmcomp_font2.bmp";
const char* const PalmCompFontTxtName = "gfx\\palmcomp_font.txt";

// The tables count y from the panel's top edge, so PALMCOMP_TOP is added here. Right and bottom
// edges are excluded: the first button covers x from 22 to 75.
bool Contains(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top + PALMCOMP_TOP && y < r.bottom + PALMCOMP_TOP;
}

// The range test comes first, so a selection of -1 answers false without indexing the array.
bool SlotHasPiece(int slot) { return slot >= 0 && slot < QOR_CODE_NUM_WORKING && WorkingPieceExists[slot]; }

// Chooses the highest filled slot, or -1 when the bench is empty.
void SelectHighestSlot() {
    PalmcompWorkingPiece = -1;
    for (int s = QOR_CODE_NUM_WORKING - 1; s >= 0; --s)
        if (WorkingPieceExists[s]) {
            PalmcompWorkingPiece = s;
            return;
        }
}

void StopDialtone() {
    if (DialtoneChannel != -1) {
        QOR_SOUND_StopFx(DialtoneChannel);
        DialtoneChannel = -1;
    }
}

// A release hides the message shown. On the bench a message only tells what
// went wrong, so the same release goes on to act; the pause's message and the
// modem's reports are read first, so there the release does nothing else
// (and the pause ends).
bool DismissMessage() {
    // False means the release has not been used up and the caller goes on to act.
    if (!PalmcompShowMsg) return false;
    PalmcompShowMsg = false;
    if (!PalmcompMessageHolds()) return false;
    if (GamePaused) GamePaused = false;
    return true;
}

// Carries out a bench button. Its callers come here when no piece is being carried, so starting a
// scroll cannot lose one.
void ActOnButton(QOR_PALMCOMP_ButtonType button, int now) {
    const int sel = PalmcompWorkingPiece;
    switch (button) {
    case BUTTON_SCROLL_FORWARD:
        // Two pieces show at once, so the last top index is the count less two. With five pieces,
        // 3 shows the last pair and a further scroll gives the message instead.
        if (PALMCOMP_TopPieceIdx < QOR_CODE_WorkingCount - 2) {
            PalmcompState = PALMCOMP_SCROLL_FORWARD;
            PALMCOMP_StateStartTime = now;
        } else {
            PalmcompShowMessage(MSG_LIST_END, now);
            QOR_SOUND_PlayFx(FX_BEEP1);
        }
        break;
    case BUTTON_SCROLL_BACK:
        if (PALMCOMP_TopPieceIdx > 0) {
            PalmcompState = PALMCOMP_SCROLL_BACK;
            PALMCOMP_StateStartTime = now;
        } else {
            PalmcompShowMessage(MSG_LIST_END, now);
            QOR_SOUND_PlayFx(FX_BEEP1);
        }
        break;
    case BUTTON_MODEM:
        // Sets the mode directly rather than through QOR_PALMCOMP_SetMode, which would clear
        // CanUndo, so opening the modem keeps the undo.
        PalmcompMode = PALMCOMP_MODE_MODEM;
        DialtoneChannel = QOR_SOUND_PlayFx(FX_DIALTONE);
        break;
    case BUTTON_FLIP_VERTICAL:
    case BUTTON_FLIP_HORIZONTAL:
        if (SlotHasPiece(sel)) {
            CanUndo = false;
            if (button == BUTTON_FLIP_VERTICAL) WorkingPieces[sel].FlipVertical();
            else WorkingPieces[sel].FlipHorizontal();
            // A card counts as complete only when unmirrored, so a flip can finish one.
            // PalmcompCheckComplete then plays its own sound in place of the beep.
            if (!PalmcompCheckComplete(sel)) QOR_SOUND_PlayFx(FX_BEEP4);
        }
        break;
    case BUTTON_DISCARD:
        if (SlotHasPiece(sel)) {
            QOR_SOUND_PlayFx(FX_BEEP4);
            CanUndo = false;
            // The slot held a copy, so the pieces it was made from stay in the working list and
            // can be taken again.
            WorkingPieceExists[sel] = false;
            SelectHighestSlot();
        }
        break;
    case BUTTON_MAP:
        QOR_PALMCOMP_SetMode(PALMCOMP_MODE_MAP);
        QOR_SOUND_PlayFx(FX_BEEP1);
        break;
    case BUTTON_UNDO:
        if (CanUndo) {
            // One step back only: the flag is cleared below, and a second undo gives the message.
            if (SlotHasPiece(sel)) WorkingPieces[sel].CopyPiece(&UndoPiece);
            CanUndo = false;
        } else {
            PalmcompShowMessage(MSG_NO_UNDO, now);
        }
        break;
    case BUTTON_PAUSE:
        // The message must go with the pause, because releasing over it is what sets GamePaused
        // back to false.
        PalmcompShowMessage(MSG_PAUSED, now);
        GamePaused = true;
        break;
    case BUTTON_GREEN:
    case BUTTON_YELLOW:
    case BUTTON_CYAN:
        if (SlotHasPiece(sel)) {
            CanUndo = false;
            WorkingPieces[sel].SetColour(button == BUTTON_GREEN    ? PASSWORD_GREEN
                                         : button == BUTTON_YELLOW ? PASSWORD_YELLOW
                                                                   : PASSWORD_CYAN);
            QOR_SOUND_PlayFx(FX_BEEP4);
        }
        break;
    case BUTTON_NONE: break;
    }
}

// Picks up the piece shown in list place 0 or 1, or cancels the carry when that same piece is put
// back. A place past the end of the list does nothing.
void ActOnListPlace(int area) {
    const int i = area + PALMCOMP_TopPieceIdx;
    if (i >= QOR_CODE_WorkingCount) return;
    if (PalmcompState == PALMCOMP_CARRYING) {
        // Over a different list place the piece simply stays in hand. A piece from a bench slot
        // has a negative value and so does not match here.
        if (i == PalmcompDraggingPiece) PalmcompState = PALMCOMP_IDLE;
        return;
    }
    PalmcompState = PALMCOMP_CARRYING;
    PalmcompDraggingPiece = i;
    // The list entry stays where it is; a copy is carried, so turning or colouring it on the bench
    // leaves the original as it was.
    DraggingPiece.CopyPiece(QOR_CODE_WorkingList[i]);
    QOR_SOUND_PlayFx(FX_BEEP2);
}

// With empty hands, a click selects a filled slot and a click on the selected slot picks up its
// copy. With a piece in hand, the slot takes it, cancels the carry, refuses it or merges with it.
void ActOnSlot(int s, int now) {
    if (PalmcompState != PALMCOMP_CARRYING) {
        if (!WorkingPieceExists[s]) return;
        if (s == PalmcompWorkingPiece) {
            PalmcompState = PALMCOMP_CARRYING;
            PalmcompDraggingPiece = -1 - s;
            DraggingPiece.CopyPiece(&WorkingPieces[s]);
            QOR_SOUND_PlayFx(FX_BEEP2);
        } else {
            // Undo writes to the selected slot, so a copy kept for the former one must not outlive
            // the change of selection.
            CanUndo = false;
            PalmcompWorkingPiece = s;
            WorkingHilightFrame = 0;
            WorkingHilightTime = 0;
            QOR_SOUND_PlayFx(FX_BEEP1);
        }
        return;
    }
    TPuzzlePiece& slot = WorkingPieces[s];
    if (!WorkingPieceExists[s]) {
        // If the piece came from another slot, that slot keeps its card too, as only a copy was
        // carried.
        slot.CopyPiece(&DraggingPiece);
        WorkingPieceExists[s] = true;
        PalmcompState = PALMCOMP_IDLE;
        PalmcompWorkingPiece = s;
        CanUndo = false;
        QOR_SOUND_PlayFx(FX_BEEP3);
    } else if (PalmcompDraggingPiece == -1 - s) {
        PalmcompState = PALMCOMP_IDLE;
        QOR_SOUND_PlayFx(FX_BEEP3);
    } else if (!DraggingPiece.IsColourMatch(&slot)) {
        PalmcompShowMessage(MSG_COLOUR_MISMATCH, now);
        QOR_SOUND_PlayFx(FX_BEEP1);
    } else if (!DraggingPiece.CanMerge(&slot)) {
        PalmcompShowMessage(MSG_NO_FIT, now);
        QOR_SOUND_PlayFx(FX_BEEP1);
    } else {
        // Must come before the merge, which changes the slot's card.
        UndoPiece.CopyPiece(&slot);
        CanUndo = true;
        slot.Merge(&DraggingPiece);
        PalmcompState = PALMCOMP_IDLE;
        // The slot is selected before the check, because undo acts on the selected slot and
        // PalmcompCheckComplete chooses another one only when the finished slot is the selected
        // one.
        PalmcompWorkingPiece = s;
        if (!PalmcompCheckComplete(s)) QOR_SOUND_PlayFx(FX_BEEP3);
    }
}

// Areas 0 and 1 are list places; areas 2 to 5 become bench slots 0 to 3.
void ActOnPieceArea(int area, int now) {
    if (area < 2) ActOnListPlace(area);
    else ActOnSlot(area - 2, now);
}

// The mouse's left button: held, and whether its press already acted on a
// piece (picked one up or chose a slot), so that its release only drops.
bool MouseHeld = false;
bool MousePressActed = false;

// Records what lies under the pointer and, with empty hands, acts on a piece at once. Buttons wait
// for the release.
void MousePress(int x, int y, int now) {
    MouseHeld = true;
    MousePressActed = false;
    PalmcompButtonDown = PalmcompButtonHit(x, y);
    PalmcompPieceDown = PalmcompPieceHit(x, y);
    // A piece is taken up as the button goes down, so that it can be dragged.
    if (PalmcompShowMsg && PalmcompMessageHolds()) return;
    // A piece already in hand is dropped by the release, so the press must not act on it.
    if (PalmcompState == PALMCOMP_CARRYING || PalmcompPieceDown == -1) return;
    PalmcompShowMsg = false;
    ActOnPieceArea(PalmcompPieceDown, now);
    MousePressActed = true;
}

void MouseRelease(int x, int y, int now) {
    MouseHeld = false;
    const QOR_PALMCOMP_ButtonType pressed = PalmcompButtonDown;
    // Cleared before the message test, so the button does not stay down when the release goes no
    // further than hiding a message.
    PalmcompButtonDown = BUTTON_NONE;
    if (DismissMessage()) return;
    // A button needs the release over the same button, so sliding off it cancels the press.
    if (PalmcompState != PALMCOMP_CARRYING && pressed != BUTTON_NONE && PalmcompButtonHit(x, y) == pressed)
        ActOnButton(pressed, now);
    // Pieces lie between x 112 and 444 and buttons outside that span, so one release cannot act on
    // both.
    const int area = PalmcompPieceHit(x, y);
    if (area == -1) return;
    // A piece taken up at the press is dropped where the button comes up; a
    // click on one place leaves it carried, for a click on another.
    if (MousePressActed) {
        // Pressing on list place 0 (area 0) and releasing over slot 1 (area 3) drops the piece
        // there. A press that merely selected a slot carries nothing, so its release ends here.
        if (PalmcompState == PALMCOMP_CARRYING && area != PalmcompPieceDown) ActOnPieceArea(area, now);
    } else if (area == PalmcompPieceDown) {
        ActOnPieceArea(area, now);
    }
}

// Shared by the jump control and the mouse, which both record the button at the press in
// PalmcompModemButtonDown.
void ModemRelease() {
    if (DismissMessage()) return;
    if (PalmcompState == PALMCOMP_CARRYING) return;
    const QOR_PALMCOMP_ModemButtonType b = PalmcompModemButtonHit(PalmcompModemHandX, PalmcompModemHandY);
    if (b != PalmcompModemButtonDown) return;
    switch (b) {
    case MODEM_CALL_CORRECT:
    case MODEM_CALL_CHECK:
        // The dial tone ends before the dialling sound starts.
        StopDialtone();
        // From here the state is above PALMCOMP_CARRYING, so polling and the mouse take no input
        // during the call.
        PalmcompState = b == MODEM_CALL_CORRECT ? PALMCOMP_CALL_CORRECT : PALMCOMP_CALL_CHECK;
        QOR_SOUND_PlayFx(b == MODEM_CALL_CORRECT ? FX_DIAL_SEQ1 : FX_DIAL_SEQ2);
        ModemPhase = 0;
        ModemTime = 0;
        break;
    case MODEM_HANG_UP:
        // Hanging up leads back to the bench, where the modem was opened, and leaves no tone
        // behind.
        StopDialtone();
        PalmcompMode = PALMCOMP_MODE_PUZZLE;
        break;
    case MODEM_NONE: break;
    }
}

}  // namespace

// On the bench only the pause message holds up the release; in the other modes every message does.
bool PalmcompMessageHolds() { return PalmcompMsgId == MSG_PAUSED || PalmcompMode != PALMCOMP_MODE_PUZZLE; }

// A new message replaces the one shown and restarts its time.
void PalmcompShowMessage(int id, int now) {
    PalmcompShowMsg = true;
    PalmcompMsgTime = now;
    PalmcompMsgId = id;
}

// When no rectangle matches, the loop runs out and the result is BUTTON_NONE.
QOR_PALMCOMP_ButtonType PalmcompButtonHit(int x, int y) {
    QOR_PALMCOMP_ButtonType b = BUTTON_SCROLL_FORWARD;
    for (; b < BUTTON_NONE; b++)
        if (Contains(PALMCOMP_ButtonPos[b], x, y)) break;
    return b;
}

QOR_PALMCOMP_ModemButtonType PalmcompModemButtonHit(int x, int y) {
    QOR_PALMCOMP_ModemButtonType b = MODEM_CALL_CORRECT;
    for (; b < MODEM_NONE; b++)
        if (Contains(PALMCOMP_ModemButtonPos[b], x, y)) break;
    return b;
}

// Gives 0 to 5 in the order of PieceRect, or -1 for no piece area.
int PalmcompPieceHit(int x, int y) {
    for (int i = 0; i < 6; ++i)
        if (Contains(PieceRect[i], x, y)) return i;
    return -1;
}

// Ends a letter's puzzle when the slot holds its whole card, and tells the caller whether it did,
// so that the caller can leave out its own beep.
bool PalmcompCheckComplete(int slot) {
    if (!WorkingPieces[slot].IsComplete()) return false;
    // The revealed letter's slot is emptied, so the copy kept for UNDO belongs
    // to nothing on the bench any more.
    CanUndo = false;
    QOR_SOUND_PlayFx(FX_BEEP_GROUP);
    const int letter = WorkingPieces[slot].GetLetterPos();
    PalmcompPassword[letter] = WorkingPieces[slot].GetLetter();
    // The letter's pieces sit together in PuzzlePieces: letter place 2 owns 8 to 11. The original
    // records are passed because the list holds those, not bench copies; pieces not yet found are
    // passed over.
    for (int k = 0; k < 4; ++k) QOR_CODE_DeleteFromWorkingList(&PuzzlePieces[4 * letter + k]);
    WorkingPieceExists[slot] = false;
    if (slot == PalmcompWorkingPiece) SelectHighestSlot();
    return true;
}

// Loads the graphics and then the fonts, stopping at the first failure of the first two, so later
// pointers stay null. It logs the failure and still returns true.
bool QOR_PALMCOMP_Initialise() {
    PalmCompGfx = DDBITMAP_Load(PalmCompBmpName);
    if (PalmCompGfx == nullptr) {
        DDErrorLog("Failed to open palmcomp gfx bitmap.");
        return true;
    }
    DDBitmap_SetTransparent(PalmCompGfx, MakeColorRef(255, 0, 255));
    PalmCompFont = DDBITMAP_LoadFont(PalmCompFontBmpName, PalmCompFontTxtName);
    if (PalmCompFont == nullptr) {
        DDErrorLog("Failed to open palmcomp font bitmap.");
        return true;
    }
    DDBitmap_SetTransparent(PalmCompFont, MakeColorRef(0, 0, 0));
    PalmCompFont2 = DDBITMAP_LoadFont(PalmCompFont2BmpName, PalmCompFontTxtName);
    if (PalmCompFont2 == nullptr) DDErrorLog("Failed to open palmcomp font2 bitmap.");
    else DDBitmap_SetTransparent(PalmCompFont2, MakeColorRef(0, 255, 0));
    return true;
}

void QOR_PALMCOMP_CleanUp() {}

// QOR_PALMCOMP_LoadMission reads in this order. A carried piece, a message or a call under way is
// not written.
void QOR_PALMCOMP_SaveMission(TSaveWriter& out) {
    for (int i = 0; i < QOR_CODE_PASSWORD_LENGTH; ++i) out.Int(PalmcompPassword[i]);
    for (int value : {static_cast<int>(PalmcompMode), PALMCOMP_TopPieceIdx, PalmcompWorkingPiece, CanUndo ? 1 : 0,
                      PalmcompHandX, PalmcompHandY, PalmcompModemHandX, PalmcompModemHandY})
        out.Int(value);
}

bool QOR_PALMCOMP_LoadMission(TSaveReader& in) {
    // Must come before the reads: it resets what the save does not hold, such as the carry and the
    // message, and would otherwise wipe the values just loaded.
    if (in.Applying()) QOR_PALMCOMP_StartGame();
    for (int i = 0; i < QOR_CODE_PASSWORD_LENGTH; ++i) {
        int letter = 0;
        if (!in.Int(letter, ' ', 'Z', "a letter of the password")) return false;
        // The range from space to 'Z' also lets through characters such as '5', which are refused
        // here.
        if (letter != ' ' && letter < 'A') return in.Fail("a letter of the password is not a letter");
        if (in.Applying()) PalmcompPassword[i] = static_cast<char>(letter);
    }
    return in.ReadEnum(PalmcompMode, PALMCOMP_MODE_MAP, PALMCOMP_MODE_MODEM, "the pocket computer's mode") &&
           in.Read(PALMCOMP_TopPieceIdx, 0, QOR_CODE_NUM_PIECES - 1, "the list's first piece") &&
           in.Read(PalmcompWorkingPiece, -1, QOR_CODE_NUM_WORKING - 1, "the bench's slot") &&
           in.Read(CanUndo, "the undo") && in.Read(PalmcompHandX, 0, 639, "the hand") &&
           in.Read(PalmcompHandY, 0, 479, "the hand") && in.Read(PalmcompModemHandX, 0, 639, "the modem's hand") &&
           in.Read(PalmcompModemHandY, 0, 479, "the modem's hand");
}

// Puts the pocket computer back to its starting state, with an empty password, an idle bench and
// no selection. Loading a mission relies on it too.
void QOR_PALMCOMP_StartGame() {
    for (int i = 0; i < 9; ++i) PalmcompPassword[i] = ' ';
    PalmcompPassword[9] = '\0';
    PalmcompMode = PALMCOMP_MODE_MAP;
    PalmcompState = PALMCOMP_IDLE;
    PALMCOMP_StateStartTime = 0;
    PalmcompButtonDown = BUTTON_NONE;
    PalmcompModemButtonDown = MODEM_NONE;
    PalmcompPieceDown = -1;
    PalmcompLastUpdateTime = 0;
    PalmcompShowMsg = false;
    PalmcompMsgTime = 0;
    PalmcompHandX = 498;
    PalmcompHandY = 386;
    PalmcompModemHandX = 104;
    PalmcompModemHandY = 444;
    PalmcompHandMotionX.Reset();
    PalmcompHandMotionY.Reset();
    PalmcompModemHandMotionY.Reset();
    PALMCOMP_DirX = 0;
    PALMCOMP_DirY = 0;
    PALMCOMP_TopPieceIdx = 0;
    PalmcompWorkingPiece = -1;
    WorkingHilightFrame = 0;
    WorkingHilightTime = 0;
    CanUndo = false;
    // A dial tone still looping from the last game would never be stopped.
    StopDialtone();
    PalmcompDraggingPiece = -100;
    PalmcompJumpPressed = false;
    MouseHeld = false;
    MousePressActed = false;
    ModemLineLit = false;
}

bool QOR_PALMCOMP_IsPasswordComplete() { return QOR_PALMCOMP_PuzzlesSolved() == 9; }

int QOR_PALMCOMP_PuzzlesSolved() {
    int n = 0;
    for (int i = 0; i < 9; ++i)
        if (PalmcompPassword[i] != ' ') ++n;
    return n;
}

// Changes the mode and drops what belonged to the old one: a button held down, a mouse press, the
// movement directions and the undo.
void QOR_PALMCOMP_SetMode(QOR_PALMCOMP_ModeType mode) {
    PalmcompMode = mode;
    PalmcompButtonDown = BUTTON_NONE;
    MouseHeld = false;
    MousePressActed = false;
    PalmcompLastUpdateTime = static_cast<int>(GetClock());
    // A jump still held from before the switch is neither press nor release.
    int dirX = 0;
    int dirY = 0;
    QOR_INPUT_Poll(PalmcompJumpPressed, dirX, dirY);
    PALMCOMP_DirX = 0;
    PALMCOMP_DirY = 0;
    CanUndo = false;
    // The tone may go on only in modem mode.
    if (mode != PALMCOMP_MODE_MODEM) StopDialtone();
}

QOR_PALMCOMP_ModeType QOR_PALMCOMP_GetMode() { return PalmcompMode; }

void QOR_PALMCOMP_StopSounds() { StopDialtone(); }

// Compares the jump control with its last state and hands the result to the current mode. During a
// scroll or a call it stops the movement and does not poll.
void QOR_PALMCOMP_PollInput(int now) {
    if (PalmcompState > PALMCOMP_CARRYING) {
        PALMCOMP_DirX = 0;
        PALMCOMP_DirY = 0;
        return;
    }
    bool jump = false;
    QOR_INPUT_Poll(jump, PALMCOMP_DirX, PALMCOMP_DirY);
    if (PalmcompMode == PALMCOMP_MODE_PUZZLE) QOR_PALMCOMP_HandlePuzzleModeInput(now, jump);
    else QOR_PALMCOMP_HandleModemModeInput(now, jump);
    // Done after the handlers, which still need the pressed button at the release. The mouse is
    // excepted because its press would otherwise be cleared by a poll that finds jump up.
    if (!jump && !MouseHeld) PalmcompButtonDown = BUTTON_NONE;
    PalmcompJumpPressed = jump;
}

// Acts on the two edges of the jump control: the press notes the button and piece area under the
// hand, the release acts if the hand is still over them. Unlike the mouse, nothing is picked up at
// the press.
void QOR_PALMCOMP_HandlePuzzleModeInput(int now, bool jump) {
    if (jump && !PalmcompJumpPressed) {
        PalmcompButtonDown = PalmcompButtonHit(PalmcompHandX, PalmcompHandY);
        PalmcompPieceDown = PalmcompPieceHit(PalmcompHandX, PalmcompHandY);
        return;
    }
    // Past this line jump has just been let go; held down or left alone, it does nothing.
    if (jump || !PalmcompJumpPressed) return;
    if (DismissMessage()) return;
    if (PalmcompState != PALMCOMP_CARRYING) {
        const QOR_PALMCOMP_ButtonType b = PalmcompButtonHit(PalmcompHandX, PalmcompHandY);
        if (b == PalmcompButtonDown) ActOnButton(b, now);
    }
    // Reached while carrying as well, so a drop needs a full press and release over the target
    // place.
    const int area = PalmcompPieceHit(PalmcompHandX, PalmcompHandY);
    if (area != PalmcompPieceDown || area == -1) return;
    ActOnPieceArea(area, now);
}

void QOR_PALMCOMP_HandleModemModeInput(int now, bool jump) {
    (void)now;
    if (jump && !PalmcompJumpPressed) {
        PalmcompModemButtonDown = PalmcompModemButtonHit(PalmcompModemHandX, PalmcompModemHandY);
        return;
    }
    if (jump || !PalmcompJumpPressed) return;
    ModemRelease();
}

// The panel takes the full width of the screen, so x does not matter.
bool QOR_PALMCOMP_IsOver(int, int y) { return y >= PALMCOMP_TOP; }

void QOR_PALMCOMP_HandleMouse(QOR_MouseEventType what, int x, int y, int now) {
    // A scroll or a call under way takes no pointer, as it takes no controls.
    if (PalmcompState > PALMCOMP_CARRYING) return;
    if (PalmcompMode == PALMCOMP_MODE_PUZZLE) {
        // The hand is kept within its limits, and the hit tests use the hand's place rather than
        // the raw pointer.
        PalmcompHandX = std::clamp(x, 0, kHandRight);
        PalmcompHandY = std::clamp(y, PALMCOMP_TOP, kHandBottom);
        PalmcompHandMotionX.Reset();
        PalmcompHandMotionY.Reset();
        // A release counts only after a press seen here. A mode change or a new game clears
        // MouseHeld, so the release of an older press does nothing.
        if (what == MOUSE_DOWN) MousePress(PalmcompHandX, PalmcompHandY, now);
        else if (what == MOUSE_UP && MouseHeld) MouseRelease(PalmcompHandX, PalmcompHandY, now);
    } else if (PalmcompMode == PALMCOMP_MODE_MODEM) {
        // The modem's hand moves only up and down its three buttons.
        PalmcompModemHandY = std::clamp(y, kModemHandTop, kModemHandBottom);
        PalmcompModemHandMotionY.Reset();
        if (what == MOUSE_DOWN) {
            MouseHeld = true;
            PalmcompModemButtonDown = PalmcompModemButtonHit(PalmcompModemHandX, PalmcompModemHandY);
        } else if (what == MOUSE_UP && MouseHeld) {
            MouseHeld = false;
            ModemRelease();
        }
    }
}
