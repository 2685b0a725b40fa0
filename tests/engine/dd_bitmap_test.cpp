// Tests of bitmaps: loading, the list, clipping, colour keys and lost surfaces.
#include "engine/dd_bitmap.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/dd_bitmap_internal.h"
#include "engine/dd_internal.h"
#include "engine/surface_test_util.h"
#include "platform/plat_testing.h"

namespace {

using qt::Depth;
using qt::Logged;
using qt::LogSince;

// Colours handed to the image writer and to DDBitmap_SetTransparent are 0xRRGGBB, red highest. The
// raw pixel value on a surface differs by depth, so comparisons go through RGBToColourValue first.
constexpr uint32_t kMagenta = 0xFF00FF;

// A test calls Open before anything else, since the display, the clip and the surface count are
// all set there. The clip and the bitmap list are global state shared by the tests, which is why
// both are put back in TearDown.
class BitmapTest : public qt::DisplayTest {
protected:
    // The surfaces are counted last, once the display has made its own, so that later differences
    // from baseSurfaces_ come from bitmaps alone.
    void Open(int bpp, bool rgb555 = false) {
        OpenDisplay(bpp, rgb555);
        DDBitmap_SetClip(0, 0, 640, 480);
        baseSurfaces_ = PLAT_LiveSurfaceCount();
    }
    // Bitmaps are released while the display they were made on is still open. The failure request
    // is set back to zero so that a test which ended early cannot make the next one's surface
    // creations fail.
    void TearDown() override {
        DDBitmap_ReleaseAll();
        DDBitmap_SetClip(0, 0, 640, 480);
        PLAT_TestFailSurfaceCreations(0, false);
        qt::DisplayTest::TearDown();
    }
    // Writes a pattern image of the given size and returns its name.
    std::string Image(const std::string& name, int w, int h) {
        qt::WriteImage(user_.file(name), w, h, qt::Pattern);
        return name;
    }
    // Taken just before the calls under test: LogSince(mark) then gives only the lines they wrote,
    // whatever earlier steps logged.
    size_t Mark() const { return qt::LogLines().size(); }
    // The bitmap's surface holds exactly the image it was loaded from.
    void ExpectImagePixels(const DDBitmap* b) {
        // An ASSERT in a helper returns from the helper alone; the calling test is marked failed
        // but runs on.
        ASSERT_NE(b->surface, nullptr);
        for (int y = 0; y < b->height; ++y)
            for (int x = 0; x < b->width; ++x) {
                // The expected colour is worked out again from the pattern and converted to the
                // display's format, so what a 16-bit depth rounds away is lost on both sides of
                // the comparison.
                const uint32_t c = qt::Pattern(x, y);
                ASSERT_EQ(qt::RawPixel(b->surface, x, y),
                          static_cast<uint32_t>(RGBToColourValue(c >> 16, (c >> 8) & 0xFF, c & 0xFF)))
                    << b->fileName << " at " << x << "," << y;
            }
    }
    // Live surfaces before any bitmap is loaded. A test that has released its bitmaps, or whose
    // loads all failed, expects the count to be back here.
    int baseSurfaces_ = 0;
};

// Each TEST_P of this class runs once for every listed depth, with the display already open when
// its body starts.
class BitmapDepthTest : public BitmapTest, public ::testing::WithParamInterface<Depth> {
protected:
    void SetUp() override { Open(GetParam().bpp, GetParam().rgb555); }
};

// 16 bits stand here twice, without and with the 555 layout, because the same colour has a
// different raw value in each.
INSTANTIATE_TEST_SUITE_P(Depths, BitmapDepthTest,
                         ::testing::Values(Depth{16, false}, Depth{16, true}, Depth{24, false}, Depth{32, false}),
                         qt::DepthName);

// The expected rectangles are worked out by hand, so an error in the clipping arithmetic cannot
// repeat itself in the expectation. Cases that use DDBitmap_Draw leave the four DrawSub fields at
// zero, where they are not read.
struct DrawCase {
    const char* name;
    bool sub;          // DDBitmap_DrawSub instead of DDBitmap_Draw
    int sx, sy, w, h;  // DrawSub's source rectangle
    int x, y;          // where it is drawn
    RECT clip;
    bool drawn;
    // Left, top, right and bottom in the bitmap's own pixels, with right and bottom exclusive; tx
    // and ty say where its top left corner lands after clipping.
    RECT source;  // what lands on the target, and where
    int tx, ty;
};

TEST_P(BitmapDepthTest, DrawsClippedRectangles) {
    DDBitmap* bitmap = DDBITMAP_Load(Image("pic.bmp", 100, 50).c_str());
    ASSERT_NE(bitmap, nullptr);
    const RECT screen{0, 0, 640, 480};
    // In the first case x is -30, so 30 columns are cut and the source starts at 30; from y 460
    // just 480 - 460 = 20 rows fit. In the far away case 2147483600 + 100 is above the largest
    // int, so a right edge added up in int would overflow. The last case asks for columns 90 to
    // 110 of a bitmap 100 wide: the whole draw is dropped, not trimmed to the 10 columns that
    // exist.
    const DrawCase cases[] = {
        {"100x50 at (-30,460)", false, 0, 0, 0, 0, -30, 460, screen, true, {30, 0, 100, 20}, 0, 460},
        {"cell (32,16) at (600,470)", true, 32, 16, 16, 16, 600, 470, screen, true, {32, 16, 48, 26}, 600, 470},
        {"whole, inside", false, 0, 0, 0, 0, 10, 20, screen, true, {0, 0, 100, 50}, 10, 20},
        {"over the top right", false, 0, 0, 0, 0, 600, -10, screen, true, {0, 10, 40, 50}, 600, 0},
        {"inner clip", false, 0, 0, 0, 0, 0, 0, {10, 20, 200, 40}, true, {10, 20, 100, 40}, 10, 20},
        {"right of the screen", false, 0, 0, 0, 0, 640, 0, screen, false, {}, 0, 0},
        {"left of the screen", false, 0, 0, 0, 0, -100, 0, screen, false, {}, 0, 0},
        {"below the screen", false, 0, 0, 0, 0, 0, 480, screen, false, {}, 0, 0},
        {"above the screen", false, 0, 0, 0, 0, 0, -50, screen, false, {}, 0, 0},
        {"zero width", true, 0, 0, 0, 10, 5, 5, screen, false, {}, 0, 0},
        {"negative height", true, 0, 0, 10, -3, 5, 5, screen, false, {}, 0, 0},
        {"far away", false, 0, 0, 0, 0, 2147483600, -2147483600, screen, false, {}, 0, 0},
        {"source outside the bitmap", true, 90, 0, 20, 10, 5, 5, screen, false, {}, 0, 0},
    };
    for (const DrawCase& c : cases) {
        // Refilled for every case, so that what an earlier case drew cannot stand in for pixels
        // this one failed to draw.
        DDFillSurface(g_pDDSBack, RGBToColourValue(0, 0, 8));
        // The clip stays set between draws, so each case sets its own; otherwise the inner clip
        // would still hold for the cases after it.
        DDBitmap_SetClip(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        const std::vector<uint32_t> before = qt::RawPixels(g_pDDSBack);
        const size_t mark = Mark();
        if (c.sub) {
            DDBitmap_DrawSub(g_pDDSBack, bitmap, c.x, c.y, c.sx, c.sy, c.w, c.h);
        } else {
            DDBitmap_Draw(g_pDDSBack, bitmap, c.x, c.y);
        }
        // The expectation is the whole back buffer, not just the drawn part, so a pixel written
        // outside the clip fails the case too. When nothing should be drawn, the buffer must be
        // exactly as it was.
        const std::vector<uint32_t> expected =
            c.drawn ? qt::ExpectCopy(before, 640, bitmap->surface, c.source, c.tx, c.ty) : before;
        EXPECT_TRUE(qt::RawPixels(g_pDDSBack) == expected) << c.name;
        // Being clipped away, or having an empty or outlying source, is not an error: nothing is
        // logged in any of these cases.
        EXPECT_TRUE(LogSince(mark).empty()) << c.name;
    }
}

TEST_P(BitmapDepthTest, ColourKeyedPixelsLeaveTheTargetAlone) {
    // A checkerboard of magenta and pattern pixels.
    qt::WriteImage(user_.file("keyed.bmp"), 32, 24,
                   [](int x, int y) { return ((x / 3 + y / 2) % 2) ? kMagenta : qt::Pattern(x, y); });
    DDBitmap* bitmap = DDBITMAP_Load("keyed.bmp");
    ASSERT_NE(bitmap, nullptr);
    // A freshly loaded bitmap has no key, shown both by the flag and by a colourKey of -1.
    EXPECT_FALSE(bitmap->hasColourKey);
    EXPECT_EQ(bitmap->colourKey, -1);
    DDBitmap_SetTransparent(bitmap, kMagenta);
    ASSERT_TRUE(bitmap->hasColourKey);
    const uint32_t key = static_cast<uint32_t>(RGBToColourValue(255, 0, 255));
    EXPECT_EQ(static_cast<uint32_t>(bitmap->colourKey), key);

    DDFillSurface(g_pDDSBack, RGBToColourValue(16, 200, 40));
    const std::vector<uint32_t> before = qt::RawPixels(g_pDDSBack);
    // Of the 32 columns, 640 - 620 = 20 fit, which gives the source rectangle 0 to 20 below.
    DDBitmap_Draw(g_pDDSBack, bitmap, 620, 100);  // partly clipped on the right
    const std::vector<uint32_t> expected =
        qt::ExpectCopy(before, 640, bitmap->surface, RECT{0, 0, 20, 24}, 620, 100, true, key);
    EXPECT_TRUE(qt::RawPixels(g_pDDSBack) == expected);
    // Column 623 shows source x 3: 3 / 3 + 0 / 2 = 1 is odd, so it is a keyed pixel and keeps the
    // fill. Column 620 shows source x 0, where the sum is 0, so the pattern has replaced the fill.
    // Both guard against an expectation that is wrong in the same way as the draw.
    EXPECT_EQ(qt::RawPixel(g_pDDSBack, 623, 100), before[100 * 640 + 623]);  // a magenta pixel
    EXPECT_NE(qt::RawPixel(g_pDDSBack, 620, 100), before[100 * 640 + 620]);
}

TEST_P(BitmapDepthTest, AdditiveDrawIsClippedAndIgnoresTheKey) {
    qt::WriteImage(user_.file("light.bmp"), 100, 100, [](int, int) { return 0x402010u; });
    DDBitmap* light = DDBITMAP_Load("light.bmp");
    ASSERT_NE(light, nullptr);
    // Every pixel of the image has this colour, so if the key were honoured the blend would change
    // nothing at all.
    DDBitmap_SetTransparent(light, 0x402010);  // plays no part in blending
    // Blending goes through a work area that has to exist first. Its 100 by 100 is just enough for
    // the first blend below and one column too narrow for the second.
    if (pDDSBlendSrc == nullptr) DDSetBlendWorkarea(100, 100);
    const int base = RGBToColourValue(64, 64, 64);
    DDFillSurface(g_pDDSBack, base);
    DDBitmap_Blend_AddDrawSub(light, g_pDDSBack, 600, 450, 0, 0, 100, 100);
    // The light 0x402010 is 64, 32, 16, so the sums are 128, 96 and 80. All are multiples of 8 and
    // below 255, so they come out exact even with five bits per channel, and no channel saturates.
    const uint32_t sum = static_cast<uint32_t>(RGBToColourValue(64 + 64, 64 + 32, 64 + 16));
    int changed = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint32_t v = qt::RawPixel(g_pDDSBack, x, y);
            if (x >= 600 && y >= 450) {
                ASSERT_EQ(v, sum) << x << "," << y;
                ++changed;
            } else {
                ASSERT_EQ(v, static_cast<uint32_t>(base)) << x << "," << y;
            }
        }
    EXPECT_EQ(changed, 40 * 30);
    // Wipes the first blend's result; the two calls that follow must leave this even fill
    // untouched from corner to corner.
    DDFillSurface(g_pDDSBack, base);
    DDBitmap_Blend_AddDrawSub(light, g_pDDSBack, 0, 0, 0, 0, 101, 10);   // larger than the work area
    DDBitmap_Blend_AddDrawSub(light, g_pDDSBack, 700, 0, 0, 0, 10, 10);  // wholly outside
    for (const uint32_t v : qt::RawPixels(g_pDDSBack)) ASSERT_EQ(v, static_cast<uint32_t>(base));
}

TEST_P(BitmapDepthTest, LoadsFromBackslashNamesInTheDataFolder) {
    std::filesystem::create_directories(user_.file("gfx/sub"));
    qt::WriteImage(user_.file("gfx/sub/pic.bmp"), 13, 7, qt::Pattern);
    DDBitmap* bitmap = DDBITMAP_Load("gfx\\sub\\pic.bmp");
    ASSERT_NE(bitmap, nullptr);
    // The name is kept as the caller spelled it, backslashes included, although the file was found
    // under a path with forward slashes.
    EXPECT_STREQ(bitmap->fileName, "gfx\\sub\\pic.bmp");
    EXPECT_EQ(bitmap->width, 13);
    EXPECT_EQ(bitmap->height, 7);
    EXPECT_EQ(DDBitmap_Width(bitmap), 13);
    EXPECT_FALSE(bitmap->surface->SystemMemory());
    ExpectImagePixels(bitmap);
    // Same file, other memory: the plain load must not end up in system memory while this one
    // must, and the pixels have to agree with the pattern in both.
    DDBitmap* sys = DDBITMAP_LoadSysMem("gfx\\sub\\pic.bmp");
    ASSERT_NE(sys, nullptr);
    EXPECT_TRUE(sys->surface->SystemMemory());
    ExpectImagePixels(sys);
}

TEST_F(BitmapTest, LoadFailuresLogAndReturnNull) {
    Open(32);
    const std::string longName(300, 'a');
    // 251 + 4 = 255 characters, the longest name allowed. It must get as far as opening the file,
    // so its message differs from the one for 300 characters.
    const std::string name255 = std::string(251, 'b') + ".bmp";
    struct Case {
        std::string name;
        std::vector<std::string> log;
    };
    // The logs are compared whole and in order, so a changed wording, an extra line or a swapped
    // pair fails the case.
    const Case cases[] = {
        {"missing.bmp", Logged({"Couldn't open bitmap file", "missing.bmp"})},
        {"gfx\\missing.bmp", Logged({"Couldn't open bitmap file", "gfx\\missing.bmp"})},
        {longName, Logged({"Error: Bitmap file name longer than 255 characters.", longName.c_str()})},
        {name255, Logged({"Couldn't open bitmap file", name255.c_str()})},  // fits, but is not there
        // 54 bytes declaring 20000 by 20000 pixels: refused on its header, before any decoding.
        {"huge.bmp", Logged({"Image refused: BMP of 20000 by 20000 pixels; an image may be at most 16384 wide and "
                             "tall and 16 million pixels",
                             "Couldn't open bitmap file", "huge.bmp"})},
    };
    qt::WriteFile(user_.file("notabmp.bmp"), "BM this is not an image");
    std::string huge(54, '\0');
    const uint8_t header[] = {'B', 'M', 54, 0,    0,    0, 0, 0,    0,    0, 54, 0, 0, 0,  40,
                              0,   0,   0,  0x20, 0x4E, 0, 0, 0x20, 0x4E, 0, 0,  1, 0, 24, 0};  // 0x4E20 = 20000
    std::copy(std::begin(header), std::end(header), huge.begin());
    qt::WriteFile(user_.file("huge.bmp"), huge);
    for (const Case& c : cases) {
        const size_t mark = Mark();
        EXPECT_EQ(DDBITMAP_Load(c.name.c_str()), nullptr);
        EXPECT_EQ(LogSince(mark), c.log) << c.name;
    }
    const size_t mark = Mark();
    // A file that exists but cannot be decoded gives the same two lines as one that is absent.
    EXPECT_EQ(DDBITMAP_LoadSysMem("notabmp.bmp"), nullptr);
    EXPECT_EQ(LogSince(mark), Logged({"Couldn't open bitmap file", "notabmp.bmp"}));
    // A failed load must leave neither a list entry nor a surface behind, checked once after all
    // the failures.
    EXPECT_EQ(BitmapHead, nullptr);
    EXPECT_EQ(PLAT_LiveSurfaceCount(), baseSurfaces_);
}

TEST_F(BitmapTest, NullBitmapsLogTheirOwnMessage) {
    Open(32);
    struct Case {
        const char* message;  // null: silent
        // A plain function pointer, so the lambdas in the table cannot capture anything; they work
        // on globals and their own locals.
        void (*call)();
    };
    const Case cases[] = {
        {"Error: Attempt to draw null bitmap handle.", [] { DDBitmap_Draw(g_pDDSBack, nullptr, 0, 0); }},
        {"Error: Attempt to draw null bitmap handle.", [] { DDBitmap_DrawSub(g_pDDSBack, nullptr, 0, 0, 0, 0, 8, 8); }},
        {"Error: Attempt to release null bitmap", [] { DDBitmap_Release(nullptr); }},
        {"Error: Attempt to restore null bitmap", [] { DDBitmap_Restore(nullptr); }},
        {"Error: Attempt to set colour key for null bitmap.", [] { DDBitmap_SetTransparent(nullptr, 0); }},
        {"Error: Attempt to blend null bitmap handle.",
         [] { DDBitmap_Blend_AddDrawSub(nullptr, g_pDDSBack, 0, 0, 0, 0, 8, 8); }},
        {nullptr, [] { EXPECT_EQ(DDBitmap_Width(nullptr), 0); }},
        {nullptr,
         [] {
             // Junk start values show that the call really writes both outputs for a null bitmap,
             // rather than leaving them as they were.
             uint8_t* p = reinterpret_cast<uint8_t*>(1);
             int pitch = 5;
             DDBitmap_LockSurface(nullptr, &p, &pitch);
             EXPECT_EQ(p, nullptr);
             EXPECT_EQ(pitch, 0);
             DDBitmap_UnLockSurface(nullptr);
         }},
    };
    for (const Case& c : cases) {
        const size_t mark = Mark();
        c.call();
        EXPECT_EQ(LogSince(mark), c.message ? Logged({c.message}) : std::vector<std::string>{});
    }
}

TEST_F(BitmapTest, ANullBitmapDrawnEveryFrameIsLoggedOnceByEachOperationUntilArmedAgain) {
    Open(32);
    DDBitmap* plain = DDBITMAP_Load(Image("pic.bmp", 10, 10).c_str());
    ASSERT_NE(plain, nullptr);
    // Five calls, each with its own once-only message. Draw and DrawSub share the same wording but
    // are counted apart, so that text is expected twice.
    auto frame = [plain] {
        DDBitmap_Draw(g_pDDSBack, nullptr, 0, 0);
        DDBitmap_DrawSub(g_pDDSBack, nullptr, 0, 0, 0, 0, 8, 8);
        DDBitmap_Blend_AddDrawSub(nullptr, g_pDDSBack, 0, 0, 0, 0, 8, 8);
        DDBitmap_DrawText(g_pDDSBack, nullptr, "x", 0, 0);
        DDBitmap_DrawText(g_pDDSBack, plain, "x", 0, 0);
    };
    const std::vector<std::string> once =
        Logged({"Error: Attempt to draw null bitmap handle.", "Error: Attempt to draw null bitmap handle.",
                "Error: Attempt to blend null bitmap handle.", "Error: Attempt to draw text for null bitmap",
                "Error: Attempt to draw text for bitmap with no font data"});
    // A hundred frames log five lines in all, not five hundred. Arming the messages after the
    // first round makes the second log the same five again.
    for (int round = 0; round < 2; ++round) {
        const size_t mark = Mark();
        for (int i = 0; i < 100; ++i) frame();
        EXPECT_EQ(LogSince(mark), once) << round;
        DDBitmap_ArmNullDrawMessages();
    }
}

TEST_F(BitmapTest, FailedSurfaceLeavesAListedBitmapThatDrawsNothing) {
    Open(32);
    Image("pic.bmp", 10, 10);
    PLAT_TestFailSurfaceCreations(2, false);  // video memory and the system memory fallback
    DDBitmap* bitmap = DDBITMAP_Load("pic.bmp");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->surface, nullptr);
    // The handle is valid and listed although it has no surface, so a successful load does not
    // mean that b->surface can be used.
    EXPECT_EQ(BitmapHead, bitmap);
    size_t mark = Mark();
    DDBitmap_SetTransparent(bitmap, 0);
    // Setting a key on such a bitmap is reported, while drawing and restoring it below are silent.
    EXPECT_EQ(LogSince(mark), Logged({"Error: Attempt to set colour key for bitmap with null surface."}));
    DDFillSurface(g_pDDSBack, 0);
    mark = Mark();
    DDBitmap_Draw(g_pDDSBack, bitmap, 0, 0);
    DDBitmap_Restore(bitmap);
    for (const uint32_t v : qt::RawPixels(g_pDDSBack)) ASSERT_EQ(v, 0u);
    EXPECT_TRUE(LogSince(mark).empty());

