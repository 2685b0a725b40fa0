// The splash screen, the main menu with its demonstration and music, a new
// game started from it, and the briefing pages, run in-process on the built
// content with the game's own driver, a virtual clock and a loopback sound
// output.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "actors/qor_agent.h"
#include "actors/qor_agent_internal.h"
#include "actors/qor_robots.h"
#include "app/qor_game.h"
#include "core/qor_game_world.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/surface_test_util.h"
#include "platform/plat_audio.h"
#include "platform/plat_clock.h"
#include "platform/plat_display.h"
#include "platform/plat_events.h"
#include "platform/plat_files.h"
#include "platform/plat_keys.h"
#include "platform/plat_testing.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "puzzle/qor_palmcomp_internal.h"
#include "screens/qor_state_briefing.h"
#include "screens/qor_mission_save.h"
#include "screens/qor_state_main_menu.h"
#include "screens/qor_state_main_menu_internal.h"
#include "screens/qor_state_splash_screen.h"
#include "services/qor_sound.h"
#include "support/test_support.h"
#include "support/whole_game.h"
#include "world/qor_complex.h"

namespace {

// Fixture shared by the whole suite. Frame and Frames run the game's own driver, while Key hands a
// key straight to the game with no frame in between. A key therefore changes GameState, the wanted
// screen, at once, but OldGameState, the screen actually entered, follows only with the next
// frame. The tests use that difference to check a decision and an entry separately.
class FrontEndTest : public qt::WholeGameTest {
protected:
    void SetUp() override {
        qt::WholeGameTest::SetUp();
        // The selection is a global that outlives a test in the same process, so it is put back to
        // the item the menu starts on when there is no saved mission.
        CurrentMainMenuOption = MENU_NEW_GAME;
    }
    void Key(int vk) { QOR_HandleKey(vk); }
    // From the splash screen into the main menu, entered.
    void ToMenu() {
        // The first frame enters the splash screen, so that Return has a live screen to act on;
        // the second carries out the change that Return asked for. Expects GameState to be the
        // splash screen on the way in.
        Frame();
        Key(VK_RETURN);
        Frame();
        ASSERT_EQ(GameState, STATE_MAIN_MENU);
        ASSERT_EQ(OldGameState, STATE_MAIN_MENU);
    }
    // The torso's active flag stands for the whole agent.
    static bool AgentShown() { return qor_agent::AgentSprites[TORSO]->GetActive(); }
};

// --- Splash screen --------------------------------------------------------

TEST_F(FrontEndTest, TheSplashScreenLeavesAtSpaceOrReturnOnlyAndAfterFiveSeconds) {
    struct Case {
        int key;
        bool leaves;
    };
    const Case cases[] = {{VK_SPACE, true}, {VK_RETURN, true}, {VK_ESCAPE, false}, {'A', false},
                          {VK_LEFT, false}, {VK_DOWN, false},  {VK_F1, false}};
    for (const Case& c : cases) {
        GameState = STATE_SPLASH_SCREEN;
        // A key that leaves the screen only changes GameState, so OldGameState may still name the
        // splash screen from the case before. Another value makes the next frame enter it afresh,
        // with its five seconds starting again.
        OldGameState = 11;
        Frame();
        Key(c.key);
        // Checked straight after the key, before another frame, so the time limit cannot be what
        // moved the game on.
        EXPECT_EQ(GameState, c.leaves ? STATE_MAIN_MENU : STATE_SPLASH_SCREEN) << c.key;
    }
}

TEST_F(FrontEndTest, TheSplashScreenGivesWayToTheMenuOnceFiveSecondsHavePassed) {
    Frame();
    ASSERT_EQ(OldGameState, STATE_SPLASH_SCREEN);
    TGameState* splash = GameStates[STATE_SPLASH_SCREEN];
    // Update and Draw are called with chosen times instead of through Frame, so that the limit is
    // met to the millisecond: 5000 still shows the screen and 5001 leaves it.
    splash->Update(SplashStartTime + 4000);
    splash->Draw(SplashStartTime + 4000);
    splash->Update(SplashStartTime + 5000);
    splash->Draw(SplashStartTime + 5000);  // exactly five seconds: still shown
    EXPECT_EQ(GameState, STATE_SPLASH_SCREEN);
    splash->Update(SplashStartTime + 5001);
    splash->Draw(SplashStartTime + 5001);
    EXPECT_EQ(GameState, STATE_MAIN_MENU);
}

// --- Main menu -------------------------------------------------------------

TEST_F(FrontEndTest, TheMenuWrapsBothWaysAndOtherKeysDoNothing) {
    ToMenu();
    // With no saved mission New Game is the top item, so one step up wraps to Exit and one step
    // down from there comes back.
    Key(VK_UP);
    EXPECT_EQ(CurrentMainMenuOption, MENU_EXIT);
    Key(VK_DOWN);
    EXPECT_EQ(CurrentMainMenuOption, MENU_NEW_GAME);
    // One full round of six steps. Continue is not in it, because no mission is saved here.
    const MainMenuItemType order[] = {MENU_BRIEFING, MENU_OPTIONS, MENU_HIGH_SCORES,
                                      MENU_CREDITS,  MENU_EXIT,    MENU_NEW_GAME};
    for (MainMenuItemType expected : order) {
        Key(VK_DOWN);
        EXPECT_EQ(CurrentMainMenuOption, expected);
    }
    // Return is left out, since it would open the chosen item.
    const int others[] = {VK_ESCAPE, VK_LEFT, VK_RIGHT, VK_SPACE, 'Q'};
    for (int k : others) {
        Key(k);
        EXPECT_EQ(CurrentMainMenuOption, MENU_NEW_GAME);
        EXPECT_EQ(GameState, STATE_MAIN_MENU);
    }
}

// A mission kept in the user folder, as the elevator's entry writes it; the
// game is then back at its splash screen as after a start.
void SaveAMission(unsigned seed) {
    // The seed has to be set before the start, because starting the game generates the complex
    // from it. The save file itself appears only once the elevator is entered, so callers run a
    // few frames afterwards.
    QOR_COMPLEX_SetSeed(seed);
    QOR_MAINMENU_StartNewGame();
}

TEST_F(FrontEndTest, ASavedMissionComesFirstChosenAndInTheRoundAndContinues) {
    SaveAMission(3);
    Frames(3);
    ASSERT_EQ(OldGameState, STATE_ELEVATOR);
    ASSERT_TRUE(QOR_MISSION_Settle());
    ASSERT_TRUE(std::filesystem::exists(user_.file("mission.sav")));
    // Kept to show later that Continue brings back the same elevator position.
    const int pos = ElevatorPos;
    // ToMenu begins with a Return on the splash screen, so the game is sent back there first.
    GameState = STATE_SPLASH_SCREEN;
    ToMenu();
    EXPECT_TRUE(MainMenuHasSave);
    EXPECT_EQ(CurrentMainMenuOption, MENU_CONTINUE);
    // Continue now stands between Exit and New Game. From Continue, up wraps to Exit and down
    // returns; the remaining steps cross between Continue and New Game in both directions.
    const struct {
        int key;
        MainMenuItemType then;
    } steps[] = {{VK_UP, MENU_EXIT},     {VK_DOWN, MENU_CONTINUE}, {VK_DOWN, MENU_NEW_GAME},
                 {VK_UP, MENU_CONTINUE}, {VK_DOWN, MENU_NEW_GAME}, {VK_UP, MENU_CONTINUE}};
    for (const auto& step : steps) {
        Key(step.key);
        EXPECT_EQ(CurrentMainMenuOption, step.then);
    }
    QOR_COMPLEX_SetSeed(50);  // a new game now would be another complex
    Key(VK_RETURN);
    EXPECT_EQ(GameState, STATE_ELEVATOR);
    Frames(3);
    // Seed 3 and not 50: the complex was built again from the saved mission, and the seed set just
    // before was not used.
    EXPECT_EQ(QOR_COMPLEX_LastSeed(), 3u);
    EXPECT_EQ(ElevatorPos, pos);
}

TEST_F(FrontEndTest, NewGameWithASavedMissionAsksFirst) {
    SaveAMission(3);
    Frames(3);
    GameState = STATE_SPLASH_SCREEN;
    ToMenu();
    // The menu came up on Continue, so New Game is one step down.
    Key(VK_DOWN);
    ASSERT_EQ(CurrentMainMenuOption, MENU_NEW_GAME);
    // With a save on disk the first Return only raises the question; the game state stays on the
    // menu until a second Return says yes.
    Key(VK_RETURN);
    EXPECT_TRUE(MainMenuAsking);
    EXPECT_EQ(GameState, STATE_MAIN_MENU);
    for (int k : {int{VK_UP}, int{VK_DOWN}, int{VK_SPACE}, int{'Y'}}) Key(k);  // only the two answers count
    EXPECT_TRUE(MainMenuAsking);
    EXPECT_EQ(CurrentMainMenuOption, MENU_NEW_GAME);
    // Escape is the no: it takes the question away and leaves both the menu and the saved file as
    // they were.
    Key(VK_ESCAPE);
    EXPECT_FALSE(MainMenuAsking);
    EXPECT_EQ(GameState, STATE_MAIN_MENU);
    EXPECT_TRUE(std::filesystem::exists(user_.file("mission.sav")));
    Key(VK_RETURN);
    // A seed other than the saved mission's 3, so that the last seed tells which of the two games
    // was started.
    QOR_COMPLEX_SetSeed(50);
    Key(VK_RETURN);
    EXPECT_FALSE(MainMenuAsking);
    EXPECT_EQ(GameState, STATE_ELEVATOR);
    EXPECT_EQ(QOR_COMPLEX_LastSeed(), 50u);
    // No frame has run since the answer, so the elevator has not yet been entered and cannot have
    // written a save for the new game. What is checked is the removal of the old one.
    EXPECT_FALSE(std::filesystem::exists(user_.file("mission.sav")));
    bool logged = false;
    for (const std::string& line : qt::LogLines())
        logged = logged || line.find("The saved mission is abandoned.") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(FrontEndTest, ABrokenSaveLeavesOnlyNewGame) {
    // Begins like a save but is cut short. Entering the menu turns it down and leaves it under the
    // name with .bad added, so the contents are not lost.
    ASSERT_TRUE(qt::WriteFile(user_.file("mission.sav"), "QORVSAVE but not much more"));
    ToMenu();
    EXPECT_FALSE(MainMenuHasSave);
    EXPECT_EQ(CurrentMainMenuOption, MENU_NEW_GAME);
    EXPECT_TRUE(std::filesystem::exists(user_.file("mission.sav.bad")));
    // Up from New Game reaches Exit directly, which shows that Continue is not in the round.
    Key(VK_UP);
    EXPECT_EQ(CurrentMainMenuOption, MENU_EXIT);
    Key(VK_DOWN);
    Key(VK_RETURN);
    // With no usable save there is nothing to abandon, so a single Return starts the game.
    EXPECT_FALSE(MainMenuAsking);
    EXPECT_EQ(GameState, STATE_ELEVATOR);
}

TEST_F(FrontEndTest, ReturnOnEachItemOpensItsScreenAndExitEndsTheProgramWithoutMusic) {
    // Exit has to stay last: the music is checked once after the loop, and the theme is meant to
    // play on in other screens such as the briefing.
    const struct {
        MainMenuItemType item;
        int state;
    } cases[] = {{MENU_BRIEFING, STATE_BRIEFING},
                 {MENU_OPTIONS, STATE_OPTIONS},
                 {MENU_HIGH_SCORES, STATE_HIGH_SCORES},
                 {MENU_CREDITS, STATE_CREDITS},
                 {MENU_EXIT, STATE_EXIT}};
    for (const auto& c : cases) {
        GameState = STATE_MAIN_MENU;
        // The case before left for another screen, so the menu is entered anew each time.
        OldGameState = 11;
        Frame();
        // Set after the frame, because entering the menu can choose an item itself, as it does
        // with a saved mission.
        CurrentMainMenuOption = c.item;
        Key(VK_RETURN);
        EXPECT_EQ(GameState, c.state);
    }
    EXPECT_EQ(QOR_SOUND_CurrentMusic(), MUSIC_NONE);
}

TEST_F(FrontEndTest, TheMenuItemsAndTheHintOnScreenFollowTheSelection) {
    DDBitmap* items = DDBITMAP_Load("gfx\\main_menu.bmp");
    DDBitmap* hints = DDBITMAP_Load("gfx\\main_menu_info.bmp");
    ASSERT_NE(items, nullptr);
    ASSERT_NE(hints, nullptr);
    // Each item strip is 214 x 21 with the plain one on the left and the lit one to its right,
    // hence 428 across, in ten rows. The hints are 51 high at a spacing of 52, so the tenth ends
    // at 9 x 52 + 51 = 519.
    ASSERT_GE(items->width, 428);
    ASSERT_GE(items->height, 10 * 21);
    ASSERT_GE(hints->height, 9 * 52 + 51);
    // Whether the w x h block of the back buffer at (x, y) is the block of
    // `source` at (sx, sy).
    auto same = [](DDBitmap* source, int sx, int sy, int x, int y, int w, int h) {
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx)
                if (qt::RawPixel(g_pDDSBack, x + xx, y + yy) != qt::RawPixel(source->surface, sx + xx, sy + yy))
                    return false;
        return true;
    };
    ToMenu();
    Frames(100);  // the title has settled; the agent still waits off screen on the left
    // The loop never sets the selection. It begins at the top item, where the menu came up, and
    // the Down at the end of each pass keeps the menu in step with the counter.
    for (int selected = 0; selected < QOR_MAINMENU_NUM_ITEMS; ++selected) {
        for (int i = 0; i < QOR_MAINMENU_NUM_ITEMS; ++i) {
            const bool lit = i == selected;
            // The two strips differ, so the check below tells them apart.
            const int row = QOR_MAINMENU_StripRow(i);
            ASSERT_FALSE(same(items, 0, 21 * row, 214, 21 * row, 214, 21)) << "strip " << i;
            EXPECT_TRUE(same(items, lit ? 214 : 0, 21 * row, 65, 330 + 21 * i, 214, 21))
                << "item " << i << " with " << selected << " selected";
        }
        EXPECT_TRUE(same(hints, 0, 52 * QOR_MAINMENU_StripRow(selected), 359, 405, 214, 51)) << selected;
        Key(VK_DOWN);
        // The next pass compares pixels, so the new selection has to be drawn first.
        Frame();
    }
    DDBitmap_Release(items);
    DDBitmap_Release(hints);
}

// The lettering slides in on its plate: wherever the plate is, the lettering
// stands at the same place on it, never over the wall beside it.
TEST_F(FrontEndTest, TheTitleLetteringRidesOnItsPlate) {
    DDBitmap* logo = DDBITMAP_Load("gfx\\logo.bmp");
    ASSERT_NE(logo, nullptr);
    // Opaque pixels of the lettering (black is see-through), across its width.
    std::vector<std::pair<int, int>> ink;
    // Takes at most one point from every seventh column, the first opaque one met going down in
    // steps of three, which covers the width without comparing the whole picture.
    for (int x = 0; x < logo->surface->Width(); x += 7)
        for (int y = 0; y < logo->surface->Height(); y += 3)
            if (qt::RawPixel(logo->surface, x, y) != 0) {
                ink.emplace_back(x, y);
                break;
            }
    // Guards against a picture that loads but is nearly empty, with which the loop below would
    // check next to nothing.
    ASSERT_GT(ink.size(), 20u);
    ToMenu();
    TGameState* menu = GameStates[STATE_MAIN_MENU];
    const int start = MainMenuStartTime;
    for (const int t : {600, 900, 1000, 1250, 1499, 2000}) {
        menu->Update(start + t);
        menu->Draw(start + t);
        // The plate enters from the right edge at 500 ms and covers 608 pixels in one second. At
        // 600 ms it is at 640 - 60 = 580, at 1499 ms at 640 - 607 = 33, and from 1500 ms it rests
        // at 32. The division drops the fraction, so the order of multiplying and dividing
        // matters.
        const int plateX = t < 1500 ? 640 - 608 * (t - 500) / 1000 : 32;
        for (const auto& [x, y] : ink) {
            // This part of the lettering is still beyond the right edge of the 640 wide screen. At
            // 600 ms only columns below 60 can be compared.
            if (plateX + x >= 640) continue;
            ASSERT_EQ(qt::RawPixel(g_pDDSBack, plateX + x, 92 + y), qt::RawPixel(logo->surface, x, y))
                << "t " << t << " at " << x << "," << y;
        }
    }
    DDBitmap_Release(logo);
}

TEST_F(FrontEndTest, TheJunkBoxDropsInAndTheLogoPlateSlidesInFromTheRight) {
    DDBitmap* plate = DDBITMAP_Load("gfx\\logo_bg1.bmp");
    DDBitmap* box = DDBITMAP_Load("gfx\\junkbox.bmp");
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(box, nullptr);
    ToMenu();
    TGameState* menu = GameStates[STATE_MAIN_MENU];
    const int start = MainMenuStartTime;
    auto back = [](int x, int y) { return qt::RawPixel(g_pDDSBack, x, y); };
    // The plate stands at 640 - 608 u / 1000 with u = t - 500, off screen
    // before; the box at 44 t / 500 - 40, then at 4.
    const struct {
        // A plateX of -1 means the plate is not checked. Worked through: at 250 ms the box is at
        // 22 - 40 = -18, and at 1250 ms the plate is at 640 - 456 = 184.
        int t, plateX, boxY;
    } cases[] = {{250, -1, -18}, {500, -1, 4}, {1000, 336, 4}, {1250, 184, 4}, {1500, 32, 4}, {2500, 32, 4}};
    for (const auto& c : cases) {
        menu->Update(start + c.t);
        menu->Draw(start + c.t);
        // The box stands at x = 120. Row 30 is probed because it is already visible while the box
        // is partly above the screen: at 250 ms it falls on y = 12.
        EXPECT_EQ(back(120 + 48, c.boxY + 30), qt::RawPixel(box->surface, 48, 30)) << c.t;
        if (c.plateX >= 0) {
            // The plate's top edge is at y = 52, so its row 10 is on y = 62.
            EXPECT_EQ(back(c.plateX + 10, 62), qt::RawPixel(plate->surface, 10, 10)) << c.t;
            EXPECT_EQ(back(c.plateX + 100, 52 + 140), qt::RawPixel(plate->surface, 100, 140)) << c.t;
        }
    }
    DDBitmap_Release(plate);
    DDBitmap_Release(box);
}

// --- The demonstration ----------------------------------------------------

class DemoTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        ToMenu();
        // Read after ToMenu, since entering the menu sets it. All times given to At count from
        // here.
        start_ = MainMenuStartTime;
    }
    // One frame at `t` ms after the menu came up.
    void At(int t) {
        GameStates[STATE_MAIN_MENU]->Update(start_ + t);
        GameStates[STATE_MAIN_MENU]->Draw(start_ + t);
    }
    int start_ = 0;
};

