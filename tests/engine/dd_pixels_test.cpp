// Tests of pixel access, additive blending and the image copy at every depth.
#include <cstring>

#include "engine/dd.h"
#include "engine/dd_internal.h"
#include "engine/surface_test_util.h"

namespace {

using qt::Depth;

// Runs each test at every depth in the list below. 16 bits appears twice because green has six
// bits in the 565 layout and five in 555, which changes the expected colours.
class PixelTest : public qt::DisplayTest, public ::testing::WithParamInterface<Depth> {
protected:
    void SetUp() override {
        OpenDisplay(GetParam().bpp, GetParam().rgb555);
        // The work area is made only if there is none yet. Its 100 by 100 size is the largest
        // blend allowed, and BlendRefusesWhatDoesNotFit relies on these numbers.
        if (pDDSBlendSrc == nullptr) DDSetBlendWorkarea(100, 100);
    }
    int Bytes() const { return g_ScreenDepth / 8; }
};

INSTANTIATE_TEST_SUITE_P(Depths, PixelTest,
                         ::testing::Values(Depth{16, false}, Depth{16, true}, Depth{24, false}, Depth{32, false}),
                         qt::DepthName);

TEST_P(PixelTest, PlotAndGetStayInsideTheScreen) {
    DDSurface* back = g_pDDSBack;
    DDFillSurface(back, 0);
    uint8_t* bits = nullptr;
    int pitch = 0;
    ASSERT_FALSE(Failed(back->Lock(&bits, &pitch)));
    // The colour must not be 0, because the count at the end tells plotted pixels from the cleared
    // background by that.
    const int value = RGBToColourValue(248, 252, 248);
    struct Case {
        int x, y;
        bool inside;
    };
    // The four corners are inside a 640 by 480 screen; the others are one step or far beyond an
    // edge. A point such as 640,0 needs a check on x itself, as its address may still lie within
    // the buffer.
    const Case cases[] = {{0, 0, true},     {639, 479, true}, {640, 0, false}, {0, -1, false},     {-1, 10, false},
                          {10, 480, false}, {639, 0, true},   {0, 479, true},  {100000, 5, false}, {5, -100000, false}};
    int inside = 0;
    for (const Case& c : cases) {
        DDplot(bits, pitch, value, c.x, c.y);
        // DDget_pixel must leave its output alone for a point outside, so the -7 has to survive
        // there.
        int read = -7;
        DDget_pixel(bits, pitch, &read, c.x, c.y);
        EXPECT_EQ(read, c.inside ? value : -7) << c.x << "," << c.y;
        inside += c.inside;
    }
    back->Unlock();
    int changed = 0;
    for (const uint32_t v : qt::RawPixels(back)) changed += v != 0;
    // The four inside points are distinct, so exactly four pixels may differ from 0; a fifth would
    // be a plot that landed elsewhere.
    EXPECT_EQ(changed, inside);
}

class Pixel32Test : public qt::DisplayTest {};

TEST_F(Pixel32Test, PlotLeavesTheFourthByteAlone) {
    OpenDisplay(32);
    uint8_t* bits = nullptr;
    int pitch = 0;
    ASSERT_FALSE(Failed(g_pDDSBack->Lock(&bits, &pitch)));
    // Addresses the last byte of pixel 5 in row 3: three rows of pitch, four bytes for each pixel,
    // then byte 3.
    bits[3 * pitch + 4 * 5 + 3] = 0x5A;
    DDplot(bits, pitch, 0x123456, 5, 3);
    EXPECT_EQ(bits[3 * pitch + 4 * 5 + 3], 0x5A);
    int v = 0;
    DDget_pixel(bits, pitch, &v, 5, 3);
    // The marker in the top byte must not leak into the value read, which would otherwise be
    // 0x5A123456.
    EXPECT_EQ(v, 0x123456);
    g_pDDSBack->Unlock();
}

// One blend in 0-255 channels, with a result for each layout because 16-bit colours lose low bits
// before they are added. Blue 50 is stored in five bits as 6, which reads back as 48. Depths 24
// and 32 share expect888.
struct BlendCase {
    int src[3];
    int dst[3];
    int expect565[3];
    int expect555[3];
    int expect888[3];
};

TEST_P(PixelTest, BlendAddsAndSaturates) {
    DDSurface* src = DDCreateOffscreen(20, 20, true);
    ASSERT_NE(src, nullptr);
    const BlendCase cases[] = {
        {{200, 100, 0}, {100, 200, 50}, {255, 255, 48}, {255, 255, 48}, {255, 255, 50}},
        {{255, 255, 255}, {16, 32, 64}, {248, 252, 248}, {248, 248, 248}, {255, 255, 255}},
        {{0, 0, 0}, {64, 128, 192}, {64, 128, 192}, {64, 128, 192}, {64, 128, 192}},
    };
    for (const BlendCase& c : cases) {
        DDFillSurface(src, RGBToColourValue(c.src[0], c.src[1], c.src[2]));
        DDFillSurface(g_pDDSBack, 0);
        DDFillRect(g_pDDSBack, RGBToColourValue(c.dst[0], c.dst[1], c.dst[2]), 300, 200, 320, 220);
        const std::vector<uint32_t> before = qt::RawPixels(g_pDDSBack);
        // Takes 10 by 10 pixels from 2,3 in the source to 305,205, well inside the filled
        // rectangle, so the blend has background colour on every side.
        DDBlitBlendAdd(src, g_pDDSBack, 2, 3, 305, 205, 10, 10);
        const int* e = g_ScreenDepth != 16 ? c.expect888 : GetParam().rgb555 ? c.expect555 : c.expect565;
        // Saturated 16-bit channels come back with their low bits cleared.
        int er = e[0], eg = e[1], eb = e[2];
        // The table may say 255 for a full channel, but five bits hold at most 248 and six bits
        // 252, so the expectation is masked to match.
        if (g_ScreenDepth == 16) {
            er &= 0xF8;
            eg &= GetParam().rgb555 ? 0xF8 : 0xFC;
            eb &= 0xF8;
        }
        // The whole screen is compared, with only the 10 by 10 block changed, so a blend that
        // spills over its edges fails too.
        std::vector<uint32_t> expected = before;
        const uint32_t blended = static_cast<uint32_t>(RGBToColourValue(er, eg, eb));
        for (int y = 205; y < 215; ++y)
            for (int x = 305; x < 315; ++x) expected[static_cast<size_t>(y) * 640 + x] = blended;
        EXPECT_EQ(qt::RawPixels(g_pDDSBack), expected) << c.src[0] << "," << c.src[1] << "," << c.src[2];
        int r, g, b;
        ColourValueToRGB(static_cast<int>(qt::RawPixel(g_pDDSBack, 310, 210)), &r, &g, &b);
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{er, eg, eb}));
    }
    DDReleaseSurface(src);
}

