// The winning screen: the mission time left, fifteen LEDs blinking at random
// and a 20-step animation; no key can skip it. It ends in the end score.
#include "screens/qor_state_win.h"

#include <cstdio>

#include "actors/qor_robots.h"
#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "engine/dd.h"
#include "engine/dd_sprites.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_screen_common.h"
#include "screens/qor_state_win_internal.h"
#include "services/qor_sound.h"

// Plays a fixed sequence of pictures between two screen wipes. Enter resets the shared counters,
// Update turns elapsed milliseconds into steps of this table and new LED states, and Draw only
// reads what Update left. The steps advance only while neither wipe runs; the last one sets the
// exit wipe going, and when that is done control passes to STATE_END_SCORE. The entries index
// QOR_WIN_Frames, so they must stay below QOR_WIN_NUM_FRAMES.
const int QOR_WIN_FrameSeq[QOR_WIN_SEQ_LENGTH] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 0};
// Milliseconds for which each step of QOR_WIN_FrameSeq is held, index for index. They add up to
// 6400, of which the last step takes 3000.
const int QOR_WIN_FrameSeqTime[QOR_WIN_SEQ_LENGTH] = {400, 150, 150, 150, 150, 150, 150, 150, 150, 150,
                                                      150, 150, 150, 150, 150, 200, 300, 200, 200, 3000};
// Three groups of five, 24 pixels apart: along the top at y 20, then at the left and at the right,
// both at y 300.
const int QOR_WIN_LEDPosX[QOR_WIN_NUM_LEDS] = {264, 288, 312, 336, 360, 34, 58, 82, 106, 130, 493, 517, 541, 565, 589};
const int QOR_WIN_LEDPosY[QOR_WIN_NUM_LEDS] = {20, 20, 20, 20, 20, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300};
int QOR_WIN_LEDState[QOR_WIN_NUM_LEDS] = {};

DDBitmap* QOR_WIN_Background = nullptr;
DDBitmap* QOR_WIN_LEDBitmap = nullptr;
DDBitmap* QOR_WIN_Frames[QOR_WIN_NUM_FRAMES] = {};

bool QOR_WIN_PerformingEntryWipe = false;
bool QOR_WIN_PerformingExitWipe = false;
int QOR_WIN_WipeTime = 0;
int QOR_WIN_LastUpdateTime = 0;
int QOR_WIN_CurrentSeq = 0;
int QOR_WIN_FrameTime = 0;
int QOR_WIN_LEDTime = 0;

namespace {

// Source corner of each state's cell in the LED bitmap, two cells to a row: state 3 is cut from
// (10, 10).
constexpr int QOR_WIN_LEDX[QOR_WIN_LED_STATES] = {0, 10, 0, 10, 0, 10};
constexpr int QOR_WIN_LEDY[QOR_WIN_LED_STATES] = {0, 0, 10, 10, 20, 20};
constexpr int kLEDSize = 10;
constexpr int kLEDPeriod = 250;
constexpr COLORREF kMagenta = 0x00FF00FF;
const char* const QOR_WIN_FrameFiles[QOR_WIN_NUM_FRAMES] = {"gfx\\win_end0.bmp", "gfx\\win_end1.bmp",
                                                            "gfx\\win_end2.bmp", "gfx\\win_end3.bmp"};

void DrawScene() {
    if (QOR_WIN_Background != nullptr) DDBitmap_Draw(g_pDDSBack, QOR_WIN_Background, 0, 0);
    if (QOR_WIN_LEDBitmap != nullptr) {
        for (int i = 0; i < QOR_WIN_NUM_LEDS; ++i) {
            const int s = QOR_WIN_LEDState[i];
            DDBitmap_DrawSub(g_pDDSBack, QOR_WIN_LEDBitmap, QOR_WIN_LEDPosX[i], QOR_WIN_LEDPosY[i], QOR_WIN_LEDX[s],
                             QOR_WIN_LEDY[s], kLEDSize, kLEDSize);
        }
    }
    // A negative clock (never in play) shows as zero rather than as minus signs.
    const int left = MissionTimeLeft > 0 ? MissionTimeLeft : 0;
    char time[16];
    // Part seconds are cut off: 3725999 ms shows as 01:02:05.
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", left / 3600000, left / 60000 % 60, left / 1000 % 60);
    if (PalmCompFont != nullptr) DDBitmap_DrawText(g_pDDSBack, PalmCompFont, time, 20, 76);
    DDBitmap* const frame = QOR_WIN_Frames[QOR_WIN_FrameSeq[QOR_WIN_CurrentSeq]];
    if (frame != nullptr) DDBitmap_Draw(g_pDDSBack, frame, 150, 130);
}

}  // namespace

void QOR_WIN_RandomiseLEDState() {
    // DrawScene uses the state as an unchecked index into the cell tables, so it has to lie
    // between 0 and 5.
    for (int& state : QOR_WIN_LEDState) state = QOR_RANDOM_Next() % QOR_WIN_LED_STATES;
}

