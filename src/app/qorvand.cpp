// The entry module: start-up, the frame loop with its quantised game clock and
// frame statistics, the window procedure, and shut-down.
#include "app/qorvand.h"

#include <cstdio>
#include <string>

#include "app/qor_game.h"
#include "app/qor_options.h"
#include "app/qor_recording.h"
#include "app/qor_screenshot.h"
#include "app/qor_test_pattern.h"
#include "app/qor_trace.h"
#include "app/qorvand_internal.h"
#include "autoplay/qor_autoplay.h"
#include "engine/dd.h"
#include "engine/dd_input.h"
#include "engine/dd_sprites.h"
#include "platform/plat_audio.h"
#include "platform/plat_bmpwrite.h"
#include "platform/plat_clock.h"
#include "platform/plat_display.h"
#include "platform/plat_files.h"
#include "platform/plat_keyscript.h"
#include "screens/qor_mission_save.h"
#include "screens/qor_state_splash_screen.h"
#include "services/qor_sound.h"
#include "world/qor_complex.h"

QOR_FrameLoopState FrameLoop;
DDBitmap* FontHandle = nullptr;

namespace {

bool g_testPattern = false;

void PostQuitMessage() { FrameLoop.QuitPosted = true; }

// Everything the repeatable-run options ask for after each frame.
struct RunHooks {
    RunHooks() = default;
    RunHooks(const RunHooks&) = delete;
    RunHooks& operator=(const RunHooks&) = delete;
    ~RunHooks() {
        if (trace != nullptr) std::fclose(trace);
    }
    const QOR_Options* options = nullptr;
    FILE* trace = nullptr;
};

bool ScreenshotDue(const QOR_Options& o, int frame) {
    for (const auto& shot : o.screenshots)
        if (shot.first == frame) return true;
    return false;
}

void AfterFrame(RunHooks& hooks, int frame) {
    const QOR_Options& o = *hooks.options;
    if (hooks.trace != nullptr) QOR_TRACE_WriteFrame(hooks.trace, frame);
    for (const auto& [when, file] : o.screenshots) {
        if (when == frame && !PLAT_WriteSurfaceBMP(g_pDDSBack, file.c_str())) {
            DDErrorLogf("Could not write screenshot %s", file.c_str());
        }
    }
    // As if the window had been closed: the destroy path, then the normal shut-down.
    if (o.frames > 0 && frame == o.frames) WindowProc(PlatEvent{PlatEventType::Quit, 0});
}

void ShowStartupError(const char* text) {
    PLAT_MessageBox(text, "Error");
    std::fprintf(stderr, "qorvand: %s (see %s)\n", text, PLAT_UserPath("dderrors.log").c_str());
}

}  // namespace

void QOR_SetTestPattern(bool on) { g_testPattern = on; }

void QOR_ResetFrameLoop() { FrameLoop = QOR_FrameLoopState{}; }

void WindowProc(const PlatEvent& event) {
    switch (event.type) {
    case PlatEventType::Quit:  // the window is being destroyed
        PostQuitMessage();
        break;
    case PlatEventType::Expose: DDCheckSurfaces(); break;
    case PlatEventType::FocusLost: QOR_FocusLost(); break;
    case PlatEventType::KeyDown:
        // The picture is taken once this frame has been drawn.
        if (QOR_IsScreenshotKey(event.key)) FrameLoop.ScreenshotKey = true;
        else QOR_HandleKey(event.key, event.label);
        break;
    case PlatEventType::MouseMove: QOR_HandleMouse(MOUSE_MOVE, event.x, event.y); break;
    case PlatEventType::MouseDown: QOR_HandleMouse(MOUSE_DOWN, event.x, event.y); break;
    case PlatEventType::MouseUp: QOR_HandleMouse(MOUSE_UP, event.x, event.y); break;
    case PlatEventType::None: break;
    }
}

