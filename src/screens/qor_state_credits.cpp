// The credits: the picture, two robots rolling about in front of it, the
// wipes, and the switch of the testing keys shown by the robots' colour.
#include "screens/qor_state_credits.h"

#include "actors/qor_robots.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_sprites.h"
#include "screens/qor_screen_common.h"
#include "screens/qor_state_credits_internal.h"

// Runs the credits as a cycle: Enter loads the picture, places two robots and starts the entry
// wipe; Update moves the sprites and steps the wipes; Draw paints picture, robots and bands in
// that order. ESCAPE starts the exit wipe, and the update that ends it goes to the main menu and
// releases the picture. Both wipes share one timer, which works because keys are ignored while
// either is running.
DDBitmap* QOR_CREDITS_Background = nullptr;
bool QOR_CREDITS_PerformingEntryWipe = false;
bool QOR_CREDITS_PerformingExitWipe = false;
int QOR_CREDITS_WipeTime = 0;
int QOR_CREDITS_LastUpdateTime = 0;

namespace {

constexpr int kRobotX[2] = {48, 592};
constexpr int kRobotY = 70;

void SetRobotColours(int colour) {
    for (int i = 0; i < 2; ++i) {
        if (Robots[i] != nullptr) Robots[i]->SetColour(colour);
    }
}

}  // namespace

void TCreditsState::Enter() {
    // A picture is still held here if the last visit ended before its exit wipe did; without this
    // release the load below would leak it.
    if (QOR_CREDITS_Background != nullptr) DDBitmap_Release(QOR_CREDITS_Background);
    QOR_CREDITS_Background = DDBITMAP_Load("gfx\\qor_credits.bmp");
    if (QOR_CREDITS_Background == nullptr) DDErrorLog("Failed to load credits background bitmap.");
    QOR_CREDITS_LastUpdateTime = static_cast<int>(GetClock());
    QOR_CREDITS_PerformingEntryWipe = true;
    QOR_CREDITS_PerformingExitWipe = false;
    QOR_CREDITS_WipeTime = 0;
    // This deactivates all the robots, so it must come before the loop that brings two of them
    // back.
    QOR_SCREEN_HideActors();
    for (int i = 0; i < 2; ++i) {
        TRobot* const robot = Robots[i];
        if (robot == nullptr) continue;
        // The limits reach 40 pixels past each edge of the 640-pixel screen.
        robot->SetMoveLimit(-40, 680);
        robot->SetActive(true);
        robot->SetPosition(kRobotX[i], kRobotY);
        robot->SetColour(QOR_CREDITS_COLOUR_NORMAL);
        robot->SetAIProgram(0);
    }
    // The switch outlives the screen, so a new entry has to show its state again over the normal
    // colour just set.
    if (SpecialKeysEnabled) SetRobotColours(QOR_CREDITS_COLOUR_SPECIAL);
}

void TCreditsState::Update(int now) {
    const int dt = now - QOR_CREDITS_LastUpdateTime;
    DDSPRITE_MoveAll(now);
    QOR_SCREEN_StepWipe(QOR_CREDITS_PerformingEntryWipe, QOR_CREDITS_WipeTime, dt);
    if (QOR_SCREEN_StepWipe(QOR_CREDITS_PerformingExitWipe, QOR_CREDITS_WipeTime, dt)) {
        QOR_SCREEN_LeaveTo(STATE_MAIN_MENU, now);
        // The frame that leaves is black: the picture is not needed any more.
        if (QOR_CREDITS_Background != nullptr) DDBitmap_Release(QOR_CREDITS_Background);
        QOR_CREDITS_Background = nullptr;
    }
    QOR_CREDITS_LastUpdateTime = now;
}

void TCreditsState::Draw(int) {
    DDBitmap_SetClip(0, 0, 640, 480);
    // In the frame that leaves, Update has already changed GameState and dropped the picture, so
    // drawing ends here.
    if (QOR_SCREEN_DrawClosed(STATE_CREDITS)) return;
    if (QOR_CREDITS_Background != nullptr) DDBitmap_Draw(g_pDDSBack, QOR_CREDITS_Background, 0, 0);
    QOR_ROBOTS_DrawBackLights(g_pDDSBack);
    DDSPRITE_DrawAll(g_pDDSBack);
    QOR_ROBOTS_DrawFrontLights(g_pDDSBack);
    QOR_SCREEN_DrawRunningWipe(QOR_CREDITS_PerformingEntryWipe, QOR_CREDITS_WipeTime, false);
    QOR_SCREEN_DrawRunningWipe(QOR_CREDITS_PerformingExitWipe, QOR_CREDITS_WipeTime, true);
}

void TCreditsState::InputPoll(int) {}

void TCreditsState::HandleKey(int key) {
    if (QOR_CREDITS_PerformingEntryWipe || QOR_CREDITS_PerformingExitWipe) return;
    if (key == VK_ESCAPE) {
        QOR_CREDITS_PerformingExitWipe = true;
        QOR_CREDITS_WipeTime = 0;
    } else if (key == QOR_CREDITS_SPECIAL_KEYS_ON) {
        SpecialKeysEnabled = true;
        SetRobotColours(QOR_CREDITS_COLOUR_SPECIAL);
    } else if (key == QOR_CREDITS_SPECIAL_KEYS_OFF) {
        SpecialKeysEnabled = false;
        SetRobotColours(QOR_CREDITS_COLOUR_NORMAL);
    }
}

bool QOR_CREDITS_Initialise() { return true; }
void QOR_CREDITS_CleanUp() {}
