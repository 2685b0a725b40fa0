// Tests of the pocket computer driven the way the elevator screen drives it:
// keys held through the real control poll, then its input and drawing
// functions with a game clock the test sets. The panel image is a pattern
// that tells every source pixel apart; each effect is a tone of its own
// length, so the last one started can be named.
#include "puzzle/qor_palmcomp.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "core/qor_settings.h"
#include "engine/surface_test_util.h"
#include "platform/plat_audio.h"
#include "platform/plat_events.h"
#include "platform/plat_files.h"
#include "platform/plat_soundfile.h"
#include "puzzle/puzzle_fixture.h"
#include "puzzle/qor_palmcomp_internal.h"
#include "services/qor_sound.h"
#include "world/qor_complex.h"

namespace {

constexpr int kJump = 0x11;
constexpr int kDown = 0x28;
constexpr int kRight = 0x27;
constexpr int kSixHours = 6 * 3600000;

uint32_t PanelColour(int x, int y) {
    return (static_cast<uint32_t>(x & 255) << 16) | (static_cast<uint32_t>(y & 255) << 8) |
           static_cast<uint32_t>(1 + (x >> 8) + 3 * (y >> 8));
}

int FxLength(int fx) { return 5000 + 100 * fx; }

class PalmcompTest : public qt::PuzzleTest {
protected:
    void SetUp() override {
        qt::PuzzleTest::SetUp();
        qt::WriteImage(PLAT_DataPath("gfx\\comp_palm.bmp"), 640, 929, PanelColour);
        std::filesystem::create_directory(user_.file("snd"));
        for (QOR_SOUND_FxType fx = FX_NOTE; fx <= FX_AGENT_ZAP; fx++) {
            const std::vector<int16_t> s(static_cast<size_t>(FxLength(fx)), 1000);
            ASSERT_TRUE(PLAT_WriteSoundFile(PLAT_DataPath(QOR_SOUND_FxFileName(fx)).c_str(), PlatSoundFileType::Wav16,
                                            44100, 1, s.data(), s.size()));
        }
        PLAT_AUDIO_TestUseLoopback(true);
        QOR_SOUND_Initialise();
        QOR_PALMCOMP_Initialise();
        QOR_PALMCOMP_StartGame();
        PLAT_ClearScriptedKeys();
        const int keys[5] = {0x25, kRight, 0x26, kDown, kJump};
        for (int i = 0; i < 5; ++i) MoveKeys[i] = keys[i];
        UseJoystick = false;
        GamePaused = false;
        MissionTimeLeft = kSixHours;
        QOR_RANDOM_Seed(42);
        QOR_CODE_MakePuzzlePieces(1);
        QOR_PALMCOMP_SetMode(PALMCOMP_MODE_PUZZLE);
        now_ = 1000;
        QOR_PALMCOMP_Update(now_);
        QOR_PALMCOMP_Draw(now_);
    }
    void TearDown() override {
        QOR_PALMCOMP_StartGame();
        QOR_SOUND_Cleanup();
        PLAT_AUDIO_TestUseLoopback(false);
        PLAT_ClearScriptedKeys();
        GamePaused = false;
        DDBitmap_ReleaseAll();
        PalmCompGfx = PalmCompFont = PalmCompFont2 = nullptr;
        qt::PuzzleTest::TearDown();
    }

    // One frame of the elevator screen: the panel's poll, its step, its drawing.
    void Frame(int ms = 16) {
        now_ += ms;
        if (QOR_PALMCOMP_GetMode() != PALMCOMP_MODE_MAP) QOR_PALMCOMP_PollInput(now_);
        QOR_PALMCOMP_Update(now_);
        QOR_PALMCOMP_Draw(now_);
    }
    void Jump(bool down) {
        PLAT_SetScriptedKey(kJump, down);
        Frame();
    }
    void HandTo(int x, int y) {
        PalmcompHandX = x;
        PalmcompHandY = y;
    }
    // Press and release the jump with the hand at the centre of a hit rectangle.
    void Click(const RECT& r) {
        HandTo((r.left + r.right) / 2, (r.top + r.bottom) / 2 + PALMCOMP_TOP);
        Jump(true);
        Jump(false);
    }
    void ClickButton(QOR_PALMCOMP_ButtonType b) { Click(PALMCOMP_ButtonPos[b]); }

