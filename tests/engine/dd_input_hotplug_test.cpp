// Pads read through their controller mapping, and joysticks plugged in and
// pulled out while the game runs.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/dd.h"
#include "engine/dd_input.h"
#include "joystick_fixture.h"
#include "services/qor_input.h"
#include "support/test_support.h"

namespace {

using qt::JoystickTest;

// The mask comparisons are exact, so a stray bit fails them as well as a missing one. That is why
// each input set here is released before the next check.
TEST_F(JoystickTest, AMappedPadGivesTheSameStateWhateverItsRawLayout) {
    // Raw: buttons south, east, west, north, start, then the d-pad; no hat.
    const int pad = PLAT_JoystickTestAttachPad("Mapped Pad");
    ASSERT_GE(pad, 0);
    ASSERT_TRUE(PLAT_JoystickIsController(pad));
    ASSERT_TRUE(DDInput_Initialise());
    EXPECT_STREQ(DDInput_JoystickName(0), "Mapped Pad");

    struct Case {
        int rawButton;
        int mappedBit;
    };
    // Face buttons keep their numbers, but start moves: raw button 4 must come out as bit 7, a
    // mask of 128.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 7}}) {
        PLAT_JoystickTestSetButton(pad, c.rawButton, true);
        DDInput_Poll(0);
        EXPECT_EQ(DDInput_Buttons(0), 1 << c.mappedBit) << "raw button " << c.rawButton;
        PLAT_JoystickTestSetButton(pad, c.rawButton, false);
    }
    // A trigger pressed past half way is a button.
    PLAT_JoystickTestSetAxis(pad, 5, 30000);
    DDInput_Poll(0);
    EXPECT_EQ(DDInput_Buttons(0), 1 << 12);
    // Bit 12 has to be gone before the d-pad cases, which expect a button mask of 0; their first
    // poll picks up the release.
    PLAT_JoystickTestSetAxis(pad, 5, 0);
    // The d-pad (raw buttons) comes back as hat 0; the left stick as X and Y.
    struct DPad {
        std::vector<int> raw;
        unsigned hat;
        int direction;
    };
    // Hat angles are hundredths of a degree, so raw buttons 6 and 8 held together give one reading
    // of 13500, which is 135 degrees. The empty case shows that letting go brings back the centred
    // value and not 0, which would mean up.
    for (const DPad& d : {DPad{{5}, 0u, DDINPUT_UP}, DPad{{7}, 27000u, DDINPUT_LEFT},
                          DPad{{6, 8}, 13500u, DDINPUT_DOWN_RIGHT}, DPad{{}, PLAT_JOY_POV_CENTRED, DDINPUT_NONE}}) {
        for (int b : d.raw) PLAT_JoystickTestSetButton(pad, b, true);
        DDInput_Poll(0);
        EXPECT_EQ(DDInput_POVHat(0, 0), d.hat);
        EXPECT_EQ(DDInput_GetDigital_Direction(0), d.direction);
        EXPECT_EQ(DDInput_Buttons(0), 0);  // the d-pad is no button
        for (int b : d.raw) PLAT_JoystickTestSetButton(pad, b, false);
    }
    // Positive Y is down. The last d-pad case left the hat centred, so the direction checked below
    // comes from the stick alone.
    PLAT_JoystickTestSetAxis(pad, 0, 32767);
    PLAT_JoystickTestSetAxis(pad, 1, 32767);
    DDInput_Poll(0);
    EXPECT_EQ(DDInput_XAxis(0), 100);
    EXPECT_EQ(DDInput_YAxis(0), 100);
    EXPECT_EQ(DDInput_GetDigital_Direction(0), DDINPUT_DOWN_RIGHT);
}

// DDInput_Poll is not called here: QOR_INPUT_Poll has to fetch the new state itself, from the pad
// chosen by UseJoystick and JoystickNumber.
TEST_F(JoystickTest, TheControlPollReadsAMappedPadsSouthButtonAsTheJump) {
    const int pad = PLAT_JoystickTestAttachPad("Mapped Pad");
    ASSERT_GE(pad, 0);
    ASSERT_TRUE(DDInput_Initialise());
    UseJoystick = true;
    JoystickNumber = 0;
    PLAT_JoystickTestSetButton(pad, 0, true);  // south
    // The raw minimum scales to -100, well past the dead zone of 30, and is reduced to a step of
    // -1.
    PLAT_JoystickTestSetAxis(pad, 0, -32768);
    bool jump = false;
    int dx = 0, dy = 0;
    QOR_INPUT_Poll(jump, dx, dy);
    EXPECT_TRUE(jump);
    EXPECT_EQ(dx, -1);
    EXPECT_EQ(dy, 0);
}

