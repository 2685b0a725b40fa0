// Tests of the animated furniture on real pixels at 16 and 32 bpp: which cell
// of its picture each moving part shows after a given elapsed time; and tape
// units left running for a long while.
#include <string>

#include "core/qor_random.h"
#include "items/item_fixture.h"

namespace {

using qt::Depth;

class ItemAnimationTest : public qt::ItemTest, public ::testing::WithParamInterface<Depth> {
protected:
    void SetUp() override { Start(GetParam().bpp); }
    // Creates the kind with its picture's top left corner at (left, top).
    TItem* Place(QOR_ITEMS_ItemType t) {
        TItem* item = QOR_ITEMS_Create(t);
        item->SetLocation(kLeft, kTop + OffsetY[t]);
        return item;
    }
    void DrawAfter(TItem* item, int elapsed) {
        ClearScreen();
        item->Animate(elapsed);
        item->Draw(g_pDDSBack);
    }
    static constexpr int kLeft = 100;
    static constexpr int kTop = 120;
};

INSTANTIATE_TEST_SUITE_P(Depths, ItemAnimationTest, ::testing::Values(Depth{16, false}, Depth{32, false}),
                         qt::DepthName);

// A kind whose one moving part steps through frames on a timer.
struct FrameCase {
    QOR_ITEMS_ItemType kind;
    int frames;
    int dx, dy, w, h;                  // where the part is drawn, and its size
    int (*cellX)(int), (*cellY)(int);  // the frame's cell in the picture
    struct Step {
        int elapsed;
        int frame;
    } steps[6];
};

int StereoX(int f) { return (f % 4) * 11; }
int StereoY(int f) { return (f / 4) * 4 + 40; }
int FireX(int f) { return (f % 3) * 48; }
int FireY(int f) { return (f / 3) * 30 + 56; }
int ScreenX(int) { return 0; }
int ScreenY(int f) { return 72 + 20 * f; }
int LightX(int f) { return (f % 5) * 16; }
int LightY(int f) { return (f / 5) * 16 + 80; }

TEST_P(ItemAnimationTest, TimedPartsShowTheFrameTheElapsedTimeHasReached) {
    const FrameCase cases[] = {
        // 1000 ms moves the stereo's display on by four frames; 8 wraps to 0.
        {ITEM_STEREO, 8, 6, 20, 11, 4, StereoX, StereoY, {{0, 0}, {1000, 4}, {249, 4}, {1, 5}, {750, 0}, {2250, 1}}},
        {ITEM_FIREPLACE, 5, 48, 26, 48, 30, FireX, FireY, {{0, 0}, {124, 0}, {1, 1}, {375, 4}, {125, 0}, {250, 2}}},
        {ITEM_BIG_COMPUTER, 4, 4, 8, 65, 20, ScreenX, ScreenY, {{0, 0}, {250, 1}, {500, 3}, {249, 3}, {1, 0}, {0, 0}}},
        // The console's countdown moves on only once it is below 0.
        {ITEM_CONTROL_ROOM,
         10,
         52,
         31,
         16,
         16,
         LightX,
         LightY,
         {{250, 0}, {1, 1}, {2250, 0}, {499, 1}, {2, 2}, {1750, 9}}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(QOR_ITEMS_ItemName[c.kind]);
        TItem* item = Place(c.kind);
        for (const FrameCase::Step& s : c.steps) {
            DrawAfter(item, s.elapsed);
            int shown = -1;
            int matches = 0;
            for (int f = 0; f < c.frames; ++f)
                if (Shows(c.kind, kLeft + c.dx, kTop + c.dy, c.cellX(f), c.cellY(f), c.w, c.h)) {
                    shown = f;
                    ++matches;
                }
            EXPECT_EQ(matches, 1) << "after " << s.elapsed;
            EXPECT_EQ(shown, s.frame) << "after " << s.elapsed;
        }
        // The base picture is there under the moving part.
        EXPECT_TRUE(Shows(c.kind, kLeft, kTop, 0, 0, c.dx, c.dy));
    }
}

TEST_P(ItemAnimationTest, BigComputerGaugesStartAtRandomPhasesAndSwingEvery50Ms) {
    QOR_RANDOM_Seed(77);
    int phase[8];
    for (int& p : phase) p = QOR_RANDOM_Next() % 20;
    QOR_RANDOM_Seed(77);
    TItem* item = Place(ITEM_BIG_COMPUTER);
    const int seq[20] = {0, 0, 0, 1, 1, 2, 3, 4, 5, 5, 6, 6, 6, 5, 5, 4, 3, 2, 1, 1};
    const int steps[] = {0, 49, 1, 150, 800};
    int advanced = 0;
    int total = 0;
    for (int elapsed : steps) {
        total += elapsed;
        advanced = total / 50;
        DrawAfter(item, elapsed);
        for (int i = 0; i < 8; ++i) {
            const int f = seq[(phase[i] + advanced) % 20];
            EXPECT_TRUE(Shows(ITEM_BIG_COMPUTER, kLeft + 8 + 8 * i, kTop + 36, 4 * f, 64, 4, 8))
                << "gauge " << i << " at " << total << " ms";
        }
    }
}

// The disk unit and the printer: three lamps, on, off, on, each toggling when
// its random countdown of 0 to 7 times 125 ms runs below 0.
struct LampCase {
    QOR_ITEMS_ItemType kind;
    int x0, y, w, h;  // the first lamp, 8 pixels between lamps
    int sourceY;
};

TEST_P(ItemAnimationTest, LampsToggleWhenTheirCountdownsRunOut) {
    const LampCase cases[] = {{ITEM_DISK, 6, 26, 4, 4, 48}, {ITEM_PRINTER, 20, 20, 4, 2, 40}};
    for (const LampCase& c : cases) {
        SCOPED_TRACE(QOR_ITEMS_ItemName[c.kind]);
        // A seed whose first three waits differ and whose first twelve are not
        // 0, so each lamp's first toggle stands alone.
        unsigned seed = 1;
        int wait[12];
        for (;; ++seed) {
            QOR_RANDOM_Seed(seed);
            for (int& w : wait) w = 125 * (QOR_RANDOM_Next() % 8);
            bool ok = wait[0] != wait[1] && wait[1] != wait[2] && wait[0] != wait[2];
            for (int w : wait) ok = ok && w != 0;
            if (ok) break;
        }
        QOR_RANDOM_Seed(seed);
        TItem* item = Place(c.kind);
        auto lit = [&](int lamp, bool on) {
            const int sx = (lamp == 0 ? 0 : 8) + (on ? 0 : 4);
            return Shows(c.kind, kLeft + c.x0 + 8 * lamp, kTop + c.y, sx, c.sourceY, c.w, c.h);
        };
        const bool initial[3] = {true, false, true};
        DrawAfter(item, 0);
        for (int t = 1; t <= 1000; ++t) {
            DrawAfter(item, 1);
            for (int lamp = 0; lamp < 3; ++lamp) {
                if (t > wait[lamp] + 124) continue;  // its next toggle is up to the dice
                const bool expected = t <= wait[lamp] ? initial[lamp] : !initial[lamp];
                ASSERT_TRUE(lit(lamp, expected)) << "lamp " << lamp << " at " << t << " ms, wait " << wait[lamp];
            }
        }
    }
}

// The tape unit's lamps: play (+38,+14), forward (+38,+20), rewind (+38,+26),
// the playing flicker (+38,+32).
struct TapeLamps {
    bool play, forward, rewind;
};

class TapeTest : public ItemAnimationTest {
protected:
    bool Lamp(int dy) { return Shows(ITEM_TAPEUNIT, kLeft + 38, kTop + dy, 4, 56, 4, 4); }
    TapeLamps Lamps() { return {Lamp(14), Lamp(20), Lamp(26)}; }
    // The reels' cells for a position (fill level = rows). The upper reel is
    // drawn last and covers the lower one's top row.
    bool Reels(int lowerX, int lowerY, int upperX, int upperY) {
        return Shows(ITEM_TAPEUNIT, kLeft + 7, kTop + 22, lowerX, lowerY + 1, 18, 17) &&
               Shows(ITEM_TAPEUNIT, kLeft + 7, kTop + 4, upperX, upperY, 18, 18);
    }
};

INSTANTIATE_TEST_SUITE_P(Depths, TapeTest, ::testing::Values(Depth{16, false}, Depth{32, false}), qt::DepthName);

TEST_P(TapeTest, ReachingTheEndRewindsForFifteenSecondsWithOnlyTheRewindLamp) {
    auto* tape = static_cast<TItemTape*>(Place(ITEM_TAPEUNIT));
    tape->TestStartSection(880, TAPE_FORWARD, 2000);
    DrawAfter(tape, 500);  // 880 + 30 would be 910
    EXPECT_EQ(tape->Position(), 900);
    EXPECT_EQ(tape->Mode(), TAPE_REWINDING);
    EXPECT_FALSE(Lamp(14));
    EXPECT_FALSE(Lamp(20));
    EXPECT_TRUE(Lamp(26));
    EXPECT_FALSE(Lamp(32));
    // A full tape: the lower reel full, the upper one empty.
    EXPECT_TRUE(Reels(48 + 18 * 2, 54, 48 + 18 * 5, 0));
    DrawAfter(tape, 16);  // a short frame does not start the rewind again
    EXPECT_EQ(tape->Position(), 900);
    DrawAfter(tape, 14984 - 1);
    EXPECT_EQ(tape->Position(), 1);
    EXPECT_EQ(tape->Mode(), TAPE_REWINDING);
    EXPECT_TRUE(Lamp(26));
    EXPECT_FALSE(Lamp(14));
    DrawAfter(tape, 1);  // the whole rewind lands exactly on 0: the start
    EXPECT_EQ(tape->Position(), 0);
    EXPECT_TRUE(tape->Mode() == TAPE_PLAYING || tape->Mode() == TAPE_FORWARD) << tape->Mode();
    EXPECT_FALSE(Lamp(26));
    EXPECT_TRUE(Lamp(14));
    // The empty tape shows the mirror picture.
    EXPECT_TRUE(Reels(48 + 18 * 5, 0, 48 + 18 * 2, 54));
}

// Landing exactly on an end reaches it, whether the section ends there or
// runs on: the tape turns round rather than stopping against the reel.
TEST_P(TapeTest, LandingExactlyOnAnEndTurnsTheTapeRound) {
    struct Case {
        int position;
        QOR_ITEMS_TapeModeType mode;
        int duration, elapsed, landsOn;
    };
    const Case cases[] = {
        {840, TAPE_FORWARD, 1000, 1000, 900},  // 840 + 60, as the section's time runs out
        {840, TAPE_FORWARD, 2000, 1000, 900},  // the same in the middle of a section
        {870, TAPE_PLAYING, 1000, 1000, 900},  // 870 + 30
        {60, TAPE_REWINDING, 1000, 1000, 0},   // 60 - 60
        {60, TAPE_REWINDING, 3000, 1000, 0},
    };
    for (unsigned seed = 1; seed <= 8; ++seed)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.position) + " seed " + std::to_string(seed));
            QOR_RANDOM_Seed(seed);
            auto* tape = static_cast<TItemTape*>(Place(ITEM_TAPEUNIT));
            tape->TestStartSection(c.position, c.mode, c.duration);
            DrawAfter(tape, c.elapsed);
            EXPECT_EQ(tape->Position(), c.landsOn);
            if (c.landsOn == 900) {
                EXPECT_EQ(tape->Mode(), TAPE_REWINDING);
            } else {
                EXPECT_TRUE(tape->Mode() == TAPE_PLAYING || tape->Mode() == TAPE_FORWARD) << tape->Mode();
            }
            EXPECT_TRUE(Lamp(14) || Lamp(26));
        }
}