    // Out of video memory only: the display falls back to system memory.
    PLAT_TestFailSurfaceCreations(1, true);
    // Just the first creation fails this time, so the second attempt, in system memory, succeeds
    // and the image is complete.
    DDBitmap* fallback = DDBITMAP_Load("pic.bmp");
    ASSERT_NE(fallback, nullptr);
    ASSERT_NE(fallback->surface, nullptr);
    EXPECT_TRUE(fallback->surface->SystemMemory());
    ExpectImagePixels(fallback);
}

TEST_F(BitmapTest, ListSurvivesReleaseInTheMiddle) {
    Open(16);
    DDBitmap* a = DDBITMAP_Load(Image("a.bmp", 8, 8).c_str());
    DDBitmap* b = DDBITMAP_Load(Image("b.bmp", 9, 5).c_str());
    DDBitmap* c = DDBITMAP_Load(Image("c.bmp", 3, 12).c_str());
    DDBitmap* d = DDBITMAP_Load(Image("d.bmp", 4, 4).c_str());
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(PLAT_LiveSurfaceCount(), baseSurfaces_ + 4);
    DDBitmap_Release(b);
    // Walks the list from the head by next, checks on the way that each following entry points
    // back, and returns the names in list order.
    auto order = [] {
        std::vector<std::string> names;
        for (DDBitmap* p = BitmapHead; p != nullptr; p = p->next) {
            if (p->next) {
                EXPECT_EQ(p->next->previous, p);
            }
            names.push_back(p->fileName);
        }
        return names;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"a.bmp", "c.bmp", "d.bmp"}));
    // With b gone from the middle its neighbours are joined, and both ends of the list stay as
    // they were.
    EXPECT_EQ(BitmapTail, d);
    EXPECT_EQ(BitmapHead->previous, nullptr);
    DDBitmap_Release(d);  // the tail
    EXPECT_EQ(BitmapTail, c);
    // A new bitmap goes to the end of the list, which here also shows that the tail moved by the
    // release is usable.
    d = DDBITMAP_Load("d.bmp");
    EXPECT_EQ(order(), (std::vector<std::string>{"a.bmp", "c.bmp", "d.bmp"}));

    PLAT_TestMarkAllSurfacesLost();
    // The display's own surfaces come back first; the bitmaps stay lost until RestoreAll reads
    // their files again.
    DDCheckSurfaces();
    const size_t mark = Mark();
    DDBitmap_RestoreAll();
    for (DDBitmap* p : {a, c, d}) {
        EXPECT_FALSE(p->surface->IsLost());
        ExpectImagePixels(p);
    }
    EXPECT_TRUE(LogSince(mark).empty());

    DDBitmap_ReleaseAll();
    EXPECT_EQ(BitmapHead, nullptr);
    EXPECT_EQ(BitmapTail, nullptr);
    EXPECT_EQ(PLAT_LiveSurfaceCount(), baseSurfaces_);
}

