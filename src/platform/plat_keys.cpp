// The mapping of SDL key codes onto virtual-key codes.
#include "platform/plat_keys.h"

#include <SDL.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "platform/plat_keys_internal.h"
#include "platform/plat_testing.h"

namespace {

// Turns SDL scancodes into virtual-key codes, and virtual-key codes into layout labels and
// printable names. Runs that are contiguous in both numberings (letters, 1 to 9, F1 to F12, keypad
// 1 to 9) are computed by offset, and other keys come from linear searches of constant tables
// where the first match wins. A label takes three steps: the code gives its US-position scancode,
// the scancode gives the layout's key code, and the key code gives the label's code. The layout
// step looks at g_testLayout before asking SDL, so a test's setting lasts until it is cleared.
struct ScanEntry {
    SDL_Scancode scancode;
    int generic;
    int specific;
};

// The two codes of a row differ only for Shift, Ctrl and Alt, whose sides share a generic code.
// VK_RETURN stands in two rows, so the table cannot be reversed for every code;
// CharacterKeyScancode searches it backwards only for codes from VK_OEM_1 up, and each of those
// has a single row.
constexpr ScanEntry kScanTable[] = {
    {SDL_SCANCODE_BACKSPACE, VK_BACK, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB, VK_TAB},
    {SDL_SCANCODE_RETURN, VK_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, VK_RETURN},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, VK_LSHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, VK_RSHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, VK_LCONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, VK_RCONTROL},
    {SDL_SCANCODE_LALT, VK_MENU, VK_LMENU},
    {SDL_SCANCODE_RALT, VK_MENU, VK_RMENU},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, VK_CAPITAL},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE, VK_SPACE},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, VK_NEXT},
    {SDL_SCANCODE_END, VK_END, VK_END},
    {SDL_SCANCODE_HOME, VK_HOME, VK_HOME},
    {SDL_SCANCODE_LEFT, VK_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN, VK_DOWN},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, VK_SNAPSHOT},
    {SDL_SCANCODE_INSERT, VK_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE, VK_DELETE},
    {SDL_SCANCODE_LGUI, VK_LWIN, VK_LWIN},
    {SDL_SCANCODE_RGUI, VK_RWIN, VK_RWIN},
    {SDL_SCANCODE_APPLICATION, VK_APPS, VK_APPS},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, VK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, VK_SCROLL},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, VK_OEM_1},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, VK_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, VK_OEM_7},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, VK_OEM_102},
};

// The punctuation keys of a US keyboard by the character they type: a layout
// that puts one of these characters on a key labels the key with its code.
struct CharacterEntry {
    char character;
    int vk;
};

// VK_OEM_102 has no character here, so a label can be that code only when it was the code asked
// about and nothing else matched.
constexpr CharacterEntry kPunctuation[] = {
    {';', VK_OEM_1},      {'=', VK_OEM_PLUS}, {',', VK_OEM_COMMA}, {'-', VK_OEM_MINUS},
    {'.', VK_OEM_PERIOD}, {'/', VK_OEM_2},    {'`', VK_OEM_3},     {'[', VK_OEM_4},
    {'\\', VK_OEM_5},     {']', VK_OEM_6},    {'\'', VK_OEM_7},
};

// A layout set by a test in place of the system's: key codes by scancode,
// 0 where the system's stands.
int g_testLayout[SDL_NUM_SCANCODES] = {};

// The scancode of a key that types a character (a letter, a digit or
// punctuation), by its code; -1 for any other key.
int CharacterKeyScancode(int vk) {
    if (vk >= 'A' && vk <= 'Z') return SDL_SCANCODE_A + (vk - 'A');
    // SDL numbers the digit row 1 to 9 and then 0, while the characters start at '0', so zero
    // cannot share this offset and has its own line.
    if (vk >= '1' && vk <= '9') return SDL_SCANCODE_1 + (vk - '1');
    if (vk == '0') return SDL_SCANCODE_0;
    // Without this cut the search below would also find keys such as VK_SPACE or VK_RETURN and
    // treat them as keys a layout can move. Keypad, function and sided modifier codes also lie
    // below VK_OEM_1 (0xBA) and end here.
    if (vk < VK_OEM_1) return -1;
    for (const ScanEntry& e : kScanTable) {
        if (e.generic == vk) return e.scancode;
    }
    return -1;
}

