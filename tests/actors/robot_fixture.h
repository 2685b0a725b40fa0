// Shared pieces of the robot and orb tests: the four robots and zaps made
// without pictures, an agent the test places by hand, and the log in a
// temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/qor_orb.h"
#include "actors/qor_robots.h"
#include "actors/qor_robots_internal.h"
#include "engine/dd.h"
#include "platform/plat_files.h"
#include "support/test_support.h"

namespace qt {

// The agent as the robots and the orb see him.
inline QOR_ACTORS_AgentView& FakeAgent() {
    static QOR_ACTORS_AgentView agent;
    return agent;
}
inline QOR_ACTORS_AgentView ReadFakeAgent() { return FakeAgent(); }

// Far away on another row, falling: no robot notices him.
inline void AgentAway() { FakeAgent() = {1000, -500, FALL}; }

class RobotTest : public ::testing::Test {
protected:
    void SetUp() override {
        PLAT_SetUserDir(dir_.path());
        DDOpenErrorLog();
        QOR_ROBOTS_CreateSprites(nullptr, nullptr);
        QOR_ACTORS_SetAgentReader(ReadFakeAgent);
        AgentAway();
        QOR_ROBOT_ClearSounds();
    }

    void TearDown() override {
        DDSPRITE_Cleanup();
        for (int i = 0; i < QOR_NUM_ROBOTS; ++i) Robots[i] = nullptr, RobotZaps[i] = nullptr;
        OrbSprite = nullptr;
        QOR_ACTORS_SetAgentReader(nullptr);
        DDCloseErrorLog();
    }

    // Robot i set up as a room's entry does, facing right.
    TRobot* Place(int program, int x, int y = 300, int left = 32, int right = 608, int i = 0) {
        TRobot* robot = Robots[i];
        robot->SetMoveLimit(left, right);
        robot->SetColour(0);
        robot->SetPosition(x, y);
        robot->SetAIProgram(program);
        robot->SetActive(true);
        return robot;
    }

    // Runs the robot in the sprite clock's 20 ms steps.
    static void Run(TRobot* robot, int ms) {
        for (; ms > 0; ms -= 20) robot->Move(std::min(20, ms));
    }

    static void Face(TRobot* robot, int rotation) {
        robot->rotation = robot->targetRotation = rotation;
        robot->SetColour(robot->colour);
    }

    static int X(const TSprite* s) {
        int x = 0, y = 0;
        s->GetPosition(x, y);
        return x;
    }
    static int Y(const TSprite* s) {
        int x = 0, y = 0;
        s->GetPosition(x, y);
        return y;
    }

    static int LogCount(const std::string& prefix) {
        int n = 0;
        for (const std::string& l : LogLines()) n += l.find(prefix) != std::string::npos;
        return n;
    }

    TempDir dir_;
};

}  // namespace qt
