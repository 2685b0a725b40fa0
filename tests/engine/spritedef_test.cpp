// Sprite definitions: handles, clipped and colour-keyed drawing, silhouettes,
// collision masks from the colour key and from 1-bit hit mask files, failed
// construction and restoring a lost surface.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/dd.h"
#include "engine/dd_sprites.h"
#include "engine/dd_sprites_internal.h"
#include "engine/sprite_fixture.h"
#include "platform/plat_testing.h"

namespace {

using qt::DefDesc;
using qt::FrameDesc;

// A GDI colour holds red in its low byte, the reverse of the 0x00RRGGBB values used for image
// pixels. Magenta has equal red and blue, so it is 0xFF00FF either way; another key colour would
// need its bytes swapped between the two.
constexpr int kKey = static_cast<int>(MakeColorRef(255, 0, 255));  // magenta, as a GDI colour
// Written as 0x00RRGGBB, so it has to go through Native before it is compared with a pixel. Its
// low byte is 0x56 while Gradient's is 0x40, which keeps an untouched pixel distinct from an image
// pixel.
constexpr uint32_t kBackground = 0x123456;

// A recognisable colour for every image pixel, never magenta.
uint32_t Gradient(int x, int y) {
    // Red grows by 2 a column and green by 4 a row, so a channel stays within its byte up to 128
    // columns and 64 rows; a larger image would spill into the next channel. Pixel (64,0) is
    // 0x800040.
    return (static_cast<uint32_t>(x * 2) << 16) | (static_cast<uint32_t>(y * 4) << 8) | 0x40;
}

// Puts the pixel together low byte first, as the display's native value. At 32 bits the fourth
// byte is left out, so whatever it holds cannot fail a comparison. The coordinates are not checked
// and must lie inside the surface.
uint32_t ReadPixel(const DDSurface* s, int x, int y) {
    const int bytes = s->Format().BytesPerPixel();
    // Rows lie Pitch() bytes apart, which may be more than the width times the pixel size because
    // of padding.
    const uint8_t* p = s->Pixels() + static_cast<size_t>(y) * s->Pitch() + static_cast<size_t>(x) * bytes;
    uint32_t v = p[0] | (p[1] << 8);
    if (bytes >= 3) v |= static_cast<uint32_t>(p[2]) << 16;
    return v;
}

// The native value of a 0x00RRGGBB colour on the display.
uint32_t Native(uint32_t rgb) { return g_pDDSBack->Format().Pack((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

using qt::Logged;
using qt::LogHas;
using qt::LogHasPrefix;

// Open must come first in a test: it creates the display at the wanted depth and paints the back
// buffer in one known colour, so that a pixel nobody drew can be recognised afterwards.
class SpriteDefTest : public qt::SpriteTest {
protected:
    void Open(int bpp) {
        OpenDisplay(bpp);
        // Native reads the format of the back buffer, so this can only run once the display is
        // open.
        DDFillSurface(g_pDDSBack, static_cast<int>(Native(kBackground)));
    }
};

TEST_F(SpriteDefTest, HandlesPlaceTheFrameCorner) {
    Open(32);
    ASSERT_TRUE(qt::WriteDataImage("h.bmp", 64, 32, Gradient));
    struct Case {
        DDSPRITE_HandleType handle;
        RECT image;
        POINT handlePoint;
        int x, y, cornerX, cornerY;
    };
    // The centre handle moves the corner back by half the frame size, rounded down: 31x20 gives
    // 100 - 15 = 85 and 100 - 10 = 90. For (10,5)-(41,26) the place in the image does not count,
    // only the size 31x21, so 5 - 15 = -10 and 3 - 10 = -7. A handle point is subtracted as it
    // stands, so -4 moves the corner right, to 4.
    const Case cases[] = {
        {HANDLE_TOPLEFT, {0, 0, 31, 20}, {}, 100, 100, 100, 100},
        {HANDLE_CENTRE, {0, 0, 31, 20}, {}, 100, 100, 85, 90},
        {HANDLE_CENTRE, {10, 5, 41, 26}, {}, 5, 3, -10, -7},
        {HANDLE_POINT, {0, 0, 31, 20}, {5, 7}, 100, 100, 95, 93},
        {HANDLE_POINT, {0, 0, 31, 20}, {-4, 40}, 0, 0, 4, -40},
    };
    for (const Case& c : cases) {
        // A FrameDesc takes the image rectangle, the hit rectangle, the hotspot and the handle
        // point in that order; the two this test does not use are left empty.
        DefDesc desc{"h.bmp", "", COLLISION_NONE, c.handle, -1, {FrameDesc{c.image, {}, {}, c.handlePoint}}};
        TSpriteDef* def = MakeDef(desc);
        ASSERT_TRUE(def->Created());
        int sx = 0, sy = 0;
        def->SpriteToScreen(0, c.x, c.y, sx, sy);
        EXPECT_EQ(sx, c.cornerX) << "handle " << c.handle;
        EXPECT_EQ(sy, c.cornerY) << "handle " << c.handle;
    }
}

// Draws frame (64,0)-(96,32) of a 128x32 gradient with its corner at the
// given place and compares the whole back buffer with what must be there.
struct ClipCase {
    int x, y;
};

class SpriteClipTest : public SpriteDefTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(SpriteClipTest, CopiesExactlyTheVisiblePart) {
    Open(32);
    ASSERT_TRUE(qt::WriteDataImage("clip.bmp", 128, 32, Gradient));
    // The frame starts at column 64 of the image, so a clip that forgot the frame's own offset
    // would copy the wrong columns.
    TSpriteDef* def = MakeDef({"clip.bmp", "", COLLISION_NONE, HANDLE_TOPLEFT, -1, {FrameDesc{{64, 0, 96, 32}}}});
    ASSERT_TRUE(def->Created());
    const ClipCase c = GetParam();
    def->DrawSprite(g_pDDSBack, 0, c.x, c.y, false, 0);
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Maps a screen column back to the image column that should show there. With the
            // corner at x = -10, column 0 shows image column 74 and column 21 shows 95; column 22
            // gives 96, which is outside because the right edge is exclusive.
            const int ix = 64 + x - c.x;
            const int iy = y - c.y;
            const bool inside = ix >= 64 && ix < 96 && iy >= 0 && iy < 32;
            const uint32_t expected = inside ? Native(Gradient(ix, iy)) : Native(kBackground);
            // The right-hand side runs only for a mismatch, so `wrong` counts them all but only
            // the first four are printed. A bad clip could otherwise print up to 307200 lines.
            if (ReadPixel(g_pDDSBack, x, y) != expected && ++wrong < 5)
                ADD_FAILURE() << "pixel (" << x << "," << y << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
    // A frame that is wholly off the target must be skipped quietly, not attempted and logged as a
    // failed copy.
    EXPECT_FALSE(LogHasPrefix("DrawSprite:"));
}

// At (620,460) a 20x20 piece is left. At (-5,-30) it is 27 columns of the frame's rows 30 and 31.
// In the last three cases the frame only touches the edge, so the whole buffer must keep its
// background.
INSTANTIATE_TEST_SUITE_P(Corners, SpriteClipTest,
                         ::testing::Values(ClipCase{-10, 0},    // source (74,0)-(96,32) at (0,0)
                                           ClipCase{620, 460},  // right and bottom cut
                                           ClipCase{-5, -30},   // two rows left
                                           ClipCase{100, 200},  // whole
                                           ClipCase{-32, 0},    // just off the left
                                           ClipCase{640, 0},    // just off the right
                                           ClipCase{0, 480}));  // just below

TEST_F(SpriteDefTest, SmallerTargetClipsTooInsteadOfFailing) {
    Open(32);
    ASSERT_TRUE(qt::WriteDataImage("s.bmp", 16, 16, Gradient));
    TSpriteDef* def = MakeDef({"s.bmp", "", COLLISION_PIXEL, HANDLE_TOPLEFT, kKey, {FrameDesc{{0, 0, 16, 16}}}});
    ASSERT_TRUE(def->Created());
    // The clip has to use the size of the surface drawn on, not that of the 640x480 display. From
    // (10,10) the 16x16 frame would reach 26, but this surface ends at 20.
    DDSurface* small = DDCreateOffscreen(20, 20, true);
    ASSERT_NE(small, nullptr);
    small->Fill(nullptr, 0);
    def->DrawSprite(small, 0, 10, 10, false, 0);
    // The last pixel of the target shows image pixel 19 - 10 = 9 in both directions.
    EXPECT_EQ(ReadPixel(small, 19, 19), Native(Gradient(9, 9)));
    // The gradient holds no magenta, so the mask is solid and the silhouette covers the same
    // corner in white.
    def->DrawSprite(small, 0, 10, 10, true, 0xFFFFFF);
    EXPECT_EQ(ReadPixel(small, 19, 19), 0xFFFFFFu);
    EXPECT_FALSE(LogHasPrefix("DrawSprite:"));
    // The test created this surface, so it releases it.
    DDReleaseSurface(small);
}

class SpriteDepthTest : public SpriteDefTest, public ::testing::WithParamInterface<int> {};

// A ring of magenta around a solid core, and one magenta pixel inside it.
uint32_t Ringed(int x, int y) {
    // The limits 11 and 9 belong to a 12x10 image. Other sizes get a different shape: at 4x4 only
    // the top row and the left column are magenta, and at 16x16 column 11 and row 9 become lines
    // across the inside.
    if (x == 0 || y == 0 || x == 11 || y == 9 || (x == 5 && y == 4)) return 0xFF00FF;
    return Gradient(x, y);
}

// The expected answer of the mask tests: every pixel that is not magenta counts as solid.
bool RingedSolid(int x, int y) { return Ringed(x, y) != 0xFF00FF; }

// Runs once for each display depth, because the key colour must match after conversion to that
// display's pixel format. The collision type is RECT, so a keyed draw is shown to work without a
// pixel mask.
TEST_P(SpriteDepthTest, ColourKeyedDrawSkipsTheTransparentColour) {
    Open(GetParam());
    ASSERT_TRUE(qt::WriteDataImage("r.bmp", 12, 10, Ringed));
    TSpriteDef* def = MakeDef({"r.bmp", "", COLLISION_RECT, HANDLE_TOPLEFT, kKey, {FrameDesc{{0, 0, 12, 10}}}});
    ASSERT_TRUE(def->Created());
    // The definition takes a GDI colour but holds the native one, which is what surface pixels are
    // compared with.
    EXPECT_EQ(static_cast<uint32_t>(def->ColourKey()), Native(0xFF00FF));
    def->DrawSprite(g_pDDSBack, 0, 50, 60, false, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(ReadPixel(g_pDDSBack, 50 + x, 60 + y),
                      RingedSolid(x, y) ? Native(Ringed(x, y)) : Native(kBackground))
                << x << "," << y;
}

TEST_P(SpriteDepthTest, CollisionMaskFollowsTheColourKey) {
    Open(GetParam());
    ASSERT_TRUE(qt::WriteDataImage("r.bmp", 12, 10, Ringed));
    TSpriteDef* def = MakeDef({"r.bmp", "", COLLISION_PIXEL, HANDLE_TOPLEFT, kKey, {FrameDesc{{0, 0, 12, 10}}}});
    ASSERT_TRUE(def->Created());
    ASSERT_NE(def->CollisionMask(), nullptr);
    // The mask holds one entry per pixel, row after row, with the frame's width as the step. The
    // magenta pixel inside the core at (5,4) is entry 4 * 12 + 5 = 53 and must be 0.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(def->CollisionMask()[y * 12 + x], RingedSolid(x, y) ? 1 : 0) << x << "," << y;
}

TEST_P(SpriteDepthTest, SilhouettePaintsExactlyTheMask) {
    Open(GetParam());
    ASSERT_TRUE(qt::WriteDataImage("r.bmp", 12, 10, Ringed));
    TSpriteDef* def = MakeDef({"r.bmp", "", COLLISION_PIXEL, HANDLE_TOPLEFT, kKey, {FrameDesc{{0, 0, 12, 10}}}});
    ASSERT_TRUE(def->Created());
    // Already a native value for this display, so it is compared with pixels directly and must not
    // go through Native again.
    const uint32_t green = static_cast<uint32_t>(RGBToColourValue(0, 255, 0));
    // Half off the left edge, so the clipped part must stay unpainted.
    def->DrawSprite(g_pDDSBack, 0, -4, 100, true, green);
    // The area goes beyond the sprite on three sides, to catch paint outside it. With the corner
    // at (-4,100), only columns 0 to 7 and rows 100 to 109 can be green.
    for (int y = 95; y < 115; ++y) {
        for (int x = 0; x < 20; ++x) {
            const int ix = x + 4;
            const int iy = y - 100;
            // No lower bound is needed for `ix`, since it starts at 4.
            const bool solid = ix < 12 && iy >= 0 && iy < 10 && RingedSolid(ix, iy);
            ASSERT_EQ(ReadPixel(g_pDDSBack, x, y), solid ? green : Native(kBackground)) << x << "," << y;
        }
    }
}

// Each of the three tests above runs at all three depths, which covers pixels of two, three and
// four bytes.
INSTANTIATE_TEST_SUITE_P(Depths, SpriteDepthTest, ::testing::Values(16, 24, 32));

TEST_F(SpriteDefTest, SixteenBitMaskComparesNativeValues) {
    // Colours that differ only in bits the 16-bit display drops become the
    // transparent colour there, as the sprite really shows them.
    Open(16);
    // 0xFA and 0xFF share their upper five bits, 11111, and at 16 bits red and blue keep no more
    // than that. Both colours pack to the same native value, so the first pixel is transparent
    // although the file does not hold exact magenta.
    ASSERT_TRUE(qt::WriteDataImage("n.bmp", 2, 1, [](int x, int) { return x == 0 ? 0xFA00FAu : 0x808080u; }));
    TSpriteDef* def = MakeDef({"n.bmp", "", COLLISION_PIXEL, HANDLE_TOPLEFT, kKey, {FrameDesc{{0, 0, 2, 1}}}});
    ASSERT_TRUE(def->Created());
    EXPECT_EQ(def->CollisionMask()[0], 0);
    EXPECT_EQ(def->CollisionMask()[1], 1);
}

TEST_F(SpriteDefTest, WithoutTransparentColourTheMaskIsSolidAndSilhouetteDrawsPlainly) {
    Open(32);
    // The image does contain magenta, in its top row and left column. With no key given it must
    // count as an ordinary solid colour, which the sixteen mask checks below confirm.
    ASSERT_TRUE(qt::WriteDataImage("o.bmp", 4, 4, Ringed));
    TSpriteDef* def = MakeDef({"o.bmp", "", COLLISION_PIXEL, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 4, 4}}}});
    ASSERT_TRUE(def->Created());
    EXPECT_EQ(def->ColourKey(), -1);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(def->CollisionMask()[i], 1);
    // The silhouette needs a transparent colour; without one the frame is copied.
    def->DrawSprite(g_pDDSBack, 0, 0, 0, true, 0xFFFFFF);
    // Pixel (0,0) is magenta in the image, and it is copied like the others instead of being
    // skipped or painted white.
    EXPECT_EQ(ReadPixel(g_pDDSBack, 0, 0), Native(0xFF00FF));
    EXPECT_EQ(ReadPixel(g_pDDSBack, 1, 1), Native(Gradient(1, 1)));
}

TEST_F(SpriteDefTest, SilhouetteWithoutMaskDrawsNothing) {
    Open(32);
    ASSERT_TRUE(qt::WriteDataImage("r.bmp", 12, 10, Ringed));
    TSpriteDef* def = MakeDef({"r.bmp", "", COLLISION_RECT, HANDLE_TOPLEFT, kKey, {FrameDesc{{0, 0, 12, 10}}}});
    ASSERT_TRUE(def->Created());
    EXPECT_EQ(def->CollisionMask(), nullptr);
    // A key is set here but RECT collision builds no mask, and the silhouette is painted from the
    // mask. Nothing is drawn, in contrast to the case without a key, where the frame is copied.
    def->DrawSprite(g_pDDSBack, 0, 0, 0, true, 0xFFFFFF);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(ReadPixel(g_pDDSBack, x, y), Native(kBackground));
}

// 13 wide (not a whole number of bytes) and 5 high, with a pattern that
// tells rows and bit order apart.
bool MaskPattern(int x, int y) { return (x * 3 + y * 5) % 7 < 3; }

TEST_F(SpriteDefTest, HitMaskFileGivesTheMaskAndTheSilhouette) {
    Open(32);
    // The gradient has no magenta, so a mask made from the key would be solid everywhere. Zeros in
    // the result can only come from the hit mask file.
    ASSERT_TRUE(qt::WriteDataImage("m.bmp", 13, 5, Gradient));
    ASSERT_TRUE(qt::WriteHitMask("m_hit.bmp", 13, 5, MaskPattern));
    TSpriteDef* def =
        MakeDef({"m.bmp", "m_hit.bmp", COLLISION_PIXEL, HANDLE_TOPLEFT, kKey, {FrameDesc{{0, 0, 13, 5}}}});
    ASSERT_TRUE(def->Created());
    // At one bit a pixel, 13 columns take two bytes, and a bitmap row is padded to four. Reading
    // on without skipping the unused bits and padding would shift every row after the first.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(def->CollisionMask()[y * 13 + x], MaskPattern(x, y) ? 1 : 0) << x << "," << y;
    def->DrawSprite(g_pDDSBack, 0, 300, 200, true, 0xFFFFFF);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(ReadPixel(g_pDDSBack, 300 + x, 200 + y), MaskPattern(x, y) ? 0xFFFFFFu : Native(kBackground));
}

TEST_F(SpriteDefTest, BadHitMaskFilesAreRefused) {
    Open(32);
    ASSERT_TRUE(qt::WriteDataImage("m.bmp", 13, 5, Gradient));
    // 14 columns still fit in the same two bytes a row as 13, so the difference shows only when
    // the width itself is compared. The next file is one row short.
    ASSERT_TRUE(qt::WriteHitMask("wide.bmp", 14, 5, MaskPattern));
    ASSERT_TRUE(qt::WriteHitMask("short.bmp", 13, 4, MaskPattern));
    // Has the right size but is written as a colour image, not as a 1-bit mask.
    ASSERT_TRUE(qt::WriteDataImage("deep.bmp", 13, 5, Gradient));
    struct Case {
        const char* mask;
        const char* message;
    };
    const Case cases[] = {
        {"wide.bmp", "Incorrect sprite hit mask format"},
        {"short.bmp", "Incorrect sprite hit mask format"},
        {"deep.bmp", "Incorrect sprite hit mask format"},
        {"absent.bmp", "Couldn't open sprite hit mask bitmap"},
    };
    for (const Case& c : cases) {
        // The key is -1, which would give a plain solid mask. A named mask file that cannot be
        // used must still fail the definition rather than fall back to that.
        TSpriteDef* def = MakeDef({"m.bmp", c.mask, COLLISION_PIXEL, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 13, 5}}}});
        EXPECT_FALSE(def->Created()) << c.mask;
        EXPECT_TRUE(LogHas(Logged(c.message))) << c.mask;
        // Its image is loaded, but a failed definition is never drawn.
        def->DrawSprite(g_pDDSBack, 0, 0, 0, false, 0);
        EXPECT_EQ(ReadPixel(g_pDDSBack, 0, 0), Native(kBackground)) << c.mask;
    }
}