TEST_F(BitmapTest, LostSurfacesAreReloadedAtTheNextDraw) {
    Open(24);
    DDBitmap* a = DDBITMAP_Load(Image("a.bmp", 20, 10).c_str());
    DDBitmap* b = DDBITMAP_Load(Image("b.bmp", 6, 6).c_str());
    ASSERT_TRUE(a && b);
    PLAT_TestMarkAllSurfacesLost();
    DDCheckSurfaces();  // the frame loop brings the display back first
    // DDCheckSurfaces leaves bitmaps lost, so the reload seen below is the work of the draw.
    EXPECT_TRUE(a->surface->IsLost());
    DDFillSurface(g_pDDSBack, 0);
    const std::vector<uint32_t> before = qt::RawPixels(g_pDDSBack);
    size_t mark = Mark();
    // The draw meets the lost surface, restores the bitmaps and tries again within the same call,
    // so not even one frame lacks the picture and nothing is logged.
    DDBitmap_Draw(g_pDDSBack, a, 5, 5);
    EXPECT_TRUE(LogSince(mark).empty());
    ExpectImagePixels(a);
    ExpectImagePixels(b);  // every lost bitmap came back, not just the one drawn
    EXPECT_TRUE(qt::RawPixels(g_pDDSBack) == qt::ExpectCopy(before, 640, a->surface, RECT{0, 0, 20, 10}, 5, 5));

    // With the target itself still lost the retry fails too, and says so.
    PLAT_TestMarkAllSurfacesLost();
    mark = Mark();
    // Reloading bitmaps does not bring the back buffer back; that takes DDCheckSurfaces, which has
    // not run since the loss.
    DDBitmap_DrawSub(g_pDDSBack, a, 0, 0, 0, 0, 4, 4);
    EXPECT_EQ(LogSince(mark), std::vector<std::string>{"DDBitmap_DrawSub: (DDERR_SURFACELOST)"});
    DDCheckSurfaces();

    // A file that went away cannot be reloaded.
    std::filesystem::remove(user_.file("b.bmp"));
    PLAT_TestMarkAllSurfacesLost();
    DDCheckSurfaces();
    mark = Mark();
    DDBitmap_RestoreAll();
    // One line for b, whose file is gone; a is restored all the same.
    EXPECT_EQ(LogSince(mark), Logged({"Error: Couldn't open bitmap file for DDBitmap_Restore"}));
    ExpectImagePixels(a);
}