TEST_F(DemoTest, AFrameSpanningSeveralRecordsCarriesThemAllOutInOrder) {
    At(16);
    // MENU_SeqPos is the index of the next record to carry out, so it equals the number already
    // done in this round.
    EXPECT_EQ(MENU_SeqPos, 1);
    EXPECT_TRUE(AgentShown());
    // 3000 (run right) and 5200 (stand) in one frame: the later one holds.
    At(5210);
    EXPECT_EQ(MENU_SeqPos, 3);
    EXPECT_EQ(QOR_AGENT_GetAction(), STAND);
    // 5400 search, 7400 stand, 7500 run, 10000 stand, hide, robot 0 in, program 3.
    At(10000);
    // Seven more records fell due, four of them at 10000 ms itself: 3 + 7 = 10. A record whose
    // time equals the frame's time is carried out in that frame.
    EXPECT_EQ(MENU_SeqPos, 10);
    EXPECT_FALSE(AgentShown());
    ASSERT_NE(Robots[0], nullptr);
    EXPECT_TRUE(Robots[0]->GetActive());
    EXPECT_EQ(Robots[0]->aiProgram, 3);
    // The script brings in only robot 0, so the others must stay off the stage.
    for (int i = 1; i < QOR_NUM_ROBOTS; ++i) EXPECT_FALSE(Robots[i]->GetActive()) << i;
    // 19000 agent back, run left; 19500 program 19; 21200 somersault; 22000
    // run left; 24000 stand.
    At(24010);
    // Six more records, two of them at 19000 ms: 10 + 6 = 16. This is the end of the script, and
    // the position stays there until the restart.
    EXPECT_EQ(MENU_SeqPos, 16);
    EXPECT_TRUE(AgentShown());
    EXPECT_EQ(Robots[0]->aiProgram, 19);
    EXPECT_EQ(QOR_AGENT_GetAction(), STAND);
}

