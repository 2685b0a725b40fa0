// Joystick tests over SDL's virtual joysticks: attached before the joystick
// layer starts, found by its enumeration like real devices.
#pragma once

#include <gtest/gtest.h>

#include "core/qor_settings.h"
#include "engine/dd_input.h"
#include "platform/plat_events.h"
#include "platform/plat_joystick.h"

namespace qt {

// The first raw SDL axis value that reads as `scaled` (-100..+100).
inline int RawAxisFor(int scaled) {
    for (int raw = -32768; raw <= 32767; ++raw) {
        if (PLAT_JoystickScaleAxis(raw) == scaled) return raw;
    }
    ADD_FAILURE() << "no raw value reads as " << scaled;
    return 0;
}

class JoystickTest : public ::testing::Test {
protected:
    void TearDown() override {
        DDInput_Close();
        PLAT_JoystickTestDetachAll();
        PLAT_ClearScriptedKeys();
        const int keys[5] = {0x25, 0x27, 0x26, 0x28, 0x11};
        for (int i = 0; i < 5; ++i) MoveKeys[i] = keys[i];
        UseJoystick = false;
        JoystickNumber = 0;
    }

    // A pad with X and Y, eight buttons and one hat.
    int AttachPad(const char* name = "Virtual Pad") {
        const int index = PLAT_JoystickTestAttach(name, 2, 8, 1);
        EXPECT_GE(index, 0);
        return index;
    }
};

}  // namespace qt
