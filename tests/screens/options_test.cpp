// The options screen: its keys, what it shows, the key page with its
// question mark and the rule for a key that another control already has,
// the settings file afterwards, the effect volume, and the joystick choice.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/qor_game_world.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/joystick_fixture.h"
#include "engine/sprite_fixture.h"
#include "engine/surface_test_util.h"
#include "platform/plat_display.h"
#include "platform/plat_events.h"
#include "platform/plat_files.h"
#include "platform/plat_keys.h"
#include "platform/plat_testing.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/missing_pictures.h"
#include "screens/qor_state_options.h"
#include "screens/qor_state_options_internal.h"
#include "services/sound_fixture.h"
#include "support/test_support.h"

namespace {

// Indexed by the MOVE_ values, so the order is left, right, up, down, jump. The tests use the same
// indexes for MoveKeys and for their own key tables.
constexpr int kDefaultKeys[5] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_CONTROL};

// The settings are globals that outlive a test, so they are put back before and after each display
// test, and between cases that must each start from the defaults. The screen's own state, such as
// the selected line, is not touched.
void ResetSettings() {
    for (int i = 0; i < 5; ++i) MoveKeys[i] = kDefaultKeys[i];
    Difficulty = HARD;
    Look = LOOK_DETAILED;
    SoundFxVol = 100;
    UseJoystick = false;
    JoystickNumber = 0;
}

// The screen after its entry wipe, as the player first can use it.
void SkipEntryWipe() {
    // The screen ignores keys during its entry wipe. Clearing the flags lets a test press keys at
    // once, without running about a second of frames. The exit flag is cleared too, so a test can
    // use the screen again after leaving it.
    QOR_OPTIONS_PerformingEntryWipe = false;
    QOR_OPTIONS_PerformingExitWipe = false;
}

void Press(TOptionsState& state, std::initializer_list<int> keys) {
    // The keys go straight to the screen with no frame between them, so the clock stands still
    // during a whole sequence.
    for (const int key : keys) state.HandleKey(key);
}

// The built game's own fonts on a headless display; the screen's pictures
// are left out so that only what the screen writes reaches the back buffer.
class OptionsTest : public qt::DisplayTest {
protected:
    // The order matters: the display and data folder come before the fonts, and the picture
    // pointers are emptied before anything is drawn. Tests that need a picture load it themselves
    // afterwards.
    void SetUp() override {
        OpenDisplay(32);
        ResetSettings();
        PLAT_SetDataDir(QOR_DATA_DIR_FOR_TESTS);
        PalmCompFont = DDBITMAP_LoadFont("gfx\\palmcomp_font.bmp", "gfx\\palmcomp_font.txt");
        PalmCompFont2 = DDBITMAP_LoadFont("gfx\\palmcomp_font2.bmp", "gfx\\palmcomp_font.txt");
        ASSERT_NE(PalmCompFont, nullptr);
        ASSERT_NE(PalmCompFont2, nullptr);
        DDBitmap_SetTransparent(PalmCompFont, 0);
        DDBitmap_SetTransparent(PalmCompFont2, 0x0000FF00);  // its ground is green
        for (DDBitmap** b :
             {&QOR_OPTIONS_Background, &QOR_OPTIONS_Info, &QOR_OPTIONS_Items, &QOR_OPTIONS_Keys, &QOR_OPTIONS_Qmark})
            *b = nullptr;
        GameState = STATE_OPTIONS;
        state_.Enter();
        // Starting from the screen's own time makes the first Frame a step of exactly 16 ms, which
        // the wipe and question mark tests count on.
        now_ = QOR_OPTIONS_LastUpdateTime;
    }
    void TearDown() override {
        // Releasing the bitmaps leaves the global pointers aimed at freed ones, so they are
        // emptied straight after, before the display goes down.
        DDBitmap_ReleaseAll();
        PalmCompFont = PalmCompFont2 = nullptr;
        QOR_OPTIONS_Keys = QOR_OPTIONS_Qmark = nullptr;
        ResetSettings();
        qt::DisplayTest::TearDown();
    }