struct NameEntry {
    const char* name;
    int vk;
};

// The first name of a code is the one PLAT_KeyName gives back.
constexpr NameEntry kNames[] = {
    {"BACKSPACE", VK_BACK},
    {"TAB", VK_TAB},
    {"RETURN", VK_RETURN},
    {"ENTER", VK_RETURN},
    {"SHIFT", VK_SHIFT},
    {"CTRL", VK_CONTROL},
    {"CONTROL", VK_CONTROL},
    {"ALT", VK_MENU},
    {"PAUSE", VK_PAUSE},
    {"CAPSLOCK", VK_CAPITAL},
    {"ESCAPE", VK_ESCAPE},
    {"ESC", VK_ESCAPE},
    {"SPACE", VK_SPACE},
    {"PAGEUP", VK_PRIOR},
    {"PAGEDOWN", VK_NEXT},
    {"END", VK_END},
    {"HOME", VK_HOME},
    {"LEFT", VK_LEFT},
    {"UP", VK_UP},
    {"RIGHT", VK_RIGHT},
    {"DOWN", VK_DOWN},
    {"PRINTSCREEN", VK_SNAPSHOT},
    {"INSERT", VK_INSERT},
    {"DELETE", VK_DELETE},
    {"MULTIPLY", VK_MULTIPLY},
    {"ADD", VK_ADD},
    {"SUBTRACT", VK_SUBTRACT},
    {"DECIMAL", VK_DECIMAL},
    {"DIVIDE", VK_DIVIDE},
    {"NUMLOCK", VK_NUMLOCK},
    {"SCROLLLOCK", VK_SCROLL},
    {"LSHIFT", VK_LSHIFT},
    {"RSHIFT", VK_RSHIFT},
    {"LCTRL", VK_LCONTROL},
    {"RCTRL", VK_RCONTROL},
    {"LALT", VK_LMENU},
    {"RALT", VK_RMENU},
    {";", VK_OEM_1},
    {"=", VK_OEM_PLUS},
    {",", VK_OEM_COMMA},
    {"-", VK_OEM_MINUS},
    {".", VK_OEM_PERIOD},
    {"/", VK_OEM_2},
    {"`", VK_OEM_3},
    {"[", VK_OEM_4},
    {"\\", VK_OEM_5},
    {"]", VK_OEM_6},
    {"'", VK_OEM_7},
};

}  // namespace

// Tries the computed ranges first and the table last. Letters, digits, function keys and keypad
// digits have no sided form, so both fields get the same code; a scancode that matches nothing,
// negative ones included, gives zeros.
PlatKeyCodes PLAT_KeyFromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        const int vk = 'A' + (scancode - SDL_SCANCODE_A);
        return {vk, vk};
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        const int vk = '1' + (scancode - SDL_SCANCODE_1);
        return {vk, vk};
    }
    if (scancode == SDL_SCANCODE_0) return {'0', '0'};
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        const int vk = VK_F1 + (scancode - SDL_SCANCODE_F1);
        return {vk, vk};
    }
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        // SDL places keypad 0 after keypad 9, so the run starts at 1 and needs the extra one:
        // keypad 5 is 0x60 + 1 + 4 = 0x65.
        const int vk = VK_NUMPAD0 + 1 + (scancode - SDL_SCANCODE_KP_1);
        return {vk, vk};
    }
    if (scancode == SDL_SCANCODE_KP_0) return {VK_NUMPAD0, VK_NUMPAD0};
    for (const ScanEntry& e : kScanTable) {
        if (e.scancode == scancode) return {e.generic, e.specific};
    }
    return {};
}

int PLAT_LayoutKeycode(int scancode) {
    // Keeps the index inside g_testLayout, and also turns the -1 of a non-character key into
    // SDLK_UNKNOWN.
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return SDLK_UNKNOWN;
    if (g_testLayout[scancode] != 0) return g_testLayout[scancode];
    return SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
}

