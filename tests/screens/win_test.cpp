// The winning screen: the steps of its animation and their times, the LEDs
// changing four times a second, the time left, the sound after the entry
// wipe, keys that change nothing, and the end score afterwards.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/sprite_fixture.h"
#include "engine/surface_test_util.h"
#include "platform/plat_display.h"
#include "platform/plat_files.h"
#include "platform/plat_keys.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/missing_pictures.h"
#include "screens/qor_state_win.h"
#include "screens/qor_state_win_internal.h"
#include "services/sound_fixture.h"
#include "support/test_support.h"

namespace {

// Drives the winning screen with a hand-fed clock and checks what it draws, plays and leaves in
// the game's globals. Enter takes the screen's own last update time as the starting clock, and
// each Frame moves it on, then updates and draws at that same time, so results do not depend on
// real time. The pictures, the font and the game state are globals shared with other tests, so
// set-up and tear-down both clear the pointers. The picture loading and the sound are tested
// outside this fixture, and those tests clear the pointers themselves.
class WinTest : public qt::DisplayTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        // Pictures another test loaded were freed with its display.
        QOR_WIN_Background = QOR_WIN_LEDBitmap = nullptr;
        // The loop variable is a reference to the pointer, so the assignment clears the array's
        // own entries and not a copy.
        for (DDBitmap*& f : QOR_WIN_Frames) f = nullptr;
        PalmCompFont = nullptr;
        // Cleared here so that a true value after Enter can only have been set by the screen.
        MissionSuccessful = false;
        GameState = STATE_WIN;
    }
    void TearDown() override {
        // The bitmaps go before the base class takes the display down, and the globals that
        // pointed at them are cleared so that no later test draws with a freed picture.
        DDBitmap_ReleaseAll();
        PalmCompFont = nullptr;
        QOR_WIN_Background = QOR_WIN_LEDBitmap = nullptr;
        for (DDBitmap*& f : QOR_WIN_Frames) f = nullptr;
        qt::DisplayTest::TearDown();
    }
    void Enter() {
        state_.Enter();
        // Starting from the time Enter recorded makes the first Frame(5) exactly 5 ms of screen
        // time.
        now_ = QOR_WIN_LastUpdateTime;
    }
    void Frame(int ms) {
        now_ += ms;
        state_.Update(now_);
        state_.Draw(now_);
    }
    TWinState state_;
    int now_ = 0;
};

TEST_F(WinTest, TheAnimationStepsKeepTheirTimesWhateverKeysArePressed) {
    // Both passes must give the same times: one without keys, one with five keys sent before every
    // frame.
    for (const bool keys : {false, true}) {
        SCOPED_TRACE(keys);
        // The first pass ends in STATE_END_SCORE, so the loop below would not run in the second
        // pass without this.
        GameState = STATE_WIN;
        Enter();
        EXPECT_TRUE(MissionSuccessful);
        int t = 0;
        int entryWipeEnd = -1, exitWipeStart = -1, end = -1;
        std::vector<int> stepStart;
        int seq = -1;
        // The 20000 ms limit ends the loop if the screen never leaves; the state check after it
        // then fails instead of the test hanging.
        while (GameState == STATE_WIN && t < 20000) {
            if (keys)
                for (const int key : {int{VK_ESCAPE}, int{VK_RETURN}, int{VK_SPACE}, int{VK_LEFT}, int{'A'}})
                    state_.HandleKey(key);
            t += 5;
            Frame(5);
            if (entryWipeEnd < 0 && !QOR_WIN_PerformingEntryWipe) entryWipeEnd = t;
            // Steps are counted only once the entry wipe is over. As seq starts at -1, step 0 is
            // recorded in the same frame, at 1005.
            if (entryWipeEnd >= 0 && QOR_WIN_CurrentSeq != seq) {
                seq = QOR_WIN_CurrentSeq;
                stepStart.push_back(t);
            }
            if (exitWipeStart < 0 && QOR_WIN_PerformingExitWipe) exitWipeStart = t;
        }
        end = t;
        ASSERT_EQ(GameState, STATE_END_SCORE);
        EXPECT_EQ(entryWipeEnd, 1005);  // the first frame past 1000 ms
        ASSERT_EQ(stepStart.size(), 20u);
        std::vector<int> shown;
        // A step lasts until the next one starts. The last has no successor, so its length runs to
        // the start of the exit wipe.
        for (size_t i = 1; i < stepStart.size(); ++i) shown.push_back(stepStart[i] - stepStart[i - 1]);
        shown.push_back(exitWipeStart - stepStart.back());
        const std::vector<int> expected = {400, 150, 150, 150, 150, 150, 150, 150, 150, 150,
                                           150, 150, 150, 150, 150, 200, 300, 200, 200, 3000};
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(QOR_WIN_CurrentSeq, 19);
        // The exit wipe counts the frame that starts it.
        EXPECT_EQ(end - exitWipeStart, 1000);
        // The 6400 is the sum of the expected steps: 400, fourteen of 150 (2100), 200 + 300 + 200
        // + 200 (900) and 3000. The screen therefore leaves at 8405 ms.
        EXPECT_EQ(end, 1005 + 6400 + 1000);
    }
}

