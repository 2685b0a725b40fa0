// Tests of the control poll over keys and joysticks.
#include "services/qor_input.h"

#include <initializer_list>

#include "engine/joystick_fixture.h"
#include "platform/plat_keys.h"

namespace {

using ControlPollTest = qt::JoystickTest;

// Checks that one control poll turns held keys and joystick state into a jump flag and two
// directions of -1, 0 or 1. Each case scripts the keys with Hold, sets up the pads where it needs
// them, then compares the result of Poll with the expected Controls. Scripted keys, the key table
// and the joystick choice are globals that the poll reads, so they must be set before it.
struct Controls {
    bool jump;
    int x;
    int y;
    bool operator==(const Controls&) const = default;
};

// Lets a failed comparison print the three values by name.
std::ostream& operator<<(std::ostream& os, const Controls& c) {
    return os << "{jump " << c.jump << ", x " << c.x << ", y " << c.y << "}";
}

Controls Poll() {
    // 7 is no direction the poll gives, so an axis it failed to write would show up in the
    // comparison.
    Controls c{true, 7, 7};  // the poll writes all three
    QOR_INPUT_Poll(c.jump, c.x, c.y);
    return c;
}

void Hold(std::initializer_list<int> keys) {
    // Keys from the previous case are let go first, so that only those listed are down.
    PLAT_ClearScriptedKeys();
    for (int vk : keys) PLAT_SetScriptedKey(vk, true);
}

TEST_F(ControlPollTest, KeysGiveDirectionsAndJump) {
    struct Case {
        std::initializer_list<int> keys;
        Controls expected;
    };
    const Case cases[] = {
        {{}, {false, 0, 0}},
        {{VK_LEFT}, {false, -1, 0}},
        {{VK_RIGHT}, {false, 1, 0}},
        {{VK_UP}, {false, 0, -1}},
        {{VK_DOWN}, {false, 0, 1}},
        {{VK_LEFT, VK_RIGHT}, {false, -1, 0}},  // left wins
        {{VK_UP, VK_DOWN}, {false, 0, -1}},     // up wins
        {{VK_RIGHT, VK_DOWN, VK_CONTROL}, {true, 1, 1}},
        {{VK_CONTROL}, {true, 0, 0}},
        {{VK_SPACE, 'A'}, {false, 0, 0}},  // not control keys
    };
    for (const Case& c : cases) {
        Hold(c.keys);
        EXPECT_EQ(Poll(), c.expected) << "keys held: " << c.keys.size();
    }
}

TEST_F(ControlPollTest, ControlKeysAreLookedUpThroughTheConfiguredCodes) {
    // The table's order is left, right, up, down, jump, so A and W held together give -1 on both
    // axes.
    const int keys[5] = {'A', 'D', 'W', 'S', VK_SPACE};
    for (int i = 0; i < 5; ++i) MoveKeys[i] = keys[i];
    Hold({'A', 'W', VK_SPACE});
    EXPECT_EQ(Poll(), (Controls{true, -1, -1}));
    Hold({VK_LEFT, VK_UP, VK_CONTROL});  // the defaults do nothing now
    EXPECT_EQ(Poll(), (Controls{false, 0, 0}));
    Hold({'D', 'S'});
    EXPECT_EQ(Poll(), (Controls{false, 1, 1}));
}

TEST_F(ControlPollTest, TheJoystickOverridesOnlyTheAxisItDeflects) {
    const int pad = AttachPad();
    ASSERT_TRUE(DDInput_Initialise());
    UseJoystick = true;
    JoystickNumber = 0;
    struct Case {
        const char* what;
        std::initializer_list<int> keys;
        // 100 is used for a full push, and 30 lies inside the dead zone. Negative values are left
        // and up.
        int x, y;  // scaled stick
        // Hundredths of a degree clockwise from up: 4500 is up-right, 18000 is down.
        uint32_t hat;
        bool button1, button2;
        Controls expected;
    };
    constexpr uint32_t C = PLAT_JOY_POV_CENTRED;
    const Case cases[] = {
        {"centred joystick keeps the keys", {VK_RIGHT, VK_DOWN}, 0, 0, C, false, false, {false, 1, 1}},
        {"inside the dead zone", {VK_LEFT}, 30, -30, C, false, false, {false, -1, 0}},
        {"left key, joystick up", {VK_LEFT}, 0, -100, C, false, false, {false, -1, -1}},
        {"right key, joystick left", {VK_RIGHT}, -100, 0, C, false, false, {false, -1, 0}},
        {"down key, hat up-right", {VK_DOWN}, 0, 0, 4500, false, false, {false, 1, -1}},
        {"stick up, hat down: contradictory", {VK_DOWN}, 0, -100, 18000, false, false, {false, 0, 1}},
        {"button 1 without the jump key", {}, 0, 0, C, true, false, {true, 0, 0}},
        {"button 2 alone", {}, 0, 0, C, false, true, {false, 0, 0}},
        {"jump key with no button", {VK_CONTROL}, 0, 0, C, false, false, {true, 0, 0}},
        {"joystick down-left", {}, -100, 100, C, false, false, {false, -1, 1}},
    };
    for (const Case& c : cases) {
        Hold(c.keys);
        // Both axes, the hat and both buttons are set for each case, so nothing carries over from
        // the one before.
        PLAT_JoystickTestSetAxis(pad, 0, qt::RawAxisFor(c.x));
        PLAT_JoystickTestSetAxis(pad, 1, qt::RawAxisFor(c.y));
        PLAT_JoystickTestSetHat(pad, 0, c.hat);
        PLAT_JoystickTestSetButton(pad, 0, c.button1);
        PLAT_JoystickTestSetButton(pad, 1, c.button2);
        EXPECT_EQ(Poll(), c.expected) << c.what;  // the poll polls the joystick itself
    }
}

TEST_F(ControlPollTest, TheJoystickIsReadOnlyWhenChosen) {
    const int first = AttachPad("Pad A");
    const int second = AttachPad("Pad B");
    ASSERT_TRUE(DDInput_Initialise());
    // The pads are given different signs, right and button 1 on the first, down on the second, so
    // the result tells which one was read.
    PLAT_JoystickTestSetAxis(first, 0, 32767);
    PLAT_JoystickTestSetButton(first, 0, true);
    PLAT_JoystickTestSetAxis(second, 1, 32767);

    // With the joystick switched off, the deflected pads must have no effect.
    UseJoystick = false;
    EXPECT_EQ(Poll(), (Controls{false, 0, 0}));
    UseJoystick = true;
    JoystickNumber = 0;
    EXPECT_EQ(Poll(), (Controls{true, 1, 0}));
    JoystickNumber = 1;
    EXPECT_EQ(Poll(), (Controls{false, 0, 1}));
    JoystickNumber = 2;  // no such joystick: the keys alone
    EXPECT_EQ(Poll(), (Controls{false, 0, 0}));
}

}  // namespace
