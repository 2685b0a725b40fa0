// The credits screen: the two robots it sets rolling, the keys that switch
// the testing keys on and off (the robots' colour follows) from the keyboard
// itself, and the way back to the menu.
#include "actors/robot_fixture.h"
#include "app/qor_game.h"
#include "app/qorvand.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_sprites.h"
#include "engine/sprite_fixture.h"
#include "platform/plat_events.h"
#include "platform/plat_testing.h"
#include "screens/qor_state_credits.h"
#include "screens/qor_state_credits_internal.h"

namespace {

int X(const TSprite* s) {
    int x = 0, y = 0;
    s->GetPosition(x, y);
    return x;
}
int Y(const TSprite* s) {
    int x = 0, y = 0;
    s->GetPosition(x, y);
    return y;
}

// Robots without pictures on a headless display; the agent is far away.
class CreditsTest : public qt::DisplayTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        // Pictures another test loaded were freed with its display.
        QOR_CREDITS_Background = nullptr;
        for (DDBitmap** b :
             {&RoboLightHandle, &RoboLightGlowHandle, &RoboSensorHandle, &RoboSensorGlowHandle, &RoboBaseHandle})
            *b = nullptr;
        ASSERT_TRUE(QOR_ROBOTS_CreateSprites(nullptr, nullptr));
        QOR_ACTORS_SetAgentReader(qt::ReadFakeAgent);
        qt::AgentAway();
        SpecialKeysEnabled = false;
        GameState = STATE_CREDITS;
    }
    void TearDown() override {
        DDSPRITE_Cleanup();
        for (int i = 0; i < QOR_NUM_ROBOTS; ++i) Robots[i] = nullptr, RobotZaps[i] = nullptr;
        OrbSprite = nullptr;
        QOR_ACTORS_SetAgentReader(nullptr);
        DDBitmap_ReleaseAll();
        QOR_CREDITS_Background = nullptr;
        SpecialKeysEnabled = false;
        qt::DisplayTest::TearDown();
    }
    void Enter() {
        state_.Enter();
        now_ = QOR_CREDITS_LastUpdateTime;
        DDSPRITE_SetStartTime(now_);
    }
    void Run(int ms) {
        for (int t = 0; t < ms; t += 16) {
            now_ += 16;
            state_.Update(now_);
            state_.Draw(now_);
        }
    }
    TCreditsState state_;
    int now_ = 0;
};

TEST_F(CreditsTest, TwoRobotsRollInTheColourOfTheTestingKeys) {
    for (const bool special : {false, true}) {
        SCOPED_TRACE(special);
        SpecialKeysEnabled = special;
        Robots[2]->SetActive(true);
        Enter();
        EXPECT_TRUE(qt::LogHas(qt::Logged("Failed to load credits background bitmap.")));
        const int x[2] = {48, 592};
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(Robots[i]->GetActive()) << i;
            EXPECT_EQ(X(Robots[i]), x[i]) << i;
            EXPECT_EQ(Y(Robots[i]), 70) << i;
            EXPECT_EQ(Robots[i]->colour, special ? 12 : 0) << i;
            EXPECT_EQ(Robots[i]->aiProgram, 0) << i;
            EXPECT_EQ(Robots[i]->leftMoveLimit, -40) << i;
            EXPECT_EQ(Robots[i]->rightMoveLimit, 680) << i;
        }
        EXPECT_FALSE(Robots[2]->GetActive());
        EXPECT_FALSE(Robots[3]->GetActive());
    }
}

TEST_F(CreditsTest, F9SwitchesTheTestingKeysOnAndF10OffOnceTheWipeIsOver) {
    Enter();
    state_.HandleKey(VK_F9);  // during the entry wipe: ignored
    EXPECT_FALSE(SpecialKeysEnabled);
    Run(1020);
    ASSERT_FALSE(QOR_CREDITS_PerformingEntryWipe);
    struct Step {
        int key;
        bool enabled;
    };
    const Step steps[] = {{VK_F10, false}, {VK_F9, true},   {VK_F9, true}, {VK_RETURN, true},
                          {'T', true},     {VK_F10, false}, {VK_F1, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        state_.HandleKey(s.key);
        EXPECT_EQ(SpecialKeysEnabled, s.enabled);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(Robots[i]->colour, s.enabled ? 12 : 0);
    }
    EXPECT_EQ(GameState, STATE_CREDITS);
}

// Pressed on the keyboard, F9 and F10 reach the screen through the platform's
// event poll and the window procedure, as in the real window.
TEST_F(CreditsTest, F9AndF10OnTheKeyboardReachTheScreenThroughTheEventPath) {
    Enter();
    Run(1020);
    OldGameState = STATE_CREDITS;  // the driver entered the screen
    auto press = [](const char* sdlName) {
        ASSERT_TRUE(PLAT_TestPhysicalKey(sdlName, true, false));
        ASSERT_TRUE(PLAT_TestPhysicalKey(sdlName, false, false));
        PlatEvent event;
        while (PLAT_PollEvent(&event)) WindowProc(event);
    };
    press("F9");
    EXPECT_TRUE(SpecialKeysEnabled);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Robots[i]->colour, 12);
    press("F10");
    EXPECT_FALSE(SpecialKeysEnabled);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Robots[i]->colour, 0);
}

TEST_F(CreditsTest, EscapeWipesBackToTheMenu) {
    Enter();
    Run(1020);
    state_.HandleKey(VK_ESCAPE);
    ASSERT_TRUE(QOR_CREDITS_PerformingExitWipe);
    state_.HandleKey(VK_F9);  // ignored while the wipe runs
    EXPECT_FALSE(SpecialKeysEnabled);
    Run(992);
    EXPECT_EQ(GameState, STATE_CREDITS);
    Run(16);
    EXPECT_EQ(GameState, STATE_MAIN_MENU);
}

}  // namespace
