// Lifts: raising and lowering stop by stop, the motion at 180 pixels per
// second in whole pixels at any frame length, one lift moving at a time, the
// starting arrangement and the platforms' animation.
#include <gtest/gtest.h>

#include <string>

#include "world/qor_rooms.h"

namespace {

// Lift `index` at column 10 + 5 × index with stops at the given rows and
// platforms at the stops whose flag is set.
void AddLift(TRoom& room, int index, std::initializer_list<int> rows, std::initializer_list<bool> platforms) {
    TRoomLift& lift = room.lifts[index];
    lift.column = 10 + 5 * index;
    lift.numStops = 0;
    for (const int row : rows) lift.stopRow[lift.numStops++] = row;
    int stop = 0;
    for (const bool platform : platforms) lift.platform[stop++] = platform;
    if (index + 1 > room.numLifts) room.numLifts = index + 1;
}

class RoomLifts : public ::testing::Test {
protected:
    void SetUp() override { AddLift(room_, 0, {5, 10, 15}, {false, true, false}); }
    // Updates in steps of `ms` until the lift stops; returns how many.
    int RunToStop(int ms) {
        int steps = 0;
        while (room_.MovingLiftId() != -1 && steps < 10000) {
            room_.UpdateLifts(ms);
            ++steps;
        }
        return steps;
    }
    TRoom room_;
};

TEST_F(RoomLifts, RaisesAndLowersOneStopAtATime) {
    EXPECT_TRUE(room_.LiftCanRaise(0));  // 160 > 80
    EXPECT_TRUE(room_.LiftCanLower(0));  // 160 < 240
    room_.MoveLift(0, -1);
    EXPECT_EQ(room_.MovingLiftId(), 0);
    EXPECT_EQ(room_.liftTarget, -80);
    EXPECT_EQ(room_.liftDirection, -1);
    // 50 ms steps move 9 pixels: 80 pixels take 9 steps, 0.45 s.
    EXPECT_EQ(RunToStop(50), 9);
    EXPECT_EQ(room_.LiftOffset(0), -80);
    EXPECT_FALSE(room_.LiftCanRaise(0));
    EXPECT_TRUE(room_.LiftCanLower(0));
    room_.MoveLift(0, -1);  // already at the top: nothing
    EXPECT_EQ(room_.MovingLiftId(), -1);

    room_.MoveLift(0, 1);
    EXPECT_EQ(room_.liftTarget, 0);
    RunToStop(16);
    room_.MoveLift(0, 1);
    EXPECT_EQ(room_.liftTarget, 80);
    EXPECT_EQ(room_.liftDirection, 1);
    RunToStop(16);
    EXPECT_EQ(room_.LiftOffset(0), 80);
    EXPECT_FALSE(room_.LiftCanLower(0));
    int x = 0, y = 0;
    EXPECT_TRUE(room_.LiftPosition(0, 1, x, y));
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 240);
}

TEST_F(RoomLifts, StepsMoveWholePixelsAndCarryTheRest) {
    room_.MoveLift(0, 1);
    room_.UpdateLifts(5);  // 5 × 180 / 1000 = 0.9: nothing yet
    EXPECT_EQ(room_.LiftOffset(0), 0);
    EXPECT_EQ(room_.MovingLiftId(), 0);
    room_.UpdateLifts(16);  // 0.9 + 2.88: 3
    EXPECT_EQ(room_.LiftOffset(0), 3);
    room_.UpdateLifts(-50);  // a clock that runs back moves nothing
    EXPECT_EQ(room_.LiftOffset(0), 3);
    room_.UpdateLifts(1);  // the 0.78 carried and 0.18: 0.96
    EXPECT_EQ(room_.LiftOffset(0), 3);
    room_.UpdateLifts(1);
    EXPECT_EQ(room_.LiftOffset(0), 4);
    room_.UpdateLifts(1 << 30);  // a huge step ends at the target
    EXPECT_EQ(room_.LiftOffset(0), 80);
    EXPECT_EQ(room_.MovingLiftId(), -1);
}

// 180 pixels a second at every frame length the frame loop gives: after each
// frame the lift stands where that speed has taken it, and the 80-pixel ride
// (until it passes its stop) takes 81 / 180 s, within the frame it ends in.
TEST_F(RoomLifts, RidesAt180PixelsASecondAtEveryFrameLength) {
    for (int frame = 10; frame <= 20; ++frame) {
        for (const int direction : {1, -1}) {
            SCOPED_TRACE("frame " + std::to_string(frame) + " direction " + std::to_string(direction));
            room_.LiftInit();
            room_.MoveLift(0, direction);
            int ms = 0;
            while (room_.MovingLiftId() != -1 && ms < 10000) {
                room_.UpdateLifts(frame);
                ms += frame;
                if (room_.MovingLiftId() != -1) EXPECT_EQ(room_.LiftOffset(0), direction * (ms * 180 / 1000)) << ms;
            }
            EXPECT_EQ(room_.LiftOffset(0), direction * 80);
            EXPECT_GE(ms, 450);
            EXPECT_LT(ms, 450 + frame);
        }
    }
}

