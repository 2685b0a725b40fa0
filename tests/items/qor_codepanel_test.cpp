// Tests of the code panel driven through its own update and input, with the
// notes heard through the sound module's loopback output.
#include "items/qor_codepanel.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "core/qor_settings.h"
#include "platform/plat_events.h"
#include "platform/plat_keys.h"
#include "services/sound_fixture.h"

namespace {

constexpr int kFrame = 10;  // ms per step of the tests' frames

class CodePanelTest : public qt::SoundTest {
protected:
    void SetUp() override {
        qt::SoundTest::SetUp();
        WriteAllSounds();
        QOR_SOUND_Initialise();
        PLAT_ClearScriptedKeys();
        UseJoystick = false;
        NumLiftInits = NumRoboSnoozes = NumPasswordsFound = 0;
        QOR_RANDOM_Seed(5);
        // The desk on the lower floor, in the middle of the room.
        panel_.SetLocation(272, 384);
    }
    void TearDown() override {
        PLAT_ClearScriptedKeys();
        qt::SoundTest::TearDown();
    }
    // One frame: the input phase, then the game's step.
    void Frame(int elapsed = kFrame) {
        panel_.PollInput(0);
        panel_.Animate(elapsed);
    }
    static void Hold(int vk, bool down) { PLAT_SetScriptedKey(vk, down); }
    // The frequencies of the notes started during `frames` frames.
    std::vector<int> PlayTune() {
        std::vector<int> heard;
        int last = PLAT_AUDIO_LastChannel();
        for (int i = 0; i < 1000 && panel_.State() == TItemCodePanel::PLAYING_TUNE; ++i) {
            Frame();
            if (PLAT_AUDIO_LastChannel() != last) {
                last = PLAT_AUDIO_LastChannel();
                heard.push_back(PLAT_AUDIO_GetFrequency(last));
            }
        }
        return heard;
    }
    // Steers the cursor with the direction keys into the square (its middle
    // area), as a player would.
    void MoveTo(int square) {
        const int left = panel_.GridX() + 64 * (square % 8) + 8;
        const int top = panel_.GridY() + 48 * (square / 8) + 8;
        for (int i = 0; i < 2000; ++i) {
            const int dx = panel_.CursorX() < left ? 1 : panel_.CursorX() > left + 40 ? -1 : 0;
            const int dy = panel_.CursorY() < top ? 1 : panel_.CursorY() > top + 24 ? -1 : 0;
            Hold(VK_LEFT, dx < 0);
            Hold(VK_RIGHT, dx > 0);
            Hold(VK_UP, dy < 0);
            Hold(VK_DOWN, dy > 0);
            if (dx == 0 && dy == 0) break;
            Frame();
        }
        PLAT_ClearScriptedKeys();
        Frame();
        ASSERT_EQ(panel_.GetSquareHit(panel_.CursorX(), panel_.CursorY()), square);
    }
    // A jump press and release at the cursor.
    void Press() {
        Hold(VK_CONTROL, true);
        Frame();
        Hold(VK_CONTROL, false);
        Frame();
    }
    // Presses the square and lets its note sound until it is judged.
    void PressSquare(int square) {
        MoveTo(square);
        Press();
        for (int i = 0; i < 100 && panel_.State() == TItemCodePanel::SOUNDING_NOTE; ++i) Frame();
    }
    void Solve() {
        panel_.SetActive(0);
        PlayTune();
        for (int i = 0; i < panel_.NoteCount(); ++i) PressSquare(panel_.NoteSquare(i));
        ASSERT_EQ(panel_.State(), TItemCodePanel::SOLVED);
        for (int i = 0; i < 20 && panel_.IsActive(); ++i) Frame(100);
    }
    TItemCodePanel panel_{0, 32, -100};
};

TEST_F(CodePanelTest, TheTunePlaysEveryNoteOnceAtItsPitchHalfASecondApart) {
    for (int round = 0; round < 3; ++round) {
        panel_.Reset(CODE_NONE);
        for (int k = 0; k < round; ++k) Solve();
        panel_.SetActive(0);
        const int n = panel_.NoteCount();
        ASSERT_EQ(n, 3 + round);
        // The pitches go up with the note: the answer is lowest to highest.
        for (int i = 1; i < n; ++i) EXPECT_LT(panel_.NotePitch(i - 1), panel_.NotePitch(i));
        std::vector<bool> seen(static_cast<size_t>(n));
        int last = PLAT_AUDIO_LastChannel();
        for (int i = 0; i < n; ++i) {
            Frame(i == 0 ? 0 : 499);  // the first note in the very first frame
            if (i > 0) {
                EXPECT_EQ(PLAT_AUDIO_LastChannel(), last) << "note " << i << " came early";
                Frame(1);
            }
            ASSERT_NE(PLAT_AUDIO_LastChannel(), last) << "note " << i;
            last = PLAT_AUDIO_LastChannel();
            const int note = panel_.TuneNote(i);
            seen[static_cast<size_t>(note)] = true;
            // The note sample is 44100 Hz; each semitone is a factor of 1.0594631.
            const double expected = 44100.0 * std::pow(1.0594631, panel_.NotePitch(note));
            EXPECT_NEAR(PLAT_AUDIO_GetFrequency(last), expected, 1.0) << "note " << i;
        }
        for (bool s : seen) EXPECT_TRUE(s);
        EXPECT_EQ(panel_.State(), TItemCodePanel::PLAYING_TUNE);
        Frame(500);
        EXPECT_EQ(panel_.State(), TItemCodePanel::WAITING);
        EXPECT_EQ(PLAT_AUDIO_LastChannel(), last);
    }
}

TEST_F(CodePanelTest, PressingLowestToHighestSolvesAndTheRewardsAlternateLiftSnoozeLift) {
    struct Expected {
        int notes, lifts, snoozes, passwords;
    };
    const Expected after[] = {{3, 1, 0, 1}, {4, 1, 1, 2}, {5, 2, 1, 3}};
    for (const Expected& e : after) {
        EXPECT_EQ(panel_.NoteCount(), e.notes);
        Solve();
        EXPECT_FALSE(panel_.IsActive());
        EXPECT_EQ(NumLiftInits, e.lifts);
        EXPECT_EQ(NumRoboSnoozes, e.snoozes);
        EXPECT_EQ(NumPasswordsFound, e.passwords);
    }
    // A new game starts the panel over: three notes, a lift code next.
    panel_.Reset(CODE_NONE);
    EXPECT_EQ(panel_.NoteCount(), 3);
    EXPECT_EQ(panel_.SearchTimeLeft(), -100);
    Solve();
    EXPECT_EQ(NumLiftInits, 3);
}

TEST_F(CodePanelTest, APressedNoteSoundsAtItsPitchAndAWrongOneSetsTheProgressBack) {
    panel_.SetActive(0);
    PlayTune();
    ASSERT_EQ(panel_.State(), TItemCodePanel::WAITING);
    MoveTo(panel_.NoteSquare(0));
    const int before = PLAT_AUDIO_LastChannel();
    Press();
    EXPECT_EQ(panel_.State(), TItemCodePanel::SOUNDING_NOTE);
    ASSERT_NE(PLAT_AUDIO_LastChannel(), before);
    EXPECT_NEAR(PLAT_AUDIO_GetFrequency(PLAT_AUDIO_LastChannel()), 44100.0 * std::pow(1.0594631, panel_.NotePitch(0)),
                1.0);
    // Presses while the note sounds are ignored.
    Press();
    for (int i = 0; i < 100 && panel_.State() == TItemCodePanel::SOUNDING_NOTE; ++i) Frame();
    EXPECT_EQ(panel_.Progress(), 1);
    PressSquare(panel_.NoteSquare(2));
    EXPECT_EQ(panel_.Progress(), 0);
    EXPECT_EQ(panel_.State(), TItemCodePanel::WAITING);  // no replay of the tune
    PressSquare(panel_.NoteSquare(1));                   // right after note 0, but the progress is back at 0
    EXPECT_EQ(panel_.Progress(), 0);
    PressSquare(panel_.NoteSquare(0));
    EXPECT_EQ(panel_.Progress(), 1);
}

TEST_F(CodePanelTest, ASquareWithoutANoteDoesNothing) {
    panel_.SetActive(0);
    PlayTune();
    int empty = 0;
    while (empty == panel_.NoteSquare(0) || empty == panel_.NoteSquare(1) || empty == panel_.NoteSquare(2)) ++empty;
    MoveTo(empty);
    const int before = PLAT_AUDIO_LastChannel();
    Press();
    EXPECT_EQ(panel_.State(), TItemCodePanel::WAITING);
    EXPECT_EQ(PLAT_AUDIO_LastChannel(), before);
}

TEST_F(CodePanelTest, TheNoteCountGrowsByOnePerSolutionUpTo16) {
    for (int k = 1; k <= 14; ++k) {
        Solve();
        EXPECT_EQ(panel_.NoteCount(), std::min(3 + k, 16)) << k << " solutions";
    }
}

TEST_F(CodePanelTest, TheExitStripClosesThePanelWithoutAReward) {
    Solve();
    ASSERT_EQ(panel_.NoteCount(), 4);
    // Without touching the cursor: it starts on the exit strip.
    panel_.SetActive(0);
    PlayTune();
    Press();
    EXPECT_FALSE(panel_.IsActive());
    EXPECT_EQ(NumLiftInits + NumRoboSnoozes, 1);
    EXPECT_EQ(panel_.NoteCount(), 4);
    // A jump held from the moment of use through the tune counts as a press.
    panel_.SetActive(0);
    Hold(VK_CONTROL, true);
    PlayTune();
    Frame();
    EXPECT_FALSE(panel_.IsActive());
}

TEST_F(CodePanelTest, TheCursorMovesAt300PixelsASecondAndStaysOnThePanel) {
    panel_.SetActive(0);
    PlayTune();
    const int x0 = panel_.CursorX();
    Hold(VK_RIGHT, true);
    Frame(100);
    EXPECT_EQ(panel_.CursorX(), x0 + 30);
    Frame(10000);
    EXPECT_EQ(panel_.CursorX(), panel_.GridX() + 511);
    Hold(VK_RIGHT, false);
    Hold(VK_DOWN, true);
    Frame(1000);
    EXPECT_EQ(panel_.CursorY(), panel_.GridY() + 205);
    Hold(VK_DOWN, false);
    Hold(VK_LEFT, true);
    Hold(VK_UP, true);
    Frame(10000);
    EXPECT_EQ(panel_.CursorX(), panel_.GridX());
    EXPECT_EQ(panel_.CursorY(), panel_.GridY());
}

// 300 pixels a second at every frame length the frame loop gives: after each
// frame the cursor stands where that speed has taken it, on either axis and
// both ways.
TEST_F(CodePanelTest, TheCursorKeeps300PixelsASecondAtEveryFrameLength) {
    struct Way {
        int key, dx, dy, ms;
    };
    const Way ways[] = {{VK_RIGHT, 1, 0, 800}, {VK_LEFT, -1, 0, 800}, {VK_UP, 0, -1, 600}};
    for (int frame = 10; frame <= 20; ++frame)
        for (const Way& w : ways) {
            SCOPED_TRACE("frame " + std::to_string(frame) + " key " + std::to_string(w.key));
            panel_.SetActive(0);
            PlayTune();
            const int x0 = panel_.CursorX(), y0 = panel_.CursorY();
            Hold(w.key, true);
            for (int ms = frame; ms <= w.ms; ms += frame) {
                Frame(frame);
                const int moved = ms * 300 / 1000;
                ASSERT_EQ(panel_.CursorX(), x0 + w.dx * moved) << ms;
                ASSERT_EQ(panel_.CursorY(), y0 + w.dy * moved) << ms;
            }
            Hold(w.key, false);
            panel_.Deactivate();
        }
}

// A press starts from a whole pixel: short taps move the same each time.
TEST_F(CodePanelTest, EachPressOfTheCursorStartsAfresh) {
    panel_.SetActive(0);
    PlayTune();
    for (int tap = 1; tap <= 5; ++tap) {
        const int x0 = panel_.CursorX();
        Hold(VK_RIGHT, true);
        Frame(16);  // 4.8 pixels
        Hold(VK_RIGHT, false);
        Frame(16);
        EXPECT_EQ(panel_.CursorX(), x0 + 4) << tap;
    }
}

TEST_F(CodePanelTest, ADeathClosesThePanelAndKeepsWhatWasEarned) {
    // In the middle of the tune: closed, no reward, same puzzle size next time.
    panel_.SetActive(0);
    Frame(0);
    panel_.Deactivate();
    EXPECT_FALSE(panel_.IsActive());
    Frame(5000);
    EXPECT_FALSE(panel_.IsActive());
    EXPECT_EQ(NumLiftInits + NumRoboSnoozes + NumPasswordsFound, 0);
    EXPECT_EQ(panel_.NoteCount(), 3);
    // While the solved grid flashes: the solution already counts.
    panel_.SetActive(0);
    PlayTune();
    for (int i = 0; i < 3; ++i) PressSquare(panel_.NoteSquare(i));
    ASSERT_EQ(panel_.State(), TItemCodePanel::SOLVED);
    panel_.Deactivate();
    EXPECT_FALSE(panel_.IsActive());
    EXPECT_EQ(NumLiftInits, 1);
    EXPECT_EQ(NumPasswordsFound, 1);
    EXPECT_EQ(panel_.NoteCount(), 4);
    Frame(2000);
    EXPECT_EQ(NumLiftInits, 1);  // not twice
    // Used again, it starts a fresh tune.
    panel_.SetActive(0);
    EXPECT_EQ(PlayTune().size(), 4u);
}

}  // namespace