TEST_F(DemoTest, TheScriptStartsAgainExactlyThirtySecondsAfterItBegan) {
    int t = 0;
    // Steps of 16 ms as in a running game, with the last at 29968. The two sides of the restart
    // are then hit exactly, at 29999 and 30000.
    for (; t + 16 < 30000; t += 16) At(t);
    At(29999);
    EXPECT_EQ(MENU_SeqPos, 16);
    EXPECT_TRUE(Robots[0]->GetActive());
    At(30000);
    // The restart cleared the stage and record 0 came at once.
    EXPECT_EQ(MENU_SeqPos, 1);
    EXPECT_EQ(MENU_SeqTime, 0);
    EXPECT_FALSE(Robots[0]->GetActive());
    EXPECT_TRUE(AgentShown());
    int x = 0, y = 0;
    QOR_AGENT_GetPartPosition(TORSO, x, y);
    // The agent is back at its starting place, left of the visible screen.
    EXPECT_LT(x, 0);
    // The second round keeps the same times.
    At(30000 + 2999);
    EXPECT_EQ(MENU_SeqPos, 1);
    At(30000 + 3000);
    EXPECT_EQ(MENU_SeqPos, 2);
    EXPECT_EQ(QOR_AGENT_GetAction(), RUN_RIGHT);
}

