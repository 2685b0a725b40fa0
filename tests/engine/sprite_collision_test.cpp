// Collision between sprite definitions: the box test with this side's right
// and bottom edges inside, pixel masks against rectangles and masks, hotspots,
// and the asymmetry of the rules.
#include <gtest/gtest.h>

#include "engine/dd_sprites.h"
#include "engine/sprite_fixture.h"

namespace {

using qt::DefDesc;
using qt::FrameDesc;

// Checks which pairs of sprite definitions count as touching. SetUp writes small images and a hit
// mask, then builds one definition for each kind of test: box, inset box, pixels, hotspot, none
// and a centred box. The tests call Collide directly with a frame and position for each side, so
// no sprite objects are needed. The definition the call is made on picks the rule, which is why
// many pairings appear in both orders with different results. Image colours play no part, so a
// flat grey will do.
uint32_t Grey(int, int) { return 0x808080; }

class SpriteCollisionTest : public qt::SpriteTest {
protected:
    void SetUp() override {
        // The display must be open before definitions are made, since they load their images into
        // surfaces.
        OpenDisplay(32);
        ASSERT_TRUE(qt::WriteDataImage("box.bmp", 16, 16, Grey));
        ASSERT_TRUE(qt::WriteDataImage("dots.bmp", 16, 8, Grey));
        // Two 8x8 frames side by side, one solid pixel each: (6,6) in frame 0
        // and (1,1) of frame 1, which is (9,1) of the image.
        ASSERT_TRUE(qt::WriteHitMask("dots_hit.bmp", 16, 8,
                                     [](int x, int y) { return (x == 6 && y == 6) || (x == 9 && y == 1); }));
        rect =
            MakeDef({"box.bmp", "", COLLISION_RECT, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 16, 16}, {0, 0, 16, 16}}}});
        // Frame 0 has a hit box from 4 to 12 inside a 16-pixel image, which tells box and image
        // apart. Frame 1 is a plain 4x4 box, small enough to fit around or beside a single solid
        // pixel.
        smallRect = MakeDef({"box.bmp",
                             "",
                             COLLISION_RECT,
                             HANDLE_TOPLEFT,
                             -1,
                             {FrameDesc{{0, 0, 16, 16}, {4, 4, 12, 12}}, FrameDesc{{0, 0, 4, 4}, {0, 0, 4, 4}}}});
        dots = MakeDef({"dots.bmp",
                        "dots_hit.bmp",
                        COLLISION_PIXEL,
                        HANDLE_TOPLEFT,
                        -1,
                        {FrameDesc{{0, 0, 8, 8}}, FrameDesc{{8, 0, 16, 8}}}});
        // The hotspot lies at (2,2) in the frame, so a sprite at (4,4) tests the point (6,6).
        hotspot =
            MakeDef({"box.bmp", "", COLLISION_HOTSPOT, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 4, 4}, {}, {2, 2}}}});
        none = MakeDef({"box.bmp", "", COLLISION_NONE, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 16, 16}}}});
        // The centre handle shifts the 16-pixel box by half its size: at position 8 it spans 0 to
        // 16.
        centred =
            MakeDef({"box.bmp", "", COLLISION_RECT, HANDLE_CENTRE, -1, {FrameDesc{{0, 0, 16, 16}, {0, 0, 16, 16}}}});
        // Stops the test at once if a definition failed to load, as the cases below would
        // otherwise run on it.
        for (TSpriteDef* d : {rect, smallRect, dots, hotspot, none, centred}) ASSERT_TRUE(d->Created());
    }

public:
    // These must be public: the test body is a derived class, and C++ does not let it form
    // &SpriteCollisionTest::rect for a protected member.
    TSpriteDef* rect = nullptr;
    TSpriteDef* smallRect = nullptr;
    TSpriteDef* dots = nullptr;
    TSpriteDef* hotspot = nullptr;
    TSpriteDef* none = nullptr;
    TSpriteDef* centred = nullptr;
};

struct Side {
    // A pointer to member rather than a plain pointer, so that the table names a definition and
    // the loop looks it up in the running fixture.
    TSpriteDef* SpriteCollisionTest::*def;
    int frame, x, y;
};

struct Case {
    const char* what;
    // Collide is called on self with other as its argument, so swapping the two is a different
    // case.
    Side self, other;
    bool collides;
};

