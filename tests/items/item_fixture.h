// A headless display with the 25 item pictures written as pattern images of
// each kind's layout size, so that every cell a kind draws can be told apart
// on the screen; the item list starts empty.
#pragma once

#include <filesystem>
#include <string>

#include "engine/dd_bitmap.h"
#include "engine/surface_test_util.h"
#include "items/qor_items.h"
#include "items/qor_items_internal.h"
#include "platform/plat_files.h"

namespace qt {

// Width and height of each kind's fixture picture: the base image and every
// animation cell of its layout fit inside.
struct ItemImageSize {
    int w;
    int h;
};
inline ItemImageSize ItemFixtureSize(QOR_ITEMS_ItemType t) {
    switch (t) {
    case ITEM_STEREO: return {44, 48};
    case ITEM_FIREPLACE: return {144, 116};
    case ITEM_DISK: return {32, 52};
    case ITEM_PRINTER: return {48, 42};
    case ITEM_BIG_COMPUTER: return {80, 152};
    case ITEM_CONTROL_ROOM: return {88, 112};
    case ITEM_TAPEUNIT: return {156, 72};
    case ITEM_CODEPANEL: return {544, 362};
    default: return {40 + 4 * static_cast<int>(t), OffsetY[t]};
    }
}

class ItemTest : public DisplayTest {
protected:
    // Opens the display, writes the pictures (all but `missing`) and starts
    // the item module.
    void Start(int bpp, int missing = -1) {
        OpenDisplay(bpp);
        DDBitmap_SetClip(0, 0, 640, 480);
        std::filesystem::create_directories(user_.file("gfx"));
        for (QOR_ITEMS_ItemType t = ITEM_TERMINAL; t < QOR_ITEMS_NUM_TYPES; t++) {
            if (t == missing) continue;
            const ItemImageSize s = ItemFixtureSize(t);
            WriteImage(PLAT_DataPath(ItemBitmapFilenames[t]), s.w, s.h, Pattern);
        }
        ASSERT_TRUE(QOR_ITEMS_Initialise());
    }
    void TearDown() override {
        DDBitmap_ReleaseAll();
        DisplayTest::TearDown();
    }
    void ClearScreen() { DDFillSurface(g_pDDSBack, 0); }
    // Whether the screen at (tx, ty) shows the cell (sx, sy, w, h) of the
    // kind's picture.
    static bool Shows(QOR_ITEMS_ItemType t, int tx, int ty, int sx, int sy, int w, int h) {
        const DDBitmap* b = ItemBitmap[t];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (RawPixel(g_pDDSBack, tx + x, ty + y) != RawPixel(b->surface, sx + x, sy + y)) return false;
        return true;
    }
};

}  // namespace qt