TEST_F(DemoTest, TheAgentWalksInSearchesAndTheRobotRollsInFromTheRight) {
    int t = 0;
    // The time is kept outside the lambda, so successive calls carry on where the last one stopped
    // and the menu sees one unbroken run of 16 ms steps.
    auto runTo = [&](int until) {
        for (; t <= until; t += 16) At(t);
    };
    runTo(5300);
    int x = 0, y = 0;
    QOR_AGENT_GetPartPosition(TORSO, x, y);
    EXPECT_GT(x, 0);  // on screen
    EXPECT_LT(x, 640);
    // Between the search record at 5400 ms and the stand record at 7400 ms.
    runTo(6000);
    EXPECT_EQ(QOR_AGENT_GetAction(), SEARCH);
    // The robot enters at 10000 ms, so it has had about four seconds to roll.
    runTo(14000);
    int rx = 0, ry = 0;
    Robots[0]->GetPosition(rx, ry);
    EXPECT_LT(rx, 680);  // rolled in
    EXPECT_EQ(ry, 270);
}

// --- Music and new games -------------------------------------------------

TEST_F(FrontEndTest, TheThemeRunsOnThroughTheBriefingStopsForAGameAndStartsAfresh) {
    ToMenu();
    const int channel = QOR_SOUND_MusicChannel();
    ASSERT_GE(channel, 0);
    EXPECT_EQ(QOR_SOUND_CurrentMusic(), MUSIC_THEME);
    // Two interleaved channels of 4410 sample frames each.
    std::vector<int16_t> mix(4410 * 2);
    // Rendering is what moves the playing position; running game frames does not. That is why the
    // position can be compared for equality further down.
    ASSERT_TRUE(PLAT_AUDIO_TestRender(mix.data(), 4410));
    const int position = PLAT_AUDIO_GetPosition(channel);
    EXPECT_GE(position, 4000);

    CurrentMainMenuOption = MENU_BRIEFING;
    Key(VK_RETURN);
    Frames(3);
    ASSERT_EQ(OldGameState, STATE_BRIEFING);
    Key(VK_ESCAPE);
    Frames(3);
    ASSERT_EQ(OldGameState, STATE_MAIN_MENU);
    // The same channel at the same position means the theme was left alone: a restart would have
    // put the position back to 0.
    EXPECT_EQ(QOR_SOUND_MusicChannel(), channel);
    EXPECT_EQ(PLAT_AUDIO_GetPosition(channel), position) << "not started again";
    EXPECT_TRUE(PLAT_AUDIO_IsPlaying(channel));

    CurrentMainMenuOption = MENU_NEW_GAME;
    Key(VK_RETURN);
    // The music has already stopped when the key returns, before the elevator is entered.
    EXPECT_EQ(QOR_SOUND_CurrentMusic(), MUSIC_NONE);
    EXPECT_FALSE(PLAT_AUDIO_IsPlaying(channel));
    Frames(3);
    ASSERT_EQ(OldGameState, STATE_ELEVATOR);

    GameState = STATE_MAIN_MENU;  // as the score screen leaves after a game
    Frames(2);
    // Asked for again, as the new start need not use the channel of the first one.
    const int again = QOR_SOUND_MusicChannel();
    ASSERT_GE(again, 0);
    EXPECT_EQ(QOR_SOUND_CurrentMusic(), MUSIC_THEME);
    EXPECT_EQ(PLAT_AUDIO_GetPosition(again), 0);
    EXPECT_TRUE(PLAT_AUDIO_IsPlaying(again));
}

