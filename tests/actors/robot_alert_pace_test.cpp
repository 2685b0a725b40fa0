// A robot that notices the agent ahead in the middle of its patrol, run at
// every frame length the frame loop gives: whatever the program does next
// keeps its pace. No update moves a robot further than its fastest roll
// allows, and every zap stays out for its whole second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "actors/robot_fixture.h"

namespace {

using qt::FakeAgent;

constexpr int kZapTime = 1000;

// The fastest roll of a program, in pixels a second (0 when it never rolls).
int TopSpeed(const TRobotProgram& program) {
    int speed = 0;
    for (const TRobotStep& s : program.steps) {
        if (s.opcode == MOVE_SLOW) speed = std::max(speed, 30);
        if (s.opcode == MOVE_MEDIUM) speed = std::max(speed, 60);
        if (s.opcode == MOVE_FAST) speed = std::max(speed, 120);
    }
    return speed;
}

class RobotAlertPaceTest : public qt::RobotTest, public ::testing::WithParamInterface<int> {
protected:
    struct Pace {
        int largestMove = 0;
        int shortestZap = 1 << 30;
        int longestZap = 0;
        int zaps = 0;
        bool alerted = false;
    };

    // Robot 0 patrols from x 300 (between 200 and 440) while the agent is out
    // of sight; from `appearAt` ms he stands on its row at `agentX`. Runs
    // `frame` ms updates.
    static void Watch(int program, int frame, int appearAt, int agentX, Pace& pace) {
        TRobot* robot = Robots[0];
        robot->SetMoveLimit(200, 440);
        robot->SetColour(0);
        robot->SetPosition(300, 300);
        robot->SetAIProgram(program);
        robot->SetActive(true);
        RobotZaps[0]->SetActive(false);
        qt::AgentAway();
        // A zap fired is placed ahead of the robot: one still off the room
        // after the update was not fired in it.
        constexpr int kNowhere = -10000;
        int firedAt = -1;  // the update that fired the zap out now
        for (int update = 0, t = 0; t < appearAt + 4000; ++update, t += frame) {
            if (t >= appearAt) FakeAgent() = {agentX, 280, STAND};
            if (!RobotZaps[0]->GetActive()) RobotZaps[0]->SetPosition(kNowhere, kNowhere);
            const int before = X(robot);
            robot->Move(frame);
            pace.largestMove = std::max(pace.largestMove, std::abs(X(robot) - before));
            pace.alerted = pace.alerted || robot->alert;
            if (firedAt < 0 && X(RobotZaps[0]) != kNowhere) firedAt = update;
            if (firedAt >= 0 && !RobotZaps[0]->GetActive()) {
                // Out from the update that fired it until the one that took
                // it back, each update's time counted once.
                const int lasted = (update - firedAt) * frame;
                pace.shortestZap = std::min(pace.shortestZap, lasted);
                pace.longestZap = std::max(pace.longestZap, lasted);
                ++pace.zaps;
                firedAt = -1;
            }
        }
    }
};

TEST_P(RobotAlertPaceTest, NoticingTheAgentAheadKeepsEveryMoveAndZapAtItsPace) {
    const int program = GetParam();
    const TRobotProgram& table = AI_Programs[program];
    Pace pace;
    for (int frame = 10; frame <= 20; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (int appearAt = 0; appearAt <= 2500; appearAt += 125)
            for (const int agentX : {40, 600}) {
                Pace one;
                Watch(program, frame, appearAt, agentX, one);
                // A roll's position is truncated from its start, and an update
                // may end one roll and begin the next: one pixel more at most.
                const int allowed = (TopSpeed(table) * frame + 999) / 1000 + 1;
                EXPECT_LE(one.largestMove, allowed) << "appearing at " << appearAt << " ms at x " << agentX;
                if (one.zaps > 0) {
                    // Seen in whole updates, a zap fired part-way through one
                    // is out for up to an update less, or less than one more.
                    EXPECT_GE(one.shortestZap, kZapTime - frame) << "appearing at " << appearAt << " at x " << agentX;
                    EXPECT_LT(one.longestZap, kZapTime + frame) << "appearing at " << appearAt << " at x " << agentX;
                }
                pace.alerted = pace.alerted || one.alerted;
                pace.zaps += one.zaps;
            }
    }
    // The runs did what they are for: a seeing robot noticed him, a zapping
    // one fired.
    EXPECT_EQ(pace.alerted, table.senseMode != SENSE_NONE);
    bool zaps = false;
    for (const TRobotStep& s : table.steps) zaps = zaps || s.opcode == ZAP;
    EXPECT_EQ(pace.zaps > 0, zaps);
}

INSTANTIATE_TEST_SUITE_P(Programs, RobotAlertPaceTest, ::testing::Range(0, QOR_ROBOTS_NUM_PROGRAMS),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "program_" + std::to_string(info.param);
                         });

}  // namespace
