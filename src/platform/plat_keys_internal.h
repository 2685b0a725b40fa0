// What the event poll and the test hooks share with the key tables: the
// player's layout, as SDL key codes (characters for character keys).
#pragma once

// The key code the layout gives the key with this SDL scancode.
int PLAT_LayoutKeycode(int scancode);
// The label (PLAT_KeyLabel) of the key in `vk`'s place when the layout gives
// it this SDL key code.
int PLAT_KeyLabelFromKeycode(int vk, int keycode);