    // A mouse event put in SDL's own queue, taken by the game's event poll
    // and passed on as the elevator screen passes it, then a frame.
    void Mouse(PlatEventType type, int x, int y) {
        ASSERT_TRUE(PLAT_QueueMouseEvent(type, x, y));
        PlatEvent event;
        // SDL ends each sweep of its queue with a marker, so an event put in
        // after a sweep may take a second poll, as it would a second frame.
        bool got = false;
        for (int poll = 0; poll < 2 && !got; ++poll) got = PLAT_PollEvent(&event);
        ASSERT_TRUE(got);
        ASSERT_EQ(event.type, type);
        const QOR_MouseEventType what = type == PlatEventType::MouseDown ? MOUSE_DOWN
                                        : type == PlatEventType::MouseUp ? MOUSE_UP
                                                                         : MOUSE_MOVE;
        QOR_PALMCOMP_HandleMouse(what, event.x, event.y, now_);
        Frame();
    }
    static int CentreX(const RECT& r) { return (r.left + r.right) / 2; }
    static int CentreY(const RECT& r) { return (r.top + r.bottom) / 2 + PALMCOMP_TOP; }
    void ClickArea(int area) { Click(PieceRect[area]); }

    // The effect last started, or FX_NOTE when none was since MarkSound().
    void MarkSound() { QOR_SOUND_PlayFx(FX_NOTE); }
    int LastFx() {
        const int length = PLAT_AUDIO_SampleLength(PLAT_AUDIO_ChannelSample(PLAT_AUDIO_LastChannel()));
        return (length - 5000) / 100;
    }
    void ExpectMessage(int id, int fx) {
        EXPECT_TRUE(PalmcompShowMsg);
        EXPECT_EQ(PalmcompMsgId, id);
        EXPECT_EQ(LastFx(), fx);
    }

    // Letter `l`'s pieces in the list, unmirrored and all cyan.
    void ListLetter(int l, int pieces = 4) {
        for (int k = 0; k < pieces; ++k) {
            TPuzzlePiece& p = PuzzlePieces[4 * l + k];
            if (p.mirroredVertically) p.FlipVertical();
            if (p.mirroredHorizontally) p.FlipHorizontal();
            p.SetColour(PASSWORD_CYAN);
            QOR_CODE_AddToWorkingList(&p);
        }
    }

    // Carries list place `place` to working area `area`.
    void Carry(int place, int area) {
        ClickArea(place);
        ASSERT_EQ(PalmcompState, PALMCOMP_CARRYING);
        ClickArea(area);
    }

    void ScrollTo(int index) {
        while (PALMCOMP_TopPieceIdx < index) {
            ClickButton(BUTTON_SCROLL_FORWARD);
            Frame(300);
        }
    }