    // The screen learns the time only from the value passed here, so tests do not depend on how
    // fast the machine runs.
    void Frame(int ms = 16) {
        now_ += ms;
        state_.Update(now_);
        state_.Draw(now_);
    }
    void Run(int ms) {
        // Time runs in whole frames and is rounded up: Run(1020) makes 64 frames, or 1024 ms,
        // while Run(992) makes exactly 62.
        for (int t = 0; t < ms; t += 16) Frame();
    }
    std::vector<uint32_t> Region(int x, int y, int w, int h) const {
        std::vector<uint32_t> out;
        // Pixels are copied row by row as raw back buffer values, so two regions of the same size
        // compare place by place. The copy stays good when the buffer is drawn over later.
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) out.push_back(qt::RawPixel(g_pDDSBack, xx, yy));
        return out;
    }
    // One frame of the screen drawn on black, and the region it left.
    std::vector<uint32_t> ScreenRegion(int x, int y, int w, int h) {
        // With the background picture left out, the screen does not paint over old pixels, so the
        // buffer is cleared first. Each call also moves time on by 16 ms, which matters for
        // anything animated.
        DDFillRect(g_pDDSBack, 0, 0, 0, 640, 480);
        Frame();
        return Region(x, y, w, h);
    }
    // The region as it looks with only `text` written at (x, y) on black.
    std::vector<uint32_t> TextRegion(DDBitmap* font, const char* text, int x, int y, int w, int h) {
        DDFillRect(g_pDDSBack, 0, 0, 0, 640, 480);
        // The clip is opened to the whole screen, so a narrower one left by the screen's own
        // drawing cannot cut the expected text short.
        DDBitmap_SetClip(0, 0, 640, 480);
        DDBitmap_DrawText(g_pDDSBack, font, text, x, y);
        return Region(x, y, w, h);
    }
    // Draws one 20 by 20 cell of a picture sheet alone on black, as the expected look of a key or
    // question mark.
    std::vector<uint32_t> Picture(DDBitmap* sheet, int sx, int sy, int x, int y) {
        DDFillRect(g_pDDSBack, 0, 0, 0, 640, 480);
        DDBitmap_SetClip(0, 0, 640, 480);
        DDBitmap_DrawSub(g_pDDSBack, sheet, x, y, sx, sy, 20, 20);
        return Region(x, y, 20, 20);
    }
    void OpenKeyPage() {
        SkipEntryWipe();
        // Two steps down lead from the difficulty, past the sound, to the input line, so the
        // difficulty must be selected when this is called.
        Press(state_, {VK_DOWN, VK_DOWN, VK_RETURN});
        ASSERT_TRUE(QOR_OPTIONS_ConfigureKeys);
        ASSERT_EQ(QOR_OPTIONS_Action, MOVE_LEFT);
    }

    TOptionsState state_;
    int now_ = 0;
};

TEST_F(OptionsTest, KeysWaitForTheEntryWipeAndExitReturnsToTheMenuAfterItsWipe) {
    Press(state_, {VK_DOWN});
    EXPECT_EQ(QOR_OPTIONS_CurrentItem, OPTIONS_DIFFICULTY);  // still wiping
    // Rounded up to 64 frames, 1024 ms in all, which is enough for the entry wipe to end.
    Run(1020);
    EXPECT_FALSE(QOR_OPTIONS_PerformingEntryWipe);
    Press(state_, {VK_UP});  // wraps to the exit item
    EXPECT_EQ(QOR_OPTIONS_CurrentItem, OPTIONS_EXIT);
    Press(state_, {VK_DOWN});
    EXPECT_EQ(QOR_OPTIONS_CurrentItem, OPTIONS_DIFFICULTY);
    Press(state_, {VK_RETURN});  // does not leave from the difficulty
    EXPECT_FALSE(QOR_OPTIONS_PerformingExitWipe);
    Press(state_, {VK_UP, VK_RETURN});
    ASSERT_TRUE(QOR_OPTIONS_PerformingExitWipe);
    // After 992 ms the screen is still the options; the next frame makes it 1008 ms and the menu
    // takes over. The two checks hold the wipe's end between those times.
    Run(992);
    EXPECT_EQ(GameState, STATE_OPTIONS);
    Frame();
    EXPECT_EQ(GameState, STATE_MAIN_MENU);
    EXPECT_EQ(qt::RawPixel(g_pDDSBack, 320, 240), 0u);
}

