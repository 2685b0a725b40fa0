// Tests of the frame loop on the virtual clock: measuring, quantising, catching up.
#include <algorithm>
#include <string>
#include <vector>

#include "app/qor_game.h"
#include "app/qorvand.h"
#include "app/qorvand_internal.h"
#include "engine/dd.h"
#include "engine/surface_test_util.h"
#include "platform/plat_clock.h"
#include "platform/plat_events.h"
#include "platform/plat_keys.h"
#include "platform/plat_testing.h"
#include "support/test_support.h"

namespace {

// Logs its calls, so their order against the frame loop's own lines shows.
class LoggingScreen : public TGameState {
public:
    void Enter() override { DDErrorLog("screen Enter"); }
    void Update(int time) override {
        ++updates;
        lastTime = time;
    }
    void Draw(int) override {
        ++draws;
        if (logDraws) DDErrorLog("screen Draw");
    }
    void InputPoll(int) override {}
    void HandleKey(int) override {}
    int updates = 0;
    int draws = 0;
    int lastTime = 0;
    bool logDraws = false;
};

// The frame loop on the virtual clock: each frame lasts exactly the step set
// before it (plus the loop's own sleep when the step is below 10 ms).
class FrameLoop : public qt::DisplayTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        PLAT_SetFixedStep(16);
        PLAT_TestSetClock(50000);
        QOR_ResetFrameLoop();
        saved_ = GameStates[STATE_SPLASH_SCREEN];
        GameStates[STATE_SPLASH_SCREEN] = &screen_;
        GameState = STATE_SPLASH_SCREEN;
        OldGameState = 11;
    }
    void TearDown() override {
        GameStates[STATE_SPLASH_SCREEN] = saved_;
        OldGameState = 11;
        PLAT_TestHoldSurfacesLost(false);
        qt::DisplayTest::TearDown();
    }
    void RunFrames(int n, int step) {
        PLAT_SetFixedStep(step);
        for (int i = 0; i < n; ++i) GameMain(nullptr);
    }
    // Runs 16 ms frames until the display period has been measured twice.
    void Measure() {
        for (int i = 0; i < 500 && ::FrameLoop.DeterminedRefresh < 2; ++i) RunFrames(1, 16);
        ASSERT_EQ(::FrameLoop.DeterminedRefresh, 2);
    }
    LoggingScreen screen_;
    TGameState* saved_ = nullptr;
};

TEST_F(FrameLoop, MeasuresTheDisplayPeriodTwiceBeforeTheFirstScreen) {
    Measure();
    EXPECT_EQ(::FrameLoop.QuantizeFactor, 16);
    EXPECT_EQ(screen_.updates, 0);
    RunFrames(1, 16);
    EXPECT_EQ(screen_.updates, 1);
    std::vector<std::string> log = qt::LogLines();
    const auto refresh = std::count(log.begin(), log.end(), "ErrorLog: Refresh rate determined: 63 FPS (16 ms)");
    EXPECT_EQ(refresh, 2);
    EXPECT_EQ(log.back(), "ErrorLog: screen Enter");
}

TEST_F(FrameLoop, FramesOfSixteenAndSeventeenMsBothAdvanceOneQuantum) {
    Measure();
    RunFrames(1, 17);
    RunFrames(1, 16);  // this frame's step comes from the 17 ms one before it
    EXPECT_EQ(::FrameLoop.LastMove, 16);
    RunFrames(1, 16);
    EXPECT_EQ(::FrameLoop.LastMove, 16);
}

TEST_F(FrameLoop, ALongFrameAdvancesWholeQuantaAndTheRestIsCaughtUpOneMsPerFrame) {
    Measure();
    RunFrames(5, 16);
    const int32_t before = static_cast<int32_t>(::FrameLoop.UpdateTime - ::FrameLoop.FrameTime);
    RunFrames(1, 40);
    RunFrames(1, 16);
    EXPECT_EQ(::FrameLoop.LastMove, 32);
    // Now the game clock is behind the real one by what the quantum dropped.
    std::vector<int32_t> gaps;
    for (int i = 0; i < 12; ++i) {
        gaps.push_back(static_cast<int32_t>(::FrameLoop.FrameTime - ::FrameLoop.UpdateTime));
        RunFrames(1, 16);
    }
    for (size_t i = 1; i < gaps.size(); ++i) {
        EXPECT_LE(gaps[i - 1] - gaps[i], 1) << "catch-up is at most 1 ms per frame";
        EXPECT_GE(gaps[i - 1] - gaps[i], 0);
    }
    EXPECT_GT(gaps.front(), 0);
    EXPECT_EQ(static_cast<int32_t>(::FrameLoop.UpdateTime - ::FrameLoop.FrameTime), before)
        << "the clocks end up where they were";
}

