// Drawing a room on real pixels at 16 and 32 bits per pixel: the background
// fill of every colour, wall and platform tiles by colour and parity, the
// stop pieces behind and in front of the platforms, the platform frames at
// their offset, and which furniture draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/surface_test_util.h"
#include "platform/plat_bmpwrite.h"
#include "platform/plat_files.h"
#include "world/qor_rooms.h"
#include "world/qor_rooms_internal.h"

namespace {

// Every 16 by 16 tile of the platform picture has its own red and green, and
// blue tells the pixels of a tile row apart; nothing is black (see-through).
uint32_t PlatformPixel(int x, int y) {
    return (static_cast<uint32_t>((x / 16) * 16 + 8) << 16) | (static_cast<uint32_t>((y / 16) * 16 + y % 16) << 8) |
           static_cast<uint32_t>(0x40 + (x % 16) * 8);
}

// The lift frames likewise, by 48 by 23 frame.
uint32_t LiftPixel(int x, int y) {
    return (static_cast<uint32_t>((x / 48) * 60 + 8) << 16) |
           (static_cast<uint32_t>((y / 23) * 60 + (y % 23) * 2) << 8) | static_cast<uint32_t>(0x40 + (x % 48) * 3);
}

class FakeItem : public TItem {
public:
    explicit FakeItem(int searchTime) { searchTimeLeft = searchTime; }
    bool IsAtPosition(int, int) override { return false; }
    void Animate(int elapsed) override {
        ++animations;
        lastElapsed = elapsed;
    }
    void Draw(DDSurface*) const override { ++draws; }
    mutable int draws = 0;
    int animations = 0;
    int lastElapsed = 0;
};

class RoomDrawTest : public qt::DisplayTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        OpenDisplay(GetParam());
        std::filesystem::create_directories(user_.file("gfx"));
        qt::WriteImage(PLAT_DataPath("gfx/qor_platform.bmp"), 256, 210, PlatformPixel);
        qt::WriteImage(PLAT_DataPath("gfx/qor_lift.bmp"), 192, 92, LiftPixel);
        ASSERT_TRUE(QOR_ROOMS_Initialise());
        ASSERT_NE(PlatformBitmap, nullptr);
        ASSERT_NE(LiftBitmap, nullptr);
    }
    void TearDown() override {
        DDBitmap_ReleaseAll();
        PlatformBitmap = LiftBitmap = nullptr;
        qt::DisplayTest::TearDown();
    }
    uint32_t Screen(int x, int y) const { return qt::RawPixel(g_pDDSBack, x, y); }
    uint32_t Tile(int x, int y) const { return qt::RawPixel(PlatformBitmap->surface, x, y); }
    uint32_t Frame(int x, int y) const { return qt::RawPixel(LiftBitmap->surface, x, y); }
    uint32_t Fill(int r, int g, int b) const {
        const uint32_t mask = g_pDDSBack->Format().BytesPerPixel() == 2 ? 0xFFFFu : 0xFFFFFFu;
        return static_cast<uint32_t>(RGBToColourValue(r, g, b)) & mask;
    }
    // A 16 by 16 cell of the screen equals the tile at (sx, sy).
    void ExpectTile(int column, int row, int sx, int sy, const char* what) const {
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 16; ++dx)
                ASSERT_EQ(Screen(column * 16 + dx, row * 16 + dy), Tile(sx + dx, sy + dy))
                    << what << " at +" << dx << ",+" << dy;
    }
    TRoom room_;
};

TEST_P(RoomDrawTest, BackgroundOfEveryColour) {
    const int rgb[7][3] = {{192, 192, 192}, {192, 0, 0},   {208, 104, 0}, {192, 192, 0},
                           {0, 192, 0},     {0, 192, 192}, {96, 96, 192}};
    for (int colour = 0; colour < QOR_ROOMS_NUM_COLOURS; ++colour) {
        DDFillSurface(g_pDDSBack, RGBToColourValue(1, 2, 3));
        room_.background = static_cast<QOR_ROOMS_ColourType>(colour);
        room_.DrawStatic();
        for (const auto& p : {std::pair{0, 0}, std::pair{639, 479}, std::pair{320, 200}})
            EXPECT_EQ(Screen(p.first, p.second), Fill(rgb[colour][0], rgb[colour][1], rgb[colour][2]))
                << QOR_ROOMS_ColourName[colour];
    }
}

