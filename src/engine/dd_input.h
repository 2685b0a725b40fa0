// Joysticks: up to four found at start-up, each polled on request, reporting
// its axes, hats and buttons or an eight-way direction derived from them.
// Knows nothing of the game.
#pragma once

#include "platform/plat_joystick.h"

constexpr int DDINPUT_MAX_JOYSTICKS = 4;

// Direction codes of DDInput_GetDigital_Direction: 0 up, then clockwise in
// steps of 45 degrees to 7 up and left; 8 none (centred or contradictory).
enum : int {
    DDINPUT_UP = 0,
    DDINPUT_UP_RIGHT = 1,
    DDINPUT_RIGHT = 2,
    DDINPUT_DOWN_RIGHT = 3,
    DDINPUT_DOWN = 4,
    DDINPUT_DOWN_LEFT = 5,
    DDINPUT_LEFT = 6,
    DDINPUT_UP_LEFT = 7,
    DDINPUT_NONE = 8,
};

// Finds and opens the joysticks; true when every one opened. A joystick that
// fails to open ends the opening (the ones before it stay open); it is still
// counted and named, and polling it leaves its state centred.
bool DDInput_Initialise();
// Safe after any start-up, complete, partial or none, and twice.
void DDInput_Close();

// Plugging in and pulling out while the game runs: compares the recorded
// joysticks with the attached ones. A joystick that is gone leaves the list
// (the ones after it move up); a new one joins at the end while fewer than
// four are recorded. Each change is logged; true when the list changed.
// Cheap when nothing changed, so the control poll calls it every frame.
bool DDInput_Refresh();

int DDInput_NumJoysticks();
const char* DDInput_JoystickName(int joystick);
// The device's own id while it stays plugged in (-1 for no joystick), so a
// caller can follow its joystick when the list moves up.
int DDInput_JoystickId(int joystick);
void DDInput_Poll(int joystick);
int DDInput_GetDigital_Direction(int joystick);
int DDInput_XAxis(int joystick);
int DDInput_YAxis(int joystick);
int DDInput_ZAxis(int joystick);
int DDInput_XRotation(int joystick);
int DDInput_YRotation(int joystick);
int DDInput_ZRotation(int joystick);
int DDInput_Slider(int joystick, int slider);
unsigned int DDInput_POVHat(int joystick, int hat);
int DDInput_Buttons(int joystick);

// The direction code of one state: the stick beyond +-30, or hat 0.
int DDInput_DirectionFromState(const PlatJoyState& state);