int GameMain(void*) {
    QOR_FrameLoopState& loop = FrameLoop;
    if (GameState == STATE_EXIT) {
        DDErrorLog("Game Exit selected");
        WindowProc(PlatEvent{PlatEventType::Quit, 0});
    }
    const int restored = DDCheckSurfaces();
    if (g_pDDSPrimary == nullptr || g_pDDSBack == nullptr || g_pDDSPrimary->IsLost() || g_pDDSBack->IsLost()) return 0;
    if (restored != 0) DDSPRITE_RestoreSurfaces();

    int32_t move = 0;
    if (loop.FirstFrame) {
        const uint32_t now = GetClock();
        loop.FrameTime = loop.LastFrameTime = loop.LastFPSTime = loop.UpdateTime = now;
    } else {
        if (loop.DeltaTime < loop.QuantizeFactor) loop.DeltaTime = loop.QuantizeFactor;
        move = (loop.DeltaTime / loop.QuantizeFactor) * loop.QuantizeFactor;
        loop.UpdateTime += static_cast<uint32_t>(move);
        // Drift toward the real clock by at most 1 ms per frame; a lead of up
        // to 5 ms starts no correction, but a started one runs until equal.
        if (loop.UpdateTime - loop.FrameTime > 5u) loop.Catchup = true;
        if (loop.Catchup && loop.UpdateTime > loop.FrameTime) loop.UpdateTime--;
        else if (loop.Catchup && loop.UpdateTime < loop.FrameTime) loop.UpdateTime++;
        else loop.Catchup = false;
    }
    loop.LastMove = move;

    // The game moves on every frame; the picture is drawn and presented only
    // when somebody will see it, and the game plays the same either way.
    const bool drawn = loop.DrawEveryFrame || loop.PictureWanted || loop.ScreenshotKey;
    if (g_testPattern) {
        if (drawn) QOR_DrawTestPattern(g_pDDSBack);
    } else if (loop.DeterminedRefresh > 1) {
        QOR_RECORD_FrameTime(loop.UpdateTime);
        QOR_REPLAY_FrameTime(loop.UpdateTime);
        QOR_InputPoll(static_cast<int>(loop.UpdateTime));
        QOR_Update(static_cast<int>(loop.UpdateTime));
        if (drawn) QOR_Draw(static_cast<int>(loop.UpdateTime));
    } else if (drawn) {
        QOR_SPLASH_SCREEN_DrawBeforeStart();
    }
    if (drawn && loop.DeterminedRefresh > 1 && DebugLevel > 0) {
        char line[128];
        std::snprintf(line, sizeof line, "FPS: %d, Min: %d Max: %d, Mean: %d Move: %d", loop.FPS, loop.DMinTime,
                      loop.DMaxTime, loop.MeanTime, move);
        DDBitmap_SetClip(0, 0, 640, 480);
        DDBitmap_DrawText(g_pDDSBack, FontHandle, line, 10, 10);
    }

    if (drawn) {
        DDFlip();
        if (loop.ScreenshotKey) QOR_TakeScreenshot();
        loop.ScreenshotKey = false;
    } else {
        // An unseen frame still ends: the fixed-step clock moves on as at a flip.
        PLAT_ClockFrameDone();
    }
    loop.LastFrameDrawn = drawn;

    loop.FrameTime = GetClock();
    loop.DeltaTime = static_cast<int32_t>(loop.FrameTime - loop.LastFrameTime);
    if (loop.DeltaTime < QOR_SHORTEST_FRAME) {
        PLAT_Sleep(static_cast<uint32_t>(QOR_SHORTEST_FRAME - loop.DeltaTime));
        loop.FrameTime = GetClock();
        loop.DeltaTime = static_cast<int32_t>(loop.FrameTime - loop.LastFrameTime);
    }
    loop.LastFrameTime = loop.FrameTime;

    if (loop.DeltaTime < loop.MinTime) loop.MinTime = loop.DeltaTime;
    if (loop.DeltaTime > loop.MaxTime) loop.MaxTime = loop.DeltaTime;
    loop.Frame++;
    loop.FPSTime = static_cast<int32_t>(loop.FrameTime - loop.LastFPSTime);

    if (loop.FirstFrame) {
        loop.Frame = 0;
        loop.MinTime = 1000;
        loop.MaxTime = 0;
        loop.LastFPSTime = loop.FrameTime;
        loop.FirstFrame = false;
        return 1;
    }
    if (loop.FPSTime >= 1000) {
        loop.MeanTime = loop.FPSTime / loop.Frame;
        loop.DMinTime = loop.MinTime;
        loop.DMaxTime = loop.MaxTime;
        loop.FPS = loop.Frame;
        loop.Frame = 0;
        loop.MinTime = 1000;
        loop.MaxTime = 0;
        loop.LastFPSTime = loop.FrameTime;
        if (loop.DeterminedRefresh <= 1) {
            // Frames last at least 10 ms, so the mean is never below 10.
            loop.QuantizeFactor = loop.MeanTime > 0 ? loop.MeanTime : 1;
            loop.DeterminedRefresh++;
            DDErrorLogf("Refresh rate determined: %d FPS (%d ms)", loop.FPS, loop.MeanTime);
        }
    }
    return 1;
}