// The label depends on `keycode` only when `vk` is a character key. With vk 'Y' and keycode 'z'
// the result is 122 - 97 + 65 = 90, the code 'Z'. SDL gives letter keys their lower-case
// character, hence the shift to upper case.
int PLAT_KeyLabelFromKeycode(int vk, int keycode) {
    if (CharacterKeyScancode(vk) < 0) return vk;
    if (keycode >= 'a' && keycode <= 'z') return keycode - 'a' + 'A';
    if (keycode >= '0' && keycode <= '9') return keycode;
    for (const CharacterEntry& e : kPunctuation) {
        // Keys without a character have SDL key codes with a high bit set, far above any character
        // here, so they match nothing and fall through to `vk`.
        if (e.character == keycode) return e.vk;
    }
    return vk;
}

// Joins the lookups: if the layout puts ',' in the place of 'M', the scancode of M yields ',' and
// the result is VK_OEM_COMMA.
int PLAT_KeyLabel(int vk) {
    const int scancode = CharacterKeyScancode(vk);
    return scancode < 0 ? vk : PLAT_KeyLabelFromKeycode(vk, PLAT_LayoutKeycode(scancode));
}

// Returns false and changes nothing when SDL does not know the key name. A keycode of 0 hands that
// one key back to the system's layout.
bool PLAT_TestSetLayoutKey(const char* sdlKeyName, int keycode) {
    const SDL_Scancode scancode = SDL_GetScancodeFromName(sdlKeyName);
    if (scancode == SDL_SCANCODE_UNKNOWN) return false;
    g_testLayout[scancode] = keycode;
    return true;
}

void PLAT_TestClearLayout() {
    for (int& keycode : g_testLayout) keycode = 0;
}

// The order of the tests decides what a name means: single letters and digits first, then F keys,
// keypad digits, the name table and finally plain numbers. Null and empty names give 0, the same
// as an unknown one.
int PLAT_KeyFromName(const char* name) {
    if (name == nullptr || *name == '\0') return 0;
    const size_t len = std::strlen(name);
    // A lone digit is the key with that digit, so "8" is '8' (0x38) and not code 8, which is
    // VK_BACK; that one can be written "0x08".
    if (len == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) return name[0];
    if (len == 1 && name[0] >= 'a' && name[0] <= 'z') return name[0] - 'a' + 'A';
    if ((name[0] == 'F' || name[0] == 'f') && len >= 2 && len <= 3) {
        char* end = nullptr;
        const long n = std::strtol(name + 1, &end, 10);
        // The check on `end` refuses trailing text such as "F1x". "F12" gives 0x70 + 12 - 1 =
        // 0x7B, while "F13" goes on to the later tests and ends as 0.
        if (*end == '\0' && n >= 1 && n <= 12) return VK_F1 + static_cast<int>(n) - 1;
    }
    if (std::strncmp(name, "NUMPAD", 6) == 0 && len == 7 && name[6] >= '0' && name[6] <= '9')
        return VK_NUMPAD0 + (name[6] - '0');
    for (const NameEntry& e : kNames) {
        if (strcasecmp(e.name, name) == 0) return e.vk;
    }
    if (name[0] >= '0' && name[0] <= '9') {
        char* end = nullptr;
        // Base 0 lets the prefix choose the base: "0x41" is 65, the code of 'A', and "65" is the
        // same key. Values outside 1 to 255 are refused.
        const long n = std::strtol(name, &end, 0);
        if (*end == '\0' && n > 0 && n < 256) return static_cast<int>(n);
    }
    return 0;
}

// Letters and digits are returned in one static buffer that the next such call overwrites, so copy
// the text before asking for a second name. The other results are string constants that stay
// valid.
const char* PLAT_KeyName(int vk) {
    static char single[2];
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        single[0] = static_cast<char>(vk);
        single[1] = '\0';
        return single;
    }
    static const char* const kF[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    if (vk >= VK_F1 && vk <= VK_F12) return kF[vk - VK_F1];
    static const char* const kPad[] = {"NUMPAD0", "NUMPAD1", "NUMPAD2", "NUMPAD3", "NUMPAD4",
                                       "NUMPAD5", "NUMPAD6", "NUMPAD7", "NUMPAD8", "NUMPAD9"};
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return kPad[vk - VK_NUMPAD0];
    for (const NameEntry& e : kNames) {
        if (e.vk == vk) return e.name;
    }
    // PLAT_KeyFromName turns "?" into 0, so a code without a name, such as VK_LWIN, does not
    // survive a trip through its name.
    return "?";
}