TEST_F(OptionsTest, DifficultyStopsAtItsEndsAndShowsWhatItGives) {
    SkipEntryWipe();
    Press(state_, {VK_RIGHT});
    EXPECT_EQ(Difficulty, HARD);
    // One press more than there are steps: HARD goes to MEDIUM, then EASY, and the third press
    // changes nothing.
    Press(state_, {VK_LEFT, VK_LEFT, VK_LEFT});
    EXPECT_EQ(Difficulty, EASY);
    Press(state_, {VK_RIGHT});
    ASSERT_EQ(Difficulty, MEDIUM);

    struct Line {
        const char* text;
        int y;
    };
    for (const Line line : {Line{"2", 374}, Line{"2", 397}, Line{"8 minutes.", 420}}) {
        SCOPED_TRACE(line.text);
        // The region is wider than the text, so extra characters after it would fail the
        // comparison as well.
        const auto shown = ScreenRegion(300, line.y, 160, 20);
        EXPECT_EQ(shown, TextRegion(PalmCompFont, line.text, 300, line.y, 160, 20));
    }
    // The selected value is in the highlight font, the others in the plain one.
    EXPECT_EQ(ScreenRegion(290, 53, 120, 20), TextRegion(PalmCompFont2, "MEDIUM", 290, 53, 120, 20));
    // The value rows are 23 pixels apart, at 53, 76, 99 and 122. The difficulty is selected, so
    // this row and the next are in the plain font.
    EXPECT_EQ(ScreenRegion(290, 76, 120, 20), TextRegion(PalmCompFont, "100%", 290, 76, 120, 20));
    EXPECT_EQ(ScreenRegion(290, 99, 120, 20), TextRegion(PalmCompFont, "KEYBOARD", 290, 99, 120, 20));
}

TEST_F(OptionsTest, TheLookLineChoosesDetailedOrClassicAndShowsIt) {
    SkipEntryWipe();
    Press(state_, {VK_DOWN, VK_DOWN, VK_DOWN});
    ASSERT_EQ(QOR_OPTIONS_CurrentItem, OPTIONS_LOOK);
    EXPECT_EQ(ScreenRegion(290, 122, 120, 20), TextRegion(PalmCompFont2, "DETAILED", 290, 122, 120, 20));
    Press(state_, {VK_RIGHT});
    EXPECT_EQ(Look, LOOK_CLASSIC);
    EXPECT_EQ(ScreenRegion(290, 122, 120, 20), TextRegion(PalmCompFont2, "CLASSIC", 290, 122, 120, 20));
    // A second press to the right stays on CLASSIC, since the choice stops at its end and does not
    // wrap round.
    Press(state_, {VK_RIGHT});
    EXPECT_EQ(Look, LOOK_CLASSIC);
    QOR_SETTINGS_Save();
    // The file holds the look as a number on the line after its heading: 1 for classic, 0 for
    // detailed.
    EXPECT_NE(qt::ReadFile(user_.file("qorvand.ini")).find("[LOOK]\n1\n"), std::string::npos);
    Press(state_, {VK_LEFT});
    EXPECT_EQ(Look, LOOK_DETAILED);
    Press(state_, {VK_UP});  // not selected: the plain font
    EXPECT_EQ(ScreenRegion(290, 122, 120, 20), TextRegion(PalmCompFont, "DETAILED", 290, 122, 120, 20));
}