TEST_F(SpriteDefTest, MissingImageOrFrameOutsideItFailsConstruction) {
    Open(32);
    ASSERT_TRUE(qt::WriteDataImage("i.bmp", 32, 16, Gradient));
    TSpriteDef* missing = MakeDef({"none.bmp", "", COLLISION_NONE, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 8, 8}}}});
    EXPECT_FALSE(missing->Created());
    EXPECT_TRUE(LogHas(Logged("Couldn't open sprite image bitmap")));

    // Measured against the 32x16 image: right edge one too far, left edge below zero, bottom edge
    // one too far, and a right edge left of the left one.
    const RECT outside[] = {{0, 0, 33, 16}, {-1, 0, 8, 8}, {0, 8, 8, 17}, {8, 0, 4, 8}};
    for (const RECT& r : outside) {
        // The bad rectangle is frame 1 behind a good frame 0, so checking only the first frame
        // would not be enough. The log check below also expects that number.
        TSpriteDef* def =
            MakeDef({"i.bmp", "", COLLISION_PIXEL, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 8, 8}}, FrameDesc{r}}});
        EXPECT_FALSE(def->Created());
        // A failed definition draws and collides with nothing.
        def->DrawSprite(g_pDDSBack, 1, 0, 0, false, 0);
        // The same frame at the same place would normally overlap itself, so false here can only
        // come from refusing the definition.
        EXPECT_FALSE(def->Collide(1, 0, 0, def, 1, 0, 0));
    }
    EXPECT_TRUE(LogHasPrefix(Logged("SpriteDef: Frame 1 rectangle")));

    // Offsets from the file only move screen positions, but wild ones would
    // overflow that arithmetic.
    const FrameDesc wildHandle{{0, 0, 8, 8}, {}, {}, {-2000000000, 0}};
    TSpriteDef* wild = MakeDef({"i.bmp", "", COLLISION_NONE, HANDLE_POINT, -1, {wildHandle}});
    EXPECT_FALSE(wild->Created());
    EXPECT_TRUE(LogHas(Logged("SpriteDef: Frame 0 handle, hit rectangle or hotspot out of range")));
    // Failed definitions stay in the list, so clean-up frees them too.
    int listed = 0;
    for (TSpriteDef* d = SpriteDefHead; d != nullptr; d = d->GetNext()) ++listed;
    // One with a missing image, four with a bad rectangle and one with the wild handle. Code that
    // walks this list must therefore expect definitions that failed.
    EXPECT_EQ(listed, 6);
}

