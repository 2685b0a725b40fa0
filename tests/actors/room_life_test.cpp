// The room's life: entering places the room's robots and orb, the snooze
// freezes them and hides the zaps, and ends after 15 s of play or of clock.
#include <gtest/gtest.h>

#include <memory>

#include "actors/qor_orb.h"
#include "actors/robot_fixture.h"
#include "world/qor_rooms.h"

namespace {

// Builds on the robot fixture: the base makes the robots, zaps and log, and this class adds an orb
// and one room holding two robots and an orb path. Tests call the room's Enter, ActivateSnooze and
// Update and then read the shared Robots, RobotZaps and OrbSprite.
class RoomLifeTest : public qt::RobotTest {
protected:
    void SetUp() override {
        qt::RobotTest::SetUp();
        OrbSprite = new TOrb(nullptr, 400);
        DDSPRITE_Add(OrbSprite);
        TRoom& room = *room_;
        // Row 20 is the floor under both robots: their robotY of 320 divided by the 16 pixel cell
        // height gives 20.
        for (int c = 4; c < 30; ++c) room.map[c][20] = CELL_PLATFORM;
        room.roboColour = 3;
        room.numRobots = 2;
        room.robotX[0] = 160, room.robotY[0] = 320, room.robotProgram[0] = 1;
        room.robotX[1] = 400, room.robotY[1] = 320, room.robotProgram[1] = 2;
        room.orbData = new TOrbMoveData;
        room.orbData->pointCount = 2;
        room.orbData->points[0] = {100, 60, 1000};
        room.orbData->points[1] = {500, 60, 1000};
        CurrentRoom = room_.get();
    }
    void TearDown() override {
        // The global is cleared first because room_ is destroyed with the fixture, after TearDown,
        // and would leave it dangling.
        CurrentRoom = nullptr;
        qt::RobotTest::TearDown();
    }
    std::unique_ptr<TRoom> room_ = std::make_unique<TRoom>();
};

TEST_F(RoomLifeTest, EnterPlacesTheRoomsRobotsAndOrb) {
    // Switched on beforehand, so the inactive checks below prove that Enter turns off leftovers
    // from an earlier room.
    Robots[3]->SetActive(true);
    RobotZaps[1]->SetActive(true);
    room_->Enter(EXIT_TOP_LEFT);
    for (int i = 0; i < 2; ++i) {
        TRobot* robot = Robots[i];
        EXPECT_TRUE(robot->GetActive());
        EXPECT_EQ(X(robot), room_->robotX[i]);
        // The sprite stands 20 pixels above the room's robotY: 320 - 20 = 300.
        EXPECT_EQ(Y(robot), 300);
        EXPECT_EQ(robot->aiProgram, room_->robotProgram[i]);
        // Each colour has 13 frames, rotations 0 to 12, so colour 3 at rotation 0 is 3 * 13 + 0 =
        // 39.
        EXPECT_EQ(robot->GetFrame(), 39);  // colour 3, facing right
        EXPECT_FALSE(robot->snoozed);
        int left = 0, right = 0;
        room_->GetRobotMoveLimits(room_->robotX[i], room_->robotY[i], left, right);
        EXPECT_EQ(robot->leftMoveLimit, left);
        EXPECT_EQ(robot->rightMoveLimit, right);
    }
    EXPECT_FALSE(Robots[2]->GetActive());
    EXPECT_FALSE(Robots[3]->GetActive());
    for (TRobotZap* zap : RobotZaps) EXPECT_FALSE(zap->GetActive());
    EXPECT_TRUE(OrbSprite->GetActive());
    EXPECT_EQ(X(OrbSprite), 100);
    EXPECT_EQ(Y(OrbSprite), 60);
    EXPECT_TRUE(room_->orbPresent);

    // A room with no robots or orb set up must also switch off those the previous room left
    // active.
    TRoom bare;
    bare.Enter(EXIT_BOTTOM_RIGHT);
    EXPECT_FALSE(OrbSprite->GetActive());
    EXPECT_FALSE(bare.orbPresent);
    EXPECT_FALSE(Robots[0]->GetActive());
}

TEST_F(RoomLifeTest, EnteringAgainRestartsTheOrbAtItsFirstWaypoint) {
    room_->Enter(EXIT_TOP_LEFT);
    // 25 moves of 20 ms are 500 ms, half of the 1000 ms leg from x 100 to 500, hence 300.
    for (int i = 0; i < 25; ++i) OrbSprite->Move(20);
    EXPECT_EQ(X(OrbSprite), 300);
    room_->Enter(EXIT_TOP_LEFT);
    EXPECT_EQ(X(OrbSprite), 100);
}

TEST_F(RoomLifeTest, SnoozeFreezesRobotsHidesZapsAndEndsAfter15Seconds) {
    room_->Enter(EXIT_TOP_LEFT);
    Run(Robots[0], 1200);  // program 1 is zapping
    ASSERT_TRUE(RobotZaps[0]->GetActive());
    room_->ActivateSnooze(5000);
    EXPECT_TRUE(room_->GetSnoozeActive());
    EXPECT_TRUE(Robots[0]->snoozed);
    EXPECT_TRUE(Robots[1]->snoozed);
    EXPECT_TRUE(OrbSprite->snoozed);
    EXPECT_FALSE(RobotZaps[0]->GetActive());
    room_->Update(15000);
    EXPECT_TRUE(room_->GetSnoozeActive());
    // The snooze lasts through exactly 15000 ms of play and ends only when that is exceeded.
    room_->Update(1);
    EXPECT_FALSE(room_->GetSnoozeActive());
    EXPECT_FALSE(Robots[0]->snoozed);
    EXPECT_FALSE(OrbSprite->snoozed);
    EXPECT_TRUE(RobotZaps[0]->GetActive());  // back as it was
    EXPECT_FALSE(RobotZaps[1]->GetActive());
    // 1200 ms less the 1000 ms wait leaves 200 ms of zapping; the snooze added nothing to it.
    EXPECT_EQ(Robots[0]->stepTime, 200);
}

TEST_F(RoomLifeTest, EnterEndsASnoozeOlderThan15SecondsOfClock) {
    const int now = static_cast<int>(GetClock());
    // The argument is the clock time at which the snooze began. Enter compares it with the clock,
    // so no Update is needed here: 1 s old is kept and applied to the newly placed sprites, 16 s
    // old is ended.
    room_->ActivateSnooze(now - 1000);
    room_->Enter(EXIT_TOP_LEFT);
    EXPECT_TRUE(room_->GetSnoozeActive());
    EXPECT_TRUE(Robots[0]->snoozed);
    EXPECT_TRUE(OrbSprite->snoozed);
    room_->ActivateSnooze(now - 16000);
    room_->Enter(EXIT_TOP_LEFT);
    EXPECT_FALSE(room_->GetSnoozeActive());
    EXPECT_FALSE(Robots[0]->snoozed);
    EXPECT_FALSE(OrbSprite->snoozed);
}

}  // namespace