TEST_F(BitmapTest, LockRestoresALostSurfaceFirst) {
    Open(32);
    DDBitmap* a = DDBITMAP_Load(Image("a.bmp", 5, 4).c_str());
    ASSERT_NE(a, nullptr);
    // Just this surface is lost, not the display, so no DDCheckSurfaces is needed before the lock.
    a->surface->MarkLost();
    uint8_t* pixels = nullptr;
    int pitch = 0;
    DDBitmap_LockSurface(a, &pixels, &pitch);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pitch, a->surface->Pitch());
    int value = 0;
    // The last pixel of the 5 by 4 image: reaching row 3 needs the right pitch, and its colour
    // shows that the file was reloaded before the lock.
    DDget_pixel(pixels, pitch, &value, 4, 3);
    const uint32_t c = qt::Pattern(4, 3);
    EXPECT_EQ(value, RGBToColourValue(c >> 16, (c >> 8) & 0xFF, c & 0xFF));
    // A second lock before the unlock cannot be had; it gives no memory instead of hanging.
    uint8_t* again = reinterpret_cast<uint8_t*>(1);
    DDBitmap_LockSurface(a, &again, &pitch);
    EXPECT_EQ(again, nullptr);
    // One unlock is enough, since the refused second lock holds nothing.
    DDBitmap_UnLockSurface(a);
    EXPECT_FALSE(a->surface->Locked());
}

TEST_F(BitmapTest, SetTransparentOnALostSurfaceReloadsFirst) {
    Open(16);
    qt::WriteImage(user_.file("k.bmp"), 4, 4, [](int, int) { return 0x00FF00u; });
    DDBitmap* k = DDBITMAP_Load("k.bmp");
    ASSERT_NE(k, nullptr);
    k->surface->MarkLost();
    // The reload has to come before the key is of use: the surface must hold the image again, as
    // the pixel check below shows.
    DDBitmap_SetTransparent(k, 0x00FF00);
    EXPECT_FALSE(k->surface->IsLost());
    EXPECT_EQ(k->colourKey, RGBToColourValue(0, 255, 0));
    EXPECT_EQ(qt::RawPixel(k->surface, 0, 0), static_cast<uint32_t>(k->colourKey));
    DDFillSurface(g_pDDSBack, 0);
    DDBitmap_Draw(g_pDDSBack, k, 0, 0);
    // All 16 pixels of the image equal the key, so the draw leaves the black target black.
    for (const uint32_t v : qt::RawPixels(g_pDDSBack)) ASSERT_EQ(v, 0u);
}

}  // namespace