class HotPlugTest : public qt::DisplayTest {
protected:
    // UseJoystick and JoystickNumber are globals that outlive a test, so they are put back here;
    // left set, they would carry a chosen joystick into the next one. The input layer is closed
    // before the pads are detached, and the base class tears down last.
    void TearDown() override {
        DDInput_Close();
        PLAT_JoystickTestDetachAll();
        UseJoystick = false;
        JoystickNumber = 0;
        qt::DisplayTest::TearDown();
    }
};

TEST_F(HotPlugTest, PluggedInPadsJoinAndAPulledOutOneLeavesTheList) {
    OpenDisplay(32);
    const int a = PLAT_JoystickTestAttach("Pad A", 2, 4, 1);
    ASSERT_TRUE(DDInput_Initialise());
    ASSERT_EQ(DDInput_NumJoysticks(), 1);
    EXPECT_FALSE(DDInput_Refresh());  // nothing changed

    PLAT_JoystickTestAttach("Pad B", 2, 4, 1);
    PLAT_JoystickTestAttachPad("Pad C");
    // One refresh takes in both new pads and returns true because the list changed. They are added
    // after Pad A, in the order they were attached.
    EXPECT_TRUE(DDInput_Refresh());
    ASSERT_EQ(DDInput_NumJoysticks(), 3);
    EXPECT_STREQ(DDInput_JoystickName(1), "Pad B");
    EXPECT_STREQ(DDInput_JoystickName(2), "Pad C");
    // The id belongs to the device and the number to its place in the list: Pad C drops from
    // number 2 to 1 below but keeps this id.
    const int idC = DDInput_JoystickId(2);

    PLAT_JoystickTestSetAxis(a, 0, 32767);
    DDInput_Poll(0);
    ASSERT_EQ(DDInput_XAxis(0), 100);
    PLAT_JoystickTestDetach(a);
    EXPECT_TRUE(DDInput_Refresh());
    ASSERT_EQ(DDInput_NumJoysticks(), 2);
    EXPECT_STREQ(DDInput_JoystickName(0), "Pad B");
    EXPECT_EQ(DDInput_JoystickId(1), idC);
    EXPECT_EQ(DDInput_XAxis(2), 0);  // the freed slot reads centred
    // Only two pads are left, so numbers 2 and 3 name no joystick and polling them must simply
    // return.
    for (int j = 0; j < 4; ++j) DDInput_Poll(j);

    const std::vector<std::string> log = qt::LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "ErrorLog: Joystick added: Pad C"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "ErrorLog: Joystick removed: Pad A"), log.end());
}

TEST_F(HotPlugTest, TheChosenJoystickIsFollowedAndItsLossFallsBackToTheKeyboard) {
    OpenDisplay(32);
    const int a = PLAT_JoystickTestAttach("Pad A", 2, 4, 1);
    const int b = PLAT_JoystickTestAttach("Pad B", 2, 4, 1);
    ASSERT_TRUE(DDInput_Initialise());
    UseJoystick = true;
    JoystickNumber = 1;  // Pad B
    // Refreshing while both pads are present lets the control layer see Pad B as number 1 before
    // the numbers shift.
    QOR_INPUT_Refresh();

    PLAT_JoystickTestDetach(a);  // Pad B moves up to number 0
    QOR_INPUT_Refresh();
    EXPECT_TRUE(UseJoystick);
    EXPECT_EQ(JoystickNumber, 0);
    EXPECT_STREQ(DDInput_JoystickName(JoystickNumber), "Pad B");

    // Pulled out mid-frame: the open handle reads centred before the refresh.
    const int bNow = PLAT_JoystickCount() - 1;
    // The index is worked out again from the count, as b was taken while Pad A was still attached.
    // Button 0 is held when the pad goes, so a leftover press would show up as a jump.
    PLAT_JoystickTestSetButton(bNow, 0, true);
    PLAT_JoystickTestDetach(bNow);
    bool jump = true;
    int dx = 1, dy = 1;
    // jump starts out true, so the poll has to write false; leaving the variable alone would fail.
    QOR_INPUT_Poll(jump, dx, dy);
    EXPECT_FALSE(jump);
    // This refresh finds the chosen pad gone, and only then is UseJoystick expected to be off and
    // the message in the log.
    QOR_INPUT_Refresh();
    EXPECT_FALSE(UseJoystick);
    EXPECT_EQ(DDInput_NumJoysticks(), 0);
    const std::vector<std::string> log = qt::LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "ErrorLog: The chosen joystick was unplugged; the controls are back on the keyboard."),
              log.end());
    (void)b;
}

}  // namespace