TEST_F(WinTest, TheClosingWipeEndsOnABlackScreenLikeTheOtherScreens) {
    PLAT_SetDataDir(QOR_DATA_DIR_FOR_TESTS);
    QOR_WIN_Initialise();
    ASSERT_NE(QOR_WIN_Background, nullptr);
    auto black = [] {
        for (const uint32_t p : qt::RawPixels(g_pDDSBack))
            if (p != 0) return false;
        return true;
    };
    Enter();
    // Without this check a screen that never drew anything would also end black and pass.
    bool pictureShown = false;
    for (int t = 0; GameState == STATE_WIN && t < 20000; t += 10) {
        Frame(10);
        pictureShown = pictureShown || !black();
    }
    ASSERT_TRUE(pictureShown);
    ASSERT_EQ(GameState, STATE_END_SCORE);
    // The frame that leaves, after the bands met at 1000 ms, is the one shown
    // before the score screen opens.
    EXPECT_TRUE(black());
}

TEST_F(WinTest, TheLEDsChangeOnlyEveryQuarterSecond) {
    // A fixed seed makes the LED patterns the same on each run. A new pattern equal to the old one
    // would not be seen as a change below.
    QOR_RANDOM_Seed(7);
    Enter();
    // These 101 frames reach 1010 ms, the first 10 ms step past the 1000 ms wipe, so the times
    // counted below start where the wipe ends.
    for (int t = 0; t < 1010; t += 10) Frame(10);
    ASSERT_FALSE(QOR_WIN_PerformingEntryWipe);
    std::vector<int> changes;
    std::vector<int> before(QOR_WIN_LEDState, QOR_WIN_LEDState + QOR_WIN_NUM_LEDS);
    for (int t = 10; t <= 2000; t += 10) {
        Frame(10);
        for (int i = 0; i < QOR_WIN_NUM_LEDS; ++i) {
            EXPECT_GE(QOR_WIN_LEDState[i], 0);
            EXPECT_LT(QOR_WIN_LEDState[i], QOR_WIN_LED_STATES);
        }
        const std::vector<int> now(QOR_WIN_LEDState, QOR_WIN_LEDState + QOR_WIN_NUM_LEDS);
        if (now != before) changes.push_back(t);
        before = now;
    }
    EXPECT_EQ(changes, (std::vector<int>{250, 500, 750, 1000, 1250, 1500, 1750, 2000}));
}

TEST_F(WinTest, TheTimeLeftIsShownAsHoursMinutesSeconds) {
    PLAT_SetDataDir(QOR_DATA_DIR_FOR_TESTS);
    PalmCompFont = DDBITMAP_LoadFont("gfx\\palmcomp_font.bmp", "gfx\\palmcomp_font.txt");
    ASSERT_NE(PalmCompFont, nullptr);
    DDBitmap_SetTransparent(PalmCompFont, 0);
    // Copies the 120 by 20 pixel area whose top left corner, (20, 76), is where the expected text
    // is drawn.
    auto region = [] {
        std::vector<uint32_t> out;
        for (int y = 76; y < 96; ++y)
            for (int x = 20; x < 140; ++x) out.push_back(qt::RawPixel(g_pDDSBack, x, y));
        return out;
    };
    struct Case {
        int ms;
        const char* text;
    };
    // 3723999 ms is 1 h (3600000), 2 min (120000), 3 s (3000) and 999 ms left over: part seconds
    // are dropped, not rounded. 59999 likewise shows 59 seconds, not a minute.
    for (const Case c : {Case{3723999, "01:02:03"}, Case{21600000, "06:00:00"}, Case{59999, "00:00:59"}}) {
        SCOPED_TRACE(c.text);
        MissionTimeLeft = c.ms;
        Enter();
        for (int t = 0; t < 1010; t += 10) Frame(10);  // past the entry wipe
        // Both the screen's text and the reference text are drawn on a freshly cleared buffer, so
        // leftover pixels cannot make them differ.
        DDFillRect(g_pDDSBack, 0, 0, 0, 640, 480);
        Frame(10);
        const auto shown = region();
        DDFillRect(g_pDDSBack, 0, 0, 0, 640, 480);
        DDBitmap_DrawText(g_pDDSBack, PalmCompFont, c.text, 20, 76);
        EXPECT_EQ(shown, region());
    }
}

