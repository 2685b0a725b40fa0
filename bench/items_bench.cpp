// The cost of one frame of a busy room's furniture: twelve items, seven of
// them animated (tape unit, mainframe, fireplace, hi-fi, disk unit, printer,
// control room console), drawn at 32 bpp, beside a full-screen 640x480 copy
// of an unkeyed picture for scale.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench_support.h"
#include "core/qor_random.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "items/qor_items.h"
#include "items/qor_items_internal.h"
#include "platform/plat_bmpwrite.h"
#include "platform/plat_files.h"

namespace {

struct Kind {
    QOR_ITEMS_ItemType type;
    int w, h;  // the picture with its animation cells
    int x;     // where it stands on the floor at y 384
};
const Kind kRoom[] = {
    {ITEM_TAPEUNIT, 156, 72, 8},       {ITEM_BIG_COMPUTER, 80, 152, 64}, {ITEM_FIREPLACE, 144, 116, 152},
    {ITEM_STEREO, 44, 48, 304},        {ITEM_DISK, 32, 52, 344},         {ITEM_PRINTER, 48, 42, 384},
    {ITEM_CONTROL_ROOM, 88, 112, 440}, {ITEM_DESK, 64, 48, 536},         {ITEM_BED, 80, 32, 8},
    {ITEM_BOOKCASE, 48, 80, 100},      {ITEM_FRIDGE, 32, 72, 160},       {ITEM_SOFA, 80, 32, 200},
};

// The run's display, reading the pictures this benchmark writes.
class ItemBenchDisplay {
public:
    ItemBenchDisplay() {
        ok_ = qb::OpenDisplay();
        qb::UseScratchData();
    }
    ~ItemBenchDisplay() { DDBitmap_ReleaseAll(); }
    bool ok() const { return ok_; }
    // A picture with runs of magenta between runs of colour, as furniture has.
    void Write(const char* name, int w, int h, bool keyed) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<size_t>(y) * w + x] = (keyed && ((x / 5 + y / 3) % 4 == 0))
                                                             ? 0xFF00FFu
                                                             : ((x * 3) << 16 | (y * 5) << 8 | 0x40) & 0xFFFFFF;
        PLAT_WriteRGBBMP(pixels.data(), w, h, PLAT_DataPath(name).c_str());
    }

private:
    bool ok_ = false;
};

// Draws the room's twelve items as the room does each frame, 16 ms apart.
void BM_DrawBusyRoomFurniture(benchmark::State& state) {
    ItemBenchDisplay display;
    if (!display.ok()) {
        state.SkipWithError("no display");
        return;
    }
    for (const Kind& k : kRoom) display.Write(ItemBitmapFilenames[k.type], k.w, k.h, true);
    QOR_ITEMS_Initialise();
    QOR_RANDOM_Seed(1);
    TItem* items[std::size(kRoom)] = {};
    for (size_t i = 0; i < std::size(kRoom); ++i) {
        items[i] = QOR_ITEMS_Create(kRoom[i].type);
        items[i]->SetLocation(kRoom[i].x, i < 8 ? 384 : 192);
    }
    DDBitmap_SetClip(0, 0, 640, 480);
    for (auto _ : state) {
        for (TItem* item : items) {
            item->Animate(16);
            item->Draw(g_pDDSBack);
        }
        benchmark::ClobberMemory();
    }
}

// The yardstick: one unkeyed 640x480 picture copied to the whole screen.
void BM_FurnitureYardstickFullScreenCopy(benchmark::State& state) { qb::FullScreenCopy(state); }

}  // namespace

BENCHMARK(BM_DrawBusyRoomFurniture);
BENCHMARK(BM_FurnitureYardstickFullScreenCopy);