bool QOR_LoopFrame(int frame) {
    PLAT_KeyScriptFrame(frame);
    QOR_AUTOPLAY_Frame(frame);
    QOR_RECORD_BeginFrame(frame);
    // A replay that has run out (or left its recording) shuts down as usual.
    if (!QOR_REPLAY_BeginFrame(frame)) WindowProc(PlatEvent{PlatEventType::Quit, 0});
    if (FrameLoop.QuitPosted) return false;  // the quit message ends the loop
    PlatEvent event;
    if (QOR_REPLAY_Active()) {
        // No live input reaches a replay, but closing its window still ends it.
        while (PLAT_PollEvent(&event))
            if (event.type == PlatEventType::Quit) WindowProc(event);
        if (QOR_REPLAY_TakeEvent(&event)) WindowProc(event);
    } else if (PLAT_PollEvent(&event)) {
        // A key of a person's own hands the autoplayed game over to them.
        if (event.type == PlatEventType::KeyDown && !event.injected) QOR_AUTOPLAY_HandOver();
        // The autoplayer plays on whether or not its window has the focus
        // (nobody would be there to lift the pause); the event is not kept
        // either, so its recording replays the same without it.
        const bool ignored = event.type == PlatEventType::FocusLost && QOR_AUTOPLAY_Active();
        if (!ignored) {
            QOR_RECORD_Event(event);
            WindowProc(event);
        }
    }
    GameMain(nullptr);
    QOR_RECORD_EndFrame();
    QOR_REPLAY_EndFrame();
    return true;
}

