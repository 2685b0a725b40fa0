// The pause over the play screens: P and a lost focus stop the mission under
// the "PAUSED" panel, ESCAPE in a room offers to abandon the mission and in
// the elevator asks before leaving it; the clock, the robots and the car
// stand still meanwhile. Run in-process on the built content.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/qorvand.h"
#include "core/qor_game_world.h"
#include "core/qor_settings.h"
#include "engine/dd_sprites.h"
#include "platform/plat_events.h"
#include "platform/plat_keys.h"
#include "platform/plat_testing.h"
#include "screens/qor_mission_save.h"
#include "screens/qor_pause.h"
#include "screens/qor_state_elevator_internal.h"
#include "screens/qor_state_end_score.h"
#include "screens/qor_state_main_menu.h"
#include "screens/qor_state_room_internal.h"
#include "support/whole_game.h"
#include "world/qor_complex.h"

namespace {

// Each row opens one panel from a fresh start and feeds it keys until one of them brings an
// answer. An answer closes the panel and lifts the pause together, while PAUSE_ANSWER_NONE must
// leave both standing, so a key that means nothing to a panel can't dismiss it.
TEST(PausePanel, EachPanelAnswersOnlyItsOwnKeys) {
    struct Case {
        QOR_PAUSE_PanelType panel;
        // Shorter rows are filled up with zeros by the initialiser: {VK_DOWN, VK_RETURN} is stored
        // with a 0 in third place.
        int keys[3];  // pressed in turn; 0 ends
        QOR_PAUSE_AnswerType answer;
    };
    const Case cases[] = {
        {PAUSE_PAUSED, {'P'}, PAUSE_ANSWER_GO_ON},
        {PAUSE_PAUSED, {VK_ESCAPE}, PAUSE_ANSWER_GO_ON},
        {PAUSE_PAUSED, {VK_RETURN}, PAUSE_ANSWER_GO_ON},
        {PAUSE_PAUSED, {VK_LEFT}, PAUSE_ANSWER_NONE},
        {PAUSE_CHOICE, {VK_RETURN}, PAUSE_ANSWER_GO_ON},
        {PAUSE_CHOICE, {VK_DOWN, VK_RETURN}, PAUSE_ANSWER_ABANDON},
        {PAUSE_CHOICE, {VK_DOWN, VK_UP, VK_RETURN}, PAUSE_ANSWER_GO_ON},
        {PAUSE_CHOICE, {VK_DOWN, VK_ESCAPE}, PAUSE_ANSWER_GO_ON},
        {PAUSE_CHOICE, {VK_DOWN, 'A'}, PAUSE_ANSWER_NONE},
        {PAUSE_LEAVE, {VK_RETURN}, PAUSE_ANSWER_LEAVE},
        {PAUSE_LEAVE, {VK_ESCAPE}, PAUSE_ANSWER_GO_ON},
        {PAUSE_LEAVE, {'P', VK_SPACE, VK_DOWN}, PAUSE_ANSWER_NONE},
    };
    for (const Case& c : cases) {
        // Cleared before opening, since a flag that is already set when a panel opens stays set
        // after it closes, and the check below would then fail.
        GamePaused = false;
        QOR_PAUSE_Reset();
        QOR_PAUSE_Open(c.panel);
        EXPECT_TRUE(GamePaused);
        QOR_PAUSE_AnswerType answer = PAUSE_ANSWER_NONE;
        // With VK_DOWN, VK_UP, VK_RETURN the first two keys only move the choice and give no
        // answer; the third answers GO ON. Keys left after an answer are not sent, as the panel is
        // closed by then.
        for (int key : c.keys)
            if (key != 0 && answer == PAUSE_ANSWER_NONE) answer = QOR_PAUSE_HandleKey(key);
        EXPECT_EQ(answer, c.answer) << "panel " << c.panel << " first key " << c.keys[0];
        EXPECT_EQ(QOR_PAUSE_Active(), c.answer == PAUSE_ANSWER_NONE);
        EXPECT_EQ(GamePaused, c.answer == PAUSE_ANSWER_NONE);
    }
    // The last row ends without an answer, so its panel is still open here and would reach into
    // the next test.
    QOR_PAUSE_Reset();
}

TEST(PausePanel, ThePocketComputersOwnPauseOutlivesThePanel) {
    GamePaused = true;  // the pocket computer's PAUSE button
    QOR_PAUSE_Open(PAUSE_PAUSED);
    EXPECT_EQ(QOR_PAUSE_HandleKey('P'), PAUSE_ANSWER_GO_ON);
    EXPECT_TRUE(GamePaused);
    // The flag is global; left set, it would hold for the tests that run after this one.
    GamePaused = false;
}

TEST(PausePanel, PIsNoPauseKeyWhenThePlayerBoundItToAControl) {
    // The key table is global too. The checks are EXPECTs, which carry on after a failure, so the
    // line that puts the binding back is still reached.
    const int saved = MoveKeys[4];
    EXPECT_TRUE(QOR_PAUSE_IsPauseKey('P'));
    EXPECT_FALSE(QOR_PAUSE_IsPauseKey('O'));
    MoveKeys[4] = 'P';
    EXPECT_FALSE(QOR_PAUSE_IsPauseKey('P'));
    MoveKeys[4] = saved;
}

class PauseTest : public qt::WholeGameTest {
protected:
    void Key(int vk) { QOR_HandleKey(vk); }
    // Starts a new game with a fixed seed and runs frames until the elevator is the current state
    // and both its entry wipe and entry sound are done. Gives false after 600 frames, so callers
    // must assert the result.
    bool EnterElevator() {
        QOR_COMPLEX_SetSeed(7);
        QOR_MAINMENU_StartNewGame();
        for (int f = 0; f < 600; ++f) {
            Frame();
            if (OldGameState == STATE_ELEVATOR && !QOR_ELV_PerformingEntryWipe && !QOR_ELV_PlayEntrySound) return true;
        }
        return false;
    }
    // The SDL events waiting, through the platform's poll to the window
    // procedure, as the frame loop hands them on.
    static void DeliverEvents() {
        PlatEvent event;
        while (PLAT_PollEvent(&event)) WindowProc(event);
    }
};

TEST_F(PauseTest, PInARoomStopsTheClockAndTheRobotsUntilPAgain) {
    ASSERT_TRUE(EnterFirstRoom());
    Frames(5);
    Key('P');
    ASSERT_EQ(QOR_PAUSE_Panel(), PAUSE_PAUSED);
    // Read after the pause began, so the clock must match exactly, with no allowance for a frame
    // in between.
    const int clock = MissionTimeLeft;
    const int spriteClock = DDSPRITE_GetClock();
    Frames(120);
    EXPECT_EQ(MissionTimeLeft, clock);
    EXPECT_TRUE(GamePaused);
    // The sprites' clock moved with the game's, so nothing jumps on resuming.
    EXPECT_GT(DDSPRITE_GetClock(), spriteClock + 1000);
    Key(VK_RETURN);
    EXPECT_FALSE(QOR_PAUSE_Active());
    EXPECT_FALSE(GamePaused);
    Frames(10);
    EXPECT_LT(MissionTimeLeft, clock);
    // The 120 paused frames moved the sprites' clock by more than 1000 ms, so a mission clock that
    // caught up on resuming would fall well below this bound of 200.
    EXPECT_GT(MissionTimeLeft, clock - 200);
}

TEST_F(PauseTest, EscapeInARoomOffersToAbandonTheMissionWhichEndsItWithoutItsSave) {
    ASSERT_TRUE(EnterFirstRoom());
    // Without this the later checks that the save is gone would pass even if none had been
    // written.
    ASSERT_TRUE(std::filesystem::exists(user_.file("mission.sav")));
    Key(VK_ESCAPE);
    ASSERT_EQ(QOR_PAUSE_Panel(), PAUSE_CHOICE);
    Key(VK_RETURN);  // GO ON is chosen first
    EXPECT_FALSE(QOR_PAUSE_Active());
    Frames(5);
    EXPECT_EQ(OldGameState, STATE_ROOM);
    Key(VK_ESCAPE);
    Key(VK_DOWN);
    Key(VK_RETURN);
    // No frame has run since the answer: the save goes with the key itself, not with the wipe or
    // the end report.
    EXPECT_FALSE(std::filesystem::exists(user_.file("mission.sav")));
    // Closed during the wipe to the end report, the game keeps nothing.
    QOR_MISSION_ShuttingDown(OldGameState, 0);
    EXPECT_FALSE(std::filesystem::exists(user_.file("mission.sav")));
    Frames(80);  // the room's exit wipe
    ASSERT_EQ(OldGameState, STATE_END_SCORE);
    EXPECT_TRUE(MissionAbandoned);
    EXPECT_EQ(QOR_END_TimeScore, 0) << "no bonus for the time left of an abandoned mission";
    EXPECT_EQ(QOR_END_CompleteScore, 0);
}

TEST_F(PauseTest, EscapeInTheElevatorAsksAndOnlyReturnLeavesKeepingTheSave) {
    ASSERT_TRUE(EnterElevator());
    const int car = ElevatorPos;
    Key(VK_ESCAPE);
    ASSERT_EQ(QOR_PAUSE_Panel(), PAUSE_LEAVE);
    const int clock = MissionTimeLeft;
    Frames(30);
    EXPECT_EQ(MissionTimeLeft, clock);
    Key(VK_ESCAPE);  // no
    Frames(3);
    EXPECT_EQ(OldGameState, STATE_ELEVATOR);
    // Turning the question down leaves the car where it stood.
    EXPECT_EQ(ElevatorPos, car);
    Key(VK_ESCAPE);
    Key(VK_RETURN);  // yes
    Frames(3);
    EXPECT_EQ(OldGameState, STATE_MAIN_MENU);
    // Leaving from the elevator keeps the save, unlike abandoning the mission in a room.
    EXPECT_TRUE(std::filesystem::exists(user_.file("mission.sav")));
}

TEST_F(PauseTest, ARideStopsWhereItIsAndGoesOnFromThereAfterThePause) {
    ASSERT_TRUE(EnterElevator());
    PLAT_SetScriptedKey(MoveKeys[3], true);  // down
    Frames(10);
    PLAT_SetScriptedKey(MoveKeys[3], false);
    // The key is already released, so the ride goes on by itself. A car at rest would make the
    // standstill checks below prove nothing.
    ASSERT_NE(QOR_ELV_MoveDirection, 0);
    Key('P');
    const int car = ElevatorPos;
    Frames(60);
    EXPECT_EQ(ElevatorPos, car);
    EXPECT_EQ(QOR_ELV_FxChannel, -1) << "the motor is quiet while the car stands";
    Key('P');
    EXPECT_NE(QOR_ELV_FxChannel, -1) << "and runs again with the ride";
    Frames(1);
    EXPECT_GE(ElevatorPos, car);
    // Riding down raises ElevatorPos, by at most 6 in a frame; making up for the 60 paused frames
    // would overshoot this.
    EXPECT_LE(ElevatorPos, car + 6) << "one frame of the ride, not the paused second";
}

TEST_F(PauseTest, LosingTheFocusPausesTheRoomAndTheElevator) {
    for (bool minimised : {false, true}) {
        ASSERT_TRUE(EnterFirstRoom());
        ASSERT_TRUE(PLAT_TestWindowFocusLost(minimised));
        DeliverEvents();
        EXPECT_EQ(QOR_PAUSE_Panel(), PAUSE_PAUSED) << minimised;
        // Closes the panel, so that the one expected in the elevator can only come from the second
        // loss of focus.
        Key('P');
        ASSERT_TRUE(EnterElevator());
        ASSERT_TRUE(PLAT_TestWindowFocusLost(minimised));
        DeliverEvents();
        EXPECT_EQ(QOR_PAUSE_Panel(), PAUSE_PAUSED) << minimised;
        Key('P');
    }
    // Elsewhere a lost focus changes nothing.
    GameState = STATE_MAIN_MENU;
    // Lets the game loop take up the state set by hand before the focus is lost.
    Frames(2);
    ASSERT_TRUE(PLAT_TestWindowFocusLost(false));
    DeliverEvents();
    EXPECT_FALSE(QOR_PAUSE_Active());
    EXPECT_FALSE(GamePaused);
}

}  // namespace
