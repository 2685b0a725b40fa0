// The elevator screen on a hand-made shaft: stops and doors, riding on while
// a direction is held, walking out into a room, the time-out, the squares,
// and the car and its sounds stopped whenever the screen is left.
#include <cstring>

#include "actors/agent_fixture.h"
#include "core/qor_game_world.h"
#include "platform/plat_audio.h"
#include "platform/plat_events.h"
#include "puzzle/qor_palmcomp.h"
#include "puzzle/qor_palmcomp_internal.h"
#include "screens/qor_state_elevator.h"
#include "screens/qor_state_elevator_internal.h"
#include "services/sound_fixture.h"
#include "world/qor_complex.h"

namespace {

class ElevatorTest : public qt::AgentTest {
protected:
    void SetUp() override {
        qt::AgentTest::SetUp();
        // The anchor moves 10 pixels a run step.
        for (int k = 0; k < 13; ++k) qor_agent::AgentTree.rootDx[RUN0 + k] = 10 * k;
        qor_agent::AgentTree.rootDx[RUN13] = 130;
        std::memset(QOR_COMPLEX_Complex, 0, sizeof QOR_COMPLEX_Complex);
        std::memset(QOR_COMPLEX_ComplexMapKnown, 0, sizeof QOR_COMPLEX_ComplexMapKnown);
        for (auto& column : QOR_COMPLEX_RoomMap)
            for (int& room : column) room = -1;
        // Shaft 0 serves floors 1 to 3: floor 1 upper right door, floor 2 lower
        // left door, floor 3 upper left and right doors.
        QOR_COMPLEX_Complex[1][1] = 2 + 2;
        QOR_COMPLEX_Complex[1][2] = 2 + 4;
        QOR_COMPLEX_Complex[1][3] = 2 + 1 + 2;
        QOR_COMPLEX_RoomMap[0][2] = 5;
        QOR_COMPLEX_RoomMap[1][1] = 7;
        QOR_COMPLEX_RoomMap[0][3] = 8;
        QOR_COMPLEX_RoomMap[1][3] = 9;
        PLAT_ClearScriptedKeys();
        QOR_GAMEWORLD_InitGame();
        GameState = STATE_ELEVATOR;
        state_.Enter();
        now_ = QOR_ELV_LastUpdateTime;
        Run(1100);  // the entry wipe
        QOR_ELV_NeedEntrySound = false;
        QOR_ELV_PlayEntrySound = false;
    }
    void TearDown() override {
        PLAT_ClearScriptedKeys();
        qt::AgentTest::TearDown();
    }
    // Frames of 16 ms for `ms`, with input polled as the frame loop does.
    void Run(int ms) {
        for (int t = 0; t < ms && GameState == STATE_ELEVATOR; t += 16) {
            now_ += 16;
            state_.InputPoll(now_);
            state_.Update(now_);
            state_.Draw(now_);
        }
    }
    int AgentX() {
        int x = 0, y = 0;
        QOR_AGENT_GetPartPosition(TORSO, x, y);
        return x;
    }
    TElevatorState state_;
    int now_ = 0;
};

TEST_F(ElevatorTest, TheFirstRideStartsAtTheTopOfShaftZeroWithTheDoorsOfThatStop) {
    EXPECT_EQ(ElevatorShaft, 0);
    EXPECT_EQ(ElevatorPos, 640);
    EXPECT_EQ(QOR_ELV_TopPos, 640);
    EXPECT_EQ(QOR_ELV_BottomPos, 3 * 640 + 272);
    EXPECT_EQ(QOR_ELV_MinAgentX, 302);
    EXPECT_EQ(QOR_ELV_MaxAgentX, 680);
    EXPECT_TRUE(QOR_COMPLEX_ComplexMapKnown[1][1]);
}

TEST_F(ElevatorTest, ReleasingDownStopsAtTheNextStopWithDoorsHoldingItRunsOn) {
    PLAT_SetScriptedKey(0x28, true);  // down
    Run(32);
    PLAT_SetScriptedKey(0x28, false);
    EXPECT_EQ(QOR_ELV_MoveDirection, 1);
    EXPECT_EQ(QOR_ELV_MinAgentX, 302);
    EXPECT_EQ(QOR_ELV_MaxAgentX, 338);  // the doors close for the ride
    // Floor 1's lower stop and floor 2's upper stop have no doors: the car
    // runs on to floor 2's lower stop, 912 units (3.04 s) away.
    Run(2900);
    EXPECT_EQ(QOR_ELV_MoveDirection, 1);
    Run(400);
    EXPECT_EQ(QOR_ELV_MoveDirection, 0);
    EXPECT_EQ(ElevatorPos, 1280 + 272);
    EXPECT_EQ(QOR_ELV_MinAgentX, -40);  // floor 2's lower left door
    EXPECT_EQ(QOR_ELV_MaxAgentX, 338);

    PLAT_SetScriptedKey(0x28, true);
    Run(1300);  // held past floor 3's upper stop at 1920
    EXPECT_EQ(QOR_ELV_MoveDirection, 1);
    EXPECT_GT(ElevatorPos, 1920);
    PLAT_SetScriptedKey(0x28, false);
    Run(2000);  // the bottom of the shaft stops it
    EXPECT_EQ(QOR_ELV_MoveDirection, 0);
    EXPECT_EQ(ElevatorPos, QOR_ELV_BottomPos);

    PLAT_SetScriptedKey(0x26, true);  // up again: the first stop with doors above is 1920
    Run(32);
    PLAT_SetScriptedKey(0x26, false);
    Run(1500);
    EXPECT_EQ(ElevatorPos, 1920);
    EXPECT_EQ(QOR_ELV_MinAgentX, -40);
    EXPECT_EQ(QOR_ELV_MaxAgentX, 680);
}

TEST_F(ElevatorTest, TheCarDoesNotRiseAtTheTopNorStartWhileTheAgentIsOutside) {
    PLAT_SetScriptedKey(0x26, true);  // up at the top
    Run(200);
    EXPECT_EQ(QOR_ELV_MoveDirection, 0);
    EXPECT_EQ(ElevatorPos, 640);
    PLAT_ClearScriptedKeys();
    PLAT_SetScriptedKey(0x27, true);  // walk right into the corridor
    Run(300);
    PLAT_ClearScriptedKeys();
    Run(100);
    ASSERT_GT(AgentX(), 338);
    PLAT_SetScriptedKey(0x28, true);
    Run(200);
    EXPECT_EQ(QOR_ELV_MoveDirection, 0);
    EXPECT_EQ(ElevatorPos, 640);
}

// At the top stop the left door is closed: running into it, the agent stops
// and stands there while left stays held, and the other way runs again.
TEST_F(ElevatorTest, AgainstAClosedDoorTheAgentStandsInsteadOfRunningOnTheSpot) {
    ASSERT_EQ(QOR_ELV_MinAgentX, QOR_ELV_CAR_LEFT);
    PLAT_SetScriptedKey(0x25, true);  // left
    Run(48);
    EXPECT_EQ(QOR_AGENT_GetAction(), RUN_LEFT);
    for (int ms = 0; ms < 1000; ms += 100) {
        Run(100);
        if (AgentX() == QOR_ELV_CAR_LEFT) break;
    }
    ASSERT_EQ(AgentX(), QOR_ELV_CAR_LEFT);
    Run(16);
    for (int frame = 0; frame < 30; ++frame) {
        Run(16);
        ASSERT_EQ(QOR_AGENT_GetAction(), STAND) << frame;
        ASSERT_EQ(AgentX(), QOR_ELV_CAR_LEFT);
    }
    EXPECT_LT(QOR_AGENT_GetFacingDir(), 0);  // still facing the door
    PLAT_SetScriptedKey(0x25, false);
    PLAT_SetScriptedKey(0x27, true);  // right: away from the door
    Run(32);
    EXPECT_EQ(QOR_AGENT_GetAction(), RUN_RIGHT);
}

TEST_F(ElevatorTest, WalkingToTheEndOfTheRightCorridorEntersThatRoom) {
    QOR_AGENT_SetInitialKeyPosition(STAND_POS, 670, 188);
    PLAT_SetScriptedKey(0x27, true);  // right
    Run(16 * 30);
    ASSERT_TRUE(QOR_ELV_PerformingExitWipe);
    EXPECT_EQ(EntryRoom, 7);
    EXPECT_EQ(EntryRoomX, 1);
    EXPECT_EQ(EntryRoomY, 1);
    EXPECT_EQ(RoomExitUsed, EXIT_TOP_RIGHT);
    EXPECT_TRUE(QOR_COMPLEX_ComplexMapKnown[2][1]);
    Run(1100);
    EXPECT_EQ(GameState, STATE_ROOM);
}

TEST_F(ElevatorTest, ComingBackFromARoomPutsTheCarAtTheStopBesideThatDoor) {
    // Left room 8 (column 0, floor 3) by its upper right door...
    EntryRoom = 8;
    EntryRoomX = 0;
    EntryRoomY = 3;
    RoomExitUsed = EXIT_TOP_RIGHT;
    state_.Enter();
    EXPECT_EQ(ElevatorShaft, 0);
    EXPECT_EQ(ElevatorPos, 3 * 640);
    EXPECT_NEAR(AgentX(), -24, 4);  // the torso stands a little off the anchor
    // ...and room 5 (column 0, floor 2) by its lower right door.
    EntryRoom = 5;
    EntryRoomY = 2;
    RoomExitUsed = EXIT_BOTTOM_RIGHT;
    state_.Enter();
    EXPECT_EQ(ElevatorPos, 2 * 640 + 272);
    EXPECT_FALSE(QOR_ELV_NeedEntrySound);
}

TEST_F(ElevatorTest, TheTimeOutKillsTheAgentAndLeadsToTheEndScore) {
    MissionTimeLeft = 20;
    Run(32);
    EXPECT_TRUE(QOR_ELV_LoseGame);
    EXPECT_EQ(QOR_AGENT_GetAction(), DIE);
    Run(1900);
    EXPECT_FALSE(QOR_ELV_PerformingExitWipe);
    Run(200);
    EXPECT_TRUE(QOR_ELV_PerformingExitWipe);
    Run(1100);
    EXPECT_EQ(GameState, STATE_END_SCORE);
}

// The same shaft heard through the sound module on a loopback output, with
// the pocket computer below it.
class ElevatorLeavingTest : public ElevatorTest {
protected:
    void SetUp() override {
        ElevatorTest::SetUp();
        ASSERT_TRUE(qt::WriteAllSoundFiles());
        PLAT_AUDIO_TestUseLoopback(true);
        QOR_SOUND_Initialise();
        QOR_PALMCOMP_StartGame();
    }
    void TearDown() override {
        QOR_PALMCOMP_StartGame();
        QOR_SOUND_Cleanup();
        PLAT_AUDIO_TestUseLoopback(false);
        ElevatorTest::TearDown();
    }
    // A tap of down at the top stop: the car rides on towards floor 2's lower
    // stop, 912 units (3.04 s) away, with its motor looping.
    void StartRide() {
        PLAT_SetScriptedKey(0x28, true);
        Run(32);
        PLAT_SetScriptedKey(0x28, false);
        ASSERT_EQ(QOR_ELV_MoveDirection, 1);
        ASSERT_NE(QOR_ELV_FxChannel, -1);
        motor_ = PLAT_AUDIO_ChannelSample(QOR_ELV_FxChannel);
        ASSERT_TRUE(StillHeard(motor_));
    }
    // Jump opens the pocket computer; its MODEM button starts the dial tone.
    void DialModem() {
        PLAT_SetScriptedKey(0x11, true);
        Run(16);
        PLAT_SetScriptedKey(0x11, false);
        Run(16);
        ASSERT_EQ(QOR_PALMCOMP_GetMode(), PALMCOMP_MODE_PUZZLE);
        const RECT& modem = PALMCOMP_ButtonPos[BUTTON_MODEM];
        PalmcompHandX = (modem.left + modem.right) / 2;
        PalmcompHandY = (modem.top + modem.bottom) / 2 + PALMCOMP_TOP;
        PLAT_SetScriptedKey(0x11, true);
        Run(16);
        PLAT_SetScriptedKey(0x11, false);
        Run(16);
        ASSERT_EQ(QOR_PALMCOMP_GetMode(), PALMCOMP_MODE_MODEM);
        ASSERT_NE(DialtoneChannel, -1);
        dialtone_ = PLAT_AUDIO_ChannelSample(DialtoneChannel);
        ASSERT_TRUE(StillHeard(dialtone_));
    }
    // Whether any channel still plays `sample`: a stopped channel is soon
    // reused by the next effect, so its number alone tells nothing.
    static bool StillHeard(PlatSample sample) {
        for (int c = 0; c < PLAT_AUDIO_NumChannels(); ++c)
            if (PLAT_AUDIO_IsPlaying(c) && PLAT_AUDIO_ChannelSample(c) == sample) return true;
        return false;
    }
    PlatSample motor_ = -1;
    PlatSample dialtone_ = -1;
};

TEST_F(ElevatorLeavingTest, EscapeDuringARideStopsTheCarItsMotorAndTheDialTone) {
    StartRide();
    DialModem();  // the car rides on while the pocket computer is open
    ASSERT_EQ(QOR_ELV_MoveDirection, 1);
    const int pos = ElevatorPos;
    state_.HandleKey(27);
    EXPECT_EQ(GameState, STATE_ELEVATOR) << "the elevator asks first";
    state_.HandleKey(13);  // RETURN: yes, leave
    EXPECT_EQ(GameState, STATE_MAIN_MENU);
    EXPECT_EQ(QOR_ELV_MoveDirection, 0);
    EXPECT_EQ(ElevatorPos, pos);
    EXPECT_EQ(QOR_ELV_FxChannel, -1);
    EXPECT_FALSE(StillHeard(motor_));
    EXPECT_EQ(DialtoneChannel, -1);
    EXPECT_FALSE(StillHeard(dialtone_));
}

TEST_F(ElevatorLeavingTest, ATimeOutWhileDownIsHeldStopsTheCarAtItsNextStop) {
    PLAT_SetScriptedKey(0x28, true);  // held to the end
    Run(200);
    MissionTimeLeft = 20;
    Run(32);
    ASSERT_TRUE(QOR_ELV_LoseGame);
    ASSERT_EQ(QOR_ELV_MoveDirection, 1);
    ASSERT_NE(QOR_ELV_FxChannel, -1);
    motor_ = PLAT_AUDIO_ChannelSample(QOR_ELV_FxChannel);
    Run(10000);
    EXPECT_EQ(GameState, STATE_END_SCORE);
    // Held on, the car would have run past floor 2's lower stop towards the
    // bottom at 2192 and still been riding when the score came up.
    EXPECT_EQ(ElevatorPos, 1280 + 272);
    EXPECT_EQ(QOR_ELV_MoveDirection, 0);
    EXPECT_EQ(QOR_ELV_FxChannel, -1);
    EXPECT_FALSE(StillHeard(motor_));
}

TEST_F(ElevatorLeavingTest, WalkingIntoARoomLeavesNoDialToneBehind) {
    DialModem();
    QOR_AGENT_SetInitialKeyPosition(STAND_POS, 700, 188);  // at the end of the open right corridor
    Run(16);
    ASSERT_TRUE(QOR_ELV_PerformingExitWipe);
    Run(1100);
    EXPECT_EQ(GameState, STATE_ROOM);
    EXPECT_EQ(DialtoneChannel, -1);
    EXPECT_FALSE(StillHeard(dialtone_));
}

TEST(ElevatorSquares, EachSideHasFiveSquaresAndNoneInTheCar) {
    const int cases[][3] = {{0, 4 + 1, 0}, {35, 4 + 1, 0}, {36, 4, 0},  {271, 1, 0}, {272, 0, 0},
                            {320, 0, 0},   {367, 0, 0},    {368, 0, 1}, {603, 0, 4}, {604, 0, 5},
                            {639, 0, 5},   {640, 0, 0},    {-1, 0, 0},  {236, 1, 0}, {235, 2, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(IdentifyLeftCorridorSq(c[0]), c[1]) << c[0];
        EXPECT_EQ(IdentifyRightCorridorSq(c[0]), c[2]) << c[0];
    }
}

}  // namespace
