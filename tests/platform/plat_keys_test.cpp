// Physical keys reach the game as virtual-key codes, through the real event
// path, each with its label in the player's layout.
#include "platform/plat_keys.h"

#include <SDL.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/plat_display.h"
#include "platform/plat_events.h"
#include "platform/plat_testing.h"
#include "support/test_support.h"

namespace {

class KeyEvents : public ::testing::Test {
protected:
    void SetUp() override {
        PlatDisplayConfig config;
        config.headless = true;
        ASSERT_TRUE(PLAT_Init(config));
        PlatEvent e;
        while (PLAT_PollEvent(&e)) {}
    }
    void TearDown() override {
        PLAT_TestClearLayout();
        PLAT_Shutdown();
    }

    // The events the game would take, one per poll, after a press (and release).
    std::vector<PlatEvent> Press(const char* name, bool alt = false) {
        EXPECT_TRUE(PLAT_TestPhysicalKey(name, true, alt)) << name;
        EXPECT_TRUE(PLAT_TestPhysicalKey(name, false, alt)) << name;
        std::vector<PlatEvent> events;
        PlatEvent e;
        while (PLAT_PollEvent(&e)) events.push_back(e);
        return events;
    }
};

TEST_F(KeyEvents, EveryKeyGroupMapsToItsVirtualKey) {
    struct Case {
        const char* sdlName;
        int vk;
    };
    const Case cases[] = {{"A", 0x41},
                          {"Z", 0x5A},
                          {"0", 0x30},
                          {"9", 0x39},
                          {"Left", VK_LEFT},
                          {"Up", VK_UP},
                          {"Right", VK_RIGHT},
                          {"Down", VK_DOWN},
                          {"F1", 0x70},
                          {"F9", 0x78},
                          {"F12", 0x7B},
                          {"Space", VK_SPACE},
                          {"Return", VK_RETURN},
                          {"Keypad Enter", VK_RETURN},
                          {"Escape", VK_ESCAPE},
                          {"Backspace", VK_BACK},
                          {"Delete", VK_DELETE},
                          {"Insert", VK_INSERT},
                          {"Home", VK_HOME},
                          {"End", VK_END},
                          {"PageUp", VK_PRIOR},
                          {"PageDown", VK_NEXT},
                          {"Tab", VK_TAB},
                          {"Left Shift", VK_SHIFT},
                          {"Right Shift", VK_SHIFT},
                          {"Left Ctrl", VK_CONTROL},
                          {"Right Ctrl", VK_CONTROL},
                          {"Keypad 0", 0x60},
                          {"Keypad 7", 0x67},
                          {"Keypad *", 0x6A},
                          {"Keypad +", 0x6B},
                          {"Keypad -", 0x6D},
                          {"Keypad .", 0x6E},
                          {"Keypad /", 0x6F},
                          {";", 0xBA},
                          {"=", 0xBB},
                          {",", 0xBC},
                          {"-", 0xBD},
                          {".", 0xBE},
                          {"/", 0xBF},
                          {"`", 0xC0},
                          {"[", 0xDB},
                          {"\\", 0xDC},
                          {"]", 0xDD},
                          {"'", 0xDE}};
    for (const Case& c : cases) {
        const std::vector<PlatEvent> events = Press(c.sdlName);
        ASSERT_EQ(events.size(), 1u) << c.sdlName;
        EXPECT_EQ(events[0].type, PlatEventType::KeyDown) << c.sdlName;
        EXPECT_EQ(events[0].key, c.vk) << c.sdlName;
    }
}

// No key is the system's here: F10 (the credits switch), F9, F12 (a
// screenshot), Alt and keys held with it all reach the game.
TEST_F(KeyEvents, EveryKeyTheGameUsesReachesItWithAltHeldOrNot) {
    struct Case {
        const char* sdlName;
        int vk;
    };
    const Case cases[] = {{"F9", VK_F9},
                          {"F10", VK_F10},
                          {"F12", VK_F12},
                          {"PrintScreen", VK_SNAPSHOT},
                          {"Left Alt", VK_MENU},
                          {"Right Alt", VK_MENU},
                          {"Escape", VK_ESCAPE},
                          {"Return", VK_RETURN},
                          {"Space", VK_SPACE},
                          {"Backspace", VK_BACK},
                          {"Delete", VK_DELETE},
                          {"Left", VK_LEFT},
                          {"Left Ctrl", VK_CONTROL},
                          {"E", 'E'},
                          {"T", 'T'},
                          {"1", '1'},
                          {"F1", VK_F1},
                          {"F4", VK_F1 + 3}};
    for (const bool alt : {false, true}) {
        for (const Case& c : cases) {
            if (alt && c.vk == VK_RETURN) continue;  // Alt+Enter switches the display (below)
            const std::vector<PlatEvent> events = Press(c.sdlName, alt);
            ASSERT_EQ(events.size(), 1u) << c.sdlName << (alt ? " with Alt" : "");
            EXPECT_EQ(events[0].type, PlatEventType::KeyDown) << c.sdlName;
            EXPECT_EQ(events[0].key, c.vk) << c.sdlName << (alt ? " with Alt" : "");
        }
    }
}

TEST_F(KeyEvents, AltEnterSwitchesTheDisplayInsteadOfReachingTheGame) {
    // A real window (on SDL's dummy driver): a headless run has none to switch.
    PLAT_Shutdown();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    PlatDisplayConfig config;
    config.window = true;
    ASSERT_TRUE(PLAT_Init(config));
    ASSERT_TRUE(PLAT_CreateWindow("Qorvand"));
    SDL_Window* window = SDL_GetWindowFromID(static_cast<Uint32>(PLAT_WindowId()));
    ASSERT_NE(window, nullptr);
    const bool fullBefore = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    EXPECT_TRUE(Press("Return", true).empty());
    EXPECT_NE((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0, fullBefore);
    EXPECT_TRUE(Press("Keypad Enter", true).empty());
    EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0, fullBefore);
}

TEST_F(KeyEvents, OnlyOneEventPerPoll) {
    ASSERT_TRUE(PLAT_TestPhysicalKey("A", true, false));
    ASSERT_TRUE(PLAT_TestPhysicalKey("B", true, false));
    PlatEvent e;
    ASSERT_TRUE(PLAT_PollEvent(&e));
    EXPECT_EQ(e.key, 'A');
    ASSERT_TRUE(PLAT_PollEvent(&e));
    EXPECT_EQ(e.key, 'B');
    EXPECT_FALSE(PLAT_PollEvent(&e));
}

// Keys of a French keyboard as SDL reports them, by their place on a US
// keyboard: A and Q, W and Z change places, M stands beside L, a comma in M's
// place, ';' and ':' in those of ',' and '.', and two characters without a
// key code of their own.
void FrenchLayout() {
    const std::pair<const char*, int> keys[] = {{"Q", 'a'}, {"A", 'q'}, {"W", 'z'}, {"Z", 'w'},  {";", 'm'},
                                                {"M", ','}, {",", ';'}, {".", ':'}, {"'", 0xF9}, {"/", '!'}};
    for (const auto& [name, keycode] : keys) ASSERT_TRUE(PLAT_TestSetLayoutKey(name, keycode)) << name;
}

TEST_F(KeyEvents, KeysKeepTheirPlaceAndAreLabelledAsTheLayoutLabelsThem) {
    FrenchLayout();
    struct Case {
        const char* sdlName;
        int key;
        int label;
    };
    const Case cases[] = {{"Q", 'Q', 'A'},
                          {"A", 'A', 'Q'},
                          {"W", 'W', 'Z'},
                          {";", VK_OEM_1, 'M'},
                          {"M", 'M', VK_OEM_COMMA},
                          {",", VK_OEM_COMMA, VK_OEM_1},
                          {".", VK_OEM_PERIOD, VK_OEM_PERIOD},  // ':' has no key code of its own
                          {"'", VK_OEM_7, VK_OEM_7},            // nor has 'ù'
                          {"B", 'B', 'B'},
                          {"1", '1', '1'},
                          {"Left", VK_LEFT, VK_LEFT},
                          {"F10", VK_F10, VK_F10}};
    for (const Case& c : cases) {
        const std::vector<PlatEvent> events = Press(c.sdlName);
        ASSERT_EQ(events.size(), 1u) << c.sdlName;
        EXPECT_EQ(events[0].key, c.key) << c.sdlName;
        EXPECT_EQ(events[0].label, c.label) << c.sdlName;
        EXPECT_EQ(PLAT_KeyLabel(c.key), c.label) << c.sdlName;
    }
    PLAT_TestClearLayout();
    EXPECT_EQ(PLAT_KeyLabel('Q'), 'Q');
}

// The label of a key event is the key code SDL gives the event.
TEST_F(KeyEvents, TheLabelIsTheKeyCodeTheEventCarries) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_Q;  // a French keyboard's A
    e.key.keysym.sym = SDLK_a;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    PlatEvent event;
    ASSERT_TRUE(PLAT_PollEvent(&event));
    EXPECT_EQ(event.key, 'Q');
    EXPECT_EQ(event.label, 'A');
}

