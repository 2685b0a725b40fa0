// The built robot, zap and orb content read through the game's own start-up:
// every frame the programs and rooms can ask for exists, the orb's opaque
// pixels are exactly the outline the chase tests against, and nothing is
// missing from the log.
#include <gtest/gtest.h>

#include <string>

#include "actors/qor_orb.h"
#include "actors/qor_robots.h"
#include "actors/qor_robots_internal.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_internal.h"
#include "platform/plat_files.h"
#include "support/test_support.h"

namespace {

class RobotContentTest : public qt::DisplayTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        PLAT_SetDataDir(QOR_DATA_DIR_FOR_TESTS);
    }
    void TearDown() override {
        QOR_ROBOTS_CleanUp();
        QOR_ORB_CleanUp();
        DDSPRITE_Cleanup();
        DDBitmap_ReleaseAll();
        for (int i = 0; i < QOR_NUM_ROBOTS; ++i) Robots[i] = nullptr, RobotZaps[i] = nullptr;
        OrbSprite = nullptr;
        qt::DisplayTest::TearDown();
    }
};

TEST_F(RobotContentTest, StartUpFindsEveryPictureAndFrame) {
    ASSERT_TRUE(QOR_ROBOTS_Initialise());
    ASSERT_TRUE(QOR_ORB_Initialise());
    for (const std::string& line : qt::LogLines()) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    for (DDBitmap* b : {RoboLightHandle, RoboLightGlowHandle, RoboSensorHandle, RoboSensorGlowHandle, RoboBaseHandle})
        ASSERT_NE(b, nullptr);
    // The light layouts: 7 beacon frames, 7 rows of four beams, 13 sensor
    // rotations of 5 frames, 8 base frames over their glow.
    EXPECT_GE(RoboLightHandle->width, 42);
    EXPECT_GE(RoboLightHandle->height, 10);
    EXPECT_GE(RoboLightGlowHandle->width, 122);
    EXPECT_GE(RoboLightGlowHandle->height, 138);
    EXPECT_GE(RoboSensorHandle->width, 32 * 12 + 31);
    EXPECT_GE(RoboSensorGlowHandle->width, 38 * 13);
    EXPECT_GE(RoboBaseHandle->width, 96);
    EXPECT_GE(RoboBaseHandle->height, 4);

    // Colour rows 0 to 6 and 12, 13 rotations each; 8 zap frames.
    EXPECT_GE(Robots[0]->GetSpriteDef()->NumFrames(), 12 * 13 + 13);
    EXPECT_EQ(RobotZaps[0]->GetSpriteDef()->NumFrames(), 8);
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) {
        EXPECT_EQ(Robots[i]->GetId(), 100 + i);
        EXPECT_EQ(RobotZaps[i]->GetId(), 120 + i);
        EXPECT_FALSE(Robots[i]->GetActive());
    }
    EXPECT_EQ(OrbSprite->GetId(), 400);
}

TEST_F(RobotContentTest, OrbPixelsAreItsOutlineAroundTheHandle) {
    ASSERT_TRUE(QOR_ORB_Initialise());
    const TSpriteDef* def = OrbSprite->GetSpriteDef();
    ASSERT_NE(def->CollisionMask(), nullptr);
    for (int frame = 0; frame < def->NumFrames(); ++frame) {
        int left = 0, top = 0;
        def->SpriteToScreen(frame, 100, 100, left, top);
        EXPECT_EQ(left, 100 - 24);
        EXPECT_EQ(top, 100 - 24);
        const RECT& r = def->FrameData()->imageRect[frame];
        ASSERT_EQ(r.right - r.left, 48);
        ASSERT_EQ(r.bottom - r.top, 48);
        for (int c = 0; c < 48; ++c)
            for (int row = 0; row < 48; ++row) {
                const bool inside = row >= 24 - OrbRadius[c] && row <= 24 + OrbRadius[c] - 1;
                const bool solid = def->CollisionMask()[(r.top + row) * def->Width() + r.left + c] != 0;
                ASSERT_EQ(solid, inside) << "frame " << frame << " column " << c << " row " << row;
            }
    }
}

}  // namespace