// A definition that failed keeps the numbers it was given, never checked
// against an image: every operation must answer without using them.
TEST_F(SpriteDefTest, FailedDefinitionAnswersEveryOperationSafely) {
    Open(32);
    struct Case {
        const char* what;
        DDSPRITE_CollisionType collision;
        DDSPRITE_HandleType handle;
        FrameDesc frame;
    };
    // The image does not exist, so construction fails and these numbers stay as given. The widest
    // rectangle spans 4294967295 columns, which no int can hold, so even working out its centre
    // would overflow.
    const Case cases[] = {
        {"wild handle point", COLLISION_NONE, HANDLE_POINT, {{0, 0, 8, 8}, {}, {}, {INT32_MAX, 2}}},
        {"centre of the widest rectangle", COLLISION_RECT, HANDLE_CENTRE, {{INT32_MIN, 0, INT32_MAX, 2}, {}, {}, {}}},
        {"wild hotspot", COLLISION_HOTSPOT, HANDLE_TOPLEFT, {{0, 0, 8, 8}, {}, {INT32_MIN, INT32_MAX}, {}}},
        {"wild hit rectangle", COLLISION_RECT, HANDLE_TOPLEFT, {{0, 0, 8, 8}, {INT32_MIN, 0, INT32_MAX, 1}, {}, {}}},
    };
    for (const Case& c : cases) {
        TSpriteDef* def = MakeDef({"absent.bmp", "", c.collision, c.handle, -1, {c.frame}});
        ASSERT_FALSE(def->Created()) << c.what;
        int sx = 0, sy = 0;
        // A failed definition returns the position it was given, with no handle applied, so both
        // outputs are still set.
        def->SpriteToScreen(0, -10, 7, sx, sy);
        EXPECT_EQ(sx, -10) << c.what;
        EXPECT_EQ(sy, 7) << c.what;
        def->DrawSprite(g_pDDSBack, 0, -10, 7, false, 0);
        def->DrawSprite(g_pDDSBack, 0, -10, 7, true, 0);
        EXPECT_FALSE(def->Collide(0, -10, 7, def, 0, 5, 5)) << c.what;
        // There is no image to load again, so the call has to return without touching a surface
        // that may not exist.
        def->Restore();
        EXPECT_EQ(def->NumFrames(), 1) << c.what;
    }
    EXPECT_EQ(ReadPixel(g_pDDSBack, 0, 0), Native(kBackground));
}

