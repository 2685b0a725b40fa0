// Joysticks.
#pragma once

bool DDInput_Initialise();
void DDInput_Close();
int DDInput_NumJoysticks();