TEST(WinImages, LoadingStopsAtTheFirstMissingPictureWithItsMessage) {
    const char* const messages[6] = {
        "Failed to load win end background bitmap.", "Failed to load LED bitmap.",
        "Failed to load win end frame bitmap.",      "Failed to load win end frame bitmap.",
        "Failed to load win end frame bitmap.",      "Failed to load win end frame bitmap."};
    const auto runs = qt::RunWithEachPictureMissing(
        {"gfx/win_end_bg.bmp", "gfx/led.bmp", "gfx/win_end0.bmp", "gfx/win_end1.bmp", "gfx/win_end2.bmp",
         "gfx/win_end3.bmp"},
        [] { return QOR_WIN_Initialise(); },
        [] {
            return std::vector<bool>{QOR_WIN_Background != nullptr, QOR_WIN_LEDBitmap != nullptr,
                                     QOR_WIN_Frames[0] != nullptr,  QOR_WIN_Frames[1] != nullptr,
                                     QOR_WIN_Frames[2] != nullptr,  QOR_WIN_Frames[3] != nullptr};
        });
    // One run for each of the six missing pictures, and a last one, with missing equal to 6, where
    // all are present.
    ASSERT_EQ(runs.size(), 7u);
    for (const qt::MissingPictureRun& run : runs) {
        SCOPED_TRACE(run.missing);
        std::vector<std::string> expected;
        if (run.missing < 6) expected.push_back(qt::Logged(messages[run.missing]));
        EXPECT_EQ(run.failures, expected);
        // Pictures load in the listed order and stop at the gap: with missing at 2, the background
        // and the LEDs are loaded and none of the four frames is.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(run.loaded[i], i < run.missing) << i;
    }
    QOR_WIN_Background = QOR_WIN_LEDBitmap = nullptr;
    for (DDBitmap*& f : QOR_WIN_Frames) f = nullptr;
}

// The villain's cry comes when the entry wipe has opened, not before.
class WinSoundTest : public qt::SoundTest {};

TEST_F(WinSoundTest, TheCryIsHeardWhenTheEntryWipeEnds) {
    WriteAllSounds();
    QOR_SOUND_Initialise();
    PlatDisplayConfig config;
    config.headless = true;
    ASSERT_TRUE(PLAT_Init(config));
    ASSERT_TRUE(DDInit());
    ASSERT_TRUE(DDCreateSurfaces(640, 480, 32));
    // Renders the next 256 samples and returns the loudest, whatever its sign. Each call moves the
    // sound output on.
    auto peak = [&] {
        int p = 0;
        for (const int16_t s : Render(256)) p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    };
    QOR_WIN_Background = QOR_WIN_LEDBitmap = nullptr;
    for (DDBitmap*& f : QOR_WIN_Frames) f = nullptr;
    TWinState state;
    state.Enter();
    int now = QOR_WIN_LastUpdateTime;
    // A hundred steps bring the clock to exactly 1000 ms, where the wipe is still running; the
    // single step after the silence check passes it.
    for (int t = 0; t < 1000; t += 10) {
        now += 10;
        state.Update(now);
        state.Draw(now);
    }
    EXPECT_LT(peak(), 64);  // the mixer's dither only
    now += 10;
    state.Update(now);
    state.Draw(now);
    EXPECT_GT(peak(), 4000);
    DDClose();
    PLAT_Shutdown();
}

}  // namespace
