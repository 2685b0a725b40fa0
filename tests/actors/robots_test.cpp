// The robots' program interpreter: timing of waits, moves and zaps, the move
// limits, sight, the alert jump and facing the agent, snooze, and that no
// program or limit can keep an update from ending.
#include <gtest/gtest.h>

#include <initializer_list>

#include "actors/robot_fixture.h"

namespace {

using qt::FakeAgent;
using qt::RobotTest;

// Where a robot stands after a run, as a table over programs and times.
struct RunCase {
    const char* name;
    int program;
    bool agentAheadOnRow;  // standing on the robot's row, right of it
    int ms;
    int dx;  // from the start
    int step;
    int stepTime;
    bool zap;
};

class RobotRunTest : public RobotTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RobotRunTest, StandsWhereItsProgramTookIt) {
    const RunCase& c = GetParam();
    TRobot* robot = Place(c.program, 200, 300);
    if (c.agentAheadOnRow) FakeAgent() = {450, 280, STAND};
    Run(robot, c.ms);
    EXPECT_EQ(X(robot), 200 + c.dx);
    EXPECT_EQ(robot->step, c.step);
    EXPECT_EQ(robot->stepTime, c.stepTime);
    EXPECT_EQ(RobotZaps[0]->GetActive(), c.zap);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, RobotRunTest,
    ::testing::Values(
        // Program 1: 1000 ms waiting, then 1000 ms zapping, every 2000 ms.
        RunCase{"wait_980", 1, false, 980, 0, 0, 980, false}, RunCase{"zap_1000", 1, false, 1000, 0, 1, 0, true},
        RunCase{"zap_1980", 1, false, 1980, 0, 1, 980, true}, RunCase{"wait_2000", 1, false, 2000, 0, 0, 0, false},
        RunCase{"wait_2980", 1, false, 2980, 0, 0, 980, false},
        RunCase{"zap_again_3000", 1, false, 3000, 0, 1, 0, true},
        // MOVE_SLOW 750 at 30 px/s: 22 pixels, the step ends at exactly 750.
        RunCase{"slow_740", 5, false, 740, 22, 0, 740, false}, RunCase{"slow_750", 5, false, 750, 22, 1, 0, true},
        RunCase{"slow_then_zap_1740", 5, false, 1740, 22, 1, 990, true},
        RunCase{"slow_again_2000", 5, false, 2000, 22, 0, 0, false},
        // MOVE_FAST 500 at 120 px/s after the alert: 60 pixels, and the
        // step lasts until its time is exceeded.
        // The alert in the first update restarts the step time at 0.
        RunCase{"fast_520", 23, true, 520, 60, 2, 500, false}, RunCase{"fast_done_540", 23, true, 540, 60, 2, 0, false},
        RunCase{"fast_next_1060", 23, true, 1060, 120, 2, 0, false},
        // MOVE_MEDIUM patrol at 60 px/s.
        RunCase{"medium_1000", 3, false, 1000, 60, 0, 1000, false}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST_F(RobotTest, ZapAppearsAheadOfTheRobotOnEitherSide) {
    TRobot* right = Place(1, 200, 300, 32, 608, 0);
    TRobot* left = Place(1, 400, 100, 32, 608, 1);
    Face(left, 12);
    Run(right, 1000);
    Run(left, 1000);
    EXPECT_EQ(X(RobotZaps[0]), 262);
    EXPECT_EQ(Y(RobotZaps[0]), 291);
    EXPECT_EQ(X(RobotZaps[1]), 338);
    EXPECT_EQ(Y(RobotZaps[1]), 91);
    EXPECT_FALSE(RobotZaps[2]->GetActive());
}

TEST_F(RobotTest, LeftLimitPutsTheRobotOnItAndRunsTheLimitStepInTheSameUpdate) {
    TRobot* robot = Place(2, 100, 300, 90, 500);
    Face(robot, 12);
    // 30 px/s leftwards: x is 89 after 380 ms, one pixel past the limit.
    Run(robot, 360);
    EXPECT_EQ(X(robot), 90);
    EXPECT_EQ(robot->step, 0);
    Run(robot, 20);
    EXPECT_EQ(X(robot), 90);
    EXPECT_EQ(robot->step, 2);  // TURN_AROUND, already entered:
    EXPECT_EQ(robot->targetRotation, 0);
    EXPECT_EQ(robot->stepTime, 0);
    // It turns in 12 steps of 25 ms and then rolls right from the limit.
    Run(robot, 300);
    EXPECT_EQ(robot->rotation, 0);
    Run(robot, 1000);
    EXPECT_GT(X(robot), 110);
}

TEST_F(RobotTest, RightLimitSendsProgram13ToItsOwnStep) {
    TRobot* robot = Place(13, 100, 300, 32, 101);
    Run(robot, 80);  // 2.4 pixels: past 101
    EXPECT_EQ(X(robot), 101);
    EXPECT_EQ(robot->step, 6);
    EXPECT_EQ(robot->targetRotation, 12);
}

// Sight: along the robot's own row, the way it looks, at an agent standing,
// searching or running.
struct SightCase {
    const char* name;
    int rotation;
    int agentX;
    int agentY;
    QOR_AGENT_ActionType action;
    bool sees;
};

class RobotSightTest : public RobotTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(RobotSightTest, NoticesOnlyWhatItCanSee) {
    const SightCase& c = GetParam();
    TRobot* robot = Place(16, 300, 300);  // row (300 + 20) / 16 = 20
    Face(robot, c.rotation);
    FakeAgent() = {c.agentX, c.agentY, c.action};
    robot->Move(20);
    EXPECT_EQ(robot->alert, c.sees);
    EXPECT_EQ(robot->step, c.sees ? 2 : 0);  // program 16 zaps when alerted
    EXPECT_EQ(RobotZaps[0]->GetActive(), c.sees);
}

INSTANTIATE_TEST_SUITE_P(Cases, RobotSightTest,
                         ::testing::Values(SightCase{"standing_right", 0, 400, 280, STAND, true},
                                           SightCase{"searching_right", 0, 400, 280, SEARCH, true},
                                           SightCase{"running_right", 0, 400, 293, RUN_RIGHT, true},
                                           SightCase{"running_left_on_the_right", 0, 400, 278, RUN_LEFT, true},
                                           SightCase{"jumping", 0, 400, 280, TUMBLE_RIGHT, false},
                                           SightCase{"low_jumping", 0, 400, 280, LOW_TUMBLE_LEFT, false},
                                           SightCase{"falling", 0, 400, 280, FALL, false},
                                           SightCase{"dying", 0, 400, 280, DIE, false},
                                           SightCase{"behind", 0, 200, 280, STAND, false},
                                           SightCase{"row_above", 0, 400, 277, STAND, false},
                                           SightCase{"row_below", 0, 400, 294, STAND, false},
                                           SightCase{"looking_back_right", 4, 400, 280, STAND, true},
                                           SightCase{"to_the_viewer_5", 5, 400, 280, STAND, false},
                                           SightCase{"to_the_viewer_6", 6, 200, 280, STAND, false},
                                           SightCase{"to_the_viewer_7", 7, 200, 280, STAND, false},
                                           SightCase{"looking_back_left", 8, 200, 280, STAND, true},
                                           SightCase{"facing_left", 12, 200, 280, STAND, true},
                                           SightCase{"facing_left_agent_right", 12, 400, 280, STAND, false}),
                         [](const ::testing::TestParamInfo<SightCase>& info) { return std::string(info.param.name); });

TEST_F(RobotTest, Program15KeepsFacingTheAgentAndItsWaitIsNotBroken) {
    TRobot* robot = Place(15, 300, 300);
    FakeAgent() = {500, 100, FALL};  // always noticed, wherever he is
    Run(robot, 980);
    EXPECT_EQ(robot->rotation, 0);
    EXPECT_EQ(robot->step, 0);
    EXPECT_EQ(robot->stepTime, 980);  // one wait, not restarted by each alert
    EXPECT_TRUE(robot->alert);

    FakeAgent().x = 100;  // he passes to the left: the robot turns to him
    Run(robot, 20);
    EXPECT_EQ(robot->step, 2);
    EXPECT_EQ(robot->targetRotation, 12);
    Run(robot, 320);
    EXPECT_EQ(robot->rotation, 12);
    Run(robot, 200);
    EXPECT_EQ(robot->step, 0);
    const int waited = robot->stepTime;
    Run(robot, 200);
    EXPECT_EQ(robot->stepTime, waited + 200);

    FakeAgent().x = 600;
    Run(robot, 400);
    EXPECT_EQ(robot->rotation, 0);
    EXPECT_EQ(X(robot), 300);
}

// A robot that keeps facing the agent while it rolls towards him keeps the
// move's start point: each update does not add the whole move again. The
// roll starts afresh where the alert cut the wait short, in the first update.
TEST_F(RobotTest, AlwaysAlertedRollerMovesAtItsSpeed) {
    for (const int program : {18, 19, 20}) {
        const int speed = program == 18 ? 30 : program == 19 ? 60 : 120;
        TRobot* robot = Place(program, 100, 300, 32, 608);
        FakeAgent() = {600, 100, FALL};
        Run(robot, 20);
        EXPECT_EQ(X(robot), 100) << program;
        EXPECT_EQ(robot->step, 3) << program;
        EXPECT_EQ(robot->stepTime, 0) << program;
        Run(robot, 2000);
        EXPECT_EQ(X(robot), 100 + 2 * speed) << program;
        EXPECT_EQ(robot->step, 3) << program;
        EXPECT_EQ(robot->stepTime, 2000) << program;
    }
}

// Programs of the tests' own, run in place of the built-in table.
class OwnProgramTest : public RobotTest {
protected:
    void TearDown() override {
        RobotProgramTable = AI_Programs;
        RobotTest::TearDown();
    }
    TRobot* PlaceOwn(const TRobotProgram& program, int x) {
        table_[0] = program;
        RobotProgramTable = table_;
        return Place(0, x);
    }
    TRobotProgram table_[QOR_ROBOTS_NUM_PROGRAMS] = {};
};

TEST_F(OwnProgramTest, FaceAgentReachedByAGotoTurnsTowardsHim) {
    TRobot* robot = PlaceOwn({SENSE_NONE, 0, 0, 0, {{WAIT, 100}, {GOTO, 2}, {FACE_AGENT, 0}, {ZAP, 0}}}, 300);
    FakeAgent() = {100, 280, STAND};  // on the left
    Run(robot, 100);
    EXPECT_FALSE(robot->alert);
    EXPECT_EQ(robot->step, 2);
    EXPECT_EQ(robot->targetRotation, 12);
    Run(robot, 300);
    EXPECT_EQ(robot->rotation, 12);
    EXPECT_EQ(robot->step, 3);  // on to its zap, fired to the left
    EXPECT_TRUE(RobotZaps[0]->GetActive());
    EXPECT_EQ(X(RobotZaps[0]), 238);
}

TEST_F(OwnProgramTest, FaceAgentReachedByAGotoWhileFacingHimGoesOn) {
    TRobot* robot = PlaceOwn({SENSE_NONE, 0, 0, 0, {{WAIT, 100}, {GOTO, 2}, {FACE_AGENT, 0}, {ZAP, 0}}}, 300);
    FakeAgent() = {500, 280, STAND};
    Run(robot, 100);
    EXPECT_EQ(robot->rotation, 0);
    EXPECT_EQ(robot->step, 3);
    EXPECT_EQ(robot->stepTime, 0);
    EXPECT_TRUE(RobotZaps[0]->GetActive());
    EXPECT_EQ(X(RobotZaps[0]), 362);
}

// A loop of gotos alone, or a step outside the program, would never end the
// update: the step budget ends it, and says so once.
TEST_F(OwnProgramTest, StepBudgetEndsAnEndlessUpdateAndLogsOnce) {
    for (const TRobotProgram& program : {TRobotProgram{SENSE_NONE, 0, 0, 0, {{GOTO, 1}, {GOTO, 0}}},
                                         TRobotProgram{SENSE_ALWAYS, 1, 0, 0, {{GOTO, 1, true}, {GOTO, 0, true}}},
                                         TRobotProgram{SENSE_NONE, 0, 0, 0, {{GOTO, 25}}}}) {
        TRobot* robot = PlaceOwn(program, 300);
        Run(robot, 100);
        EXPECT_GE(robot->step, 0);
        EXPECT_LT(robot->step, QOR_ROBOTS_NUM_STEPS);
    }
    EXPECT_EQ(LogCount("made no pause"), 1);
}

TEST_F(RobotTest, LookBackAndTurnAroundTurnStepByStep) {
    TRobot* robot = Place(17, 300, 300);  // MOVE_SLOW 1000, LOOK_BACK, WAIT 1000, LOOK_BACK
    Run(robot, 1000);
    EXPECT_EQ(robot->step, 1);
    EXPECT_EQ(robot->targetRotation, 8);
    Run(robot, 100);
    EXPECT_EQ(robot->rotation, 4);  // one rotation step every 25 ms
    EXPECT_EQ(robot->GetFrame(), 4);
    Run(robot, 100);
    EXPECT_EQ(robot->rotation, 8);
    EXPECT_EQ(robot->step, 2);
}

TEST_F(RobotTest, TurningAsksForTheTurnSoundBetweenSteps) {
    TRobot* robot = Place(2, 100, 300, 90, 101);
    Run(robot, 80);  // reaches its right limit and starts to turn
    QOR_ROBOT_ClearSounds();
    robot->Move(20);
    EXPECT_TRUE(RobotTurnSnd);
    EXPECT_TRUE(RobotSnd);
}

TEST_F(RobotTest, SnoozedRobotFreezesAndWakesWithItsStepTime) {
    TRobot* robot = Place(1, 200, 300);
    Run(robot, 1430);
    const int light = robot->lightCounter, sensor = robot->sensorCounter, base = robot->baseCounter;
    ASSERT_EQ(robot->stepTime, 430);
    robot->SetSnooze(true);
    QOR_ROBOT_ClearSounds();
    Run(robot, 5000);
    EXPECT_FALSE(RobotSnd);
    EXPECT_FALSE(RobotZapSnd);
    EXPECT_EQ(robot->lightCounter, light);
    EXPECT_EQ(robot->sensorCounter, sensor);
    EXPECT_EQ(robot->baseCounter, base);
    EXPECT_EQ(robot->stepTime, 430);
    robot->SetSnooze(false);
    robot->Move(20);
    EXPECT_EQ(robot->stepTime, 450);
    EXPECT_EQ(robot->step, 1);
    EXPECT_TRUE(RobotSnd);
}

TEST_F(RobotTest, AnimationCountersStepWhenTheirPeriodIsExceeded) {
    TRobot* robot = Place(0, 200, 300);
    Run(robot, 60);  // 50 is not exceeded until 60
    EXPECT_EQ(robot->lightCounter, 1);
    EXPECT_EQ(robot->baseCounter, 1);
    EXPECT_EQ(robot->sensorCounter, 0);
    Run(robot, 1140);  // 1200 ms: 23 light steps and a remainder of 50
    EXPECT_EQ(robot->lightCounter, 23);
    Run(robot, 20);
    EXPECT_EQ(robot->lightCounter, 0);
    EXPECT_EQ(robot->sensorCounter, 12 % 8);
}

TEST_F(RobotTest, NewProgramRestartsFacingRight) {
    TRobot* robot = Place(17, 300, 300);
    robot->SetColour(3);
    Run(robot, 1100);
    robot->SetPosition(250, 300);
    robot->SetAIProgram(4);
    EXPECT_EQ(robot->step, 0);
    EXPECT_EQ(robot->previousStep, -1);
    EXPECT_EQ(robot->rotation, 0);
    EXPECT_EQ(robot->stepStartX, 250);
    EXPECT_EQ(robot->GetFrame(), 39);
    robot->SetAIProgram(99);  // no such program: program 0
    EXPECT_EQ(robot->aiProgram, 0);
}

// Every program, with any limits and wherever the agent is, ends each
// update; a robot whose limits are the wrong way round stands at its left
// limit.
TEST_F(RobotTest, EveryUpdateEndsForEveryProgramAndLimit) {
    struct Limits {
        int left, right;
    };
    struct Agent {
        int x, y;
        QOR_AGENT_ActionType action;
    };
    for (int program = 0; program < QOR_ROBOTS_NUM_PROGRAMS; ++program)
        for (const Limits limits : {Limits{32, 608}, Limits{200, 200}, Limits{199, 201}, Limits{232, 168}})
            for (const Agent agent :
                 {Agent{500, 280, STAND}, Agent{50, 280, RUN_LEFT}, Agent{200, 280, STAND}, Agent{1000, -500, FALL}}) {
                TRobot* robot = Place(program, 200, 300, limits.left, limits.right);
                FakeAgent() = {agent.x, agent.y, agent.action};
                Run(robot, 5000);
                if (limits.left > limits.right) {
                    EXPECT_EQ(X(robot), limits.left) << program;
                } else {
                    EXPECT_GE(X(robot), limits.left) << program;
                    EXPECT_LE(X(robot), limits.right) << program;
                }
                EXPECT_GE(robot->step, 0);
                EXPECT_LT(robot->step, QOR_ROBOTS_NUM_STEPS);
            }
    EXPECT_EQ(LogCount("made no pause"), 0);
}

}  // namespace
