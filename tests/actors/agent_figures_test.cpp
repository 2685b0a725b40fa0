// The shipped key poses played by the real movement in the free mode: the
// run's speed, the somersaults' distance and height, the fall's speed and the
// death's collapse stay in the ranges the rooms are built for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "actors/agent_fixture.h"

using namespace qor_agent;

namespace {

constexpr int kFloor = 386;

class AgentFiguresTest : public qt::DisplayTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        ResetTables();
        ResetFigure();
        ASSERT_TRUE(QOR_AGENT_LoadPositionFile((std::string(QOR_TESTS_SOURCE_DIR) + "/../data/agent_pos.txt").c_str()));
        QOR_AGENT_SetInitialKeyPosition(STAND_POS, 100, kFloor);
    }
    // The lowest point of the figure: the deepest joint.
    static int LowestJoint() { return *std::max_element(PartY, PartY + QOR_AGENT_NUM_PARTS); }
    static int HighestJoint() { return *std::min_element(PartY, PartY + QOR_AGENT_NUM_PARTS); }
};

TEST_F(AgentFiguresTest, RunCrossesTheRoomInThreeToFourSeconds) {
    QOR_AGENT_SetAction(RUN_RIGHT);
    for (int t = 0; t < 840; t += 20) QOR_AGENT_Move(20);  // into the cycle
    const int x0 = PartX[TORSO];
    int lowest = 0, highest = kFloor;
    for (int t = 0; t < 4 * 840; t += 20) {
        QOR_AGENT_Move(20);
        lowest = std::max(lowest, LowestJoint());
        highest = std::min(highest, HighestJoint());
    }
    const double speed = (PartX[TORSO] - x0) * 1000.0 / (4 * 840);
    std::printf("run: %.1f px/s, joints between %d and %d above the floor\n", speed, kFloor - lowest, kFloor - highest);
    EXPECT_GE(speed, 150.0);
    EXPECT_LE(speed, 200.0);
    EXPECT_LE(lowest, kFloor + 3);  // the feet do not sink into the floor
}

TEST_F(AgentFiguresTest, SomersaultsClearFourCellsAndLandOnTheirFeet) {
    for (QOR_AGENT_ActionType action : {TUMBLE_RIGHT, LOW_TUMBLE_RIGHT}) {
        QOR_AGENT_SetInitialKeyPosition(STAND_POS, 100, kFloor);
        const int toe0 = std::max(PartX[BACK_TOE], PartX[FRONT_TOE]);
        const int torsoY = PartY[TORSO];
        QOR_AGENT_SetAction(action);
        int peak = torsoY, feetPeak = kFloor, top = kFloor;
        for (int t = 0; t < 800 && QOR_AGENT_GetAction() == action; t += 20) {
            QOR_AGENT_Move(20);
            peak = std::min(peak, PartY[TORSO]);
            feetPeak = std::min(feetPeak, LowestJoint());
            top = std::min(top, HighestJoint());
        }
        EXPECT_EQ(QOR_AGENT_GetAction(), STAND);
        for (int t = 0; t < 200; t += 20) QOR_AGENT_Move(20);
        const int toe1 = std::min(PartX[BACK_TOE], PartX[FRONT_TOE]);
        std::printf("%s: toes %d px on, torso up %d, lowest joint up %d, highest joint %d above the floor\n",
                    action == TUMBLE_RIGHT ? "somersault" : "low somersault", toe1 - toe0, torsoY - peak,
                    kFloor - feetPeak, kFloor - top);
        EXPECT_GE(toe1 - toe0, 64 + 8) << action;  // four cells and a margin
        EXPECT_LE(LowestJoint(), kFloor + 3) << action;
        if (action == TUMBLE_RIGHT) EXPECT_GE(kFloor - feetPeak, 42);  // over a robot
        if (action == LOW_TUMBLE_RIGHT) EXPECT_LE(kFloor - top, 66);   // under a ceiling five rows up
    }
}

TEST_F(AgentFiguresTest, FallSpeedAndCollapse) {
    QOR_AGENT_SetAction(FALL);
    const int y0 = PartY[TORSO];
    for (int t = 0; t < 600; t += 20) QOR_AGENT_Move(20);
    const double speed = (PartY[TORSO] - y0) * 1000.0 / 600;
    std::printf("fall: %.1f px/s\n", speed);
    EXPECT_GE(speed, 200.0);
    EXPECT_LE(speed, 270.0);

    QOR_AGENT_SetInitialKeyPosition(STAND_POS, 100, kFloor);
    QOR_AGENT_SetAction(DIE);
    for (int t = 0; t < 1200; t += 20) QOR_AGENT_Move(20);
    std::printf("death: lies %d px high\n", kFloor - HighestJoint());
    EXPECT_LE(kFloor - HighestJoint(), 20);
    EXPECT_LE(LowestJoint(), kFloor + 3);
}

}  // namespace
