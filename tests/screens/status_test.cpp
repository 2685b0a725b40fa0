// What the player is shown of the mission around the rules: the room's status
// band, the terminal's codes and keys, the menu's NEW GAME line naming the
// difficulty, and the end report that says how the mission ended and shows
// the new line of the table highlighted. Run in-process on the built content.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/qor_game_world.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/surface_test_util.h"
#include "platform/plat_keys.h"
#include "platform/plat_testing.h"
#include "screens/qor_screen_common.h"
#include "screens/qor_state_end_score.h"
#include "screens/qor_state_highscores.h"
#include "screens/qor_state_main_menu.h"
#include "screens/qor_state_main_menu_internal.h"
#include "screens/qor_state_room_internal.h"
#include "support/whole_game.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace {

class StatusTest : public qt::WholeGameTest {
protected:
    void Key(int vk) { QOR_HandleKey(vk); }
    // The back buffer's pixels in (left, top)-(right, bottom).
    static std::vector<uint32_t> Block(int left, int top, int right, int bottom) {
        std::vector<uint32_t> out;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) out.push_back(qt::RawPixel(g_pDDSBack, x, y));
        return out;
    }
};

// Each figure shows in its own place of the band: changing one changes that
// place and leaves the others as they were.
TEST_F(StatusTest, TheBandShowsEachFigureInItsOwnPlace) {
    ASSERT_TRUE(EnterFirstRoom());
    struct Place {
        const char* what;
        int left, top;  // the figure's cell: 212 by 30
        void (*change)();
    };
    const Place places[] = {
        {"clock", 4, 405, [] { MissionTimeLeft -= 3600000; }},
        {"snoozes", 216, 405, [] { NumRoboSnoozes += 3; }},
        {"lift codes", 428, 405, [] { NumLiftInits += 4; }},
        {"pieces", 4, 438, [] { NumPuzzlePiecesFound += 7; }},
        {"snooze running", 428, 438, [] { CurrentRoom->ActivateSnooze(static_cast<int>(GetClock())); }},
    };
    for (const Place& p : places) {
        // The clock still moves a frame at a time: it is put back after each.
        const int clock = MissionTimeLeft;
        GamePaused = true;
        Frame();
        std::vector<std::vector<uint32_t>> before;
        for (const Place& q : places) before.push_back(Block(q.left, q.top, q.left + 212, q.top + 30));
        p.change();
        Frame();
        for (size_t i = 0; i < std::size(places); ++i) {
            const bool same =
                Block(places[i].left, places[i].top, places[i].left + 212, places[i].top + 30) == before[i];
            EXPECT_EQ(same, &places[i] != &p) << p.what << " changed, looking at " << places[i].what;
        }
        GamePaused = false;
        if (&p == &places[0]) MissionTimeLeft = clock;
    }
}

TEST_F(StatusTest, TheRoomShowsWhatADeathCostsAtEachDifficulty) {
    ASSERT_TRUE(EnterFirstRoom());
    const int saved = Difficulty;
    std::vector<std::vector<uint32_t>> notices;
    for (int d = EASY; d <= HARD; ++d) {
        Difficulty = static_cast<DifficultyType>(d);
        QOR_ROOM_AgentDying = true;
        GameStates[STATE_ROOM]->Draw(static_cast<int>(GetClock()));
        notices.push_back(Block(130, 170, 510, 206));
        QOR_ROOM_AgentDying = false;
        GameStates[STATE_ROOM]->Draw(static_cast<int>(GetClock()));
        EXPECT_NE(Block(130, 170, 510, 206), notices.back()) << "no notice while the agent lives";
    }
    EXPECT_NE(notices[0], notices[1]);
    EXPECT_NE(notices[1], notices[2]);
    // The time-out says so instead.
    QOR_ROOM_AgentDying = true;
    QOR_ROOM_LoseGame = true;
    GameStates[STATE_ROOM]->Draw(static_cast<int>(GetClock()));
    EXPECT_NE(Block(130, 170, 510, 206), notices[2]);
    QOR_ROOM_AgentDying = false;
    QOR_ROOM_LoseGame = false;
    Difficulty = static_cast<DifficultyType>(saved);
}

