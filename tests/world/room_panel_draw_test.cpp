// A code panel in a room: while idle it is part of the back wall, so the
// platforms and the furniture in front of it are seen; in use it is drawn over
// the room so that its grid is seen whole. Either way it is drawn, and its
// lights step, once a frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/qor_random.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/surface_test_util.h"
#include "items/item_fixture.h"
#include "items/qor_codepanel.h"
#include "platform/plat_files.h"
#include "world/qor_rooms.h"
#include "world/qor_rooms_internal.h"

namespace {

// The panel's desk: its wall picture covers x 96 to 639, y 68 to 387, the
// grid x 112 to 623, y 80 to 271, and the first light x 328, y 370.
constexpr int kPanelX = 320;
constexpr int kPanelY = 400;
constexpr int kPictureLeft = kPanelX - 224;
constexpr int kPictureTop = kPanelY - 332;
// A floor in row 18 (y 288 to 303), below the grid and crossing the picture.
constexpr int kFloorRow = 18;
// A pixel of that floor over the panel.
constexpr int kFloorPixelX = 200;
constexpr int kFloorPixelY = kFloorRow * 16 + 8;

// A piece of furniture standing on the floor: a 32 pixel box.
class Crate : public TItem {
public:
    Crate() {
        searchTimeLeft = 1000;
        x = 240;
        y = kFloorRow * 16 - 32;
    }
    bool IsAtPosition(int, int) override { return false; }
    void Draw(DDSurface* target) const override {
        DDFillRect(target, RGBToColourValue(200, 40, 40), x, y, x + 32, y + 32);
    }
};

// An item that changes its mind about being part of the wall every frame.
class Turncoat : public TItem {
public:
    explicit Turncoat(bool behind) : behind_(behind) { searchTimeLeft = -1; }
    bool IsAtPosition(int, int) override { return false; }
    bool DrawsBehindRoom() const override { return behind_; }
    void Animate(int) override {
        ++animations;
        behind_ = !behind_;
    }
    void Draw(DDSurface*) const override { ++draws; }
    int animations = 0;
    mutable int draws = 0;

private:
    bool behind_;
};

class RoomPanelDrawTest : public qt::ItemTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Start(GetParam());
        // Platform tiles of one flat colour that the panel's pattern picture
        // never has at the pixel looked at (checked in each test).
        qt::WriteImage(PLAT_DataPath("gfx/qor_platform.bmp"), 256, 210, [](int, int) { return 0x30C050u; });
        qt::WriteImage(PLAT_DataPath("gfx/qor_lift.bmp"), 192, 92, qt::Pattern);
        ASSERT_TRUE(QOR_ROOMS_Initialise());
        ASSERT_NE(ItemBitmap[ITEM_CODEPANEL], nullptr);
        QOR_RANDOM_Seed(5);
        panel_.SetBitmap(ItemBitmap[ITEM_CODEPANEL]);
        panel_.SetLocation(kPanelX, kPanelY);
        for (int column = 8; column <= 30; ++column) room_.map[column][kFloorRow] = CELL_PLATFORM;
        // The crate comes first in the room's list, as furniture listed
        // before the panel in a room file does.
        room_.items[0] = &crate_;
        room_.items[1] = &panel_;
        room_.numItems = 2;
    }
    void TearDown() override {
        for (TItem*& item : room_.items) item = nullptr;
        PlatformBitmap = LiftBitmap = nullptr;
        qt::ItemTest::TearDown();
    }
    static uint32_t Screen(int x, int y) { return qt::RawPixel(g_pDDSBack, x, y); }
    static uint32_t PanelPixel(int x, int y) {
        return qt::RawPixel(ItemBitmap[ITEM_CODEPANEL]->surface, x - kPictureLeft, y - kPictureTop);
    }
    static uint32_t FloorPixel() { return qt::RawPixel(PlatformBitmap->surface, 0, 0); }
    // Whether the first light shows its frame `frame` (of 8).
    static bool LightShows(int frame) {
        return Shows(ITEM_CODEPANEL, kPanelX + 8, kPanelY - 30, 108 + 16 * (frame % 4), 340 + 10 * (frame / 4), 16, 10);
    }

    TItemCodePanel panel_{0, 32, QOR_ITEMS_CODEPANEL_TIME};
    Crate crate_;
    TRoom room_;
};

TEST_P(RoomPanelDrawTest, AnIdlePanelIsBehindTheFloorsAndFurnitureAndAPanelInUseIsInFront) {
    ASSERT_NE(PanelPixel(kFloorPixelX, kFloorPixelY), FloorPixel());
    const uint32_t crateColour =
        static_cast<uint32_t>(RGBToColourValue(200, 40, 40)) & (GetParam() == 16 ? 0xFFFFu : 0xFFFFFFu);
    ASSERT_NE(PanelPixel(250, 280), crateColour);
    struct Case {
        bool inUse;
        bool floorSeen;
        bool crateSeen;
    };
    for (const Case c : {Case{false, true, true}, Case{true, false, false}}) {
        if (c.inUse) panel_.SetActive(0);
        ASSERT_EQ(panel_.IsActive(), c.inUse);
        room_.AnimateItems(16);
        room_.Draw();
        EXPECT_EQ(Screen(kFloorPixelX, kFloorPixelY),
                  c.floorSeen ? FloorPixel() : PanelPixel(kFloorPixelX, kFloorPixelY))
            << "in use " << c.inUse;
        EXPECT_EQ(Screen(250, 280), c.crateSeen ? crateColour : PanelPixel(250, 280)) << "in use " << c.inUse;
        // Where nothing stands in front, the wall picture is there.
        EXPECT_EQ(Screen(100, 300), PanelPixel(100, 300)) << "in use " << c.inUse;
    }
}

TEST_P(RoomPanelDrawTest, TheLightsStepOnceAFrameIdleOrInUse) {
    for (const bool inUse : {false, true}) {
        if (inUse) panel_.SetActive(0);
        // Start from the light's own frame at this moment.
        room_.AnimateItems(0);
        room_.Draw();
        int start = -1;
        for (int f = 0; f < 8 && start < 0; ++f)
            if (LightShows(f)) start = f;
        ASSERT_GE(start, 0);
        for (int frame = 1; frame <= 9; ++frame) {
            room_.AnimateItems(250);  // one light period a frame
            room_.Draw();
            ASSERT_EQ(panel_.IsActive(), inUse);
            ASSERT_TRUE(LightShows((start + frame) % 8)) << "in use " << inUse << ", frame " << frame;
        }
    }
}

TEST_P(RoomPanelDrawTest, AnItemThatChangesItsPassEveryFrameAnimatesAndDrawsOnceAFrame) {
    for (const bool behind : {true, false}) {
        Turncoat item(behind);
        room_.items[1] = &item;
        for (int frame = 1; frame <= 2; ++frame) {
            room_.AnimateItems(16);
            room_.Draw();
            EXPECT_EQ(item.animations, frame) << "behind at first " << behind;
            EXPECT_EQ(item.draws, frame) << "behind at first " << behind;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, RoomPanelDrawTest, ::testing::Values(16, 32),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "bpp"; });

}  // namespace