TEST_F(SpriteDefTest, FrameOutsideTheDefinitionDrawsNothing) {
    Open(32);
    ASSERT_TRUE(qt::WriteDataImage("i.bmp", 8, 8, Gradient));
    TSpriteDef* def = MakeDef({"i.bmp", "", COLLISION_RECT, HANDLE_CENTRE, -1, {FrameDesc{{0, 0, 8, 8}}}});
    ASSERT_TRUE(def->Created());
    // For a definition with one frame these are the value below the range, the count itself and
    // one far beyond it.
    for (int frame : {-1, 1, 1000}) {
        def->DrawSprite(g_pDDSBack, frame, 10, 10, false, 0);
        // The bad number is tried on both sides, because Collide has to check its own frame and
        // the other definition's. The positions coincide, so a valid pair would overlap.
        EXPECT_FALSE(def->Collide(frame, 10, 10, def, 0, 10, 10));
        EXPECT_FALSE(def->Collide(0, 10, 10, def, frame, 10, 10));
    }
    // The centre handle would put an 8x8 frame at (6,6) to (13,13), well within the area searched.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(ReadPixel(g_pDDSBack, x, y), Native(kBackground));
}

TEST_F(SpriteDefTest, LostSurfaceIsRefilledWhenDrawingMeetsIt) {
    Open(32);
    ASSERT_TRUE(qt::WriteDataImage("l.bmp", 16, 16, Ringed));
    TSpriteDef* def = MakeDef({"l.bmp", "", COLLISION_NONE, HANDLE_TOPLEFT, kKey, {FrameDesc{{0, 0, 16, 16}}}});
    ASSERT_TRUE(def->Created());
    // Only the sprite's own surface is lost, not the target. A single draw call must restore it,
    // fill it again from the image file and then draw.
    def->Surface()->MarkLost();
    def->DrawSprite(g_pDDSBack, 0, 0, 0, false, 0);
    EXPECT_FALSE(def->Surface()->IsLost());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(ReadPixel(g_pDDSBack, x, y), RingedSolid(x, y) ? Native(Ringed(x, y)) : Native(kBackground));
    EXPECT_FALSE(LogHasPrefix("DrawSprite:"));
}

