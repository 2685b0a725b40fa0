// The room screen's two pictures: the search panel that follows the agent
// (its bar, then what was found) and the terminal screen where found codes are
// spent; the search's step, where a completed search takes effect, and the
// terminal's clocks.
#include <algorithm>

#include "actors/qor_agent.h"
#include "core/qor_game_world.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "items/qor_items.h"
#include "puzzle/qor_code.h"
#include "screens/qor_state_room.h"
#include "screens/qor_state_room_internal.h"

DDBitmap* TerminalBmp = nullptr;
DDBitmap* SearchInfoBmp = nullptr;
const int TerminalSelectY[3] = {309, 222, 134};

namespace {

constexpr int kPanelW = 128;
constexpr int kPanelH = 64;
constexpr int kBesideGap = 24;  // torso centre to the panel beside the agent
constexpr int kFullSearch = 5000;
constexpr int kRevealTime = 500;
constexpr int kNoticeTime = 1000;

void Sub(DDBitmap* bitmap, int x, int y, int sx, int sy, int w, int h) {
    if (bitmap != nullptr) DDBitmap_DrawSub(g_pDDSBack, bitmap, x, y, sx, sy, w, h);
}

// The code of a search completed in this frame, counted once.
void TakeCode(QOR_CODE_CodeType code) {
    if (code == CODE_ROBOT_SNOOZE) {
        ++NumRoboSnoozes;
        ++NumPasswordsFound;
    } else if (code == CODE_LIFT_INIT) {
        ++NumLiftInits;
        ++NumPasswordsFound;
    } else if (code >= CODE_PUZZLE_PIECE && code < CODE_PUZZLE_PIECE + QOR_CODE_NUM_PIECES) {
        QOR_CODE_AddToWorkingList(&PuzzlePieces[code - CODE_PUZZLE_PIECE]);
        ++NumPuzzlePiecesFound;
    }
}

}  // namespace

void QOR_ROOM_SearchPanelPlace(int torsoX, int torsoY, int& px, int& py) {
    px = std::clamp(torsoX - 64, 16, 496);
    py = torsoY - 96;
    if (py >= 0) return;
    // On the top floor the panel pushed down to the screen's edge would sit on
    // the agent's head for the whole search; it goes beside him instead, on
    // the side with room for it.
    py = 0;
    px = torsoX + kBesideGap + kPanelW <= 640 ? torsoX + kBesideGap : torsoX - kBesideGap - kPanelW;
}

void QOR_ROOM_Search(int elapsed) {
    TItem* item = QOR_ROOM_SearchItem;
    if (item->SearchTimeLeft() <= 0) return;
    item->ReduceSearchTime(elapsed);
    if (item->SearchTimeLeft() == 0) TakeCode(item->HiddenCode());
}

void QOR_ROOM_DrawSearchPanel() {
    const TItem* item = QOR_ROOM_SearchItem;
    int x = 0, y = 0;
    QOR_AGENT_GetPartPosition(TORSO, x, y);
    int px = 0, py = 0;
    QOR_ROOM_SearchPanelPlace(x, y, px, py);

    const int t = item->SearchTimeLeft();
    if (t > 0) {
        Sub(SearchInfoBmp, px, py, 129, 0, kPanelW, kPanelH);
        // The bar fills as the search goes on: 128 pixels are the longest
        // search, so what is grey is the time still needed.
        DDFillRect(g_pDDSBack, RGBToColourValue(128, 128, 128), px + (kFullSearch - t) * kPanelW / kFullSearch, py + 39,
                   px + kPanelW, py + 57);
        return;
    }
    if (t < 0) return;
    const QOR_CODE_CodeType code = item->HiddenCode();
    if (code == CODE_NONE) {
        Sub(SearchInfoBmp, px, py, 129, 65, kPanelW, kPanelH);
    } else if (code == CODE_ROBOT_SNOOZE) {
        Sub(SearchInfoBmp, px, py, 0, 0, kPanelW, kPanelH);
    } else if (code == CODE_LIFT_INIT) {
        Sub(SearchInfoBmp, px, py, 0, 65, kPanelW, kPanelH);
    } else if (code >= CODE_PUZZLE_PIECE && code < CODE_PUZZLE_PIECE + QOR_CODE_NUM_PIECES) {
        QOR_CODE_SetClip(0, 0, 640, 480);
        PuzzlePieces[code - CODE_PUZZLE_PIECE].Draw(g_pDDSBack, px + 16, py + 8);
    }
}

void TRoomState::UpdateTerminal(int now) {
    if (now - TerminalActivateTime >= kRevealTime) TerminalActivating = false;
    if (ShowingSelection && now - TerminalSelectTime >= kNoticeTime) ShowingSelection = false;
}

void TRoomState::DrawTerminal(int now) const {
    if (TerminalBmp != nullptr) DDBitmap_DrawSub(g_pDDSBack, TerminalBmp, 0, 0, 0, 0, 640, 480);
    const int number = TerminalNumber % 100;
    Sub(TerminalBmp, 426, 71, 15 * (number / 10), 480, 15, 22);
    Sub(TerminalBmp, 441, 71, 15 * (number % 10), 480, 15, 22);
    const int selection =
        (TerminalSelection >= SELECT_EXIT && TerminalSelection <= SELECT_LIFT_INIT) ? TerminalSelection : 0;
    const int pointerY = TerminalSelectY[selection];
    Sub(TerminalBmp, 150, pointerY, 150, 484, 32, 20);
    const int d = now - TerminalActivateTime;
    // The text area is uncovered from the top down as the terminal wakes.
    if (d < kRevealTime)
        DDFillRect(g_pDDSBack, RGBToColourValue(62, 50, 36), 138, 64 + d * 270 / kRevealTime, 512, 334);
    if (ShowingSelection) Sub(TerminalBmp, 186, pointerY, 0, SelectionAccepted ? 506 : 553, 303, 47);
    if (d >= kRevealTime) QOR_ROOM_DrawTerminalNotes();
}

bool QOR_ROOM_Initialise() {
    TerminalBmp = DDBITMAP_Load("gfx\\terminal_screen.bmp");
    if (TerminalBmp == nullptr) {
        DDErrorLog("Failed to open terminal screen gfx bitmap.");
        return false;
    }
    SearchInfoBmp = DDBITMAP_Load("gfx\\qor_search_info.bmp");
    if (SearchInfoBmp == nullptr) {
        DDErrorLog("Failed to open search info gfx bitmap.");
        return false;
    }
    return true;
}

void QOR_ROOM_CleanUp() {}
