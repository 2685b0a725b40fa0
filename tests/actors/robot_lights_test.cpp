// The robots' beacon beams on screen: which beam is drawn behind the sprites
// and which in front as the beacon turns, the alert beams, and the beacon,
// sensor and base drawn over the body.
#include <gtest/gtest.h>

#include "actors/qor_robots.h"
#include "actors/qor_robots_internal.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_internal.h"
#include "engine/surface_test_util.h"

namespace {

constexpr uint32_t kLeft = 0x0000A0;  // 0x00RRGGBB of each beam picture
constexpr uint32_t kRight = 0xA00000;
constexpr uint32_t kAlertLeft = 0x00A000;
constexpr uint32_t kAlertRight = 0xA0A000;

class RobotLightsTest : public qt::DisplayTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        if (pDDSBlendSrc == nullptr) DDSetBlendWorkarea(100, 100);
        // Seven rows of four 29 by 18 beams, each beam one flat colour.
        qt::WriteImage(user_.file("glow.bmp"), 124, 140, [](int x, int) {
            if (x < 29) return kLeft;
            if (x >= 31 && x < 60) return kRight;
            if (x >= 62 && x < 91) return kAlertLeft;
            if (x >= 93 && x < 122) return kAlertRight;
            return 0u;
        });
        RoboLightGlowHandle = DDBITMAP_Load("glow.bmp");
        ASSERT_NE(RoboLightGlowHandle, nullptr);
        QOR_ROBOTS_CreateSprites(nullptr, nullptr);
        robot_ = Robots[0];
        robot_->SetPosition(300, 200);
        robot_->SetActive(true);
        DDBitmap_SetClip(0, 0, 640, 480);
    }
    void TearDown() override {
        DDSPRITE_Cleanup();
        for (int i = 0; i < QOR_NUM_ROBOTS; ++i) Robots[i] = nullptr, RobotZaps[i] = nullptr;
        RoboLightGlowHandle = nullptr;
        DDBitmap_ReleaseAll();
        qt::DisplayTest::TearDown();
    }

    static uint32_t Pixel(int x, int y) {
        const COLORREF c = g_pDDSBack->GdiGetPixel(x, y);
        return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    // Facing right the beams hang at y 174 to 191: the left one at x 265
    // to 293, the right one at 296 to 324.
    static uint32_t LeftBeam() { return Pixel(280, 182); }
    static uint32_t RightBeam() { return Pixel(310, 182); }
    static void Clear() { DDFillSurface(g_pDDSBack, RGBToColourValue(0, 0, 0)); }

    TRobot* robot_ = nullptr;
};

TEST_F(RobotLightsTest, RightBeamBehindUpToCounter11AndInFrontFrom12) {
    struct Case {
        int counter;
        bool alert;
        uint32_t back, front;  // colour of the right beam / left beam drawn
    };
    for (const Case c : {Case{0, false, kRight, kLeft}, Case{11, false, kRight, kLeft}, Case{12, false, kLeft, kRight},
                         Case{23, false, kLeft, kRight}, Case{11, true, kAlertRight, kAlertLeft},
                         Case{12, true, kAlertLeft, kAlertRight}}) {
        robot_->lightCounter = c.counter;
        robot_->alert = c.alert;
        const bool rightBehind = c.counter <= 11;
        Clear();
        QOR_ROBOTS_DrawBackLights(g_pDDSBack);
        EXPECT_EQ(rightBehind ? RightBeam() : LeftBeam(), c.back) << c.counter;
        EXPECT_EQ(rightBehind ? LeftBeam() : RightBeam(), 0u) << c.counter;
        Clear();
        QOR_ROBOTS_DrawFrontLights(g_pDDSBack);
        EXPECT_EQ(rightBehind ? LeftBeam() : RightBeam(), c.front) << c.counter;
        EXPECT_EQ(rightBehind ? RightBeam() : LeftBeam(), 0u) << c.counter;
    }
}

TEST_F(RobotLightsTest, BeamsAreAddedToWhatIsBehindThem) {
    robot_->lightCounter = 3;
    DDFillSurface(g_pDDSBack, RGBToColourValue(0x20, 0x20, 0x20));
    QOR_ROBOTS_DrawBackLights(g_pDDSBack);
    EXPECT_EQ(RightBeam(), kRight + 0x202020);
    EXPECT_EQ(LeftBeam(), 0x202020u);
    EXPECT_EQ(Pixel(310, 173), 0x202020u);  // just above the beams
}

TEST_F(RobotLightsTest, BeamsFollowTheRotationAndInactiveRobotsDrawNone) {
    robot_->rotation = robot_->targetRotation = 12;
    robot_->SetColour(0);  // frame 12: the beacon sits 4 right of the centre
    robot_->lightCounter = 0;
    Clear();
    QOR_ROBOTS_DrawBackLights(g_pDDSBack);
    EXPECT_EQ(Pixel(304, 182), kRight);  // 304 to 332
    EXPECT_EQ(Pixel(303, 182), 0u);
    robot_->SetActive(false);
    Clear();
    QOR_ROBOTS_DrawBackLights(g_pDDSBack);
    QOR_ROBOTS_DrawFrontLights(g_pDDSBack);
    EXPECT_EQ(Pixel(310, 182), 0u);
}

}  // namespace
