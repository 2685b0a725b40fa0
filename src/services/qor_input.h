// The game's control poll: the configured keys merged with the chosen joystick.
#pragma once

void QOR_INPUT_Poll(bool& jumpPressed, int& dirX, int& dirY);
