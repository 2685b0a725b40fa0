// The game's control poll: the configured keys merged with the chosen joystick.
#pragma once

// dirX -1 left, 0, +1 right; dirY -1 up, 0, +1 down; jumpPressed while the
// jump key or joystick button 1 is held (a level: callers find the presses).
void QOR_INPUT_Poll(bool& jumpPressed, int& dirX, int& dirY);

// Once a frame: takes joysticks plugged in or pulled out into account. The
// chosen joystick is followed when the list moves; when it is pulled out the
// controls fall back to the keyboard (UseJoystick goes off, with a log line).
void QOR_INPUT_Refresh();

// Recorded games. `polled` sees the result of every poll and may change it (a
// replay puts the recorded controls there). `refreshed` is called when a
// refresh changed the chosen joystick; with `replaying` set the refresh looks
// at no device and calls it every frame instead, to apply the recorded changes.
struct QOR_INPUT_Hooks {
    void (*polled)(bool& jumpPressed, int& dirX, int& dirY) = nullptr;
    void (*refreshed)() = nullptr;
    bool replaying = false;
};
void QOR_INPUT_SetHooks(const QOR_INPUT_Hooks& hooks);