void TWinState::Enter() {
    MissionSuccessful = true;
    QOR_ROBOT_StopSounds();
    QOR_WIN_RandomiseLEDState();
    // Without this the first Update would also count the time before the screen was entered.
    QOR_WIN_LastUpdateTime = static_cast<int>(GetClock());
    QOR_WIN_PerformingEntryWipe = true;
    QOR_WIN_PerformingExitWipe = false;
    QOR_WIN_WipeTime = 0;
    QOR_WIN_CurrentSeq = 0;
    QOR_WIN_FrameTime = 0;
    QOR_WIN_LEDTime = 0;
    QOR_SCREEN_HideActors();
}

void TWinState::Update(int now) {
    const int dt = now - QOR_WIN_LastUpdateTime;
    if (!QOR_WIN_PerformingEntryWipe && !QOR_WIN_PerformingExitWipe) {
        QOR_WIN_FrameTime += dt;
        // The last step starts the exit wipe and stays on screen under it.
        while (!QOR_WIN_PerformingExitWipe && QOR_WIN_FrameTime >= QOR_WIN_FrameSeqTime[QOR_WIN_CurrentSeq]) {
            // The remainder carries over: a frame of 500 ms at step 0 uses up 400 and starts step
            // 1 with 100 already spent.
            QOR_WIN_FrameTime -= QOR_WIN_FrameSeqTime[QOR_WIN_CurrentSeq];
            if (QOR_WIN_CurrentSeq == QOR_WIN_SEQ_LENGTH - 1) {
                QOR_WIN_PerformingExitWipe = true;
                QOR_WIN_WipeTime = 0;
            } else {
                ++QOR_WIN_CurrentSeq;
            }
        }
        QOR_WIN_LEDTime += dt;
        // A long frame catches up in the same way: 600 ms give two new sets of states and leave
        // 100 over.
        while (QOR_WIN_LEDTime >= kLEDPeriod) {
            QOR_WIN_RandomiseLEDState();
            QOR_WIN_LEDTime -= kLEDPeriod;
        }
    }
    // Stepped after the animation block, so the step times are still zero in the frame that ends
    // the entry wipe. Both wipes can share QOR_WIN_WipeTime because the exit wipe starts only when
    // neither is running.
    if (QOR_SCREEN_StepWipe(QOR_WIN_PerformingEntryWipe, QOR_WIN_WipeTime, dt)) {
        DDSPRITE_SetStartTime(now);
        QOR_SOUND_PlayFx(FX_EVIL_NO);
    }
    if (QOR_SCREEN_StepWipe(QOR_WIN_PerformingExitWipe, QOR_WIN_WipeTime, dt)) QOR_SCREEN_LeaveTo(STATE_END_SCORE, now);
    QOR_WIN_LastUpdateTime = now;
}

void TWinState::Draw(int) {
    DDBitmap_SetClip(0, 0, 640, 480);
    if (QOR_SCREEN_DrawClosed(STATE_WIN)) return;
    DrawScene();
    QOR_SCREEN_DrawRunningWipe(QOR_WIN_PerformingEntryWipe, QOR_WIN_WipeTime, false);
    QOR_SCREEN_DrawRunningWipe(QOR_WIN_PerformingExitWipe, QOR_WIN_WipeTime, true);
}

void TWinState::InputPoll(int) {}

// The animation is the reward: it cannot be skipped.
void TWinState::HandleKey(int) {}

bool QOR_WIN_Initialise() {
    // Cleared before the first early return, so that whatever fails to load below is null.
    // DrawScene skips null bitmaps, and the sequence keeps its timing without them.
    QOR_WIN_LEDBitmap = nullptr;
    for (DDBitmap*& frame : QOR_WIN_Frames) frame = nullptr;
    QOR_WIN_Background = DDBITMAP_Load("gfx\\win_end_bg.bmp");
    if (QOR_WIN_Background == nullptr) {
        DDErrorLog("Failed to load win end background bitmap.");
        return true;
    }
    QOR_WIN_LEDBitmap = DDBITMAP_Load("gfx\\led.bmp");
    if (QOR_WIN_LEDBitmap == nullptr) {
        DDErrorLog("Failed to load LED bitmap.");
        return true;
    }
    DDBitmap_SetTransparent(QOR_WIN_LEDBitmap, kMagenta);
    for (int i = 0; i < QOR_WIN_NUM_FRAMES; ++i) {
        QOR_WIN_Frames[i] = DDBITMAP_Load(QOR_WIN_FrameFiles[i]);
        if (QOR_WIN_Frames[i] == nullptr) {
            DDErrorLog("Failed to load win end frame bitmap.");
            break;
        }
        DDBitmap_SetTransparent(QOR_WIN_Frames[i], kMagenta);
    }
    return true;
}

void QOR_WIN_CleanUp() {}