TEST_P(TapeTest, ReachingTheStartPlaysOrWindsForward) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        QOR_RANDOM_Seed(seed);
        auto* tape = static_cast<TItemTape*>(Place(ITEM_TAPEUNIT));
        tape->TestStartSection(20, TAPE_REWINDING, 2000);
        DrawAfter(tape, 500);  // 20 - 30 would be -10
        EXPECT_EQ(tape->Position(), 0);
        EXPECT_TRUE(tape->Mode() == TAPE_PLAYING || tape->Mode() == TAPE_FORWARD) << tape->Mode();
        const TapeLamps l = Lamps();
        EXPECT_TRUE(l.play);
        EXPECT_EQ(l.forward, tape->Mode() == TAPE_FORWARD);
        EXPECT_FALSE(l.rewind);
    }
}

TEST_P(TapeTest, ASectionThatEndsInsideTheTapeCarriesOnFromWhereItStopped) {
    auto* tape = static_cast<TItemTape*>(Place(ITEM_TAPEUNIT));
    tape->TestStartSection(400, TAPE_PLAYING, 1000);
    DrawAfter(tape, 600);
    EXPECT_EQ(tape->Position(), 418);
    EXPECT_TRUE(Lamp(14));
    EXPECT_FALSE(Lamp(26));
    tape->TestStartSection(400, TAPE_STOPPED, 1000);
    DrawAfter(tape, 999);
    EXPECT_EQ(tape->Position(), 400);
    const TapeLamps l = Lamps();
    EXPECT_FALSE(l.play || l.forward || l.rewind);
    tape->TestStartSection(300, TAPE_FORWARD, 1000);
    DrawAfter(tape, 1001);  // the section ends at 360, the next one starts there
    EXPECT_EQ(tape->Position(), 360);
}

// Two hundred tape units left running for ten minutes at the frame lengths
// the frame loop gives: none ever stands at either end with its lamps dark,
// or winds on into an end it has reached.
TEST(TapeRun, NoTapeStopsDeadAtEitherEnd) {
    int stuck = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        QOR_RANDOM_Seed(seed);
        TItemTape tape(0, 0, 1000);  // no picture: it runs, and draws nothing
        const int frame = 10 + static_cast<int>(seed % 11);
        bool tapeStuck = false;
        for (int ms = 0; ms < 10 * 60000; ms += frame) {
            tape.Animate(frame);
            const QOR_ITEMS_TapeModeType mode = tape.Mode();
            if (tape.Position() <= 0) tapeStuck |= mode != TAPE_PLAYING && mode != TAPE_FORWARD;
            if (tape.Position() >= 900) tapeStuck |= mode != TAPE_REWINDING;
        }
        stuck += tapeStuck;
    }
    EXPECT_EQ(stuck, 0);
}

}  // namespace
