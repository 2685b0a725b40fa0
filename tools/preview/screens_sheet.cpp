// Frames of the options, credits and winning screens as the game draws them:
// the options menu, the key page waiting for a key, the credits with the
// testing keys off and on, and the winning screen in the middle of its
// animation. Each frame is saved whole.
#include "app/qor_game.h"
#include "core/qor_game_world.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "platform/plat_keys.h"
#include "preview.h"
#include "screens/qor_state_credits_internal.h"
#include "screens/qor_state_options_internal.h"
#include "screens/qor_state_win_internal.h"

namespace {

bool SaveFrame(const char* name) {
    TPreviewSheet sheet(640, 480);
    sheet.Paste(g_pDDSBack, 0, 0, 640, 480, 0, 0);
    return sheet.Save(name);
}

// Runs a screen for `ms` in 16 ms frames from `now`.
int Run(TGameState* screen, int now, int ms) {
    for (int t = 0; t < ms; t += 16) {
        now += 16;
        screen->Update(now);
        screen->Draw(now);
    }
    return now;
}

bool DrawScreensSheet(TPreviewContext&) {
    // The sheet turns the settings like a player; the other sheets and the
    // settings file get them back as they were.
    const DifficultyType difficulty = Difficulty;
    const int volume = SoundFxVol;
    const int missionTime = MissionTimeLeft;
    bool ok = true;
    TGameState* options = GameStates[STATE_OPTIONS];
    GameState = STATE_OPTIONS;
    options->Enter();
    int now = Run(options, QOR_OPTIONS_LastUpdateTime, 1100);
    options->HandleKey(VK_DOWN);
    options->HandleKey(VK_LEFT);  // the volume at 90 %
    options->HandleKey(VK_UP);
    options->HandleKey(VK_LEFT);  // MEDIUM
    now = Run(options, now, 16);
    ok = SaveFrame("screen_options_menu") && ok;
    options->HandleKey(VK_DOWN);
    options->HandleKey(VK_DOWN);
    options->HandleKey(VK_RETURN);
    options->HandleKey(VK_DOWN);
    options->HandleKey(VK_DOWN);
    options->HandleKey(VK_RETURN);  // waiting for up's new key
    now = Run(options, now, 200);
    ok = SaveFrame("screen_options_keys_waiting") && ok;
    options->HandleKey(VK_ESCAPE);
    options->HandleKey(VK_DOWN);
    options->HandleKey(VK_DOWN);
    now = Run(options, now, 16);
    ok = SaveFrame("screen_options_keys") && ok;

    TGameState* credits = GameStates[STATE_CREDITS];
    GameState = STATE_CREDITS;
    credits->Enter();
    now = Run(credits, QOR_CREDITS_LastUpdateTime, 1500);
    ok = SaveFrame("screen_credits") && ok;
    credits->HandleKey(QOR_CREDITS_SPECIAL_KEYS_ON);
    now = Run(credits, now, 1500);
    ok = SaveFrame("screen_credits_testing_keys") && ok;
    credits->HandleKey(QOR_CREDITS_SPECIAL_KEYS_OFF);

    TGameState* win = GameStates[STATE_WIN];
    GameState = STATE_WIN;
    MissionTimeLeft = 2 * 3600000 + 17 * 60000 + 42000;
    win->Enter();
    now = Run(win, QOR_WIN_LastUpdateTime, 1100 + 500);
    ok = SaveFrame("screen_win_frame_seq") && ok;
    now = Run(win, now, 2000);
    ok = SaveFrame("screen_win_end_frame") && ok;

    Difficulty = difficulty;
    SoundFxVol = volume;
    MissionTimeLeft = missionTime;
    SpecialKeysEnabled = false;
    MissionSuccessful = false;
    GameState = STATE_MAIN_MENU;
    return ok;
}

}  // namespace

QOR_PREVIEW_SHEET("screens", DrawScreensSheet);
