// Windows-style virtual-key codes: the game's settings file stores its control
// keys in these numbers, so the keyboard is translated into them here.
#pragma once

#include <cstdint>

enum : int {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_CLEAR = 0x0C,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D,
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SEPARATOR = 0x6C,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_F9 = 0x78,
    VK_F10 = 0x79,
    VK_F12 = 0x7B,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_LSHIFT = 0xA0,
    VK_RSHIFT = 0xA1,
    VK_LCONTROL = 0xA2,
    VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4,
    VK_RMENU = 0xA5,
    VK_OEM_1 = 0xBA,
    VK_OEM_PLUS = 0xBB,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF,
    VK_OEM_3 = 0xC0,
    VK_OEM_4 = 0xDB,
    VK_OEM_5 = 0xDC,
    VK_OEM_6 = 0xDD,
    VK_OEM_7 = 0xDE,
    VK_OEM_102 = 0xE2,
};

// The controls are bound to keys by their place on the keyboard: a key's code
// is the one the key in its place has on a US keyboard, whatever the layout,
// so the settings and recordings mean the same keys everywhere.
struct PlatKeyCodes {
    int generic = 0;   // what a key-down event carries (left and right Shift: VK_SHIFT)
    int specific = 0;  // the sided code where there is one (VK_LSHIFT), else the generic one
};

// Translation of a physical key (an SDL scancode) to virtual-key codes; zeros
// for keys the game has no code for.
PlatKeyCodes PLAT_KeyFromScancode(int scancode);

// The key in `vk`'s place as the player's layout labels it: the code of the
// letter, digit or punctuation the layout puts there ('A' for the key in Q's
// place on a French keyboard). Keys the layouts do not move (arrows, F1...) and
// characters without a code of their own (accented letters) keep `vk`.
int PLAT_KeyLabel(int vk);

// Names used by key scripts and recordings: "LEFT", "SPACE", "A", "F5", "0x41"...
// Returns 0 for an unknown name.
int PLAT_KeyFromName(const char* name);
const char* PLAT_KeyName(int vk);