TEST(TerminalKeys, TheTerminalNamesThePlayersOwnKeys) {
    const int saved[5] = {MoveKeys[0], MoveKeys[1], MoveKeys[2], MoveKeys[3], MoveKeys[4]};
    struct Case {
        int up, down, select;
        const char* text;
    };
    const Case cases[] = {
        {VK_UP, VK_DOWN, VK_CONTROL, "UP / DOWN: CHOOSE     CTRL: SELECT"},
        {'W', 'S', VK_SPACE, "W / S: CHOOSE     SPACE: SELECT"},
    };
    for (const Case& c : cases) {
        MoveKeys[2] = c.up;
        MoveKeys[3] = c.down;
        MoveKeys[4] = c.select;
        char text[64];
        QOR_ROOM_TerminalKeysText(text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
    for (int i = 0; i < 5; ++i) MoveKeys[i] = saved[i];
}

TEST_F(StatusTest, NewGameOnTheMenuNamesTheDifficultyItStarts) {
    const int saved = Difficulty;
    Frame();
    Key(VK_RETURN);
    Frames(100);
    ASSERT_EQ(OldGameState, STATE_MAIN_MENU);
    std::vector<std::vector<uint32_t>> lines, hints;
    for (int d = EASY; d <= HARD; ++d) {
        Difficulty = static_cast<DifficultyType>(d);
        Frame();
        lines.push_back(Block(65, 330, 65 + 214, 330 + 21));
        hints.push_back(Block(359, 405, 359 + 214, 405 + 51));
    }
    for (int d = 0; d < 2; ++d) {
        EXPECT_NE(lines[d], lines[d + 1]) << d;
        EXPECT_NE(hints[d], hints[d + 1]) << d;
    }
    // The other lines stay as they are.
    EXPECT_EQ(QOR_MAINMENU_StripRow(MENU_OPTIONS), MENU_OPTIONS);
    Difficulty = static_cast<DifficultyType>(saved);
}

TEST_F(StatusTest, ANewHighScoreIsShownHighlightedInItsTableBeforeTheMenu) {
    QOR_COMPLEX_SetSeed(7);
    QOR_MAINMENU_StartNewGame();
    Frame();
    NumPuzzlePiecesFound = 3;
    MissionTimeLeft = -1000;
    GameState = STATE_END_SCORE;
    Frames(80);
    ASSERT_EQ(OldGameState, STATE_END_SCORE);
    ASSERT_GE(QOR_END_ScorePos, 0);
    EXPECT_EQ(QOR_END_TimeScore, 0);
    const int pos = QOR_END_ScorePos;
    Key('Q');
    Key(VK_RETURN);
    Frames(140);
    ASSERT_EQ(OldGameState, STATE_HIGH_SCORES);
    EXPECT_EQ(QOR_HSCORES_NewPos, pos);
    EXPECT_EQ(DisplayDiff, Difficulty);
    Key(VK_RETURN);
    Frames(70);
    EXPECT_EQ(OldGameState, STATE_MAIN_MENU);
    EXPECT_EQ(QOR_HSCORES_NewPos, -1);
    // Seen from the menu the table has no line highlighted, and RETURN
    // leaves it no more.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    Frames(70);
    ASSERT_EQ(OldGameState, STATE_HIGH_SCORES);
    EXPECT_EQ(QOR_HSCORES_NewPos, -1);
    Key(VK_RETURN);
    Frames(70);
    EXPECT_EQ(OldGameState, STATE_HIGH_SCORES);
}

// The file's placeholder for a line nobody has earned hangs below the line
// as underscores; the table shows it as dashes on the names' baseline.
TEST_F(StatusTest, AnUnearnedLineOfTheTableShowsDashesOnTheBaseline) {
    Frame();
    auto table = [&](const char* name) {
        DDFillRect(g_pDDSBack, 0, 0, 0, 640, 480);
        QOR_SCREEN_DrawScoreTable(EASY, 100, 0, 10, name, -1);
        return Block(0, 100, 640, 122);
    };
    EXPECT_EQ(table("_____"), table("-----"));
    EXPECT_NE(table("_____"), table("ABCDE"));
    EXPECT_NE(table("A____"), table("A----")) << "a name with an underscore keeps it";
}

}  // namespace