TEST_F(OptionsTest, EachControlKeyIsRedefinedAndReachesTheSettingsFile) {
    OpenKeyPage();
    // None of these is a default key and none appears twice, so no assignment here sets off a swap
    // with another control.
    const int chosen[5] = {'A', 'D', 'W', 'S', VK_SPACE};
    for (int m = MOVE_LEFT; m <= MOVE_JUMP; ++m) {
        SCOPED_TRACE(m);
        ASSERT_EQ(QOR_OPTIONS_Action, m);
        Press(state_, {VK_RETURN});
        ASSERT_TRUE(QOR_OPTION_GettingKey);
        // While the page waits, the key is taken as the new binding and does not move the
        // selection. The Down press after it moves on again, because the waiting has ended.
        Press(state_, {chosen[m]});
        EXPECT_FALSE(QOR_OPTION_GettingKey);
        EXPECT_EQ(MoveKeys[m], chosen[m]);
        Press(state_, {VK_DOWN});
    }
    ASSERT_EQ(QOR_OPTIONS_Action, MOVE_DONE);
    Press(state_, {VK_DOWN});  // wraps to the first row
    EXPECT_EQ(QOR_OPTIONS_Action, MOVE_LEFT);
    // Up from the first row wraps back to the last one, where Return closes the page.
    Press(state_, {VK_UP, VK_RETURN});
    EXPECT_FALSE(QOR_OPTIONS_ConfigureKeys);

    QOR_SETTINGS_Save();
    // The keys are stored as their codes, so A, D, W, S and space become 65, 68, 87, 83 and 32.
    // The comparison covers the whole file, so a new setting or a changed order means changing
    // this text. Volume and joystick choice are not among the lines.
    EXPECT_EQ(qt::ReadFile(user_.file("qorvand.ini")),
              "[QORVAND]\n[INPUT]\n65\n68\n87\n83\n32\n[DIFFICULTY]\n2\n[LOOK]\n0\n[END_QORVAND]\n");
    // The defaults go back first, so the chosen keys can only come from reading the file.
    ResetSettings();
    ASSERT_TRUE(QOR_SETTINGS_Read());
    for (int m = 0; m < 5; ++m) EXPECT_EQ(MoveKeys[m], chosen[m]);
}

TEST_F(OptionsTest, EscapeWhileWaitingKeepsTheKey) {
    OpenKeyPage();
    // Down selects the row for right, Return starts the wait and Escape ends it without a change.
    Press(state_, {VK_DOWN, VK_RETURN, VK_ESCAPE});
    EXPECT_FALSE(QOR_OPTION_GettingKey);
    EXPECT_TRUE(QOR_OPTIONS_ConfigureKeys);
    EXPECT_EQ(MoveKeys[MOVE_RIGHT], VK_RIGHT);
    // Escape on the key page itself steps back to the options, not further.
    Press(state_, {VK_ESCAPE});
    EXPECT_FALSE(QOR_OPTIONS_ConfigureKeys);
    EXPECT_FALSE(QOR_OPTIONS_PerformingExitWipe);
    EXPECT_EQ(QOR_OPTIONS_CurrentItem, OPTIONS_INPUT);
}

TEST_F(OptionsTest, EscapeLeavesForTheMenuFromEveryLineKeepingWhatWasChanged) {
    for (int item = OPTIONS_DIFFICULTY; item <= OPTIONS_EXIT; ++item) {
        SCOPED_TRACE(item);
        // The previous pass ended in the main menu with a changed difficulty and another line
        // selected, so every piece of state that it moved is set back by hand.
        ResetSettings();
        SkipEntryWipe();
        QOR_OPTIONS_ConfigureKeys = false;
        QOR_OPTIONS_CurrentItem = OPTIONS_DIFFICULTY;
        // Must be pressed while the difficulty is still selected, because Left acts on the current
        // line.
        Press(state_, {VK_LEFT});  // MEDIUM, kept when leaving
        for (int i = OPTIONS_DIFFICULTY; i < item; ++i) Press(state_, {VK_DOWN});
        ASSERT_EQ(QOR_OPTIONS_CurrentItem, item);
        GameState = STATE_OPTIONS;
        Press(state_, {VK_ESCAPE});
        ASSERT_TRUE(QOR_OPTIONS_PerformingExitWipe);
        // Rounded up to 64 frames, 1024 ms, which is past the end of the exit wipe.
        Run(1010);
        EXPECT_EQ(GameState, STATE_MAIN_MENU);
        EXPECT_EQ(Difficulty, MEDIUM);
    }
}