TEST_F(SpriteCollisionTest, FollowsTheRulesOfEachPairing) {
    using T = SpriteCollisionTest;
    // Own right and bottom edges count as inside, the other's do not: a box from 0 to 16 hits one
    // starting at 16, but not the reverse. For pixels, frame 0 has its dot at (6,6); frame 1
    // placed at (5,5) puts its dot at 5+1=6 and meets it, while (6,6) gives 7 and misses. A 4x4
    // box at 2 ends at 6 and so excludes that dot, but at 5 it holds it. Hotspots add 2: 13 gives
    // 15, inside, and 14 gives 16, on the excluded edge.
    const Case cases[] = {
        {"rect: own right edge on other's left edge", {&T::rect, 0, 0, 0}, {&T::rect, 0, 16, 0}, true},
        {"rect: own left edge on other's right edge", {&T::rect, 0, 16, 0}, {&T::rect, 0, 0, 0}, false},
        {"rect: own bottom edge on other's top edge", {&T::rect, 0, 0, 0}, {&T::rect, 0, 0, 16}, true},
        {"rect: own top edge on other's bottom edge", {&T::rect, 0, 0, 16}, {&T::rect, 0, 0, 0}, false},
        {"rect: apart", {&T::rect, 0, 0, 0}, {&T::rect, 0, 17, 0}, false},
        {"rect: hit rectangle, not the image, is the box", {&T::smallRect, 0, 0, 0}, {&T::rect, 0, 13, 0}, false},
        {"rect: hit rectangle reaches", {&T::smallRect, 0, 0, 0}, {&T::rect, 0, 12, 0}, true},
        {"rect: centre handle moves the box", {&T::centred, 0, 8, 8}, {&T::rect, 0, 16, 0}, true},
        {"rect: centre handle, apart", {&T::centred, 0, 0, 0}, {&T::rect, 0, 9, 0}, false},
        {"pixel/pixel: solid pixels meet", {&T::dots, 0, 0, 0}, {&T::dots, 1, 5, 5}, true},
        {"pixel/pixel: meet, other order", {&T::dots, 1, 5, 5}, {&T::dots, 0, 0, 0}, true},
        {"pixel/pixel: boxes overlap, pixels apart", {&T::dots, 0, 0, 0}, {&T::dots, 1, 6, 6}, false},
        {"pixel/pixel: apart, other order", {&T::dots, 1, 6, 6}, {&T::dots, 0, 0, 0}, false},
        {"pixel/rect: overlap misses the solid pixel", {&T::dots, 0, 0, 0}, {&T::smallRect, 1, 2, 2}, false},
        {"pixel/rect: overlap holds the solid pixel", {&T::dots, 0, 0, 0}, {&T::smallRect, 1, 5, 5}, true},
        {"rect/pixel: the box alone decides", {&T::smallRect, 1, 2, 2}, {&T::dots, 0, 0, 0}, true},
        {"hotspot/pixel: on the solid pixel", {&T::hotspot, 0, 4, 4}, {&T::dots, 0, 0, 0}, true},
        {"hotspot/pixel: on a clear pixel", {&T::hotspot, 0, 3, 3}, {&T::dots, 0, 0, 0}, false},
        {"pixel/hotspot: never", {&T::dots, 0, 0, 0}, {&T::hotspot, 0, 4, 4}, false},
        {"hotspot/rect: inside", {&T::hotspot, 0, 13, 13}, {&T::rect, 0, 0, 0}, true},
        {"hotspot/rect: on the right edge", {&T::hotspot, 0, 14, 0}, {&T::rect, 0, 0, 0}, false},
        {"hotspot/rect: on the bottom edge", {&T::hotspot, 0, 0, 14}, {&T::rect, 0, 0, 0}, false},
        {"rect/hotspot: the box decides", {&T::rect, 0, 0, 0}, {&T::hotspot, 0, 14, 0}, true},
        {"hotspot/hotspot: never", {&T::hotspot, 0, 0, 0}, {&T::hotspot, 0, 0, 0}, false},
        {"none/rect: never", {&T::none, 0, 0, 0}, {&T::rect, 0, 0, 0}, false},
        {"rect/none: never", {&T::rect, 0, 0, 0}, {&T::none, 0, 0, 0}, false},
        {"none/pixel: never", {&T::none, 0, 0, 0}, {&T::dots, 0, 0, 0}, false},
        {"pixel/none: never", {&T::dots, 0, 0, 0}, {&T::none, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const TSpriteDef* self = this->*c.self.def;
        const TSpriteDef* other = this->*c.other.def;
        EXPECT_EQ(self->Collide(c.self.frame, c.self.x, c.self.y, other, c.other.frame, c.other.x, c.other.y),
                  c.collides)
            << c.what;
    }
}

TEST_F(SpriteCollisionTest, SpritesFarOffScreenStillTestSafely) {
    // Masks are read only inside the frames, wherever the sprites stand.
    for (int x : {-100000, -8, 632, 100000}) {
        // Both sprites move together, so only the offset between them matters: 5 brings the dots
        // together and 6 parts them, at negative and very large positions alike.
        EXPECT_TRUE(dots->Collide(0, x, x, dots, 1, x + 5, x + 5));
        EXPECT_FALSE(dots->Collide(0, x, x, dots, 1, x + 6, x + 6));
    }
}

}  // namespace
