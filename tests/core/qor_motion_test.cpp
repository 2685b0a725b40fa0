// Whole-pixel motion that carries each step's fraction on: the distance
// after any run of steps is the speed's, whatever the steps' lengths; a
// steered pointer stops at its bounds and starts each press afresh.
#include "core/qor_motion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// After every step the pixels moved so far are the speed's distance for the
// time so far, truncated, at each frame length and speed, either way.
TEST(CarriedMotion, MovesTheSpeedsDistanceAtEveryFrameLength) {
    for (const int speed : {30, 60, 120, 180, 300, -180, -300})
        for (int frame = 10; frame <= 20; ++frame) {
            SCOPED_TRACE("speed " + std::to_string(speed) + " frame " + std::to_string(frame));
            TCarriedMotion motion;
            int moved = 0;
            for (int ms = frame; ms <= 3000; ms += frame) {
                moved += motion.Step(frame, speed);
                ASSERT_EQ(moved, ms * speed / 1000) << ms;
            }
        }
}

TEST(CarriedMotion, StepsOfUnevenLengthAddUp) {
    TCarriedMotion motion;
    EXPECT_EQ(motion.Step(5, 180), 0);  // 0.9
    EXPECT_EQ(motion.Carried(), 900);
    EXPECT_EQ(motion.Step(16, 180), 3);  // 0.9 + 2.88
    EXPECT_EQ(motion.Step(0, 180), 0);
    EXPECT_EQ(motion.Step(-40, 180), 0);  // time running back moves nothing
    EXPECT_EQ(motion.Carried(), 780);
    EXPECT_EQ(motion.Step(1000, 180), 180);
    // Turned round, the fraction already moved counts against the way back.
    EXPECT_EQ(motion.Step(10, -180), -1);  // 0.78 - 1.8
    EXPECT_EQ(motion.Carried(), -20);
    motion.Reset();
    EXPECT_EQ(motion.Carried(), 0);
    EXPECT_EQ(motion.Step(1 << 30, 300), 322122547);
}

TEST(CarriedMotion, SteeringStopsAtTheBoundsAndStartsEachPressAfresh) {
    TCarriedMotion motion;
    EXPECT_EQ(motion.Steer(100, 1, 16, 300, 0, 600), 104);  // 4.8
    EXPECT_EQ(motion.Carried(), 800);
    EXPECT_EQ(motion.Steer(104, 1, 16, 300, 0, 600), 109);  // 0.8 + 4.8
    EXPECT_EQ(motion.Steer(109, 0, 16, 300, 0, 600), 109);  // let go: the fraction goes
    EXPECT_EQ(motion.Carried(), 0);
    EXPECT_EQ(motion.Steer(109, -1, 16, 300, 0, 600), 105);
    // At a bound the pointer stops there, with nothing carried into the next
    // press the other way.
    EXPECT_EQ(motion.Steer(598, 1, 16, 300, 0, 600), 600);
    EXPECT_EQ(motion.Carried(), 0);
    EXPECT_EQ(motion.Steer(2, -1, 16, 300, 0, 600), 0);
    EXPECT_EQ(motion.Steer(0, -1, 16, 300, 0, 600), 0);
    EXPECT_EQ(motion.Steer(0, 1, 16, 300, 0, 600), 4);
}

}  // namespace
