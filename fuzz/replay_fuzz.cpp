// Fuzz target: recordings (--replay). A recording that loads is played as the
// frame loop plays a replay, for a few thousand frames from the splash screen
// on, and the settings and scores it put in place are then written as the
// game writes them and read back: all in the work folder, which stands as the
// user folder, never the player's own.
#include <cstdlib>

#include "app/qor_game.h"
#include "app/qor_recording.h"
#include "app/qorvand.h"
#include "app/qorvand_internal.h"
#include "core/qor_game_state.h"
#include "core/qor_random.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_input.h"
#include "fuzz_support.h"
#include "platform/plat_audio.h"
#include "platform/plat_clock.h"
#include "platform/plat_testing.h"
#include "screens/qor_scores.h"
#include "services/qor_sound.h"
#include "world/qor_complex.h"

namespace {

// Long enough to leave the splash screen and the menu for the briefing and
// the elevator, short enough for many inputs a second.
constexpr int kFrames = 3000;

// The game comes up once, silent, as a headless run brings it up.
void StartGame() {
    static bool up = false;
    if (up) return;
    PLAT_AUDIO_SetEnabled(false);
    QOR_SOUND_Initialise();
    DDInput_Initialise();
    FontHandle = DDBITMAP_LoadFont("gfx\\sys_font.bmp", "gfx\\sys_font.txt");
    if (!QOR_Initialise()) std::abort();
    up = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qfuzz::Start(qfuzz::Needs::Display);
    StartGame();
    const std::string path = qfuzz::WriteInput(data, size, "game.rec");
    QOR_RecordedOptions options;
    std::string error;
    if (!QOR_REPLAY_Load(path.c_str(), &options, &error)) return 0;
    // The fixed-step clock as at program start, so a recording plays in step.
    PLAT_TestSetClock(100000);
    // What start-up does with a replay: its settings, scores and seeds.
    QOR_REPLAY_UserFilesRead();
    if (options.hasSeed) QOR_COMPLEX_SetSeed(options.seed);
    QOR_RANDOM_Seed(GetClock());
    QOR_ResetFrameLoop();
    FrameLoop.DrawEveryFrame = false;
    GameState = STATE_SPLASH_SCREEN;
    for (int frame = 1; frame <= kFrames && GameState != STATE_EXIT; ++frame)
        if (!QOR_LoopFrame(frame)) break;
    QOR_REPLAY_Stop();
    PLAT_SetFixedStep(0);
    // The files the game writes on the way out, and the next start's reading.
    QOR_SETTINGS_Save();
    QOR_SCORES_CleanUp();
    QOR_SETTINGS_Read();
    QOR_SCORES_Initialise();
    return 0;
}