// On the system's own layout (SDL's US one, headless) every key is labelled
// as it is placed, so nothing changes for a US keyboard.
TEST_F(KeyEvents, OnAUSKeyboardEveryKeyIsItsOwnLabel) {
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int vk = PLAT_KeyFromScancode(scancode).generic;
        if (vk != 0) EXPECT_EQ(PLAT_KeyLabel(vk), vk) << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    }
}

TEST(KeyNames, NamesAndCodesRoundTrip) {
    for (int vk : std::initializer_list<int>{0x41, 0x30, VK_LEFT, VK_F1 + 4, VK_SPACE, VK_RETURN, VK_CONTROL, VK_OEM_2,
                                             VK_NUMPAD0 + 3, VK_LSHIFT}) {
        EXPECT_EQ(PLAT_KeyFromName(PLAT_KeyName(vk)), vk) << PLAT_KeyName(vk);
    }
    EXPECT_EQ(PLAT_KeyFromName("enter"), VK_RETURN);
    EXPECT_EQ(PLAT_KeyFromName("x"), 'X');
    EXPECT_EQ(PLAT_KeyFromName("0x25"), VK_LEFT);
    EXPECT_EQ(PLAT_KeyFromName("F13"), 0);
    EXPECT_EQ(PLAT_KeyFromName("nonsense"), 0);
    EXPECT_EQ(PLAT_KeyFromName(""), 0);
}

}  // namespace