TEST_F(FrameLoop, AShortFrameSleepsToTenMs) {
    RunFrames(2, 16);
    const uint32_t slept = PLAT_TestTotalSlept();
    RunFrames(1, 4);
    EXPECT_EQ(PLAT_TestTotalSlept() - slept, 6u);
    EXPECT_EQ(::FrameLoop.DeltaTime, 10);
}

TEST_F(FrameLoop, ADisplayThatStaysLostSkipsFramesAndTheClockJumpsOnReturn) {
    Measure();
    RunFrames(3, 16);
    const int updates = screen_.updates;
    const uint32_t gameClock = ::FrameLoop.UpdateTime;
    PLAT_TestMarkAllSurfacesLost();
    PLAT_TestHoldSurfacesLost(true);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(GameMain(nullptr), 0);
        PLAT_Sleep(100);  // time passes while the display is away
    }
    EXPECT_EQ(screen_.updates, updates);
    EXPECT_EQ(::FrameLoop.UpdateTime, gameClock);
    PLAT_TestHoldSurfacesLost(false);
    RunFrames(2, 16);
    EXPECT_EQ(screen_.updates, updates + 2);
    EXPECT_GE(::FrameLoop.UpdateTime - gameClock, 500u);
}

TEST_F(FrameLoop, TheStatisticsWindowClosesAfterASecond) {
    Measure();
    RunFrames(40, 25);
    EXPECT_EQ(::FrameLoop.MeanTime, 25);
    EXPECT_EQ(::FrameLoop.DMinTime, 25);
    EXPECT_EQ(::FrameLoop.DMaxTime, 25);
    EXPECT_EQ(::FrameLoop.FPS, 40);
    EXPECT_EQ(::FrameLoop.QuantizeFactor, 16) << "only the first two windows set the quantum";
}

// A frame that nobody will see moves the game on exactly as a drawn one, on
// the same clock, but is neither drawn nor presented; a frame whose picture
// is wanted is.
TEST_F(FrameLoop, AnUnseenFrameIsUpdatedOnTheSameClockButNotDrawnOrPresented) {
    Measure();
    RunFrames(2, 16);
    ::FrameLoop.DrawEveryFrame = false;
    const int updates = screen_.updates, draws = screen_.draws;
    const uint32_t gameClock = ::FrameLoop.UpdateTime, clock = GetClock();
    const int red = RGBToColourValue(255, 0, 0);
    DDFillSurface(g_pDDSBack, red);
    RunFrames(5, 16);
    EXPECT_EQ(screen_.updates, updates + 5);
    EXPECT_EQ(screen_.draws, draws);
    EXPECT_EQ(::FrameLoop.UpdateTime - gameClock, 80u);
    EXPECT_EQ(GetClock() - clock, 80u) << "the fixed step moves on at every frame";
    EXPECT_FALSE(::FrameLoop.LastFrameDrawn);
    EXPECT_NE(qt::RawPixel(g_pDDSPrimary, 10, 10), static_cast<uint32_t>(red)) << "nothing was presented";
    ::FrameLoop.PictureWanted = true;
    RunFrames(1, 16);
    EXPECT_EQ(screen_.draws, draws + 1);
    EXPECT_TRUE(::FrameLoop.LastFrameDrawn);
    EXPECT_EQ(qt::RawPixel(g_pDDSPrimary, 10, 10), static_cast<uint32_t>(red)) << "the wanted frame was presented";
    ::FrameLoop.PictureWanted = false;
    RunFrames(1, 16);
    EXPECT_EQ(screen_.draws, draws + 1);
}

// The screenshot key takes the picture of the frame it was pressed in, once
// that frame is drawn, also when no other frame is drawn.
TEST_F(FrameLoop, TheScreenshotKeyDrawsItsFrameAndTakesItsPictureAfterTheDrawing) {
    Measure();
    ::FrameLoop.DrawEveryFrame = false;
    RunFrames(2, 16);
    const int draws = screen_.draws;
    screen_.logDraws = true;
    WindowProc(PlatEvent{PlatEventType::KeyDown, VK_F12});
    EXPECT_EQ(screen_.draws, draws) << "nothing is taken before the frame";
    RunFrames(1, 16);
    EXPECT_EQ(screen_.draws, draws + 1);
    const std::vector<std::string> log = qt::LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "ErrorLog: screen Draw");
    EXPECT_EQ(log.back().rfind("ErrorLog: Screenshot saved: ", 0), 0u) << log.back();
    RunFrames(2, 16);
    EXPECT_EQ(screen_.draws, draws + 1) << "one picture for one press";
}

}  // namespace
