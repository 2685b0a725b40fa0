// The furniture pictures the build generated, loaded by the item module and
// drawn by the game's item code: all 25 load, every layout fits, and every
// piece stands on its floor line (its lowest row touches the floor, nothing
// is drawn below it).
#include <string>
#include <vector>

#include "engine/dd_bitmap.h"
#include "engine/surface_test_util.h"
#include "items/qor_items.h"
#include "items/qor_items_internal.h"
#include "platform/plat_files.h"

namespace {

class GeneratedItems : public qt::DisplayTest {
protected:
    void TearDown() override {
        DDBitmap_ReleaseAll();
        qt::DisplayTest::TearDown();
    }
};

// The smallest picture each kind's drawing reads from.
struct Layout {
    int w, h;
};
Layout LayoutOf(QOR_ITEMS_ItemType t) {
    switch (t) {
    case ITEM_STEREO: return {44, 48};
    case ITEM_FIREPLACE: return {144, 116};
    case ITEM_DISK: return {16, 52};
    case ITEM_PRINTER: return {48, 42};
    case ITEM_BIG_COMPUTER: return {80, 152};
    case ITEM_CONTROL_ROOM: return {88, 112};
    case ITEM_TAPEUNIT: return {156, 72};
    case ITEM_CODEPANEL: return {544, 362};
    default: return {1, OffsetY[t]};
    }
}

TEST_F(GeneratedItems, LoadFitTheirLayoutsAndStandOnTheFloorLine) {
    OpenDisplay(32);
    PLAT_SetDataDir(QOR_DATA_DIR_FOR_TESTS);
    ASSERT_TRUE(QOR_ITEMS_Initialise());
    for (const std::string& line : qt::LogLines()) EXPECT_EQ(line.find("Failed"), std::string::npos) << line;
    DDBitmap_SetClip(0, 0, 640, 480);
    const int floorY = 400;
    const uint32_t fill = static_cast<uint32_t>(RGBToColourValue(96, 96, 96));
    for (QOR_ITEMS_ItemType t = ITEM_TERMINAL; t < QOR_ITEMS_NUM_TYPES; t++) {
        SCOPED_TRACE(QOR_ITEMS_ItemName[t]);
        const DDBitmap* b = ItemBitmap[t];
        ASSERT_NE(b, nullptr);
        EXPECT_GE(b->width, LayoutOf(t).w);
        EXPECT_GE(b->height, LayoutOf(t).h);
        if (t == ITEM_CODEPANEL) continue;  // the panel hangs on the wall above its desk
        TItem* item = QOR_ITEMS_Create(t);
        item->SetLocation(200, floorY);
        DDFillSurface(g_pDDSBack, static_cast<int>(fill));
        item->Draw(g_pDDSBack);
        auto drawnInRow = [&](int y) {
            int n = 0;
            for (int x = 0; x < 640; ++x) n += qt::RawPixel(g_pDDSBack, x, y) != fill;
            return n;
        };
        EXPECT_GT(drawnInRow(floorY - 1), 0) << "does not reach the floor";
        EXPECT_EQ(drawnInRow(floorY), 0) << "sinks into the floor";
    }
}

}  // namespace