TEST_F(FrontEndTest, ANewGameLogsItsStepsAndASecondOneStartsFromNothingInANewComplex) {
    QOR_COMPLEX_SetSeed(1234);
    ToMenu();
    Key(VK_RETURN);
    EXPECT_EQ(GameState, STATE_ELEVATOR);
    // Collected in log order and compared as a whole, so a step that is missing, repeated or out
    // of place fails the test. No frame runs after Return, so the start itself must log all four.
    std::vector<std::string> steps;
    for (const std::string& line : qt::LogLines())
        for (const char* step : {"Init game", "Generating complex", "making Puzzle pieces", "Enter elevator state"})
            if (line.find(step) != std::string::npos) steps.push_back(step);
    EXPECT_EQ(steps, (std::vector<std::string>{"Init game", "Generating complex", "making Puzzle pieces",
                                               "Enter elevator state"}));
    EXPECT_EQ(QOR_COMPLEX_LastSeed(), 1234u);
    // A copy, because the second game writes its own arrangement over the room map.
    int firstMap[QOR_COMPLEX_COLUMNS][QOR_COMPLEX_FLOORS];
    std::memcpy(firstMap, QOR_COMPLEX_RoomMap, sizeof firstMap);
    Frames(80);  // into the elevator

    // Play a little: pieces found and held, codes and time used.
    QOR_CODE_AddToWorkingList(&PuzzlePieces[0]);
    QOR_CODE_AddToWorkingList(&PuzzlePieces[5]);
    NumPuzzlePiecesFound = 2;
    NumRoboSnoozes = 7;
    MissionTimeLeft -= 600000;
    QOR_PALMCOMP_SetMode(PALMCOMP_MODE_PUZZLE);
    WorkingPieceExists[1] = true;
    ASSERT_EQ(QOR_CODE_WorkingCount, 2);

    GameState = STATE_MAIN_MENU;
    Frames(2);
    // The menu still stands on New Game from the first time, so this Return asks and the next one
    // says yes.
    Key(VK_RETURN);
    ASSERT_TRUE(MainMenuAsking) << "the first game was kept when it was left";
    Key(VK_RETURN);
    EXPECT_EQ(GameState, STATE_ELEVATOR);
    EXPECT_EQ(QOR_CODE_WorkingCount, 0);
    for (bool slot : WorkingPieceExists) EXPECT_FALSE(slot);
    EXPECT_EQ(QOR_PALMCOMP_GetMode(), PALMCOMP_MODE_MAP);
    EXPECT_EQ(QOR_PALMCOMP_PuzzlesSolved(), 0);
    EXPECT_EQ(NumPuzzlePiecesFound, 0);
    // Six hours in milliseconds, 21600000, with the ten minutes taken off above given back.
    EXPECT_EQ(MissionTimeLeft, 6 * 3600000);
    EXPECT_EQ(EntryRoom, -1);
    // No seed was set for the second game, so it takes the one after the first game's: 1234, then
    // 1235.
    EXPECT_EQ(QOR_COMPLEX_LastSeed(), 1235u);
    EXPECT_NE(std::memcmp(firstMap, QOR_COMPLEX_RoomMap, sizeof firstMap), 0) << "a new arrangement";
}

