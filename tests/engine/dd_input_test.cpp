// Tests of the joystick layer over scripted joystick states.
#include <string>

#include "engine/joystick_fixture.h"

namespace {

using qt::JoystickTest;

// Builds a state as it looks after scaling: x and y run from -100 to 100 and the hat is in
// hundredths of a degree. The hat defaults to centred because 0 would mean up.
PlatJoyState Stick(int x, int y, uint32_t hat = PLAT_JOY_POV_CENTRED) {
    PlatJoyState s;
    s.lX = x;
    s.lY = y;
    s.rgdwPOV[0] = hat;
    return s;
}

// Stick and hat each add direction bits and the combined set picks the code. Stick up with the hat
// at 9000 gives up plus right, so up-right; opposite bits, or three or more, match no direction
// and give DDINPUT_NONE.
TEST(DDInputDirection, StickAndHatGiveTheEightWayCode) {
    constexpr uint32_t C = PLAT_JOY_POV_CENTRED;
    struct Case {
        const char* what;
        PlatJoyState state;
        int code;
    };
    // The dead zone includes its edge: 30 is still centred and 31 counts. Negative y is up.
    // Between up and right, the diagonal is matched at exactly 4500, with 4499 still up and 4501
    // already right. 36000 is accepted as a full turn back to up, but 36001 is no direction.
    const Case cases[] = {
        {"centred", Stick(0, 0), DDINPUT_NONE},
        {"inside the dead zone", Stick(29, -29), DDINPUT_NONE},
        {"x exactly +30", Stick(30, 0), DDINPUT_NONE},
        {"x exactly -30", Stick(-30, 0), DDINPUT_NONE},
        {"y exactly -30", Stick(0, -30), DDINPUT_NONE},
        {"y exactly +30", Stick(0, 30), DDINPUT_NONE},
        {"x +31", Stick(31, 0), DDINPUT_RIGHT},
        {"x -31", Stick(-31, 0), DDINPUT_LEFT},
        {"y -31", Stick(0, -31), DDINPUT_UP},
        {"y +31", Stick(0, 31), DDINPUT_DOWN},
        {"stick up-right", Stick(100, -100), DDINPUT_UP_RIGHT},
        {"stick down-right", Stick(100, 100), DDINPUT_DOWN_RIGHT},
        {"stick down-left", Stick(-100, 100), DDINPUT_DOWN_LEFT},
        {"stick up-left", Stick(-100, -100), DDINPUT_UP_LEFT},
        {"hat 0", Stick(0, 0, 0), DDINPUT_UP},
        {"hat 4499", Stick(0, 0, 4499), DDINPUT_UP},
        {"hat 4500", Stick(0, 0, 4500), DDINPUT_UP_RIGHT},
        {"hat 4501", Stick(0, 0, 4501), DDINPUT_RIGHT},
        {"hat 9000", Stick(0, 0, 9000), DDINPUT_RIGHT},
        {"hat 13500", Stick(0, 0, 13500), DDINPUT_DOWN_RIGHT},
        {"hat 18000", Stick(0, 0, 18000), DDINPUT_DOWN},
        {"hat 22500", Stick(0, 0, 22500), DDINPUT_DOWN_LEFT},
        {"hat 27000", Stick(0, 0, 27000), DDINPUT_LEFT},
        {"hat 31500", Stick(0, 0, 31500), DDINPUT_UP_LEFT},
        {"hat 35999", Stick(0, 0, 35999), DDINPUT_UP},
        {"hat 36000", Stick(0, 0, 36000), DDINPUT_UP},
        {"hat 36001", Stick(0, 0, 36001), DDINPUT_NONE},
        {"hat centred", Stick(0, 0, C), DDINPUT_NONE},
        {"stick up, hat down", Stick(0, -100, 18000), DDINPUT_NONE},
        {"stick right, hat left", Stick(100, 0, 27000), DDINPUT_NONE},
        {"stick up, hat right", Stick(0, -100, 9000), DDINPUT_UP_RIGHT},
        {"stick down, hat up-right: three bits", Stick(0, 100, 4500), DDINPUT_NONE},
        {"stick down-left, hat up-right: four bits", Stick(-100, 100, 4500), DDINPUT_NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(DDInput_DirectionFromState(c.state), c.code) << c.what;
}

// Both ends reach a full 100 although the raw range has one more step on the negative side.
// Fractions are dropped toward zero, so -1 gives 0 and not -1.
TEST(DDInputAxis, SdlRangeScalesToPlusMinus100) {
    const int cases[][2] = {{-32768, -100}, {-16384, -50}, {-1, 0}, {0, 0}, {16384, 50}, {32767, 100}};
    for (const auto& c : cases) EXPECT_EQ(PLAT_JoystickScaleAxis(c[0]), c[1]) << c[0];
}

// Closing must be harmless before any start and when repeated, and starting with no joystick
// attached counts as success.
TEST_F(JoystickTest, NoJoysticksAndCloseWithoutStart) {
    DDInput_Close();  // never started
    EXPECT_TRUE(DDInput_Initialise());
    EXPECT_EQ(DDInput_NumJoysticks(), 0);
    DDInput_Close();
    DDInput_Close();
    EXPECT_EQ(DDInput_NumJoysticks(), 0);
}

TEST_F(JoystickTest, PollReadsTheWholeState) {
    // The numbers are axes, buttons and hats. Eight axes fill X, Y, Z, the three rotations and
    // both sliders.
    const int pad = PLAT_JoystickTestAttach("Six Axis Pad", 8, 12, 2);
    ASSERT_GE(pad, 0);
    ASSERT_TRUE(DDInput_Initialise());
    ASSERT_EQ(DDInput_NumJoysticks(), 1);
    EXPECT_STREQ(DDInput_JoystickName(0), "Six Axis Pad");

    // Before the first poll the state is centred, not "hat pointing north".
    EXPECT_EQ(DDInput_POVHat(0, 0), PLAT_JOY_POV_CENTRED);
    EXPECT_EQ(DDInput_GetDigital_Direction(0), DDINPUT_NONE);

    // Each axis gets its own value so that a swapped pair shows up. Only the first two come back
    // scaled to -100..100; the other six pass through raw, so 1000 on axis 2 is read as a ZAxis of
    // 1000.
    const int raw[8] = {32767, -32768, 1000, 2000, 3000, 4000, 5000, -6000};
    for (int a = 0; a < 8; ++a) PLAT_JoystickTestSetAxis(pad, a, raw[a]);
    PLAT_JoystickTestSetHat(pad, 0, 13500);
    PLAT_JoystickTestSetHat(pad, 1, 27000);
    PLAT_JoystickTestSetButton(pad, 0, true);
    PLAT_JoystickTestSetButton(pad, 2, true);
    PLAT_JoystickTestSetButton(pad, 11, true);
    EXPECT_EQ(DDInput_XAxis(0), 0);  // the accessors do not poll
    DDInput_Poll(0);
    EXPECT_EQ(DDInput_XAxis(0), 100);
    EXPECT_EQ(DDInput_YAxis(0), -100);
    EXPECT_EQ(DDInput_ZAxis(0), 1000);
    EXPECT_EQ(DDInput_XRotation(0), 2000);
    EXPECT_EQ(DDInput_YRotation(0), 3000);
    EXPECT_EQ(DDInput_ZRotation(0), 4000);
    EXPECT_EQ(DDInput_Slider(0, 0), 5000);
    EXPECT_EQ(DDInput_Slider(0, 1), -6000);
    EXPECT_EQ(DDInput_POVHat(0, 0), 13500u);
    EXPECT_EQ(DDInput_POVHat(0, 1), 27000u);
    EXPECT_EQ(DDInput_POVHat(0, 2), PLAT_JOY_POV_CENTRED);  // the pad has two hats
    EXPECT_EQ(DDInput_POVHat(0, 3), PLAT_JOY_POV_CENTRED);
    // Button n is bit n: buttons 0, 2 and 11 make 1 + 4 + 2048 = 2053.
    EXPECT_EQ(DDInput_Buttons(0), (1 << 0) | (1 << 2) | (1 << 11));
    // X right and Y up from the stick, down-right from the hat: contradictory.
    EXPECT_EQ(DDInput_GetDigital_Direction(0), DDINPUT_NONE);

    // RawAxisFor supplies a raw value that scales to the number asked for. X at 30 stays inside
    // the dead zone and Y at -31 is just outside it, so with the hat centred the result is plain
    // up.
    PLAT_JoystickTestSetAxis(pad, 0, qt::RawAxisFor(30));
    PLAT_JoystickTestSetAxis(pad, 1, qt::RawAxisFor(-31));
    PLAT_JoystickTestSetHat(pad, 0, PLAT_JOY_POV_CENTRED);
    DDInput_Poll(0);
    EXPECT_EQ(DDInput_XAxis(0), 30);
    EXPECT_EQ(DDInput_YAxis(0), -31);
    EXPECT_EQ(DDInput_GetDigital_Direction(0), DDINPUT_UP);

    // Out-of-range arguments read as a centred joystick.
    EXPECT_EQ(DDInput_XAxis(1), 0);
    // Valid hat indexes are 0 to 3 and valid sliders 0 and 1, so these are the first ones past the
    // end.
    EXPECT_EQ(DDInput_POVHat(0, 4), PLAT_JOY_POV_CENTRED);
    EXPECT_EQ(DDInput_Slider(0, 2), 0);
    EXPECT_STREQ(DDInput_JoystickName(-1), "");
    // No joystick has this number; the call only has to return.
    DDInput_Poll(7);
}

// Five pads are attached but four are recorded, so number 4 reads as an empty name. The name of
// 100 letters comes back as its first 79, and the entries after it are unharmed.
TEST_F(JoystickTest, OnlyTheFirstFourAreRecordedAndNamesAreCut) {
    const std::string longName(100, 'n');
    AttachPad("Pad A");
    AttachPad(longName.c_str());
    AttachPad("Pad C");
    AttachPad("Pad D");
    AttachPad("Pad E");
    ASSERT_TRUE(DDInput_Initialise());
    ASSERT_EQ(DDInput_NumJoysticks(), 4);
    EXPECT_STREQ(DDInput_JoystickName(0), "Pad A");
    EXPECT_EQ(std::string(DDInput_JoystickName(1)), longName.substr(0, 79));
    EXPECT_STREQ(DDInput_JoystickName(2), "Pad C");
    EXPECT_STREQ(DDInput_JoystickName(3), "Pad D");
    EXPECT_STREQ(DDInput_JoystickName(4), "");
}

// The refused pad sits in the middle, so one run covers a pad opened before the failure, the one
// that failed and one that start-up never reached.
TEST_F(JoystickTest, AJoystickThatFailsToOpenEndsStartUpAndIsNotPolled) {
    const int a = AttachPad("Pad A");
    const int b = AttachPad("Pad B");
    const int c = AttachPad("Pad C");
    PLAT_JoystickTestRefuseOpen(b, true);
    EXPECT_FALSE(DDInput_Initialise());
    ASSERT_EQ(DDInput_NumJoysticks(), 3);  // still counted and named
    EXPECT_STREQ(DDInput_JoystickName(1), "Pad B");
    // All three get the same input, full right with the hat up, so any difference in what is read
    // comes from whether the pad was opened.
    for (int pad : {a, b, c}) {
        PLAT_JoystickTestSetAxis(pad, 0, 32767);
        PLAT_JoystickTestSetHat(pad, 0, 0);
    }
    for (int j = 0; j < 3; ++j) DDInput_Poll(j);
    EXPECT_EQ(DDInput_XAxis(0), 100);  // opened before the failure: works
    // X at 100 gives right and hat 0 gives up, which together make up-right.
    EXPECT_EQ(DDInput_GetDigital_Direction(0), DDINPUT_UP_RIGHT);
    for (int j : {1, 2}) {  // the failed one, and the one after it never opened
        EXPECT_EQ(DDInput_XAxis(j), 0);
        EXPECT_EQ(DDInput_GetDigital_Direction(j), DDINPUT_NONE);
    }
    // Closing empties the list but leaves the pads attached, so the second start-up finds the same
    // three.
    DDInput_Close();
    EXPECT_EQ(DDInput_NumJoysticks(), 0);
    // Start-up again without the refusal: all three open.
    PLAT_JoystickTestRefuseOpen(b, false);
    EXPECT_TRUE(DDInput_Initialise());
    DDInput_Poll(2);
    // Pad C still has its axis at 32767 from above, so a reading of 100 shows that it is now open.
    EXPECT_EQ(DDInput_XAxis(2), 100);
}

}  // namespace