// The source is white and the target black, so even one pixel blended by a refused call would show
// as a value other than 0.
TEST_P(PixelTest, BlendRefusesWhatDoesNotFit) {
    DDSurface* src = DDCreateOffscreen(200, 200, true);
    ASSERT_NE(src, nullptr);
    DDFillSurface(src, RGBToColourValue(255, 255, 255));
    DDFillSurface(g_pDDSBack, 0);
    struct Case {
        int sx, sy, dx, dy, w, h;
    };
    // Each row breaks one limit: 150 + 60 passes the source width of 200, and 600 + 60 passes the
    // screen width of 640. A refused blend draws nothing at all; it is not clipped to fit.
    const Case cases[] = {
        {0, 0, 0, 0, 101, 10},   // wider than the work area
        {0, 0, 0, 0, 10, 101},   // taller
        {0, 0, 0, 0, 0, 10},     // empty
        {0, 0, 0, 0, -5, 10},    // negative
        {150, 0, 0, 0, 60, 10},  // outside the source
        {0, 0, 600, 0, 60, 10},  // outside the target
        {0, 0, -1, 0, 10, 10},
    };
    for (const Case& c : cases) DDBlitBlendAdd(src, g_pDDSBack, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    for (const uint32_t v : qt::RawPixels(g_pDDSBack)) ASSERT_EQ(v, 0u);
    // The limits themselves are allowed: 540 + 100 = 640 and 380 + 100 = 480. It also shows that
    // blending works in this setup, so the black screen above was due to refusal.
    DDBlitBlendAdd(src, g_pDDSBack, 0, 0, 540, 380, 100, 100);  // the largest blend, in the corner
    EXPECT_EQ(qt::RawPixel(g_pDDSBack, 639, 479), static_cast<uint32_t>(RGBToColourValue(255, 255, 255)));
    DDReleaseSurface(src);
}

TEST_P(PixelTest, CopyBitmapConvertsTheImage) {
    // The odd width matters: seven 24-bit pixels take 21 bytes, not a multiple of four, so code
    // that confused row width with pitch would skew the picture.
    qt::WriteImage(user_.file("copy.bmp"), 7, 5, qt::Pattern);
    PlatImage* image = PLAT_LoadImage("copy.bmp");
    ASSERT_NE(image, nullptr);
    DDSurface* surface = DDCreateOffscreen(7, 5, false);
    ASSERT_NE(surface, nullptr);
    // All four trailing arguments are 0, yet the loop below expects all 35 pixels of the image to
    // be there.
    EXPECT_FALSE(Failed(DDCopyBitmap(surface, image, 0, 0, 0, 0)));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const uint32_t c = qt::Pattern(x, y);
            EXPECT_EQ(qt::RawPixel(surface, x, y),
                      static_cast<uint32_t>(RGBToColourValue(c >> 16, (c >> 8) & 0xFF, c & 0xFF)));
        }
    EXPECT_EQ(DDCopyBitmap(nullptr, image, 0, 0, 0, 0), E_FAIL);
    EXPECT_EQ(DDCopyBitmap(surface, nullptr, 0, 0, 0, 0), E_FAIL);
    DDReleaseSurface(surface);
    PLAT_FreeImage(image);
}

}  // namespace