TEST_F(FrontEndTest, APauseLeftOnInAnAbandonedGameDoesNotFreezeTheNextOne) {
    ToMenu();
    Key(VK_RETURN);
    Frames(400);  // the entry wipe and the villain's greeting
    ASSERT_EQ(OldGameState, STATE_ELEVATOR);
    // Press and release each get a frame of their own, so that the game sees the key go down and
    // come up again and two clicks do not run together.
    auto click = [&] {
        PLAT_SetScriptedKey(MoveKeys[4], true);
        Frame();
        PLAT_SetScriptedKey(MoveKeys[4], false);
        Frame();
    };
    click();  // opens the pocket computer
    ASSERT_EQ(QOR_PALMCOMP_GetMode(), PALMCOMP_MODE_PUZZLE);
    // The button's rectangle counts from the top of the pocket computer's panel, so PALMCOMP_TOP
    // is added to the vertical middle but nothing to the horizontal one.
    const RECT& pause = PALMCOMP_ButtonPos[BUTTON_PAUSE];
    PalmcompHandX = (pause.left + pause.right) / 2;
    PalmcompHandY = (pause.top + pause.bottom) / 2 + PALMCOMP_TOP;
    click();
    ASSERT_TRUE(GamePaused);
    // Ten frames without a change prove that the pause really holds, so the check at the end of
    // the test means something.
    const int frozen = MissionTimeLeft;
    Frames(10);
    ASSERT_EQ(MissionTimeLeft, frozen);

    Key(VK_ESCAPE);  // the elevator asks first
    Key(VK_RETURN);  // left, still paused
    Frames(2);
    ASSERT_EQ(OldGameState, STATE_MAIN_MENU);
    Key(VK_RETURN);
    Key(VK_RETURN);  // yes, abandon the saved mission
    Frames(10);
    ASSERT_EQ(OldGameState, STATE_ELEVATOR);
    // The flag is a global that nothing on the way out of the first game has cleared by a click,
    // so the new start has to do it.
    EXPECT_FALSE(GamePaused);
    EXPECT_LT(MissionTimeLeft, 6 * 3600000);  // the new game's clock runs
}

