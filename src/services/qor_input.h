// The game's control poll: the configured keys merged with the chosen joystick.
#pragma once

// dirX -1 left, 0, +1 right; dirY -1 up, 0, +1 down; jumpPressed while the
// jump key or joystick button 1 is held (a level: callers find the presses).
void QOR_INPUT_Poll(bool& jumpPressed, int& dirX, int& dirY);

// Once a frame: takes joysticks plugged in or pulled out into account. The
// chosen joystick is followed when the list moves; when it is pulled out the
// controls fall back to the keyboard (UseJoystick goes off, with a log line).
void QOR_INPUT_Refresh();
