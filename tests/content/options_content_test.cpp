// The options screen's generated pictures read through the game's loader: a
// key picture for every key code the keyboard can deliver, each one its own,
// and a question mark in every one of its 36 frames.
#include <map>
#include <set>
#include <vector>

#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "platform/plat_files.h"
#include "platform/plat_keys.h"
#include "support/test_support.h"

namespace {

class OptionsContent : public qt::DisplayTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        PLAT_SetDataDir(QOR_DATA_DIR_FOR_TESTS);
    }
    void TearDown() override {
        DDBitmap_ReleaseAll();
        qt::DisplayTest::TearDown();
    }
    // A 20 by 20 cell drawn keyed on black, as the screen draws it.
    std::vector<uint32_t> Cell(DDBitmap* sheet, int sx, int sy) {
        DDFillRect(g_pDDSBack, 0, 0, 0, 640, 480);
        DDBitmap_SetClip(0, 0, 640, 480);
        DDBitmap_DrawSub(g_pDDSBack, sheet, 0, 0, sx, sy, 20, 20);
        std::vector<uint32_t> out;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) out.push_back(g_pDDSBack->GdiGetPixel(x, y));
        return out;
    }
    static int Inked(const std::vector<uint32_t>& cell) {
        int n = 0;
        for (const uint32_t p : cell) n += p != 0;
        return n;
    }
};

TEST_F(OptionsContent, EveryKeyTheKeyboardDeliversHasAPictureOfItsOwn) {
    DDBitmap* keys = DDBITMAP_Load("gfx\\allkeys.bmp");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(DDBitmap_Width(keys), 320);
    DDBitmap_SetTransparent(keys, 0);
    std::set<int> codes;
    for (int scancode = 0; scancode < 512; ++scancode) {
        const int code = PLAT_KeyFromScancode(scancode).generic;
        if (code != 0) codes.insert(code);
    }
    ASSERT_GT(codes.size(), 90u);
    std::map<std::vector<uint32_t>, int> seen;
    for (const int k : codes) {
        SCOPED_TRACE(k);
        ASSERT_LT(k, 256);
        const std::vector<uint32_t> cell = Cell(keys, (k % 16) * 20, (k / 16) * 20);
        EXPECT_GT(Inked(cell), 200);  // a whole key cap, not a speck
        const auto [it, fresh] = seen.emplace(cell, k);
        EXPECT_TRUE(fresh) << "looks like key " << it->second;
    }
}

TEST_F(OptionsContent, TheQuestionMarkShowsInEveryFrameAndMoves) {
    DDBitmap* qmark = DDBITMAP_Load("gfx\\qmark.bmp");
    ASSERT_NE(qmark, nullptr);
    DDBitmap_SetTransparent(qmark, 0);
    std::vector<uint32_t> previous;
    for (int f = 0; f < 36; ++f) {
        SCOPED_TRACE(f);
        const std::vector<uint32_t> cell = Cell(qmark, (f % 9) * 20, (f / 9) * 20);
        EXPECT_GT(Inked(cell), 10);
        if (f % 18 != 0) EXPECT_NE(cell, previous);  // edge-on frames may repeat
        previous = cell;
    }
}

}  // namespace