TEST_F(SpriteDefTest, RestoreSurfacesRefillsOnlyLostDefinitions) {
    Open(24);
    ASSERT_TRUE(qt::WriteDataImage("l.bmp", 16, 16, Gradient));
    TSpriteDef* lost = MakeDef({"l.bmp", "", COLLISION_NONE, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 16, 16}}}});
    TSpriteDef* kept = MakeDef({"l.bmp", "", COLLISION_NONE, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 16, 16}}}});
    ASSERT_TRUE(lost->Created() && kept->Created());
    // A surface that is not lost is left alone: a mark on it survives.
    kept->Surface()->GdiSetPixel(3, 3, MakeColorRef(1, 2, 3));
    lost->Surface()->MarkLost();
    DDSPRITE_RestoreSurfaces();
    EXPECT_FALSE(lost->Surface()->IsLost());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(ReadPixel(lost->Surface(), x, y), Native(Gradient(x, y)));
    EXPECT_EQ(kept->Surface()->GdiGetPixel(3, 3), MakeColorRef(1, 2, 3));
}

TEST_F(SpriteDefTest, DrawingOnALostTargetIsLoggedOnce) {
    Open(32);
    ASSERT_TRUE(qt::WriteDataImage("l.bmp", 8, 8, Gradient));
    TSpriteDef* def = MakeDef({"l.bmp", "", COLLISION_NONE, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 8, 8}}}});
    ASSERT_TRUE(def->Created());
    // Here the target is lost, which the definition does not restore, unlike its own surface. The
    // copy fails and must leave one log line, not one for each attempt.
    g_pDDSBack->MarkLost();
    def->DrawSprite(g_pDDSBack, 0, 0, 0, false, 0);
    EXPECT_EQ(qt::LogCountPrefix("DrawSprite: ("), 1);
    g_pDDSBack->Restore();
}