TEST_F(FrontEndTest, ASeedFixesThePasswordAsWellAsTheComplex) {
    char passwords[2][QOR_CODE_NUM_PIECES];
    for (int run = 0; run < 2; ++run) {
        // Set before both runs: without it the second start would move on to the next seed and
        // give another complex.
        QOR_COMPLEX_SetSeed(77);
        QOR_MAINMENU_StartNewGame();
        // Copied out, because the second start fills the same pieces again. The letters have no
        // terminator, hence the comparison by memory and not as strings.
        for (int i = 0; i < QOR_CODE_NUM_PIECES; ++i) passwords[run][i] = PuzzlePieces[i].letter;
    }
    EXPECT_EQ(std::memcmp(passwords[0], passwords[1], sizeof passwords[0]), 0);
}

// --- Missing pictures ------------------------------------------------------

// The built content without the screens' pictures, the pocket computer's
// panel and font, and the robots' lights.
class MissingPicturesTest : public FrontEndTest {
protected:
    // Builds a data folder of symbolic links in a temporary place and returns its path. gfx is
    // made as a real folder, so that single files can be left out of it; everything beside it is
    // linked whole.
    std::string DataDir() override {
        namespace fs = std::filesystem;
        const fs::path data = content_.file("data");
        fs::create_directories(data / "gfx");
        for (const fs::directory_entry& entry : fs::directory_iterator(QOR_DATA_DIR_FOR_TESTS))
            if (entry.path().filename() != "gfx") fs::create_symlink(entry.path(), data / entry.path().filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QOR_DATA_DIR_FOR_TESTS) / "gfx"))
            if (!IsLeftOut(entry.path().filename().string()))
                fs::create_symlink(entry.path(), data / "gfx" / entry.path().filename());
        return data.string();
    }
    // A name is left out if it begins with one of the prefixes and ends in .bmp. So main_ takes
    // both main_menu.bmp and main_menu_info.bmp, and logo also takes logo_bg1.bmp. The length test
    // has to come before substr, which would otherwise be given a start outside a short name.
    static bool IsLeftOut(const std::string& name) {
        static const std::vector<std::string> prefixes = {
            "2006_640x480", "main_",        "logo",          "junkbox",          "briefing_page",
            "highscores",   "qor_options_", "qor_credits",   "qor_score_screen", "win_end",
            "led.bmp",      "comp_palm",    "palmcomp_font", "qor_corridor_",    "qor_elevator_",
            "rocks",        "robo_light"};
        for (const std::string& p : prefixes)
            if (name.rfind(p, 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".bmp") return true;
        return false;
    }
    // A member, so that the folder lasts as long as the fixture whose game reads from it.
    qt::TempDir content_;
};

TEST_F(MissingPicturesTest, EachScreenNotesItsMissingPicturesOnceAndTheLoadFailuresStayLogged) {
    const std::vector<std::string> notes = {"Attempt to draw null bitmap handle.",
                                            "Attempt to blend null bitmap handle.",
                                            "Attempt to draw text for null bitmap"};
    // How often each note was logged since `mark`.
    auto counts = [&](size_t mark) {
        std::vector<int> n(notes.size());
        const std::vector<std::string> lines = qt::LogLines();
        for (size_t i = mark; i < lines.size(); ++i)
            for (size_t k = 0; k < notes.size(); ++k) n[k] += lines[i].find(notes[k]) != std::string::npos;
        return n;
    };
    // Draw and DrawSub share the first note; each logs it once.
    const std::vector<int> atMost = {2, 1, 1};
    // The menu comes up three times, with other screens in between, to show that its notes are
    // given afresh on every visit and not once per program run.
    const struct {
        int state;
        const char* name;
    } screens[] = {{STATE_SPLASH_SCREEN, "splash"}, {STATE_MAIN_MENU, "menu"},     {STATE_BRIEFING, "briefing"},
                   {STATE_MAIN_MENU, "menu again"}, {STATE_OPTIONS, "options"},    {STATE_HIGH_SCORES, "high scores"},
                   {STATE_CREDITS, "credits"},      {STATE_ELEVATOR, "elevator"},  {STATE_WIN, "win"},
                   {STATE_END_SCORE, "end score"},  {STATE_MAIN_MENU, "menu last"}};
    int total = 0;
    for (const auto& screen : screens) {
        // Taken before the screen changes, so that notes from entering it are counted as well as
        // those from drawing it.
        const size_t mark = qt::LogLines().size();
        // The elevator needs a complex and puzzle pieces to exist, which only starting a game
        // provides.
        if (screen.state == STATE_ELEVATOR) QOR_MAINMENU_StartNewGame();
        GameState = screen.state;
        // Each picture is drawn over and over in 150 frames, so a note given per draw would go far
        // beyond the limits.
        Frames(150);
        const std::vector<int> n = counts(mark);
        for (size_t k = 0; k < notes.size(); ++k) {
            EXPECT_LE(n[k], atMost[k]) << screen.name << ": " << notes[k];
            total += n[k];
        }
        // The menu's background and items are noted again on every visit.
        if (screen.state == STATE_MAIN_MENU) EXPECT_EQ(n[0], 2) << screen.name;
    }
    EXPECT_GT(total, 0);  // the pictures were missing where they are drawn
    // What failed to load is still named.
    const std::vector<std::string> lines = qt::LogLines();
    for (const char* file : {"gfx\\2006_640x480.bmp", "gfx\\main_screen_bg.bmp", "gfx\\briefing_page1.bmp",
                             "gfx\\highscores.bmp", "gfx\\qor_score_screen.bmp", "gfx\\comp_palm.bmp"}) {
        bool named = false;
        // Starts at 1 because the failure message stands on the line before the one naming the
        // file, and both have to match.
        for (size_t i = 1; i < lines.size(); ++i)
            named = named || (lines[i].find(file) != std::string::npos &&
                              lines[i - 1].find("Couldn't open bitmap file") != std::string::npos);
        EXPECT_TRUE(named) << file;
    }
}

