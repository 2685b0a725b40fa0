// Placeholder until the joystick layer lands.
#include "engine/dd_input.h"

bool DDInput_Initialise() { return true; }
void DDInput_Close() {}
int DDInput_NumJoysticks() { return 0; }