// Each ride starts from a whole pixel: what the last one carried, or a move
// cut short by a lift reset, does not hurry the next.
TEST_F(RoomLifts, EachRideStartsFromAWholePixel) {
    room_.MoveLift(0, 1);
    room_.UpdateLifts(5);  // 0.9 carried
    room_.LiftInit();
    room_.MoveLift(0, 1);
    room_.UpdateLifts(5);
    EXPECT_EQ(room_.LiftOffset(0), 0);
    room_.UpdateLifts(1 << 30);
    room_.MoveLift(0, -1);
    room_.UpdateLifts(5);
    EXPECT_EQ(room_.LiftOffset(0), 80);
}

TEST_F(RoomLifts, AMoveOfAnotherLiftTakesOver) {
    AddLift(room_, 1, {4, 20}, {true, false});
    room_.MoveLift(0, 1);
    room_.UpdateLifts(100);  // 18 pixels
    room_.MoveLift(1, 1);
    EXPECT_EQ(room_.MovingLiftId(), 1);
    EXPECT_EQ(room_.liftTarget, 256);
    room_.UpdateLifts(100);
    EXPECT_EQ(room_.LiftOffset(0), 18);  // stays where it got to
    EXPECT_EQ(room_.LiftOffset(1), 18);
    // The stopped lift goes on to the next stop from where it stands.
    room_.MoveLift(0, 1);
    EXPECT_EQ(room_.liftTarget, 80);
    room_.MoveLift(0, -1);
    EXPECT_EQ(room_.liftTarget, 0);
}

TEST_F(RoomLifts, SeveralPlatformsMoveTogether) {
    // Stops A to D, platforms on A and C: down takes C to D, A to B.
    AddLift(room_, 2, {2, 6, 12, 20}, {true, false, true, false});
    EXPECT_FALSE(room_.LiftCanRaise(2));
    room_.MoveLift(2, 1);
    EXPECT_EQ(room_.liftTarget, 128);
    RunToStop(20);
    int x = 0, y = 0;
    ASSERT_TRUE(room_.LiftPosition(2, 0, x, y));
    EXPECT_EQ(x, 20 * 16);
    EXPECT_EQ(y, 2 * 16 + 128);
    EXPECT_FALSE(room_.LiftCanLower(2));
    // Up, the first platform leads: A's platform goes to stop B, carrying
    // C's to a row between the stops.
    room_.MoveLift(2, -1);
    EXPECT_EQ(room_.liftTarget, 64);
}

TEST_F(RoomLifts, QueriesOutsideTheLifts) {
    int x = 0, y = 0;
    EXPECT_FALSE(room_.LiftPosition(0, 0, x, y));  // a stop without platform
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    const int bad[][2] = {{1, 1}, {-1, 1}, {10, 1}, {0, -1}, {0, 3}, {0, 8}, {1000000, 0}};
    for (const auto& b : bad) {
        x = y = 0;
        EXPECT_FALSE(room_.LiftPosition(b[0], b[1], x, y)) << b[0] << " " << b[1];
        EXPECT_EQ(x, -1);
        EXPECT_EQ(y, -1);
    }
    for (const int lift : {-1, 1, 10, 99999}) {
        EXPECT_FALSE(room_.LiftCanRaise(lift));
        EXPECT_FALSE(room_.LiftCanLower(lift));
        EXPECT_EQ(room_.LiftOffset(lift), 0);
        EXPECT_EQ(room_.NumLiftPositions(lift), 0);
        room_.MoveLift(lift, 1);
        EXPECT_EQ(room_.MovingLiftId(), -1);
    }
    EXPECT_EQ(room_.NumLiftPositions(0), 3);
    AddLift(room_, 3, {8}, {false});  // no platform at all
    EXPECT_FALSE(room_.LiftCanRaise(3));
    EXPECT_FALSE(room_.LiftCanLower(3));
}

TEST_F(RoomLifts, LiftInitRestoresTheStartingArrangement) {
    AddLift(room_, 1, {4, 20}, {true, false});
    room_.liftOffset[1] = 256;
    room_.MoveLift(0, 1);
    room_.UpdateLifts(100);
    room_.LiftInit();
    EXPECT_EQ(room_.LiftOffset(0), 0);
    EXPECT_EQ(room_.LiftOffset(1), 0);
    // The move that was under way ends with it.
    EXPECT_EQ(room_.MovingLiftId(), -1);
    room_.UpdateLifts(1000);
    EXPECT_EQ(room_.LiftOffset(0), 0);
}

TEST_F(RoomLifts, PlatformsAnimateAtFiftyFramesPerSecond) {
    struct Step {
        int elapsed, frame;
    };
    const Step steps[] = {{19, 0}, {1, 1}, {20, 2}, {45, 4}, {15, 5}, {200, 15}, {20, 0}, {320, 0}, {39, 1}};
    for (const Step& s : steps) {
        room_.UpdateLifts(s.elapsed);
        EXPECT_EQ(room_.liftFrame, s.frame) << s.elapsed;
        EXPECT_GE(room_.liftAnimTime, 0);
        EXPECT_LT(room_.liftAnimTime, 20);
    }
}

}  // namespace
