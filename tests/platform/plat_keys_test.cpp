// Physical keys reach the game as virtual-key codes, through the real event path.
#include "platform/plat_keys.h"

#include <initializer_list>
#include <string>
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
    void TearDown() override { PLAT_Shutdown(); }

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

TEST_F(KeyEvents, SystemKeysStayWithTheSystem) {
    EXPECT_TRUE(Press("Left Alt").empty());
    EXPECT_TRUE(Press("F10").empty());
    EXPECT_TRUE(Press("A", true).empty());
    EXPECT_TRUE(Press("Return", true).empty()) << "Alt+Enter switches the display mode instead";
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