// --- Briefing --------------------------------------------------------------

class BriefingTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        ToMenu();
        CurrentMainMenuOption = MENU_BRIEFING;
        Key(VK_RETURN);
        Frame();
        ASSERT_EQ(OldGameState, STATE_BRIEFING);
    }
    // Rows of the text area that are all black in the back buffer.
    static int BlackRowsFromBottom() {
        int rows = 0;
        for (int y = 354; y >= 31; --y) {
            for (int x = 19; x < 619; ++x)
                if ((qt::RawPixel(g_pDDSBack, x, y) & 0xFFFFFF) != 0) return rows;
            ++rows;
        }
        return rows;
    }
};

TEST_F(BriefingTest, LeftOnTheFirstPageAndRightOnTheLastDoNothing) {
    EXPECT_EQ(BRIEFING_CurrentPage, 0);
    // Long enough for the half-second reveal to finish, so that a flag set afterwards could only
    // come from the key.
    Frames(40);
    Key(VK_LEFT);
    EXPECT_EQ(BRIEFING_CurrentPage, 0);
    EXPECT_FALSE(BRIEFING_EnterPage) << "no new reveal";
    // No frames run between these keys: a page can be turned while the one before is still being
    // uncovered.
    for (int page = 1; page < QOR_BRIEFING_NUM_PAGES; ++page) {
        Key(VK_RIGHT);
        EXPECT_EQ(BRIEFING_CurrentPage, page);
    }
    Frames(40);
    Key(VK_RIGHT);
    // The last of five pages, counted from 0.
    EXPECT_EQ(BRIEFING_CurrentPage, 4);
    EXPECT_FALSE(BRIEFING_EnterPage);
    Key(VK_LEFT);
    EXPECT_EQ(BRIEFING_CurrentPage, 3);
    for (int k : {VK_UP, VK_DOWN, VK_RETURN, VK_SPACE}) {
        Key(k);
        EXPECT_EQ(BRIEFING_CurrentPage, 3);
        EXPECT_EQ(GameState, STATE_BRIEFING);
    }
    Key(VK_ESCAPE);
    EXPECT_EQ(GameState, STATE_MAIN_MENU);
}

TEST_F(BriefingTest, EveryPageIsUncoveredFromTheTopDownInHalfASecond) {
    for (int page = 0; page < QOR_BRIEFING_NUM_PAGES; ++page) {
        // The first page was already entered by SetUp and its reveal has only just begun.
        if (page > 0) Key(VK_RIGHT);
        EXPECT_TRUE(BRIEFING_EnterPage);
        // Each page turn sets a new start time, so it is read again after the key.
        const int start = BRIEFING_EnterPageTime;
        // One more than the 324 rows of the area, so the first comparison cannot fail.
        int lastCovered = 325;
        // The covered band shrinks from the top: at e ms h = e x 324 / 500
        // rows are open, and every page has text in its upper part.
        for (int e : {0, 100, 250, 400, 496}) {
            GameStates[STATE_BRIEFING]->Update(start + e);
            GameStates[STATE_BRIEFING]->Draw(start + e);
            const int covered = BlackRowsFromBottom();
            // At 250 ms 162 rows are open and at least 162 still black; at 496 ms 321 are open and
            // at least 3 black. It is a lower limit because blank rows of the page just above the
            // covered band count as black too.
            EXPECT_GE(covered, 324 - e * 324 / 500) << "page " << page << " at " << e;
            EXPECT_LE(covered, lastCovered);
            lastCovered = covered;
        }
        GameStates[STATE_BRIEFING]->Update(start + 501);
        GameStates[STATE_BRIEFING]->Draw(start + 501);
        EXPECT_FALSE(BRIEFING_EnterPage);
        // Not zero, as a page may end in empty rows of its own; fewer than 60 shows that the text
        // reaches down into the lower part.
        EXPECT_LT(BlackRowsFromBottom(), 60) << "page " << page << " fully shown";
    }
}

}  // namespace
