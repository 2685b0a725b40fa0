// The game's control poll: the five configured keys merged with the chosen joystick.
#include "services/qor_input.h"

#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_input.h"
#include "platform/plat_events.h"

namespace {

// Produces one jump flag and two directions per poll, and keeps the joystick choice pointing at
// the same device. QOR_INPUT_Refresh corrects JoystickNumber, an index that can shift as the
// device list changes, by means of this id; QOR_INPUT_Poll then reads the keys and that joystick.
// While Hooks.replaying is set, both leave the devices alone and rely on the hooks.
int ChosenId = -1;  // the chosen joystick's device id, to follow it
QOR_INPUT_Hooks Hooks;

void ReadControls(bool& jumpPressed, int& dirX, int& dirY);

}  // namespace

void QOR_INPUT_SetHooks(const QOR_INPUT_Hooks& hooks) { Hooks = hooks; }

void QOR_INPUT_Refresh() {
    if (Hooks.replaying) {
        if (Hooks.refreshed != nullptr) Hooks.refreshed();
        return;
    }
    // Kept from before the refresh, to tell at the end whether the choice changed.
    const bool usedJoystick = UseJoystick;
    const int joystickNumber = JoystickNumber;
    // DDInput_Refresh stands first in the condition so that it runs even when no joystick is in
    // use.
    if (DDInput_Refresh() && UseJoystick && ChosenId >= 0) {
        int found = -1;
        for (int j = 0; j < DDInput_NumJoysticks(); ++j) {
            if (DDInput_JoystickId(j) == ChosenId) found = j;
        }
        if (found >= 0) {
            JoystickNumber = found;
        } else {
            DDErrorLog("The chosen joystick was unplugged; the controls are back on the keyboard.");
            UseJoystick = false;
        }
    }
    // Read again on each live refresh, so a joystick chosen elsewhere is followed from then on; -1
    // means there is none to follow.
    ChosenId = UseJoystick ? DDInput_JoystickId(JoystickNumber) : -1;
    if (Hooks.refreshed != nullptr && (usedJoystick != UseJoystick || joystickNumber != JoystickNumber))
        Hooks.refreshed();
}

void QOR_INPUT_Poll(bool& jumpPressed, int& dirX, int& dirY) {
    // A replay reads no live device: the recording gives the controls.
    if (Hooks.replaying) {
        jumpPressed = false;
        dirX = dirY = 0;
    } else {
        ReadControls(jumpPressed, dirX, dirY);
    }
    // Called last and by reference, so what the hook writes is what the caller gets.
    if (Hooks.polled != nullptr) Hooks.polled(jumpPressed, dirX, dirY);
}

namespace {

void ReadControls(bool& jumpPressed, int& dirX, int& dirY) {
    dirX = 0;
    dirY = 0;
    jumpPressed = false;
    // With both keys of an axis held, left wins over right, and below, up over down.
    if (PLAT_IsKeyDown(MoveKeys[0])) dirX = -1;
    else if (PLAT_IsKeyDown(MoveKeys[1])) dirX = 1;
    if (PLAT_IsKeyDown(MoveKeys[2])) dirY = -1;
    else if (PLAT_IsKeyDown(MoveKeys[3])) dirY = 1;
    if (PLAT_IsKeyDown(MoveKeys[4])) jumpPressed = true;

    // The joystick overrides a key only on the axis it deflects, and either
    // gives the jump.
    if (!UseJoystick || JoystickNumber < 0 || JoystickNumber >= DDInput_NumJoysticks()) return;
    DDInput_Poll(JoystickNumber);
    switch (DDInput_GetDigital_Direction(JoystickNumber)) {
    case DDINPUT_UP: dirY = -1; break;
    case DDINPUT_UP_RIGHT:
        dirX = 1;
        dirY = -1;
        break;
    case DDINPUT_RIGHT: dirX = 1; break;
    case DDINPUT_DOWN_RIGHT:
        dirX = 1;
        dirY = 1;
        break;
    case DDINPUT_DOWN: dirY = 1; break;
    case DDINPUT_DOWN_LEFT:
        dirX = -1;
        dirY = 1;
        break;
    case DDINPUT_LEFT: dirX = -1; break;
    case DDINPUT_UP_LEFT:
        dirX = -1;
        dirY = -1;
        break;
    default: break;
    }
    if ((DDInput_Buttons(JoystickNumber) & 1) != 0) jumpPressed = true;
}

}  // namespace
