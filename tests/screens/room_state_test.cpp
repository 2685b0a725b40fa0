// The room screen on a hand-made room: doors, the fall death and its time
// penalty, searching with interruption and a code taken once, the terminal's
// steps and choices, the lift code, deadly contact and the snooze, the
// console that wins, the time-out (also behind the terminal).
#include <cstring>

#include "actors/agent_fixture.h"
#include "core/qor_game_world.h"
#include "engine/surface_test_util.h"
#include "items/qor_codepanel.h"
#include "platform/plat_events.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "puzzle/qor_palmcomp_internal.h"
#include "screens/qor_state_room.h"
#include "screens/qor_state_room_internal.h"

namespace {

constexpr int kUp = 0x26, kDown = 0x28, kLeft = 0x25, kJump = 0x11;

// Furniture that is always under the agent.
class EverywhereItem : public TItem {
public:
    explicit EverywhereItem(int time, QOR_CODE_CodeType code) {
        searchTimeLeft = time;
        hiddenCode = code;
    }
    bool IsAtPosition(int, int) override { return true; }
    void Draw(DDSurface*) const override {}
};

class RoomStateTest : public qt::AgentTest {
protected:
    void SetUp() override {
        qt::AgentTest::SetUp();
        for (int k = 0; k < 13; ++k) qor_agent::AgentTree.rootDx[RUN0 + k] = 10 * k;
        qor_agent::AgentTree.rootDx[RUN13] = 130;
        qor_agent::AgentTree.rootDy[FALL1] = 14;
        room_ = &Rooms[0];
        std::memset(room_->map, 0, sizeof room_->map);
        // The upper floor, row 6, runs through both side walls: doors on both sides.
        for (int c = 0; c < 40; ++c) room_->map[c][6] = CELL_PLATFORM;
        room_->numItems = 0;
        room_->numLifts = 0;
        room_->numRobots = 0;
        room_->orbData = nullptr;
        savedRooms_ = NumRooms;
        NumRooms = 1;
        PLAT_ClearScriptedKeys();
        QOR_GAMEWORLD_InitGame();
        EntryRoom = 0;
        RoomExitUsed = EXIT_TOP_RIGHT;
        GameState = STATE_ROOM;
        state_.Enter();
        QOR_ROOM_NeedEntrySound = false;
        now_ = QOR_ROOMS_LastUpdateTime;
        Run(1100);
    }
    void TearDown() override {
        PLAT_ClearScriptedKeys();
        room_->numItems = 0;
        for (TItem*& item : room_->items) item = nullptr;
        std::memset(room_->map, 0, sizeof room_->map);
        NumRooms = savedRooms_;
        qt::AgentTest::TearDown();
    }
    void Run(int ms) {
        for (int t = 0; t < ms && GameState == STATE_ROOM; t += 16) {
            now_ += 16;
            state_.InputPoll(now_);
            state_.Update(now_);
            state_.Draw(now_);
        }
    }
    void Hold(int vk, bool down) { PLAT_SetScriptedKey(vk, down); }
    // Pushes a control for two frames and lets go for two.
    void Tap(int vk) {
        Hold(vk, true);
        Run(32);
        Hold(vk, false);
        Run(32);
    }
    void Put(TItem* item) {
        room_->items[0] = item;
        room_->numItems = 1;
    }
    TRoom* room_ = nullptr;
    int savedRooms_ = 0;
    TRoomState state_;
    int now_ = 0;
};

TEST_F(RoomStateTest, TheAgentComesInAtTheDoorItPassedAndLeavesByTheOtherSide) {
    int x = 0, y = 0;
    QOR_AGENT_GetPartPosition(TORSO, x, y);
    EXPECT_NEAR(x, 24, 4);  // the torso stands a little off the anchor
    EXPECT_LT(QOR_ROOM_RunLeftLimit, 0);
    Hold(kLeft, true);
    Run(1000);
    EXPECT_EQ(RoomExitUsed, EXIT_TOP_LEFT);
    Run(1100);
    EXPECT_EQ(GameState, STATE_ELEVATOR);
}

TEST_F(RoomStateTest, AFallOutOfTheRoomKillsAndCostsTheReplacementTime) {
    for (int d = EASY; d <= HARD; ++d) {
        Difficulty = static_cast<DifficultyType>(d);
        QOR_AGENT_SetInitialKeyPosition(STAND_POS, 300, 470);
        QOR_AGENT_SetAction(FALL);
        Run(600);
        int x = 0, y = 0;
        QOR_AGENT_GetPartPosition(TORSO, x, y);
        ASSERT_TRUE(QOR_ROOM_AgentFallDeath) << x << "," << y << " action " << QOR_AGENT_GetAction();
        const int before = MissionTimeLeft;
        Run(2000 + 1000 + 64 - 400);
        EXPECT_FALSE(QOR_ROOM_AgentFallDeath);  // entered again
        const int spent = before - MissionTimeLeft;
        EXPECT_GE(spent, AgentReplacementTime[d]);
        EXPECT_LT(spent, AgentReplacementTime[d] + 4000);
        EXPECT_EQ(GameState, STATE_ROOM);
        Run(1100);
    }
}

TEST_F(RoomStateTest, AnInterruptedSearchKeepsItsRemainderAndTheCodeCountsOnce) {
    EverywhereItem item(1000, CODE_ROBOT_SNOOZE);
    Put(&item);
    const int snoozes = NumRoboSnoozes;
    Hold(kUp, true);
    Run(400);
    EXPECT_EQ(QOR_AGENT_GetAction(), SEARCH);
    Hold(kUp, false);
    Run(32);
    EXPECT_EQ(QOR_ROOM_SearchItem, nullptr);
    const int left = item.SearchTimeLeft();
    EXPECT_GT(left, 500);
    EXPECT_LT(left, 1000);
    Run(500);
    EXPECT_EQ(item.SearchTimeLeft(), left);
    Hold(kUp, true);
    Run(2000);
    EXPECT_EQ(item.SearchTimeLeft(), 0);
    EXPECT_EQ(NumRoboSnoozes, snoozes + 1);
    EXPECT_EQ(NumPasswordsFound, 1);
}

// The search panel's bar fills as the search goes on: the part still grey is
// the time still needed, at 128 pixels for the longest search (5000 ms).
TEST_F(RoomStateTest, TheSearchBarFillsFromTheLeftAsTheSearchGoesOn) {
    EverywhereItem item(5000, CODE_NONE);
    Put(&item);
    Hold(kUp, true);
    const uint32_t grey = static_cast<uint32_t>(RGBToColourValue(128, 128, 128)) & 0xFFFFFFu;
    for (const int ms : {400, 1600, 2000}) {
        Run(ms);
        ASSERT_EQ(QOR_AGENT_GetAction(), SEARCH);
        const int t = item.SearchTimeLeft();
        ASSERT_GT(t, 0);
        int x = 0, y = 0, px = 0, py = 0;
        QOR_AGENT_GetPartPosition(TORSO, x, y);
        QOR_ROOM_SearchPanelPlace(x, y, px, py);
        const int filled = (5000 - t) * 128 / 5000;
        SCOPED_TRACE(t);
        for (int dx = 0; dx < 128; dx += 3)
            EXPECT_EQ(qt::RawPixel(g_pDDSBack, px + dx, py + 48) == grey, dx >= filled) << dx;
    }
}

TEST_F(RoomStateTest, TheTerminalStepsOncePerPushAndSpendsCodesOnlyWhenHeld) {
    EverywhereItem terminal(-7, CODE_NONE);
    Put(&terminal);
    NumRoboSnoozes = 1;
    NumLiftInits = 0;
    TerminalSelection = SELECT_EXIT;
    Hold(kUp, true);
    Run(32);
    ASSERT_TRUE(TerminalActive);
    EXPECT_EQ(TerminalNumber, 7);
    Run(600);  // held through the reveal: no step yet, and one step at most
    Hold(kUp, false);
    Run(32);
    Hold(kUp, true);
    Run(200);
    Hold(kUp, false);
    Run(32);
    EXPECT_EQ(TerminalSelection, SELECT_SNOOZE);
    Hold(kJump, true);
    Run(32);
    Hold(kJump, false);
    EXPECT_TRUE(SelectionAccepted);
    EXPECT_EQ(NumRoboSnoozes, 0);
    Run(1100);
    Hold(kJump, true);
    Run(32);
    Hold(kJump, false);
    EXPECT_FALSE(SelectionAccepted);  // no code left: refused
    Run(1100);
    Hold(kDown, true);
    Run(32);
    Hold(kDown, false);
    Run(32);
    EXPECT_EQ(TerminalSelection, SELECT_EXIT);
    EXPECT_FALSE(room_->GetSnoozeActive());
    Hold(kJump, true);
    Run(32);
    EXPECT_FALSE(TerminalActive);
    EXPECT_TRUE(room_->GetSnoozeActive());  // the snooze starts on leaving
}

TEST_F(RoomStateTest, TimeRunningOutAtTheTerminalClosesItAndEndsTheGame) {
    EverywhereItem terminal(-3, CODE_NONE);
    Put(&terminal);
    Hold(kUp, true);
    Run(32);
    ASSERT_TRUE(TerminalActive);
    MissionTimeLeft = 10;
    Run(32);
    EXPECT_FALSE(TerminalActive);
    EXPECT_TRUE(QOR_ROOM_LoseGame);
    EXPECT_EQ(QOR_AGENT_GetAction(), DIE);  // the death is seen, not the search pose
    Run(2000 + 1100 + 64);
    EXPECT_EQ(GameState, STATE_END_SCORE);
}

TEST_F(RoomStateTest, ALiftCodeSpentAtTheTerminalPutsTheLiftsBackAtOnce) {
    TRoomLift& lift = room_->lifts[0];
    lift.column = 20;
    lift.numStops = 2;
    lift.stopRow[0] = 12;
    lift.stopRow[1] = 18;
    lift.platform[0] = true;
    room_->numLifts = 1;
    room_->liftOffset[0] = 96;  // lowered one stop earlier in the visit
    EverywhereItem terminal(-4, CODE_NONE);
    Put(&terminal);
    NumLiftInits = 1;
    TerminalSelection = SELECT_EXIT;
    Hold(kUp, true);
    Run(600);  // the reveal
    Hold(kUp, false);
    Run(32);
    Tap(kUp);
    Tap(kUp);
    ASSERT_EQ(TerminalSelection, SELECT_LIFT_INIT);
    Hold(kJump, true);
    Run(16);
    Hold(kJump, false);
    EXPECT_TRUE(SelectionAccepted);
    EXPECT_EQ(NumLiftInits, 0);
    EXPECT_TRUE(TerminalActive);  // still at the terminal, and the lift is back already
    EXPECT_EQ(room_->LiftOffset(0), 0);
    room_->numLifts = 0;
    room_->liftOffset[0] = 0;
}

TEST_F(RoomStateTest, TimeRunningOutWhileSearchingDropsTheSearchAndEndsTheGame) {
    EverywhereItem drawers(3000, CODE_ROBOT_SNOOZE);
    Put(&drawers);
    Hold(kUp, true);
    Run(500);
    ASSERT_EQ(QOR_ROOM_SearchItem, &drawers);
    MissionTimeLeft = 10;
    Run(32);
    EXPECT_EQ(QOR_ROOM_SearchItem, nullptr);
    EXPECT_TRUE(QOR_ROOM_LoseGame);
    EXPECT_EQ(QOR_AGENT_GetAction(), DIE);
    const int left = drawers.SearchTimeLeft();
    Run(2000 + 1100 + 64);
    EXPECT_EQ(GameState, STATE_END_SCORE);
    EXPECT_EQ(drawers.SearchTimeLeft(), left);                  // held up through the death: no more searching
    EXPECT_EQ(NumRoboSnoozes, InitialRoboSnoozes[Difficulty]);  // the code was never found
}

// A stand-in robot with a plain box for its hit area, placed on the agent.
class RoomContactTest : public RoomStateTest {
protected:
    void SetUp() override {
        RoomStateTest::SetUp();
        ASSERT_TRUE(qt::WriteDataImage("robot.bmp", 24, 24, [](int, int) { return 0x00808080u; }));
        qt::DefDesc desc{"robot.bmp", "", COLLISION_RECT, HANDLE_CENTRE, -1, {{{0, 0, 24, 24}, {0, 0, 24, 24}}}};
        robot_ = MakeSprite(MakeDef(desc), 100);
        int x = 0, y = 0;
        QOR_AGENT_GetPartPosition(TORSO, x, y);
        robot_->SetPosition(x, y);
        robot_->SetCollisionActive(true);
    }
    qt::TRecordingSprite* robot_ = nullptr;
};

TEST_F(RoomContactTest, TouchingARobotKillsUnlessTheRobotsAreSnoozing) {
    room_->ActivateSnooze(now_);
    Run(1000);
    EXPECT_FALSE(QOR_ROOM_AgentDying) << "a snoozing robot is harmless";
    EXPECT_EQ(QOR_AGENT_GetAction(), STAND);
    // The snooze lasts 15 s of play; then the same contact kills.
    Run(14000 - 64);
    EXPECT_TRUE(room_->GetSnoozeActive());
    EXPECT_FALSE(QOR_ROOM_AgentDying);
    Run(200);
    EXPECT_FALSE(room_->GetSnoozeActive());
    EXPECT_TRUE(QOR_ROOM_AgentDying);
    EXPECT_EQ(QOR_AGENT_GetAction(), ZAPPED);
}

TEST_F(RoomContactTest, ARobotAwayFromTheAgentDoesNotKill) {
    robot_->SetPosition(400, 300);
    Run(1000);
    EXPECT_FALSE(QOR_ROOM_AgentDying);
    robot_->SetPosition(200, 98);  // on his floor, and he runs into it
    Hold(0x27, true);
    Run(2000);
    EXPECT_TRUE(QOR_ROOM_AgentDying);
}

// A code panel that is always under the agent.
class EverywherePanel : public TItemCodePanel {
public:
    EverywherePanel() : TItemCodePanel(0, 0, -100) {}
    bool IsAtPosition(int, int) override { return true; }
    void Draw(DDSurface*) const override {}
};

TEST_F(RoomContactTest, APanelInUseWhenTheAgentDiesIsClosedWhenTheRoomStartsAgain) {
    robot_->SetPosition(400, 300);
    EverywherePanel panel;
    Put(&panel);
    Hold(kUp, true);
    Run(32);
    Hold(kUp, false);
    ASSERT_EQ(QOR_ROOM_CodePanel, &panel);
    ASSERT_TRUE(panel.IsActive());
    int x = 0, y = 0;
    QOR_AGENT_GetPartPosition(TORSO, x, y);
    robot_->SetPosition(x, y);
    Run(32);
    ASSERT_TRUE(QOR_ROOM_AgentDying);
    robot_->SetPosition(400, 300);
    Run(2000 + 1000 + 64);
    EXPECT_FALSE(QOR_ROOM_AgentDying);  // the room has started again
    EXPECT_EQ(QOR_ROOM_CodePanel, nullptr);
    EXPECT_FALSE(panel.IsActive());
    room_->numItems = 0;
}

TEST_F(RoomStateTest, TheConsoleWinsOnlyWithTheWholePassword) {
    EverywhereItem console(-200, CODE_NONE);
    Put(&console);
    const char* const passwords[] = {"PASSWOR ", "PASSWORD!"};
    for (const char* password : passwords) {
        std::memset(PalmcompPassword, ' ', 9);
        std::memcpy(PalmcompPassword, password, std::strlen(password));
        const bool complete = QOR_PALMCOMP_IsPasswordComplete();
        Hold(kUp, true);
        Run(32);
        EXPECT_EQ(QOR_ROOM_WinGame, complete) << password;
        Run(1100);
        Hold(kUp, false);
        Run(32);
        EXPECT_EQ(GameState, complete ? STATE_WIN : STATE_ROOM) << password;
    }
    std::memset(PalmcompPassword, ' ', 9);
}

}  // namespace