    int now_ = 0;
};

TEST_F(PalmcompTest, ScrollingPastTheEndOfTheListShowsListEndWithABeep) {
    ListLetter(0, 3);
    MarkSound();
    ClickButton(BUTTON_SCROLL_BACK);
    ExpectMessage(MSG_LIST_END, FX_BEEP1);
    // The banner does not swallow the next click: it goes, and the click acts.
    ClickButton(BUTTON_SCROLL_FORWARD);
    EXPECT_FALSE(PalmcompShowMsg);
    EXPECT_EQ(PalmcompState, PALMCOMP_SCROLL_FORWARD);
    Frame(100);
    EXPECT_EQ(PALMCOMP_TopPieceIdx, 0);
    Frame(200);
    EXPECT_EQ(PALMCOMP_TopPieceIdx, 1);
    EXPECT_EQ(PalmcompState, PALMCOMP_IDLE);
    MarkSound();
    ClickButton(BUTTON_SCROLL_FORWARD);
    ExpectMessage(MSG_LIST_END, FX_BEEP1);
    EXPECT_EQ(PALMCOMP_TopPieceIdx, 1);
}

TEST_F(PalmcompTest, DropsOntoAnOverlappingPieceOrAnotherColourAreRefused) {
    ListLetter(0, 2);
    Carry(0, 2);  // list piece 0 into slot 0
    ASSERT_TRUE(WorkingPieceExists[0]);
    EXPECT_EQ(PalmcompWorkingPiece, 0);
    // The same piece again overlaps itself.
    MarkSound();
    Carry(0, 2);
    ExpectMessage(MSG_NO_FIT, FX_BEEP1);
    EXPECT_EQ(PalmcompState, PALMCOMP_CARRYING);
    ClickArea(1);  // another list place: the banner goes, still carrying
    EXPECT_FALSE(PalmcompShowMsg);
    EXPECT_EQ(PalmcompState, PALMCOMP_CARRYING);
    EXPECT_EQ(PalmcompDraggingPiece, 0);
    ClickArea(0);  // back onto its own list place: carrying ends
    EXPECT_EQ(PalmcompState, PALMCOMP_IDLE);
    // Another colour is refused before the fit is looked at.
    PuzzlePieces[1].SetColour(PASSWORD_YELLOW);
    const TPuzzlePiece before = WorkingPieces[0];
    MarkSound();
    Carry(1, 2);
    ExpectMessage(MSG_COLOUR_MISMATCH, FX_BEEP1);
    EXPECT_EQ(0, std::memcmp(WorkingPieces[0].pixels, before.pixels, sizeof before.pixels));
    EXPECT_EQ(WorkingPieces[0].mergedCount, 0);
}

TEST_F(PalmcompTest, UndoRestoresTheSlotOnceThenHasNothingToUndo) {
    ListLetter(2, 2);
    Carry(0, 2);
    const TPuzzlePiece before = WorkingPieces[0];
    MarkSound();
    Carry(1, 2);
    EXPECT_EQ(LastFx(), FX_BEEP3);
    EXPECT_EQ(WorkingPieces[0].mergedCount, 1);
    EXPECT_TRUE(CanUndo);
    ClickButton(BUTTON_UNDO);
    EXPECT_FALSE(PalmcompShowMsg);
    EXPECT_EQ(WorkingPieces[0].mergedCount, 0);
    EXPECT_EQ(0, std::memcmp(WorkingPieces[0].pixels, before.pixels, sizeof before.pixels));
    ClickButton(BUTTON_UNDO);
    EXPECT_TRUE(PalmcompShowMsg);
    EXPECT_EQ(PalmcompMsgId, MSG_NO_UNDO);
    // A mirror or a mode change after a merge also leaves nothing to undo.
    for (bool mirror : {true, false}) {
        Jump(true);
        Jump(false);
        Carry(1, 2);
        ASSERT_TRUE(CanUndo);
        if (mirror) ClickButton(BUTTON_FLIP_VERTICAL);
        else QOR_PALMCOMP_SetMode(PALMCOMP_MODE_PUZZLE);
        ClickButton(BUTTON_UNDO);
        EXPECT_EQ(PalmcompMsgId, MSG_NO_UNDO);
        WorkingPieces[0].CopyPiece(&before);  // the one-piece slot again
    }
}

TEST_F(PalmcompTest, ColourAndDiscardActOnTheSelectedSlot) {
    ListLetter(7, 2);
    Carry(0, 2);  // slot 0
    Carry(1, 4);  // slot 2, now selected
    ASSERT_EQ(PalmcompWorkingPiece, 2);
    MarkSound();
    ClickButton(BUTTON_YELLOW);
    EXPECT_EQ(WorkingPieces[2].colour, PASSWORD_YELLOW);
    EXPECT_EQ(WorkingPieces[0].colour, PASSWORD_CYAN);
    EXPECT_EQ(LastFx(), FX_BEEP4);
    MarkSound();
    ClickButton(BUTTON_DISCARD);
    EXPECT_FALSE(WorkingPieceExists[2]);
    EXPECT_EQ(PalmcompWorkingPiece, 0);  // the highest slot still holding a piece
    EXPECT_EQ(LastFx(), FX_BEEP4);
    ClickButton(BUTTON_DISCARD);
    EXPECT_EQ(PalmcompWorkingPiece, -1);
    MarkSound();
    ClickButton(BUTTON_GREEN);  // no slot selected: nothing
    EXPECT_EQ(LastFx(), FX_NOTE);
    EXPECT_EQ(QOR_CODE_WorkingCount, 2);  // the list keeps what was placed
}

TEST_F(PalmcompTest, AssemblingALetterRevealsItAndCountsItSolved) {
    ListLetter(5);
    ListLetter(6, 1);
    // The first piece goes in mirrored both ways and is turned back with the buttons.
    PuzzlePieces[20].FlipVertical();
    PuzzlePieces[20].FlipHorizontal();
    Carry(0, 3);  // slot 1
    ClickButton(BUTTON_FLIP_VERTICAL);
    ClickButton(BUTTON_FLIP_HORIZONTAL);
    EXPECT_FALSE(WorkingPieces[1].mirroredVertically || WorkingPieces[1].mirroredHorizontally);
    Carry(1, 3);
    ScrollTo(2);
    Carry(0, 3);
    EXPECT_EQ(QOR_PALMCOMP_PuzzlesSolved(), 0);
    MarkSound();
    Carry(1, 3);
    EXPECT_EQ(LastFx(), FX_BEEP_GROUP);
    EXPECT_EQ(std::string(PalmcompPassword), std::string("     ") + Passwords[1][5] + "   ");
    EXPECT_EQ(QOR_PALMCOMP_PuzzlesSolved(), 1);
    EXPECT_FALSE(QOR_PALMCOMP_IsPasswordComplete());
    EXPECT_FALSE(WorkingPieceExists[1]);
    EXPECT_EQ(PalmcompWorkingPiece, -1);
    ASSERT_EQ(QOR_CODE_WorkingCount, 1);
    EXPECT_EQ(QOR_CODE_WorkingList[0], &PuzzlePieces[24]);
}

TEST_F(PalmcompTest, UndoRightAfterALetterIsRevealedTouchesNoSlot) {
    ListLetter(6, 1);
    ListLetter(5);
    Carry(0, 2);  // a piece of another letter waits in slot 0
    const TPuzzlePiece waiting = WorkingPieces[0];
    Carry(1, 3);  // letter 5 is built in slot 1
    for (int i = 2; i <= 4; ++i) {
        ScrollTo(i - 1);
        Carry(1, 3);
    }
    ASSERT_EQ(QOR_PALMCOMP_PuzzlesSolved(), 1);
    ASSERT_FALSE(WorkingPieceExists[1]);
    ASSERT_EQ(PalmcompWorkingPiece, 0);
    EXPECT_FALSE(CanUndo);
    ClickButton(BUTTON_UNDO);
    EXPECT_TRUE(PalmcompShowMsg);
    EXPECT_EQ(PalmcompMsgId, MSG_NO_UNDO);
    EXPECT_TRUE(WorkingPieceExists[0]);
    EXPECT_EQ(0, std::memcmp(WorkingPieces[0].pixels, waiting.pixels, sizeof waiting.pixels));
    EXPECT_EQ(WorkingPieces[0].GetLetterPos(), 6);
    EXPECT_FALSE(WorkingPieceExists[1]);
}

// The same bench over the masks of the built content.
class PalmcompRealMasksTest : public PalmcompTest {
protected:
    void SetUp() override {
        PalmcompTest::SetUp();
        PLAT_SetDataDir(QOR_DATA_DIR_FOR_TESTS);
        QOR_CODE_Initialise();  // reads the masks; the pieces keep their images
        PLAT_SetDataDir(user_.path());
    }
    // Turns the selected slot upright with the mirror buttons, as a player
    // would by looking at it.
    void Upright() {
        if (WorkingPieces[PalmcompWorkingPiece].mirroredVertically) ClickButton(BUTTON_FLIP_VERTICAL);
        if (WorkingPieces[PalmcompWorkingPiece].mirroredHorizontally) ClickButton(BUTTON_FLIP_HORIZONTAL);
    }
};

TEST_F(PalmcompRealMasksTest, TheFourPiecesInAnyOrderAndStartOrientationRevealTheirLetter) {
    struct Game {
        unsigned seed;
        int password;
        int letter;
    };
    for (const Game g : {Game{42, 1, 0}, Game{7, 20, 4}, Game{1234, 9, 8}}) {
        int order[4] = {0, 1, 2, 3};
        int round = 0;
        do {
            SCOPED_TRACE(testing::Message()
                         << "seed " << g.seed << " order " << order[0] << order[1] << order[2] << order[3]);
            QOR_PALMCOMP_StartGame();
            QOR_CODE_ClearWorkingList();
            QOR_RANDOM_Seed(g.seed);
            QOR_CODE_MakePuzzlePieces(g.password);
            QOR_PALMCOMP_SetMode(PALMCOMP_MODE_PUZZLE);
            for (int i = 0; i < 4; ++i) {
                // Across the orders every piece starts in every orientation.
                TPuzzlePiece& p = PuzzlePieces[4 * g.letter + order[i]];
                const int o = (round + i) % 4;
                if (p.mirroredVertically != ((o & 1) != 0)) p.FlipVertical();
                if (p.mirroredHorizontally != ((o & 2) != 0)) p.FlipHorizontal();
                p.SetColour(PASSWORD_GREEN);
                QOR_CODE_AddToWorkingList(&p);
            }
            Carry(0, 2);
            Upright();
            for (int i = 1; i < 4; ++i) {
                ASSERT_EQ(QOR_PALMCOMP_PuzzlesSolved(), 0);
                ScrollTo(i - 1);
                Carry(i - PALMCOMP_TopPieceIdx, 3);  // into slot 1, which is then selected
                Upright();
                ClickArea(3);  // picked up again
                MarkSound();
                ClickArea(2);  // and merged into the card in slot 0
                if (i < 3) {
                    ASSERT_EQ(LastFx(), FX_BEEP3);
                    ClickArea(3);
                    ClickButton(BUTTON_DISCARD);
                }
            }
            EXPECT_EQ(LastFx(), FX_BEEP_GROUP);
            EXPECT_EQ(PalmcompPassword[g.letter], Passwords[g.password][g.letter]);
            EXPECT_EQ(QOR_PALMCOMP_PuzzlesSolved(), 1);
            ++round;
        } while (std::next_permutation(order, order + 4));
    }
}

TEST_F(PalmcompTest, EachModemServiceCostsTwoMinutesAndReports) {
    struct Case {
        QOR_PALMCOMP_ModemButtonType button;
        int listed;  // pieces of letter 3 in the list
        int message;
        int seq;
    };
    const Case cases[] = {
        {MODEM_CALL_CHECK, 4, MSG_PIECES_ALL_FOUND, FX_DIAL_SEQ2},
        {MODEM_CALL_CHECK, 3, MSG_PIECES_MISSING, FX_DIAL_SEQ2},
        {MODEM_CALL_CHECK, 0, MSG_PIECES_MISSING, FX_DIAL_SEQ2},
        {MODEM_CALL_CORRECT, 3, MSG_PIECES_CORRECTED, FX_DIAL_SEQ1},
    };
    for (const Case& c : cases) {
        QOR_CODE_ClearWorkingList();
        QOR_RANDOM_Seed(8);
        QOR_CODE_MakePuzzlePieces(1);
        for (int k = 0; k < c.listed; ++k) QOR_CODE_AddToWorkingList(&PuzzlePieces[12 + k]);
        PuzzlePieces[12].FlipHorizontal();
        PuzzlePieces[13].SetColour(PuzzlePieces[13].correctColour == PASSWORD_CYAN ? PASSWORD_GREEN : PASSWORD_CYAN);
        QOR_PALMCOMP_SetMode(PALMCOMP_MODE_PUZZLE);
        ClickButton(BUTTON_MODEM);
        ASSERT_EQ(QOR_PALMCOMP_GetMode(), PALMCOMP_MODE_MODEM);
        EXPECT_EQ(LastFx(), FX_DIALTONE);
        const int dialtone = DialtoneChannel;
        EXPECT_TRUE(PLAT_AUDIO_IsPlaying(dialtone));
        const RECT& r = PALMCOMP_ModemButtonPos[c.button];
        PalmcompModemHandY = (r.top + r.bottom) / 2 + PALMCOMP_TOP;
        const int before = MissionTimeLeft;
        Jump(true);
        Jump(false);
        EXPECT_EQ(LastFx(), c.seq);
        EXPECT_EQ(DialtoneChannel, -1);  // stopped for the dialling
        // The call runs on by itself; input is ignored meanwhile.
        std::vector<int> heard;
        PLAT_SetScriptedKey(kDown, true);
        for (int i = 0; i < 600 && PalmcompState != PALMCOMP_IDLE; ++i) {
            Jump(i % 2 == 0);
            if (heard.empty() || heard.back() != LastFx()) heard.push_back(LastFx());
        }
        PLAT_SetScriptedKey(kDown, false);
        EXPECT_EQ(heard, (std::vector<int>{c.seq, FX_MODEM_RING, FX_MODEM_CONNECT, FX_DIALTONE}));
        EXPECT_EQ(PalmcompModemHandY, (r.top + r.bottom) / 2 + PALMCOMP_TOP);
        EXPECT_EQ(MissionTimeLeft, before - 120000);
        EXPECT_TRUE(PalmcompShowMsg);
        EXPECT_EQ(PalmcompMsgId, c.message);
        EXPECT_NE(DialtoneChannel, -1);
        if (c.button == MODEM_CALL_CORRECT) {
            for (int k = 0; k < 2; ++k) {
                const TPuzzlePiece& p = PuzzlePieces[12 + k];
                EXPECT_TRUE(p.IsCorrected());
                EXPECT_EQ(p.colour, p.correctColour);
                EXPECT_FALSE(p.mirroredHorizontally || p.mirroredVertically);
            }
            EXPECT_FALSE(PuzzlePieces[14].IsCorrected());
        }
        Jump(true);
        Jump(false);  // dismisses the result
        EXPECT_FALSE(PalmcompShowMsg);
        PalmcompModemHandY = (PALMCOMP_ModemButtonPos[MODEM_HANG_UP].top + 4) + PALMCOMP_TOP;
        Jump(true);
        Jump(false);
        EXPECT_EQ(QOR_PALMCOMP_GetMode(), PALMCOMP_MODE_PUZZLE);
        EXPECT_EQ(DialtoneChannel, -1);
    }
}

TEST_F(PalmcompTest, PauseStopsTheMissionClockUntilDismissed) {
    ClickButton(BUTTON_PAUSE);
    EXPECT_TRUE(GamePaused);
    EXPECT_EQ(PalmcompMsgId, MSG_PAUSED);
    QOR_GAMEWORLD_AdvanceTime(5000);
    EXPECT_EQ(MissionTimeLeft, kSixHours);
    Jump(true);
    Jump(false);
    EXPECT_FALSE(GamePaused);
    EXPECT_FALSE(PalmcompShowMsg);
}

TEST_F(PalmcompTest, APressOverOneButtonAndAReleaseOverAnotherDoNothing) {
    const RECT& pause = PALMCOMP_ButtonPos[BUTTON_PAUSE];
    HandTo(pause.left + 5, pause.top + PALMCOMP_TOP + 5);
    Jump(true);
    EXPECT_EQ(PalmcompButtonDown, BUTTON_PAUSE);
    // Holding shows the pressed image of the button pressed.
    const RECT& down = PALMCOMP_ButtonDownPos[BUTTON_PAUSE];
    EXPECT_EQ(qt::RawPixel(g_pDDSBack, pause.left + 30, pause.top + PALMCOMP_TOP + 3),
              PanelColour(down.left + 30, down.top + 3));
    const RECT& undo = PALMCOMP_ButtonPos[BUTTON_UNDO];
    HandTo(undo.left + 5, undo.top + PALMCOMP_TOP + 5);
    Jump(false);
    EXPECT_FALSE(GamePaused);
    EXPECT_FALSE(PalmcompShowMsg);
    EXPECT_EQ(PalmcompButtonDown, BUTTON_NONE);
}

TEST_F(PalmcompTest, AJumpHeldWhileTheModeChangesIsNeitherPressNorRelease) {
    const RECT& pause = PALMCOMP_ButtonPos[BUTTON_PAUSE];
    HandTo(pause.left + 5, pause.top + PALMCOMP_TOP + 5);
    QOR_PALMCOMP_SetMode(PALMCOMP_MODE_MAP);
    PLAT_SetScriptedKey(kJump, true);
    QOR_PALMCOMP_SetMode(PALMCOMP_MODE_PUZZLE);
    Frame();
    EXPECT_EQ(PalmcompButtonDown, BUTTON_NONE);  // not a press
    Jump(false);
    EXPECT_FALSE(GamePaused);  // not a release that acts
    Jump(true);
    Jump(false);
    EXPECT_TRUE(GamePaused);  // the next full click does
}

TEST_F(PalmcompTest, TheHandMovesThreeHundredPixelsASecondWithinItsLimits) {
    HandTo(100, 300);
    PLAT_SetScriptedKey(kRight, true);
    PLAT_SetScriptedKey(kDown, true);
    Frame(500);
    EXPECT_EQ(PalmcompHandX, 250);
    EXPECT_EQ(PalmcompHandY, 450);
    for (int i = 0; i < 5; ++i) Frame(500);
    EXPECT_EQ(PalmcompHandX, 600);
}

// 300 pixels a second at every frame length the frame loop gives, for the
// puzzle bench's hand on both axes and the modem's: after each frame the hand
// stands where that speed has taken it.
TEST_F(PalmcompTest, TheHandsKeep300PixelsASecondAtEveryFrameLength) {
    constexpr int kUp = 0x26;
    struct Way {
        QOR_PALMCOMP_ModeType mode;
        int key, dx, dy, ms;
    };
    const Way ways[] = {{PALMCOMP_MODE_PUZZLE, kRight, 1, 0, 600},
                        {PALMCOMP_MODE_PUZZLE, kDown, 0, 1, 400},
                        {PALMCOMP_MODE_MODEM, kUp, 0, -1, 400}};
    for (int frame = 10; frame <= 20; ++frame)
        for (const Way& w : ways) {
            SCOPED_TRACE("frame " + std::to_string(frame) + " key " + std::to_string(w.key));
            QOR_PALMCOMP_SetMode(w.mode);
            Frame(frame);  // the switch reads the real clock: one frame on the test's
            const bool modem = w.mode == PALMCOMP_MODE_MODEM;
            HandTo(100, 300);
            PalmcompModemHandY = 444;
            const int x0 = modem ? PalmcompModemHandX : PalmcompHandX;
            const int y0 = modem ? PalmcompModemHandY : PalmcompHandY;
            PLAT_SetScriptedKey(w.key, true);
            for (int ms = frame; ms <= w.ms; ms += frame) {
                Frame(frame);
                const int moved = ms * 300 / 1000;
                ASSERT_EQ(modem ? PalmcompModemHandX : PalmcompHandX, x0 + w.dx * moved) << ms;
                ASSERT_EQ(modem ? PalmcompModemHandY : PalmcompHandY, y0 + w.dy * moved) << ms;
            }
            PLAT_SetScriptedKey(w.key, false);
            Frame(frame);
        }
}

TEST_F(PalmcompTest, EachModeDrawsItsScreenHandAndPieces) {
    // Map: a known room and a known shaft cell, the car one map row down.
    for (auto& column : QOR_COMPLEX_ComplexMapKnown)
        for (bool& k : column) k = false;
    QOR_COMPLEX_Complex[0][0] = 1;
    QOR_COMPLEX_ComplexMapKnown[0][0] = true;
    QOR_COMPLEX_Complex[3][2] = 7;
    QOR_COMPLEX_ComplexMapKnown[3][2] = true;
    ElevatorShaft = 1;
    ElevatorPos = 640 + 272;
    QOR_PALMCOMP_SetMode(PALMCOMP_MODE_MAP);
    Frame();
    auto px = [](int x, int y) { return qt::RawPixel(g_pDDSBack, x, y); };
    EXPECT_EQ(px(5, 295), PanelColour(5, 3));                               // background
    EXPECT_EQ(px(91 + 300, 318 + 100), PanelColour(276 + 300, 326 + 100));  // map screen
    EXPECT_EQ(px(136 + 3, 338 + 3), PanelColour(MapRect[1].left + 3, MapRect[1].top + 3));
    EXPECT_EQ(px(136 + 48 + 5, 338 + 32 + 9), PanelColour(MapRect[7].left + 5, MapRect[7].top + 9));
    EXPECT_EQ(px(136 + 16 + 5, 338 + 5), PanelColour(276 + 136 + 16 + 5 - 91, 326 + 338 + 5 - 318));  // unseen
    EXPECT_EQ(px(158 + 32 + 2, 340 + 22 + 2), 0xFFFFFFu);                                             // the car
    for (int pos : {0, 272, 640, 5 * 640 + 272}) {  // one map row per 640 units
        ElevatorPos = pos;
        Frame();
        EXPECT_EQ(px(158 + 32, 340 + pos / 40), 0xFFFFFFu) << pos;
        EXPECT_EQ(px(158 + 32 + 3, 340 + pos / 40 + 3), 0xFFFFFFu) << pos;
        EXPECT_NE(px(158 + 32 + 4, 340 + pos / 40), 0xFFFFFFu) << pos;
    }
    // Puzzle: slot 1 filled, slot 0 selected; the hand on top.
    ListLetter(4, 2);
    QOR_PALMCOMP_SetMode(PALMCOMP_MODE_PUZZLE);
    Carry(1, 3);
    Carry(0, 2);
    HandTo(500, 440);
    Frame();
    EXPECT_EQ(px(91 + 300, 318 + 130), PanelColour(276 + 300, 188 + 130));  // puzzle screen
    const TPuzzlePiece& p = WorkingPieces[1];
    for (int r = 0; r < 42; r += 5)
        for (int c = 0; c < 96; c += 7)
            ASSERT_EQ(px(348 + c, 322 + r),
                      p.pixels[r][c] ? 0x00FFFFu : PanelColour(276 + 348 + c - 91, 188 + 322 + r - 318));
    EXPECT_EQ(px(248 + 10, 326 + 10), PanelColour(64 + 10, 340 + 10));  // highlight over slot 0
    EXPECT_EQ(px(500 + 7, 440 + 9), PanelColour(212 + 7, 218 + 9));     // hand
    // Modem.
    ClickButton(BUTTON_MODEM);
    Frame();
    EXPECT_EQ(px(91 + 300, 318 + 100), PanelColour(276 + 300, 464 + 100));
    EXPECT_EQ(px(104 + 3, 444 + 3), PanelColour(212 + 3, 218 + 3));
    EXPECT_EQ(px(39 + 4, 300 + 4), PanelColour(212 + 4, 198 + 4));  // LED 1
}

// After a banner the hand goes on to another place with the keys at once,
// and the first click there acts: a refused drop is followed by a good one.
TEST_F(PalmcompTest, ABannerSwallowsNeitherTheHandNorTheNextClick) {
    ListLetter(0, 2);
    Carry(0, 2);
    Carry(0, 2);  // the same piece again overlaps itself
    ASSERT_TRUE(PalmcompShowMsg);
    ASSERT_EQ(PalmcompMsgId, MSG_NO_FIT);
    const int x0 = PalmcompHandX;
    PLAT_SetScriptedKey(kRight, true);
    Frame(100);
    PLAT_SetScriptedKey(kRight, false);
    EXPECT_EQ(PalmcompHandX, x0 + 30);  // the hand moved while the banner showed
    ClickArea(3);                       // slot 1 is empty: the carried piece lands there
    EXPECT_FALSE(PalmcompShowMsg);
    EXPECT_TRUE(WorkingPieceExists[1]);
    EXPECT_EQ(PalmcompState, PALMCOMP_IDLE);
}

// The pause's own banner is different: its release only ends the pause.
TEST_F(PalmcompTest, ThePauseBannerHoldsTheHandAndItsReleaseOnlyEndsThePause) {
    ClickButton(BUTTON_PAUSE);
    ASSERT_TRUE(GamePaused);
    const int x0 = PalmcompHandX;
    PLAT_SetScriptedKey(kRight, true);
    Frame(100);
    PLAT_SetScriptedKey(kRight, false);
    EXPECT_EQ(PalmcompHandX, x0);
    Jump(true);
    Jump(false);  // over the pause button: not paused again
    EXPECT_FALSE(GamePaused);
    EXPECT_FALSE(PalmcompShowMsg);
}

// The mouse through SDL's queue: the hand follows it within its limits, a
// piece dragged from the list drops into a slot, a click takes up the
// selected slot's piece and a click on another slot puts it down, and a
// click on a button presses it.
TEST_F(PalmcompTest, TheMouseMovesTheHandDragsAPieceToASlotAndPressesButtons) {
    ListLetter(0, 2);
    Mouse(PlatEventType::MouseMove, 300, 400);
    EXPECT_EQ(PalmcompHandX, 300);
    EXPECT_EQ(PalmcompHandY, 400);
    Mouse(PlatEventType::MouseMove, 639, 100);  // held to the hand's limits
    EXPECT_EQ(PalmcompHandX, 600);
    EXPECT_EQ(PalmcompHandY, PALMCOMP_TOP);

    // Drag list piece 0 to slot 0.
    Mouse(PlatEventType::MouseMove, CentreX(PieceRect[0]), CentreY(PieceRect[0]));
    Mouse(PlatEventType::MouseDown, CentreX(PieceRect[0]), CentreY(PieceRect[0]));
    EXPECT_EQ(PalmcompState, PALMCOMP_CARRYING);
    EXPECT_EQ(PalmcompDraggingPiece, 0);
    Mouse(PlatEventType::MouseMove, CentreX(PieceRect[2]), CentreY(PieceRect[2]));
    Mouse(PlatEventType::MouseUp, CentreX(PieceRect[2]), CentreY(PieceRect[2]));
    EXPECT_EQ(PalmcompState, PALMCOMP_IDLE);
    ASSERT_TRUE(WorkingPieceExists[0]);
    EXPECT_EQ(PalmcompWorkingPiece, 0);

    // Click the selected slot: its piece is taken up and stays carried.
    Mouse(PlatEventType::MouseDown, CentreX(PieceRect[2]), CentreY(PieceRect[2]));
    Mouse(PlatEventType::MouseUp, CentreX(PieceRect[2]), CentreY(PieceRect[2]));
    EXPECT_EQ(PalmcompState, PALMCOMP_CARRYING);
    EXPECT_EQ(PalmcompDraggingPiece, -1);
    // A click on the empty slot 2 puts it down there.
    Mouse(PlatEventType::MouseDown, CentreX(PieceRect[4]), CentreY(PieceRect[4]));
    EXPECT_EQ(PalmcompState, PALMCOMP_CARRYING);
    Mouse(PlatEventType::MouseUp, CentreX(PieceRect[4]), CentreY(PieceRect[4]));
    EXPECT_EQ(PalmcompState, PALMCOMP_IDLE);
    EXPECT_TRUE(WorkingPieceExists[2]);

    // A button: pressed while held (drawn down), acting on the release.
    const RECT& pause = PALMCOMP_ButtonPos[BUTTON_PAUSE];
    Mouse(PlatEventType::MouseDown, CentreX(pause), CentreY(pause));
    EXPECT_EQ(PalmcompButtonDown, BUTTON_PAUSE);
    EXPECT_FALSE(GamePaused);
    Mouse(PlatEventType::MouseUp, CentreX(pause), CentreY(pause));
    EXPECT_TRUE(GamePaused);
    EXPECT_EQ(PalmcompButtonDown, BUTTON_NONE);
}

// The carried piece is a picture on the display: nothing of it is drawn over
// the case around the display, however far the hand goes.
TEST_F(PalmcompTest, TheCarriedPieceIsClippedToTheDisplay) {
    ListLetter(0, 1);
    ClickArea(0);
    ASSERT_EQ(PalmcompState, PALMCOMP_CARRYING);
    HandTo(600, 450);  // the piece reaches over the display's right and bottom edges
    Frame();
    for (int y = 292; y < 480; ++y)
        for (int x = 455; x < 640; ++x) {
            // Only the hand's own picture may cover the case there.
            if (x >= 600 && x < 648 && y >= 450 && y < 488) continue;
            const uint32_t p = qt::RawPixel(g_pDDSBack, x, y);
            ASSERT_NE(p, 0x00FFFFu) << x << "," << y;
        }
}

}  // namespace
