// The pocket computer's frame: its step (the hand's motion, the end of a
// scroll, the modem's calls, which run on by themselves because no input is
// read while one runs) and its drawing (the scrolling list, the working
// slots, the counters and clock, the map of the complex, the modem).
#include <cstdio>

#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp_internal.h"
#include "services/qor_sound.h"
#include "world/qor_complex.h"

namespace {

constexpr int kScreenX = 91;  // the mode screens' top-left corner
constexpr int kScreenY = 318;
constexpr int kScreenW = 364;
constexpr int kScreenH = 136;
// The list's rows stand 48 pixels apart, and a scroll covers one row in kScrollTime milliseconds,
// so the list is 24 pixels along after 125 ms.
constexpr int kListStep = 48;
constexpr int kScrollTime = 250;
constexpr int kServiceCost = 120000;  // two minutes of mission time
constexpr int kHandSpeed = 300;       // pixels a second

void DrawSub(int x, int y, const RECT& r) {
    DDBitmap_DrawSub(g_pDDSBack, PalmCompGfx, x, y, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Each mode has its own hand, so switching modes leaves the other's position alone. The bench hand
// moves both ways, the modem's only up and down, and the map has none.
void MoveHand(int dt) {
    if (PalmcompMode == PALMCOMP_MODE_PUZZLE) {
        PalmcompHandX = PalmcompHandMotionX.Steer(PalmcompHandX, PALMCOMP_DirX, dt, kHandSpeed, 0, kHandRight);
        PalmcompHandY =
            PalmcompHandMotionY.Steer(PalmcompHandY, PALMCOMP_DirY, dt, kHandSpeed, PALMCOMP_TOP, kHandBottom);
        WorkingHilightTime += dt;
        // Whole tenths of a second are used up and the rest is kept: a 250 ms step moves the
        // highlight on two frames and leaves 50 ms for the next.
        while (WorkingHilightTime >= 100) {
            WorkingHilightFrame = (WorkingHilightFrame + 1) % 10;
            WorkingHilightTime -= 100;
        }
    } else if (PalmcompMode == PALMCOMP_MODE_MODEM) {
        PalmcompModemHandY = PalmcompModemHandMotionY.Steer(PalmcompModemHandY, PALMCOMP_DirY, dt, kHandSpeed,
                                                            kModemHandTop, kModemHandBottom);
    }
}

void DrawMessage(int now) {
    if (!PalmcompShowMsg) return;
    const int e = now - PalmcompMsgTime;
    // The strip is uncovered from the left over half a second: 182 of its 364 pixels after 250 ms.
    // A start time later than now gives width 0, and nothing is drawn.
    const int width = e <= 500 ? (e < 0 ? 0 : e * 364 / 500) : 364;
    if (width <= 0) return;
    const RECT& r = MessageRect[PalmcompMsgId];
    DDBitmap_DrawSub(g_pDDSBack, PalmCompGfx, kScreenX, 413, r.left, r.top, width, r.bottom - r.top);
}

void DrawHand(int x, int y) { DDBitmap_DrawSub(g_pDDSBack, PalmCompGfx, x, y, 212, 218, 48, 38); }

void DrawModeScreen(int sourceY) {
    DDBitmap_DrawSub(g_pDDSBack, PalmCompGfx, kScreenX, kScreenY, 276, sourceY, kScreenW, kScreenH);
}

bool Scrolling() { return PalmcompState == PALMCOMP_SCROLL_FORWARD || PalmcompState == PALMCOMP_SCROLL_BACK; }

// A scroll that has run its time moves the list on by one piece.
void FinishScroll(int now) {
    // The new index is not checked here, and DrawList indexes the list with it, so a scroll back
    // may only start from index 1 or higher.
    if (!Scrolling() || now - PALMCOMP_StateStartTime < kScrollTime) return;
    PALMCOMP_TopPieceIdx += PalmcompState == PALMCOMP_SCROLL_FORWARD ? 1 : -1;
    PalmcompState = PALMCOMP_IDLE;
}

void DrawList(int now) {
    // Two rows fit in this window. The clip cuts off the pieces that slide in and out above and
    // below it.
    QOR_CODE_SetClip(112, 322, 208, 412);
    // A scroll still running after the step is short of its time.
    const int offset = Scrolling() ? (now - PALMCOMP_StateStartTime) * kListStep / kScrollTime : 0;
    const int top = PALMCOMP_TopPieceIdx;
    const int count = QOR_CODE_WorkingCount;
    if (PalmcompState == PALMCOMP_SCROLL_FORWARD) {
        // Three pieces move up, the third coming in from below. At the full 48 pixels, piece top +
        // 1 would stand at row 322, just where the idle list draws it once FinishScroll has raised
        // the index.
        for (int k = 0; k < 3; ++k)
            if (top + k < count) QOR_CODE_WorkingList[top + k]->Draw(g_pDDSBack, 112, 322 + kListStep * k - offset);
    } else if (PalmcompState == PALMCOMP_SCROLL_BACK) {
        // The piece before the top one starts at row 274, above the window, and comes down to 322.
        for (int k = -1; k < 2; ++k)
            if (top + k >= 0 && top + k < count)
                QOR_CODE_WorkingList[top + k]->Draw(g_pDDSBack, 112, 322 + kListStep * k + offset);
    } else {
        for (int k = 0; k < 2; ++k) {
            if (top + k >= count) continue;
            QOR_CODE_WorkingList[top + k]->Draw(g_pDDSBack, 112, 322 + kListStep * k);
            // The green mark beside a corrected piece is drawn only while the list rests.
            if (QOR_CODE_WorkingList[top + k]->IsCorrected())
                DDFillRect(g_pDDSBack, RGBToColourValue(64, 224, 64), 97, 332 + kListStep * k, 108,
                           354 + kListStep * k);
        }
    }
}

void DrawText(int value, int x, int y) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    DDBitmap_DrawText(g_pDDSBack, PalmCompFont, text, x, y);
}

void DrawPuzzle(int now) {
    DrawSub(39, 300, PALMCOMP_LedImagePos[2]);
    DrawModeScreen(188);
    DrawList(now);
    // DrawList left the clip at the list's window, which would cut the working pieces away.
    QOR_CODE_SetClip(0, PALMCOMP_TOP, 640, 479);
    for (int s = 0; s < QOR_CODE_NUM_WORKING; ++s) {
        if (!WorkingPieceExists[s]) continue;
        // The working slots begin at entry 2 of the table, and its rows count from the panel's
        // top.
        const RECT& r = PieceRect[s + 2];
        WorkingPieces[s].Draw(g_pDDSBack, r.left, r.top + PALMCOMP_TOP);
        if (s == PalmcompWorkingPiece) {
            // The highlight pictures lie two to a row, 96 by 42 each: picture 3 is read from (160,
            // 382).
            const int f = WorkingHilightFrameSeq[WorkingHilightFrame];
            DDBitmap_DrawSub(g_pDDSBack, PalmCompGfx, r.left + 8, r.top + 296, 64 + 96 * (f % 2), 340 + 42 * (f / 2),
                             96, 42);
        }
    }
    DrawText(NumRoboSnoozes, 220, 410);
    DrawText(NumLiftInits, 396, 410);
    DDBitmap_DrawText(g_pDDSBack, PalmCompFont, PalmcompPassword, 160, 429);
    char clock[32];
    // Milliseconds: 3725000 shows as 01:02:05.
    const int t = MissionTimeLeft;
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", t / 3600000, t / 60000 % 60, t / 1000 % 60);
    DDBitmap_DrawText(g_pDDSBack, PalmCompFont, clock, 326, 429);
    DrawMessage(now);
    // BUTTON_NONE is also the tables' size, so it must never be used as an index.
    if (PalmcompButtonDown != BUTTON_NONE) {
        const RECT& hit = PALMCOMP_ButtonPos[PalmcompButtonDown];
        DrawSub(hit.left, hit.top + PALMCOMP_TOP, PALMCOMP_ButtonDownPos[PalmcompButtonDown]);
    }
    if (PalmcompState == PALMCOMP_CARRYING) {
        // The carried piece is a picture on the display: it ends at its edges.
        QOR_CODE_SetClip(kScreenX, kScreenY, kScreenX + kScreenW, kScreenY + kScreenH);
        DraggingPiece.Draw(g_pDDSBack, PalmcompHandX - 48, PalmcompHandY - 21);
    }
    // Drawn last, so that the hand lies over the message and the piece it carries.
    DrawHand(PalmcompHandX, PalmcompHandY);
}

// The result of a call, paid for when the line connects.
void FinishCall(int now) {
    QOR_GAMEWORLD_AdvanceTime(kServiceCost);
    const int top = PALMCOMP_TopPieceIdx;
    if (PalmcompState == PALMCOMP_CALL_CHECK) {
        int found = 0;
        if (top < QOR_CODE_WorkingCount) {
            const int letter = QOR_CODE_WorkingList[top]->GetLetterPos();
            for (int i = 0; i < QOR_CODE_WorkingCount; ++i)
                if (QOR_CODE_WorkingList[i]->GetLetterPos() == letter) ++found;
        }
        // A letter is cut into four pieces. Any other count, including 0 for an empty list,
        // reports pieces missing.
        PalmcompShowMessage(found == 4 ? MSG_PIECES_ALL_FOUND : MSG_PIECES_MISSING, now);
    } else {
        // The service corrects the two pieces the resting list shows, or fewer at the list's end.
        for (int i = top; i < top + 2; ++i)
            if (i < QOR_CODE_WorkingCount) QOR_CODE_WorkingList[i]->CorrectPiece();
        PalmcompShowMessage(MSG_PIECES_CORRECTED, now);
    }
    // The channel is kept so that the looping tone can be stopped later.
    DialtoneChannel = QOR_SOUND_PlayFx(FX_DIALTONE);
    PalmcompState = PALMCOMP_IDLE;
}

// Advances a running call by dt; returns whether the line LED is lit.
bool AdvanceCall(int now, int dt) {
    if (PalmcompState != PALMCOMP_CALL_CHECK && PalmcompState != PALMCOMP_CALL_CORRECT) return false;
    ModemTime += dt;
    // At most one phase passes in a step, however long, and the excess time is dropped. The phase
    // stays at 3 after a finished call, so a new call must start with phase and time at 0, or it
    // would never end.
    if (ModemPhase < 3 && ModemTime > ModemPhaseTime[ModemPhase]) {
        ++ModemPhase;
        if (ModemPhase == 1) {
            ModemTime = 0;
            QOR_SOUND_PlayFx(FX_MODEM_RING);
        } else if (ModemPhase == 2) {
            ModemTime = 0;
            QOR_SOUND_PlayFx(FX_MODEM_CONNECT);
        } else {
            FinishCall(now);
            return false;
        }
    }
    if (ModemPhase == 0) return true;
    // While ringing, the LED is dark and lit for 200 ms in turn: lit at 250 ms, dark at 450.
    if (ModemPhase == 1) return (ModemTime / 200) % 2 == 1;
    // Once connected it flickers, taking a number from the random generator at each step.
    return QOR_RANDOM_Next() % 2 == 1;
}

void DrawModem(int now) {
    DrawSub(39, 300, PALMCOMP_LedImagePos[2]);
    if (ModemLineLit) DrawSub(54, 300, PALMCOMP_LedImagePos[4]);
    DrawModeScreen(464);
    DrawHand(PalmcompModemHandX, PalmcompModemHandY);
    DrawMessage(now);
}

}  // namespace

void PalmcompDrawMap() {
    for (int j = 0; j < QOR_COMPLEX_CELLS; ++j)
        for (int i = 0; i < QOR_COMPLEX_FLOORS; ++i) {
            if (!QOR_COMPLEX_ComplexMapKnown[j][i]) continue;
            const int value = QOR_COMPLEX_Complex[j][i];
            // MapRect has 18 entries; a value outside them has no picture.
            if (value < 0 || value >= 18) continue;
            DrawSub(136 + 16 * j, 338 + 16 * i, MapRect[value]);
        }
    // Shafts are two 16-pixel cells apart, and the marker sits in the middle of its cell's width.
    const int x = 158 + 32 * ElevatorShaft;
    // 640 units of elevator position make one 16-pixel map row.
    const int y = 340 + ElevatorPos / 40;
    DDFillRect(g_pDDSBack, 0xFFFFFF, x, y, x + 4, y + 4);
}

void QOR_PALMCOMP_Update(int now) {
    // While a message shows, a call waits; the hand waits only for a message
    // that holds the panel, so that after a refused drop it can go elsewhere.
    const int elapsed = now - PalmcompLastUpdateTime;
    const int dt = PalmcompShowMsg ? 0 : elapsed;
    if (!PalmcompShowMsg || !PalmcompMessageHolds()) MoveHand(elapsed);
    // Moved on even while a message shows, so that the waiting time is dropped and neither the
    // hand nor the call leaps ahead afterwards.
    PalmcompLastUpdateTime = now;
    if (PalmcompMode == PALMCOMP_MODE_PUZZLE) FinishScroll(now);
    else if (PalmcompMode == PALMCOMP_MODE_MODEM) ModemLineLit = AdvanceCall(now, dt);
}

void QOR_PALMCOMP_Draw(int now) {
    DDBitmap_SetClip(0, PALMCOMP_TOP, 640, 479);
    // The background covers the whole panel, wiping the last frame, so it must come before
    // everything else.
    DrawSub(0, PALMCOMP_TOP, RECT{0, 0, 640, 187});
    DrawSub(24, 300, PALMCOMP_LedImagePos[0]);
    switch (PalmcompMode) {
    case PALMCOMP_MODE_MAP:
        DrawModeScreen(326);
        PalmcompDrawMap();
        break;
    case PALMCOMP_MODE_PUZZLE: DrawPuzzle(now); break;
    case PALMCOMP_MODE_MODEM: DrawModem(now); break;
    }
}