TEST_F(OptionsTest, AKeyAnotherControlHasIsSwappedSoEveryControlKeepsAKey) {
    // Each case gives the control, the key it is offered, and all five bindings expected
    // afterwards, so a change to a control that was not involved fails too. When left takes
    // Control from jump, jump gets the left arrow that left had before. Offering a control the key
    // it already has changes nothing.
    struct Case {
        const char* what;
        int move;
        int key;
        int keys[5];
    };
    const Case cases[] = {
        {"a free key", MOVE_JUMP, 'J', {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'J'}},
        {"jump's key for left", MOVE_LEFT, VK_CONTROL, {VK_CONTROL, VK_RIGHT, VK_UP, VK_DOWN, VK_LEFT}},
        {"up's key for down", MOVE_DOWN, VK_UP, {VK_LEFT, VK_RIGHT, VK_DOWN, VK_UP, VK_CONTROL}},
        {"the control's own key", MOVE_UP, VK_UP, {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_CONTROL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the default keys, so no swap builds on the one before.
        ResetSettings();
        QOR_OPTIONS_AssignKey(c.move, c.key);
        for (int m = 0; m < 5; ++m) EXPECT_EQ(MoveKeys[m], c.keys[m]) << m;
    }
}

TEST_F(OptionsTest, TheKeyPageShowsTheQuestionMarkWhileWaitingAndBothSwappedPicturesAtOnce) {
    QOR_OPTIONS_Keys = DDBITMAP_Load("gfx\\allkeys.bmp");
    QOR_OPTIONS_Qmark = DDBITMAP_Load("gfx\\qmark.bmp");
    ASSERT_NE(QOR_OPTIONS_Keys, nullptr);
    ASSERT_NE(QOR_OPTIONS_Qmark, nullptr);
    DDBitmap_SetTransparent(QOR_OPTIONS_Keys, 0);
    DDBitmap_SetTransparent(QOR_OPTIONS_Qmark, 0);
    // The sheet has 16 keys to a row in 20 pixel cells, placed by key code. VK_CONTROL is 17, so
    // its cell is column 1, row 1, at (20, 20); VK_LEFT is 37, at (100, 40). On the page the rows
    // are 22 pixels apart from y 55, which puts jump, row 4, at y 143.
    auto keyPicture = [&](int k, int row) {
        return Picture(QOR_OPTIONS_Keys, (k % 16) * 20, (k / 16) * 20, 280, 55 + 22 * row);
    };
    OpenKeyPage();
    Press(state_, {VK_RETURN});  // waiting for left's key
    // The question mark turns one frame each time more than 30 ms have passed.
    const auto frame1 = ScreenRegion(280, 55, 20, 20);
    EXPECT_EQ(QOR_OPTIONS_QMarkFrame, 0);
    EXPECT_EQ(frame1, Picture(QOR_OPTIONS_Qmark, 0, 0, 280, 55));
    // Called only to let another 16 ms pass. That makes 32 ms since the screen was entered, more
    // than 30, so the mark turns to frame 1. The next call adds only 16 ms since that turn and
    // still shows frame 1.
    ScreenRegion(280, 55, 20, 20);
    EXPECT_EQ(QOR_OPTIONS_QMarkFrame, 1);
    EXPECT_EQ(ScreenRegion(280, 55, 20, 20), Picture(QOR_OPTIONS_Qmark, 20, 0, 280, 55));
    // A turn takes two frames of 16 ms, so reaching 35 needs about 70. The limit of 200 ends the
    // loop with a failed check, not a hang, should the mark stop turning.
    for (int i = 0; i < 200 && QOR_OPTIONS_QMarkFrame != 35; ++i) Frame();
    ASSERT_EQ(QOR_OPTIONS_QMarkFrame, 35);
    // Frame 35 is the last of 36. Up to three more frames are allowed, because the turn may still
    // be two away.
    for (int i = 0; i < 3 && QOR_OPTIONS_QMarkFrame == 35; ++i) Frame();
    EXPECT_EQ(QOR_OPTIONS_QMarkFrame, 0);  // round again
    // The other rows keep their key pictures meanwhile.
    EXPECT_EQ(ScreenRegion(280, 55 + 22 * 4, 20, 20), keyPicture(VK_CONTROL, 4));

    Press(state_, {VK_CONTROL});  // jump's key
    // Left now shows Control and jump shows the left arrow, both after the same key press.
    EXPECT_EQ(ScreenRegion(280, 55, 20, 20), keyPicture(VK_CONTROL, 0));
    EXPECT_EQ(ScreenRegion(280, 55 + 22 * 4, 20, 20), keyPicture(VK_LEFT, 4));
}

// The controls are bound by the key's place; the key page shows each key as
// the player's layout labels it. On a French keyboard the key in Q's place
// is bound as Q (the settings keep 81) and shown as A.
TEST_F(OptionsTest, TheKeyPageShowsEachKeyAsThePlayersLayoutLabelsIt) {
    QOR_OPTIONS_Keys = DDBITMAP_Load("gfx\\allkeys.bmp");
    ASSERT_NE(QOR_OPTIONS_Keys, nullptr);
    DDBitmap_SetTransparent(QOR_OPTIONS_Keys, 0);
    auto keyPicture = [&](int k, int row) {
        return Picture(QOR_OPTIONS_Keys, (k % 16) * 20, (k / 16) * 20, 280, 55 + 22 * row);
    };
    const std::pair<const char*, int> french[] = {{"Q", 'a'}, {"A", 'q'}, {";", 'm'}, {"M", ','}};
    // Each pair names a key by its place and gives the character that the layout puts on it, so
    // the key in Q's place now yields an a.
    for (const auto& [name, keycode] : french) ASSERT_TRUE(PLAT_TestSetLayoutKey(name, keycode));
    OpenKeyPage();
    Press(state_, {VK_RETURN});  // waiting for left's key
    ASSERT_TRUE(PLAT_TestPhysicalKey("Q", true, false));
    PlatEvent event;
    ASSERT_TRUE(PLAT_PollEvent(&event));
    // The event carries both the key's place and its label. The screen gets both, and the check
    // below shows that the place is what gets bound.
    state_.HandleLabelledKey(event.key, event.label);
    EXPECT_EQ(MoveKeys[MOVE_LEFT], 'Q');
    MoveKeys[MOVE_RIGHT] = VK_OEM_1;  // M on a French keyboard
    MoveKeys[MOVE_UP] = 'M';          // a comma there
    EXPECT_EQ(ScreenRegion(280, 55, 20, 20), keyPicture('A', 0));
    EXPECT_EQ(ScreenRegion(280, 55 + 22, 20, 20), keyPicture('M', 1));
    EXPECT_EQ(ScreenRegion(280, 55 + 44, 20, 20), keyPicture(VK_OEM_COMMA, 2));
    // The arrow is not among the remapped keys, so its picture stays the same.
    EXPECT_EQ(ScreenRegion(280, 55 + 66, 20, 20), keyPicture(VK_DOWN, 3));
    PLAT_TestClearLayout();
    // The binding has not changed, only the layout, yet the picture goes from A to Q. The label is
    // therefore looked up when the page is drawn, not stored with the key.
    EXPECT_EQ(ScreenRegion(280, 55, 20, 20), keyPicture('Q', 0));
}

TEST_F(OptionsTest, TheHighlightedRowAndTheHintFollowTheSelectionOnBothPages) {
    QOR_OPTIONS_Items = DDBITMAP_Load("gfx\\qor_options_items.bmp");
    QOR_OPTIONS_Info = DDBITMAP_Load("gfx\\qor_options_info.bmp");
    ASSERT_NE(QOR_OPTIONS_Items, nullptr);
    ASSERT_NE(QOR_OPTIONS_Info, nullptr);
    // The parts of the screen left of the values: the lit row and the hint.
    auto expected = [&](int rowSy, int rowH, int rowY, int hintSy) {
        DDFillRect(g_pDDSBack, 0, 0, 0, 640, 480);
        DDBitmap_SetClip(0, 0, 640, 480);
        DDBitmap_DrawSub(g_pDDSBack, QOR_OPTIONS_Items, 19, rowY, 0, rowSy, 250, rowH);
        DDBitmap_DrawSub(g_pDDSBack, QOR_OPTIONS_Info, 289, 243, 0, hintSy, 331, 51);
        std::vector<uint32_t> out = Region(19, rowY, 250, rowH);
        const std::vector<uint32_t> hint = Region(289, 243, 331, 51);
        out.insert(out.end(), hint.begin(), hint.end());
        return out;
    };
    auto shown = [&](int rowH, int rowY) {
        DDFillRect(g_pDDSBack, 0, 0, 0, 640, 480);
        Frame();
        std::vector<uint32_t> out = Region(19, rowY, 250, rowH);
        const std::vector<uint32_t> hint = Region(289, 243, 331, 51);
        out.insert(out.end(), hint.begin(), hint.end());
        return out;
    };
    SkipEntryWipe();
    // The top of each line's hint within its sheet. The hints are 51 pixels high and 52 apart;
    // difficulty, sound and look share the first one, input has the second and exit the third.
    const int menuHint[5] = {0, 0, 52, 0, 104};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(QOR_OPTIONS_CurrentItem, i);
        EXPECT_EQ(shown(23, 56 + 23 * i), expected(185 + 23 * i, 23, 56 + 23 * i, menuHint[i]));
        Press(state_, {VK_DOWN});
    }
    // The loop's fifth Down wrapped back to the first line, so two more reach the input line,
    // where Return opens the key page.
    Press(state_, {VK_DOWN, VK_DOWN, VK_RETURN});
    for (int a = 0; a < 6; ++a) {
        SCOPED_TRACE(a);
        ASSERT_EQ(QOR_OPTIONS_Action, a);
        // The key page uses its own block of the sheet, 22 pixels a row from 504. The closing row
        // shares the hint at 104 with the menu's exit line, while the key rows use the one at 208.
        EXPECT_EQ(shown(22, 55 + 22 * a), expected(504 + 22 * a, 22, 55 + 22 * a, a == MOVE_DONE ? 104 : 208));
        if (a < MOVE_DONE) {
            Press(state_, {VK_RETURN});  // waiting for a key: the hint says so
            EXPECT_EQ(shown(22, 55 + 22 * a), expected(504 + 22 * a, 22, 55 + 22 * a, 156));
            // Cancels the wait without changing the key; otherwise the Down press that follows
            // would be taken as the new binding.
            Press(state_, {VK_ESCAPE});
        }
        Press(state_, {VK_DOWN});
    }
}

TEST(OptionsImages, LoadingStopsAtTheFirstMissingPictureWithItsMessage) {
    const char* const messages[5] = {"Failed to load options background bitmap.", "Failed to load options info bitmap.",
                                     "Failed to load options items bitmap.", "Failed to load keys bitmap.",
                                     "Failed to load qmark bitmap."};
    const auto runs = qt::RunWithEachPictureMissing(
        {"gfx/qor_options_bg.bmp", "gfx/qor_options_info.bmp", "gfx/qor_options_items.bmp", "gfx/allkeys.bmp",
         "gfx/qmark.bmp"},
        [] { return QOR_OPTIONS_Initialise(); },
        [] {
            // Must stay in the order of the file list above, because the checks below match both
            // by index.
            return std::vector<bool>{QOR_OPTIONS_Background != nullptr, QOR_OPTIONS_Info != nullptr,
                                     QOR_OPTIONS_Items != nullptr, QOR_OPTIONS_Keys != nullptr,
                                     QOR_OPTIONS_Qmark != nullptr};
        });
    // Five runs with one picture missing each, and one with all of them. A run whose platform
    // start fails ends the series early, which this check catches before the loop.
    ASSERT_EQ(runs.size(), 6u);
    for (const qt::MissingPictureRun& run : runs) {
        SCOPED_TRACE(run.missing);
        std::vector<std::string> expected;
        // The run numbered 5 has every picture and expects no message at all.
        if (run.missing < 5) expected.push_back(qt::Logged(messages[run.missing]));
        EXPECT_EQ(run.failures, expected);
        // With picture 2 missing, 0 and 1 are held while 3 and 4 are not, although their files are
        // there. That is how the test sees that loading stopped.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(run.loaded[i], i < run.missing) << i;
    }
    // Each run released its bitmaps but left the screen's pointers as they were, so they are
    // emptied here for the tests that follow.
    for (DDBitmap** b :
         {&QOR_OPTIONS_Background, &QOR_OPTIONS_Info, &QOR_OPTIONS_Items, &QOR_OPTIONS_Keys, &QOR_OPTIONS_Qmark})
        *b = nullptr;
}

class OptionsSoundTest : public qt::SoundTest {};

TEST_F(OptionsSoundTest, TheVolumeStepsByTenBetweenZeroAndAHundredAndIsHeard) {
    // The sound files have to exist before the sound service starts.
    WriteAllSounds();
    QOR_SOUND_Initialise();
    TOptionsState state;
    state.Enter();
    SkipEntryWipe();
    Press(state, {VK_DOWN});
    ASSERT_EQ(QOR_OPTIONS_CurrentItem, OPTIONS_SOUND);
    // The cases build on each other, each starting at the volume the last one left. The expected
    // volume is the percentage of 255 rounded down, so 90 gives 229 and 50 gives 127. Seven
    // presses down from 50 and twelve up from 10 go past the ends on purpose.
    struct Case {
        int key;
        int presses;
        int percent;
        int volume;  // of an effect started afterwards
    };
    const Case cases[] = {
        {VK_RIGHT, 1, 100, 255}, {VK_LEFT, 1, 90, 229}, {VK_LEFT, 4, 50, 127},
        {VK_LEFT, 7, 0, 0},      {VK_RIGHT, 1, 10, 25}, {VK_RIGHT, 12, 100, 255},
    };
    int fullPeak = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        for (int i = 0; i < c.presses; ++i) state.HandleKey(c.key);
        EXPECT_EQ(SoundFxVol, c.percent);
        // The effect is started after the change, since the volume is read from the new channel.
        const int channel = QOR_SOUND_PlayFx(FX_BEEP1);
        ASSERT_GE(channel, 0);
        EXPECT_EQ(PLAT_AUDIO_GetVolume(channel), c.volume);
        // What the mixer puts out follows the volume too (the mixer dithers,
        // so silence is a level or two, not zero).
        int peak = 0;
        for (const int16_t v : Render(2048)) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // Later peaks are measured against this one, so the first case has to stay at full volume.
        if (fullPeak < 0) fullPeak = peak;  // the first case is at full volume
        // The expected peak shrinks in step with the volume, give or take 2 percent of the full
        // peak plus 8. With a full peak of 10000 and volume 127 that is 4980, with 208 allowed
        // either way.
        EXPECT_NEAR(peak, fullPeak * c.volume / 255, fullPeak / 50 + 8);
        QOR_SOUND_StopFx(channel);
        Render(4096);  // the stopped effect dies away before the next case
    }
}