// The DETAILED look draws the wall picture of the room's colour over the
// whole back buffer; CLASSIC, or a colour whose picture is missing, the flat
// fill. The missing pictures are logged once, at loading.
TEST_P(RoomDrawTest, BackdropsInTheDetailedLookAndTheFlatFillOtherwise) {
    for (int colour = 0; colour < QOR_ROOMS_NUM_COLOURS - 1; ++colour)
        qt::WriteImage(PLAT_DataPath(("gfx/qor_backdrop_" + std::to_string(colour) + ".bmp").c_str()), 640, 480,
                       [colour](int x, int y) {
                           return (static_cast<uint32_t>(x & 255) << 16) | (static_cast<uint32_t>(y & 255) << 8) |
                                  static_cast<uint32_t>(8 + 16 * colour + (x >> 8) + 4 * (y >> 8));
                       });
    const size_t before = qt::LogLines().size();
    ASSERT_TRUE(QOR_ROOMS_Initialise());
    const std::vector<std::string> log = qt::LogLines();
    EXPECT_EQ(std::count(log.begin() + static_cast<long>(before), log.end(),
                         "ErrorLog: Room backdrops missing: those rooms are drawn flat."),
              1);
    for (int colour = 0; colour < QOR_ROOMS_NUM_COLOURS - 1; ++colour) ASSERT_NE(BackdropBitmap[colour], nullptr);
    EXPECT_EQ(BackdropBitmap[ROOM_BLUE], nullptr);

    for (const LookType look : {LOOK_DETAILED, LOOK_CLASSIC}) {
        Look = look;
        for (const QOR_ROOMS_ColourType colour : {ROOM_RED, ROOM_CYAN, ROOM_BLUE}) {
            SCOPED_TRACE(std::string(LookText[look]) + " " + QOR_ROOMS_ColourName[colour]);
            room_.background = colour;
            room_.DrawStatic();
            const bool picture = look == LOOK_DETAILED && colour != ROOM_BLUE;
            const TRoomRgb& fill = QOR_ROOMS_BackgroundRgb[colour];
            for (const auto& p : {std::pair{0, 0}, std::pair{639, 479}, std::pair{321, 203}})
                EXPECT_EQ(Screen(p.first, p.second),
                          picture ? qt::RawPixel(BackdropBitmap[colour]->surface, p.first, p.second)
                                  : Fill(fill.r, fill.g, fill.b));
        }
    }
    Look = LOOK_DETAILED;
}

TEST_P(RoomDrawTest, WallAndPlatformTilesByColourAndParity) {
    room_.platformColour = ROOM_YELLOW;  // 3: tiles at x 128 and 144
    room_.trimColour = ROOM_GREEN;       // 4: tile row y 64
    room_.map[4][6] = CELL_WALL;         // even row
    room_.map[4][7] = CELL_WALL;         // odd row
    room_.map[10][6] = CELL_PLATFORM;    // even column
    room_.map[11][6] = CELL_PLATFORM;    // odd column
    room_.map[20][6] = CELL_LIFT;        // lift cells draw nothing by themselves
    room_.DrawStatic();
    ExpectTile(4, 6, 0, 64, "wall, even row");
    ExpectTile(4, 7, 16, 64, "wall, odd row");
    ExpectTile(10, 6, 128, 64, "platform, even column");
    ExpectTile(11, 6, 144, 64, "platform, odd column");
    EXPECT_EQ(Screen(20 * 16 + 8, 6 * 16 + 8), Fill(192, 0, 0));
    EXPECT_EQ(Screen(5 * 16, 6 * 16), Fill(192, 0, 0));
}

// A lift at column 10 with one stop in row 8, a wall cell at column 9 and/or
// at column 13 of that row.
struct PieceCase {
    bool left, right;
    int drawnX, drawnWidth;  // screen x and width of the piece, from source x 0 + (drawnX - 160)
};