TEST_F(SpriteDefTest, SurfaceCreationFallsBackToSystemMemory) {
    Open(32);
    ASSERT_TRUE(qt::WriteDataImage("v.bmp", 8, 8, Gradient));
    // Set after the display is open, so the failure hits the definition's first attempt and not
    // the display's own surfaces. The retry then succeeds.
    PLAT_TestFailSurfaceCreations(1, true);
    TSpriteDef* def = MakeDef({"v.bmp", "", COLLISION_NONE, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 8, 8}}}});
    EXPECT_TRUE(def->Created());
    EXPECT_TRUE(def->Surface()->SystemMemory());
    EXPECT_TRUE(LogHasPrefix("SpriteDef: CreateSurface ("));
    EXPECT_TRUE(LogHas(Logged("Retrying in system memory")));

    // Two failures use up both the first attempt and the retry in system memory, so the definition
    // ends without a surface.
    PLAT_TestFailSurfaceCreations(2, false);
    TSpriteDef* none = MakeDef({"v.bmp", "", COLLISION_NONE, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 8, 8}}}});
    // Clears the setting, so that no surface created later fails by accident.
    PLAT_TestFailSurfaceCreations(0, false);
    EXPECT_FALSE(none->Created());
    EXPECT_TRUE(LogHasPrefix("SpriteDef: CreateSurface (system memory) ("));
    // This definition is in the list but has no surface, so both the draw and the walk over all
    // definitions must pass over it.
    none->DrawSprite(g_pDDSBack, 0, 0, 0, false, 0);
    DDSPRITE_RestoreSurfaces();
}

}  // namespace