// The search panel stands above the agent's head where there is room; on the
// top floor, where it would have been pushed down onto his head, it stands
// beside him, on the side with room for it, and never leaves the screen.
TEST(SearchPanelPlace, AboveTheHeadOrBesideTheAgentOnTheTopFloor) {
    struct Case {
        int torsoX, torsoY, px, py;
    } const cases[] = {
        {300, 250, 236, 154},  // a lower floor: centred above
        {20, 250, 16, 154},    // near the left wall: kept 16 in
        {630, 250, 496, 154},  // near the right wall: kept inside
        {300, 96, 236, 0},     // exactly room enough above
        {106, 58, 130, 0},     // the top floor: to his right
        {600, 58, 448, 0},     // the top floor by the right wall: to his left
    };
    for (const Case& c : cases) {
        int px = -1, py = -1;
        QOR_ROOM_SearchPanelPlace(c.torsoX, c.torsoY, px, py);
        EXPECT_EQ(px, c.px) << c.torsoX << "," << c.torsoY;
        EXPECT_EQ(py, c.py) << c.torsoX << "," << c.torsoY;
        EXPECT_GE(px, 0);
        EXPECT_LE(px + 128, 640);
        if (c.torsoY < 96) {
            EXPECT_TRUE(px >= c.torsoX + 16 || px + 128 <= c.torsoX - 16) << "covers the agent";
        }
    }
}