class OptionsJoystickTest : public qt::JoystickTest {};

TEST_F(OptionsJoystickTest, InputChoiceWalksThroughTheAttachedJoysticksAndControllersByName) {
    struct Step {
        int key;
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, bool>> pads;  // name, mapped as a game controller
        std::vector<Step> steps;
    };
    // A joystick's name is shown up to its first ten characters, so "Virtual Gamepad Alpha"
    // becomes "Virtual Ga" and "Pad B" is shown whole. The steps walk from the keyboard through
    // both devices, press once more at each end to show that the choice stops there, and finish on
    // the keyboard.
    const Case cases[] = {
        {"no joystick", {}, {{VK_RIGHT, "KEYBOARD"}, {VK_LEFT, "KEYBOARD"}}},
        {"two joysticks",
         {{"Virtual Gamepad Alpha", true}, {"Pad B", false}},
         {{VK_RIGHT, "JOYSTICK (Virtual Ga)"},
          {VK_RIGHT, "JOYSTICK (Pad B)"},
          {VK_RIGHT, "JOYSTICK (Pad B)"},
          {VK_LEFT, "JOYSTICK (Virtual Ga)"},
          {VK_LEFT, "KEYBOARD"},
          {VK_LEFT, "KEYBOARD"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, mapped] : c.pads) {
            const int index = mapped ? PLAT_JoystickTestAttachPad(name) : AttachPad(name);
            ASSERT_GE(index, 0);
        }
        // The pads are attached first, so the count checked next includes them.
        ASSERT_TRUE(DDInput_Initialise());
        ASSERT_EQ(DDInput_NumJoysticks(), static_cast<int>(c.pads.size()));
        TOptionsState state;
        // The selected line is a global that the previous case left on the input. Entering has to
        // put it back on the first line, or the two Down presses would land elsewhere.
        state.Enter();
        SkipEntryWipe();
        Press(state, {VK_DOWN, VK_DOWN});
        ASSERT_EQ(QOR_OPTIONS_CurrentItem, OPTIONS_INPUT);
        EXPECT_STREQ(QOR_OPTIONS_InputText(), "KEYBOARD");
        for (const Step& s : c.steps) {
            state.HandleKey(s.key);
            EXPECT_STREQ(QOR_OPTIONS_InputText(), s.text);
        }
        EXPECT_FALSE(UseJoystick);
        // Input is closed while the pads are still attached, and then they are removed, so the
        // next case finds only its own.
        DDInput_Close();
        PLAT_JoystickTestDetachAll();
    }
}

}  // namespace