int WinMain(int argc, char** argv) {
    QOR_Options options;
    std::string error;
    if (!QOR_ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "qorvand: %s\n\n%s", error.c_str(), QOR_UsageText());
        return 2;
    }
    if (options.help) {
        std::fputs(QOR_UsageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", QOR_VersionText());
        return 0;
    }
    PLAT_SetDataDir(options.dataDir.empty() ? PLAT_DefaultDataDir() : options.dataDir);
    PLAT_SetUserDir(options.userDir.empty() ? PLAT_DefaultUserDir() : options.userDir);
    PLAT_MakeUserFolder("");  // a --user-dir that does not exist yet is made, as the default one is
    PLAT_SetFixedStep(options.fixedStep);
    // A replay starts as its recording did: the same display, pattern and seed.
    QOR_RecordedOptions recorded;
    if (!options.replayFile.empty()) {
        if (!QOR_REPLAY_Load(options.replayFile.c_str(), &recorded, &error)) {
            std::fprintf(stderr, "qorvand: %s\n", error.c_str());
            return 2;
        }
        QOR_REPLAY_SetPaced(!options.headless);
        options.rgb555 = recorded.rgb555;
        options.testPattern = recorded.testPattern;
        options.hasSeed = recorded.hasSeed;
        options.seed = recorded.seed;
    }
    QOR_SetTestPattern(options.testPattern);
    if (options.hasSeed) QOR_COMPLEX_SetSeed(options.seed);
    if (!options.keysFile.empty() && !PLAT_LoadKeyScript(options.keysFile.c_str(), &error)) {
        std::fprintf(stderr, "qorvand: %s\n", error.c_str());
        return 2;
    }
    if (options.autoplay) {
        QOR_AUTOPLAY_Start("AUTOPLAY");
        if (!options.autoplayLog.empty()) QOR_AUTOPLAY_SetJournal(options.autoplayLog.c_str());
    }
    RunHooks hooks;
    hooks.options = &options;
    if (!options.traceFile.empty()) {
        hooks.trace = std::fopen(options.traceFile.c_str(), "w");
        if (hooks.trace == nullptr) {
            std::fprintf(stderr, "qorvand: cannot write trace file %s\n", options.traceFile.c_str());
            return 2;
        }
    }

    DDOpenErrorLog();
    if (!DDErrorLogIsOpen()) {
        std::fprintf(stderr, "qorvand: cannot write the log in %s; carrying on without it\n", PLAT_UserDir().c_str());
    }
    const int depth = QOR_REPLAY_Active() ? recorded.depth : QOR_ParseDepthOptions(options.commandLine.c_str());
    if (!options.recordFile.empty()) {
        const QOR_RecordedOptions shaping{
            depth,           options.fixedStep, options.rgb555,         options.testPattern,
            options.hasSeed, options.seed,      options.continueMission};
        if (!QOR_RECORD_Start(options.recordFile.c_str(), shaping, &error)) {
            std::fprintf(stderr, "qorvand: %s\n", error.c_str());
            DDClose();
            return 2;
        }
    }

    PlatDisplayConfig display;
    display.headless = options.headless;
    display.window = options.window;
    display.scale = options.scale;
    display.rgb555 = options.rgb555;
    // A start-up that cannot go on closes what is open and ends with exit code 0.
    auto abandonStartup = [](const char* message, bool showBox) {
        DDErrorLog(message);
        DDClose();
        if (showBox) ShowStartupError(message);
        else std::fprintf(stderr, "qorvand: %s\n", message);
        PLAT_Shutdown();
        return 0;
    };
    if (!PLAT_Init(display) || !PLAT_CreateWindow("Qorvand")) return abandonStartup("Create Main window failed", false);
    DDErrorLog("Main window created");
    PLAT_SetWindowIcon("gfx\\qorvand_icon.bmp");
    DDErrorLogf("Hwnd = %d\n", PLAT_WindowId());
    DDErrorLog("Main window shown");
    DDErrorLog("Main window updated");
    DDErrorLog("Main window set focus");
    DDErrorLog("Main window shown and updated");

    if (!DDInit()) return abandonStartup("Failed to initialise DirectDraw", true);
    DDErrorLog("Initialised DirectDraw");
    if (!DDCreateSurfaces(640, 480, depth)) return abandonStartup("Failed to create surfaces", true);
    DDErrorLog("Direct Draw surfaces created");
    PLAT_AUDIO_SetEnabled(!options.noSound);  // headless runs are silent as well
    QOR_SOUND_Initialise();
    DDErrorLog("FMod Sound System initialised");
    DDInput_Initialise();
    DDErrorLog("Direct Input initialised");
    PLAT_ShowCursor(false);
    DDSetBlendWorkarea(100, 100);
    FontHandle = DDBITMAP_LoadFont("gfx\\sys_font.bmp", "gfx\\sys_font.txt");
    DDBitmap_SetTransparent(FontHandle, 0xFFFFFF);

    // Without its robots, orb or agent the game cannot be played: say so and
    // leave through the normal shut-down instead of running a broken game.
    const bool initialised = QOR_Initialise();
    int exitCode = 0;
    if (!initialised) {
        ShowStartupError("The game could not load its content and has to stop.");
        exitCode = 1;
    }

    // --continue goes straight into the saved mission; without one (or with
    // one that is refused) the game starts as always.
    const bool continueMission = QOR_REPLAY_Active() ? recorded.continueMission : options.continueMission;
    if (initialised && continueMission) QOR_MISSION_Continue(static_cast<int>(GetClock()));

    FrameLoop.DrawEveryFrame = !options.headless || options.drawAll;
    int frame = 0;
    while (initialised && GameState != STATE_EXIT) {
        ++frame;
        FrameLoop.PictureWanted = ScreenshotDue(options, frame);
        if (!QOR_LoopFrame(frame)) break;
        AfterFrame(hooks, frame);
    }

    DDErrorLog("Shutting down.");
    DDBitmap_Release(FontHandle);
    FontHandle = nullptr;
    QOR_CleanUp();
    QOR_RECORD_Stop();
    if (QOR_REPLAY_OutOfStep()) exitCode = 3;
    QOR_REPLAY_Stop();
    PLAT_ShowCursor(true);
    DDInput_Close();
    QOR_SOUND_Cleanup();
    DDErrorLog("Shut-down complete.");
    DDClose();
    PLAT_Shutdown();
    if (options.autoplay) {
        std::printf("%s\n", QOR_AUTOPLAY_Summary().c_str());
        if (exitCode == 0 && !QOR_AUTOPLAY_Won()) exitCode = 1;
    }
    return exitCode;
}
