// Room geometry: cell tests, the agent's run and somersault limits with their
// bands, the low-jump test, robot patrol limits and the furniture search.
#include <gtest/gtest.h>

#include <string>

#include "world/qor_rooms.h"

namespace {

// A test item: where it answers and whether it was drawn.
class FakeItem : public TItem {
public:
    FakeItem(int searchTime, bool atPosition) : atPosition_(atPosition) { searchTimeLeft = searchTime; }
    bool IsAtPosition(int, int) override { return atPosition_; }
    void Animate(int elapsed) override {
        ++draws;
        lastElapsed = elapsed;
    }
    void Draw(DDSurface*) const override {}
    int draws = 0;
    int lastElapsed = 0;

private:
    bool atPosition_;
};

void Cells(TRoom& room, int column, int firstRow, int lastRow, int value) {
    for (int row = firstRow; row <= lastRow; ++row) room.map[column][row] = value;
}

// A floor along row 24 with room for the agent above it.
void Floor(TRoom& room) {
    for (int column = 0; column < QOR_ROOM_COLUMNS; ++column) room.map[column][24] = CELL_PLATFORM;
}

constexpr int kFeet = 24 * 16 + 2;  // the agent's foot point on the floor

struct LimitCase {
    const char* name;
    void (*build)(TRoom&);
    int x;
    int runLeft, runRight;
    int jumpLeft, jumpRight;
    int lowLeft, lowRight;
};

TEST(RoomGeometry, AgentLimits) {
    const LimitCase cases[] = {
        {"open floor", [](TRoom&) {}, 320, -4, 644, -4, 644, -4, 644},
        {"wall column 10 ahead", [](TRoom& r) { Cells(r, 10, 18, 23, CELL_WALL); }, 5 * 16 + 8, -4, 148, -4, 148, -4,
         148},
        {"wall column 3 behind", [](TRoom& r) { Cells(r, 3, 18, 23, CELL_WALL); }, 8 * 16, 76, 644, 76, 644, 76, 644},
        // Row 23 (just above the feet) blocks running only; row 19 (five
        // above) only the full somersault; row 21 running and the low one.
        {"low obstacle", [](TRoom& r) { Cells(r, 12, 23, 23, CELL_WALL); }, 320, 12 * 16 + 28, 644, -4, 644, -4, 644},
        {"high beam", [](TRoom& r) { Cells(r, 25, 19, 19, CELL_PLATFORM); }, 320, -4, 644, -4, 25 * 16 - 12, -4, 644},
        {"middle beam", [](TRoom& r) { Cells(r, 25, 21, 21, CELL_PLATFORM); }, 320, -4, 25 * 16 - 12, -4, 644, -4,
         25 * 16 - 12},
        // Own column blocked, clear columns two away on both sides: the right
        // one wins for running; the somersaults keep their own column.
        {"blocked own column",
         [](TRoom& r) {
             for (int c = 9; c <= 11; ++c) Cells(r, c, 22, 22, CELL_WALL);
             Cells(r, 14, 22, 22, CELL_WALL);
         },
         10 * 16 + 4, 11 * 16 + 28, 14 * 16 - 12, -4, 644, -4, 644},
        {"blocked own column, clear only to the left",
         [](TRoom& r) {
             for (int c = 9; c <= 39; ++c) Cells(r, c, 22, 22, CELL_WALL);
         },
         20 * 16, -4, 9 * 16 - 12, -4, 644, -4, 644},
        {"no clear column at all",
         [](TRoom& r) {
             for (int c = 0; c <= 39; ++c) Cells(r, c, 20, 20, CELL_WALL);
         },
         20 * 16, 20 * 16 + 28, 20 * 16 - 12, 20 * 16 + 28, 20 * 16 - 12, 20 * 16 + 28, 20 * 16 - 12},
        {"foot point far outside the room", [](TRoom&) {}, -500, -4, 644, -4, 644, -4, 644},
    };
    for (const LimitCase& c : cases) {
        TRoom room;
        Floor(room);
        c.build(room);
        int left = 0, right = 0;
        room.GetRunLimits(c.x, kFeet, left, right);
        EXPECT_EQ(left, c.runLeft) << c.name << " run";
        EXPECT_EQ(right, c.runRight) << c.name << " run";
        room.GetJumpLimits(c.x, kFeet, left, right);
        EXPECT_EQ(left, c.jumpLeft) << c.name << " jump";
        EXPECT_EQ(right, c.jumpRight) << c.name << " jump";
        room.GetLowJumpLimits(c.x, kFeet, left, right);
        EXPECT_EQ(left, c.lowLeft) << c.name << " low jump";
        EXPECT_EQ(right, c.lowRight) << c.name << " low jump";
    }
}

TEST(RoomGeometry, BandsStayInsideTheMapAtTheTop) {
    TRoom room;
    Cells(room, 12, 0, 0, CELL_WALL);
    int left = 0, right = 0;
    // Feet in row 2: the run band is rows 0 to 1, the jump band row 0 only.
    room.GetRunLimits(8 * 16, 2 * 16, left, right);
    EXPECT_EQ(right, 12 * 16 - 12);
    room.GetJumpLimits(8 * 16, 2 * 16, left, right);
    EXPECT_EQ(right, 12 * 16 - 12);
    room.GetRunLimits(8 * 16, -100, left, right);  // row clamped to 0: band row 0
    EXPECT_EQ(right, 12 * 16 - 12);
}

TEST(RoomGeometry, LowJump) {
    TRoom room;
    Floor(room);
    Cells(room, 23, 19, 19, CELL_WALL);  // five rows above the feet
    struct Case {
        int direction, column;
        bool low;
    };
    const Case cases[] = {
        {1, 18, false},  {1, 19, true},  {1, 22, true}, {1, 23, false}, {-1, 27, true},
        {-1, 28, false}, {-1, 24, true}, {0, 24, true}, {1, 38, false}, {-1, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(room.IsLowJump(c.direction, c.column * 16 + 8, kFeet), c.low)
            << "direction " << c.direction << " column " << c.column;
    }
}

TEST(RoomGeometry, CellTests) {
    TRoom room;
    room.map[0][10] = CELL_PLATFORM;
    room.map[5][10] = CELL_WALL;
    room.map[6][10] = CELL_PLATFORM;
    room.map[7][10] = CELL_LIFT;
    room.map[39][24] = CELL_PLATFORM;
    room.map[4][0] = CELL_PLATFORM;
    struct Case {
        int x, y;
        bool onPlatform, blocked;
    };
    const Case cases[] = {
        {-20, 160, true, true},   {650, 160, true, true},    {-5, 160, true, true},    {-5, 176, false, false},
        {80, 160, false, true},   {100, 170, true, true},    {112, 160, false, false}, {630, 399, true, true},
        {630, 400, false, false}, {630, 5000, false, false}, {64, -30, true, true},    {640, 399, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(room.OnPlatform(c.x, c.y), c.onPlatform) << c.x << ", " << c.y;
        EXPECT_EQ(room.IsBlocked(c.x, c.y), c.blocked) << c.x << ", " << c.y;
    }
}

// Lift 0 at columns 10 to 12: stops A (row 5), B (row 10), platform on B.
void OneLift(TRoom& room) {
    room.numLifts = 1;
    room.lifts[0].column = 10;
    room.lifts[0].numStops = 2;
    room.lifts[0].stopRow[0] = 5;
    room.lifts[0].stopRow[1] = 10;
    room.lifts[0].platform[1] = true;
    for (int k = 10; k < 13; ++k) room.map[k][5] = room.map[k][10] = CELL_LIFT;
}

TEST(RoomGeometry, LiftCellsAreClearOnlyWithoutTheirPlatform) {
    TRoom room;
    OneLift(room);
    EXPECT_TRUE(room.IsAreaClear(11, 5, 5));
    EXPECT_FALSE(room.IsAreaClear(11, 10, 10));
    EXPECT_EQ(room.OnLift(11 * 16, 10 * 16 + 15), 0);
    EXPECT_EQ(room.OnLift(11 * 16, 5 * 16), -1);
    EXPECT_EQ(room.OnLift(9 * 16, 10 * 16), -1);
    // The platform moved up to A: its old cell is clear, A's is not.
    room.liftOffset[0] = -80;
    EXPECT_FALSE(room.IsAreaClear(11, 5, 5));
    EXPECT_TRUE(room.IsAreaClear(11, 6, 10));
    EXPECT_EQ(room.OnLift(12 * 16, 5 * 16), 0);
    // Part way, the platform counts in the row its offset truncates to.
    room.liftOffset[0] = -40;  // -40 / 16 = -2: row 8, which is no lift cell
    EXPECT_EQ(room.OnLift(11 * 16, 8 * 16), -1);
    EXPECT_TRUE(room.IsAreaClear(11, 0, 24));
    EXPECT_EQ(room.OnLift(-100, 10 * 16), -1);
    EXPECT_EQ(room.OnLift(700, 10 * 16), -1);
    EXPECT_EQ(room.OnLift(11 * 16, 400), -1);
    EXPECT_TRUE(room.IsAreaClear(11, 3, 2));  // an empty range
    EXPECT_FALSE(room.IsAreaClear(-1, 0, 0));
    EXPECT_FALSE(room.IsAreaClear(40, 0, 0));
    EXPECT_TRUE(room.IsAreaClear(0, -10, 100));
}

TEST(RoomGeometry, RobotPatrolLimits) {
    struct Case {
        const char* name;
        int first, last;  // platform columns in row 12
        int wall;         // a wall column in the band, or -1
        int robotColumn;
        int left, right;
    };
    const Case cases[] = {
        {"bounded platform", 5, 12, -1, 8, 96, 192},
        {"wall in the band", 5, 12, 10, 6, 96, 10 * 16 - 16},
        {"platform to both edges", 0, 39, -1, 20, 32, 608},
    };
    for (const Case& c : cases) {
        TRoom room;
        for (int column = c.first; column <= c.last; ++column) room.map[column][12] = CELL_PLATFORM;
        if (c.wall >= 0) room.map[c.wall][10] = CELL_WALL;
        int left = 0, right = 0;
        room.GetRobotMoveLimits(c.robotColumn * 16, 12 * 16, left, right);
        EXPECT_EQ(left, c.left) << c.name;
        EXPECT_EQ(right, c.right) << c.name;
    }
}

TEST(RoomGeometry, SearchItemTakesTheFirstUnsearchedItemInReach) {
    TRoom room;
    FakeItem searched(0, true), away(3000, false), desk(5000, true), terminal(-3, true), beyond(100, true);
    room.items[0] = &searched;
    room.items[1] = nullptr;
    room.items[2] = &away;
    room.items[3] = &desk;
    room.items[4] = &terminal;
    room.items[5] = &beyond;
    room.numItems = 5;
    EXPECT_EQ(room.SearchItem(10, 10), &desk);
    room.items[3] = nullptr;
    EXPECT_EQ(room.SearchItem(10, 10), &terminal);
    room.items[4] = nullptr;
    EXPECT_EQ(room.SearchItem(10, 10), nullptr);  // slot 5 lies beyond the count
    for (TItem*& item : room.items) item = nullptr;
}

}  // namespace
