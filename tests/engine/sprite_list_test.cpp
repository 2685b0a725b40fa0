// The sprite module: the capped sprite clock, drawing all sprites in list
// order with its loop guard, which sprite a sprite touches, list upkeep and
// clean-up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/dd.h"
#include "engine/dd_sprites.h"
#include "engine/dd_sprites_internal.h"
#include "engine/sprite_fixture.h"

namespace {

using qt::DefDesc;
using qt::FrameDesc;

// Exercises the module's global sprite list: the clock that moves sprites, the drawing pass,
// collision lookup, and adding, removing and destroying entries. Tests create heap sprites that
// DDSPRITE_Add puts in the list; deleting one takes it out again, and DDSPRITE_Cleanup destroys
// whatever remains. Tracing sprites report through the two globals here, which SetUp connects and
// TearDown disconnects. This pointer refers to a vector inside the running fixture, so it must be
// null again before that fixture goes away.
std::vector<int>* g_drawOrder = nullptr;
// Kept outside the sprites, since it has to be read after they are gone.
int g_destroyed = 0;

// Records the order of Draw calls and its own destruction.
class TTracingSprite : public qt::TRecordingSprite {
public:
    TTracingSprite(TSpriteDef* def, int id) : TRecordingSprite(def, id) {}
    ~TTracingSprite() override { ++g_destroyed; }
    void Draw(DDSurface* target) override {
        // Recorded before the base class decides whether to draw, so inactive sprites appear in
        // the order too.
        if (g_drawOrder) g_drawOrder->push_back(GetId());
        TSprite::Draw(target);
    }
};

class SpriteListTest : public qt::SpriteTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        ASSERT_TRUE(qt::WriteDataImage("red.bmp", 8, 8, [](int, int) { return 0xFF0000u; }));
        ASSERT_TRUE(qt::WriteDataImage("blue.bmp", 8, 8, [](int, int) { return 0x0000FFu; }));
        red = MakeDef({"red.bmp", "", COLLISION_RECT, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 8, 8}, {0, 0, 8, 8}}}});
        blue = MakeDef({"blue.bmp", "", COLLISION_RECT, HANDLE_TOPLEFT, -1, {FrameDesc{{0, 0, 8, 8}, {0, 0, 8, 8}}}});
        ASSERT_TRUE(red->Created() && blue->Created());
        // A black back buffer lets the pixel checks see where nothing was drawn.
        DDFillSurface(g_pDDSBack, 0);
        g_drawOrder = &drawOrder;
        g_destroyed = 0;
    }
    void TearDown() override {
        // Disconnected before the base class destroys the sprites. The debug flag is global as
        // well, so it is reset for the next test.
        g_drawOrder = nullptr;
        DDSPRITE_Debug = false;
        qt::SpriteTest::TearDown();
    }

    TTracingSprite* Tracing(TSpriteDef* def, int id, int x, int y, bool active = true) {
        auto* s = new TTracingSprite(def, id);
        s->SetPosition(x, y);
        s->SetActive(active);
        DDSPRITE_Add(s);
        return s;
    }

    // Removes the sprites, keeping the definitions for the next case.
    static void DeleteSprites() {
        while (SpriteHead != nullptr) delete SpriteHead;
    }

    static int ListLength() {
        int n = 0;
        // The limit of 1000 turns a list that loops into a wrong count instead of an endless test.
        for (TSprite* s = SpriteHead; s != nullptr && n < 1000; s = s->GetNext()) ++n;
        return n;
    }

    TSpriteDef* red = nullptr;
    TSpriteDef* blue = nullptr;
    std::vector<int> drawOrder;
};

TEST_F(SpriteListTest, ClockStepsAreCappedAndNeverGoBack) {
    struct Case {
        int time, moved, result;
    };
    // The clock starts at 1000 and a step is at most 20: time 1050 moves sprites by 20 and returns
    // 1020. A time at or before the clock moves nothing and is returned as given.
    const Case cases[] = {{1016, 16, 1016}, {1050, 20, 1020}, {990, 0, 990}, {1000, 0, 1000}, {1020, 20, 1020}};
    for (const Case& c : cases) {
        auto* active = MakeSprite(red, 1);
        auto* inactive = MakeSprite(red, 2, 0, 0, false);
        // The clock belongs to the module, not to a sprite, so each row has to set it again.
        DDSPRITE_SetStartTime(1000);
        EXPECT_EQ(DDSPRITE_MoveAll(c.time), c.result) << c.time;
        EXPECT_EQ(active->moved, c.moved) << c.time;
        // A step of zero does not call Move at all, rather than calling it with 0.
        EXPECT_EQ(active->moves, c.moved > 0 ? 1 : 0) << c.time;
        EXPECT_EQ(inactive->moves, 0) << c.time;
        DeleteSprites();
    }
}

TEST_F(SpriteListTest, ClockFallsBehindAndAnEarlierTimeChangesNothing) {
    auto* s = MakeSprite(red, 1);
    DDSPRITE_SetStartTime(1000);
    EXPECT_EQ(DDSPRITE_MoveAll(1100), 1020);
    EXPECT_EQ(DDSPRITE_MoveAll(1100), 1040);
    // The result is 990, but the clock itself stays at 1040. The next call therefore steps by 10
    // to 1050; from 990 it would have been capped at 1010. The steps add up to 20+20+10=50 in
    // three moves.
    EXPECT_EQ(DDSPRITE_MoveAll(990), 990);
    EXPECT_EQ(DDSPRITE_MoveAll(1050), 1050);
    EXPECT_EQ(s->moved, 50);
    EXPECT_EQ(s->moves, 3);
}