TEST_P(RoomDrawTest, StopPiecesJoinTheStopToItsNeighbours) {
    const PieceCase cases[] = {
        {true, true, 160, 48}, {true, false, 160, 24}, {false, true, 184, 24}, {false, false, 0, 0}};
    for (const PieceCase& c : cases) {
        TRoom room;
        room.numLifts = 1;
        room.lifts[0].column = 10;
        room.lifts[0].numStops = 1;
        room.lifts[0].stopRow[0] = 8;
        for (int k = 10; k < 13; ++k) room.map[k][8] = CELL_LIFT;
        if (c.left) room.map[9][8] = CELL_WALL;
        if (c.right) room.map[13][8] = CELL_PLATFORM;
        for (const bool front : {false, true}) {
            if (front) {
                room.Draw();
            } else {
                room.DrawStatic();
            }
            const int sourceX = front ? 48 : 0;
            for (int y = 8 * 16 - 2; y < 8 * 16 + 16; ++y) {
                for (int x = 160; x < 208; ++x) {
                    const bool inPiece = x >= c.drawnX && x < c.drawnX + c.drawnWidth;
                    const uint32_t expected =
                        inPiece ? Tile(sourceX + x - 160, 192 + y - (8 * 16 - 2)) : Fill(192, 0, 0);
                    ASSERT_EQ(Screen(x, y), expected)
                        << "left " << c.left << " right " << c.right << " front " << front << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_P(RoomDrawTest, PlatformFrameAtItsOffsetUnderTheFrontPieces) {
    room_.numLifts = 2;
    // Lift 0: stops in rows 6 and 14, platform on the lower one, no neighbours.
    room_.lifts[0].column = 20;
    room_.lifts[0].numStops = 2;
    room_.lifts[0].stopRow[0] = 6;
    room_.lifts[0].stopRow[1] = 14;
    room_.lifts[0].platform[1] = true;
    room_.liftOffset[0] = -21;
    // Lift 1: one stop in row 20 between two walls, platform resting there.
    room_.lifts[1].column = 4;
    room_.lifts[1].numStops = 1;
    room_.lifts[1].stopRow[0] = 20;
    room_.lifts[1].platform[0] = true;
    room_.map[3][20] = CELL_WALL;
    room_.map[7][20] = CELL_WALL;
    room_.liftFrame = 6;  // source (96, 23)
    room_.Draw();
    const int top = 14 * 16 - 21 - 3;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 48; ++x) ASSERT_EQ(Screen(320 + x, top + y), Frame(96 + x, 23 + y)) << x << "," << y;
    EXPECT_EQ(Screen(320, top - 1), Fill(192, 0, 0));
    EXPECT_EQ(Screen(320, top + 23), Fill(192, 0, 0));
    EXPECT_EQ(Screen(319, top), Fill(192, 0, 0));
    // Lift 1's platform lies under the front piece where they overlap, and
    // shows below it.
    EXPECT_EQ(Screen(64 + 10, 20 * 16 - 2 + 5), Tile(48 + 10, 192 + 5));
    EXPECT_EQ(Screen(64 + 10, 20 * 16 - 3 + 20), Frame(96 + 10, 23 + 20));
}

TEST_P(RoomDrawTest, OnlyCountedUnsearchedItemsAnimateAndDraw) {
    FakeItem desk(5000), searched(0), terminal(-2), beyond(100);
    room_.items[0] = &desk;
    room_.items[1] = &searched;
    room_.items[2] = nullptr;
    room_.items[3] = &terminal;
    room_.items[4] = &beyond;
    room_.numItems = 4;
    room_.AnimateItems(33);
    EXPECT_EQ(desk.animations, 1);
    EXPECT_EQ(desk.lastElapsed, 33);
    EXPECT_EQ(desk.draws, 0) << "animating draws nothing";
    room_.Draw();
    for (const FakeItem* item : {&desk, &terminal}) {
        EXPECT_EQ(item->animations, 1);
        EXPECT_EQ(item->draws, 1);
    }
    for (const FakeItem* item : {&searched, &beyond}) {
        EXPECT_EQ(item->animations, 0);
        EXPECT_EQ(item->draws, 0);
    }
    EXPECT_EQ(desk.animations, 1) << "drawing moves nothing on";
    room_.DrawStatic();
    EXPECT_EQ(desk.draws, 1);
    for (TItem*& item : room_.items) item = nullptr;
}

TEST_P(RoomDrawTest, MissingPicturesDrawOnlyTheBackground) {
    DDBitmap_ReleaseAll();
    PlatformBitmap = LiftBitmap = nullptr;
    room_.map[4][6] = CELL_WALL;
    room_.numLifts = 1;
    room_.lifts[0].numStops = 1;
    room_.lifts[0].stopRow[0] = 3;
    room_.lifts[0].platform[0] = true;
    room_.Draw();
    EXPECT_EQ(Screen(4 * 16, 6 * 16), Fill(192, 0, 0));
    EXPECT_EQ(Screen(0, 3 * 16), Fill(192, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Depths, RoomDrawTest, ::testing::Values(16, 32),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "bpp"; });

}  // namespace