TEST_F(SpriteListTest, DebugLogsEveryStep) {
    MakeSprite(red, 1);
    DDSPRITE_SetStartTime(0);
    DDSPRITE_MoveAll(7);
    EXPECT_FALSE(qt::LogHas(qt::Logged("Sprite DeltaTime = 7")));
    DDSPRITE_Debug = true;
    // The earlier call left the clock at 7, so this step is 16-7=9.
    DDSPRITE_MoveAll(16);
    EXPECT_TRUE(qt::LogHas(qt::Logged("Sprite DeltaTime = 9")));
}

TEST_F(SpriteListTest, DrawAllDrawsInListOrderAndSkipsInactiveSprites) {
    Tracing(red, 1, 10, 10);
    Tracing(blue, 2, 14, 10);
    Tracing(red, 3, 100, 100, false);
    DDSPRITE_DrawAll(g_pDDSBack);
    // Draw is called for the inactive sprite 3 as well; the skipping happens inside it, which the
    // black pixel at (100,100) confirms.
    EXPECT_EQ(drawOrder, (std::vector<int>{1, 2, 3}));
    // The later sprite lies over the earlier one.
    EXPECT_EQ(g_pDDSBack->GdiGetPixel(12, 12), MakeColorRef(255, 0, 0));
    // Red covers x 10 to 17 and blue starts at 14, so 15 lies in the overlap.
    EXPECT_EQ(g_pDDSBack->GdiGetPixel(15, 12), MakeColorRef(0, 0, 255));
    EXPECT_EQ(g_pDDSBack->GdiGetPixel(100, 100), MakeColorRef(0, 0, 0));
}

TEST_F(SpriteListTest, DrawAllStopsAfterOneHundredAndOneSprites) {
    struct Case {
        int sprites, drawn;
        bool logged;
    };
    // The short list must come first: the log is searched as a whole, and the message from the
    // long one would still be found afterwards.
    for (const Case c : {Case{100, 100, false}, Case{102, 101, true}}) {
        drawOrder.clear();
        for (int i = 0; i < c.sprites; ++i) Tracing(red, i + 1, 0, 0);
        DDSPRITE_DrawAll(g_pDDSBack);
        EXPECT_EQ(static_cast<int>(drawOrder.size()), c.drawn);
        EXPECT_EQ(qt::LogHas(qt::Logged(" Looping error 2")), c.logged);
        DeleteSprites();
    }
}

TEST_F(SpriteListTest, CollisionReportsTheFirstRegisteredOtherSprite) {
    // The box of this sprite spans 0 to 8. Sprites 20 and 30 both overlap it and each other, while
    // 40 is out of reach, so the answer depends on list order alone.
    auto* self = MakeSprite(red, 10, 0, 0);
    auto* first = MakeSprite(blue, 20, 4, 0);
    auto* second = MakeSprite(blue, 30, 0, 4);
    MakeSprite(blue, 40, 100, 100);
    EXPECT_EQ(self->Collision(), 20);

    // Its own collision flag only keeps others from hitting it.
    self->SetCollisionActive(false);
    EXPECT_EQ(self->Collision(), 20);
    // Sprite 10 comes earlier in the list and overlaps too, but its collision flag is now off, so
    // 30 is reported.
    EXPECT_EQ(first->Collision(), 30);

    first->SetCollisionActive(false);
    EXPECT_EQ(self->Collision(), 30);
    second->SetActive(false);
    // Zero means no hit, so a sprite that should be found needs an id other than 0.
    EXPECT_EQ(self->Collision(), 0);
    second->SetActive(true);
    self->SetActive(false);
    EXPECT_EQ(self->Collision(), 0);
    // An inactive sprite can't be hit either: 10 is inactive, 20 has its flag off and 40 is too
    // far away.
    EXPECT_EQ(second->Collision(), 0);
}

TEST_F(SpriteListTest, ListKeepsRegistrationOrderThroughRemovals) {
    auto* a = Tracing(red, 1, 0, 0);
    auto* b = Tracing(red, 2, 0, 0);
    auto* c = Tracing(red, 3, 0, 0);
    DDSPRITE_Add(b);  // a second registration must not close the list into a loop
    EXPECT_EQ(ListLength(), 3);
    // Removing from the middle must join the neighbours and leave head and tail alone.
    delete b;
    EXPECT_EQ(SpriteHead, a);
    EXPECT_EQ(SpriteTail, c);
    EXPECT_EQ(a->GetNext(), c);
    delete a;
    delete c;
    EXPECT_EQ(SpriteHead, nullptr);
    EXPECT_EQ(SpriteTail, nullptr);
    // Destroying a sprite that was never registered leaves the list alone.
    Tracing(red, 4, 0, 0);
    delete new TTracingSprite(red, 5);
    EXPECT_EQ(ListLength(), 1);
}

TEST_F(SpriteListTest, CleanupDestroysEverySpriteAndDefinition) {
    // Taken while the display's own surfaces and both definitions are alive.
    const int surfacesBefore = PLAT_LiveSurfaceCount();
    for (int i = 0; i < 5; ++i) Tracing(i % 2 ? red : blue, i + 1, 0, 0);
    // TearDown calls this again, so it also has to cope with lists that are already empty.
    DDSPRITE_Cleanup();
    EXPECT_EQ(g_destroyed, 5);  // through the virtual destructor
    EXPECT_EQ(SpriteHead, nullptr);
    EXPECT_EQ(SpriteTail, nullptr);
    EXPECT_EQ(SpriteDefHead, nullptr);
    EXPECT_EQ(SpriteDefTail, nullptr);
    // Each of the two definitions gives up one surface, however many sprites shared it; the
    // display's surfaces remain.
    EXPECT_EQ(PLAT_LiveSurfaceCount(), surfacesBefore - 2);
}

}  // namespace
