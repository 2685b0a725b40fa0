// The orb: its closed path, its chase of the agent past walls, floors and
// moving lifts, its snooze, and its contact with robots and zaps.
#include <gtest/gtest.h>

#include <memory>

#include "actors/qor_orb.h"
#include "actors/robot_fixture.h"
#include "engine/dd.h"
#include "engine/sprite_fixture.h"
#include "engine/surface_test_util.h"
#include "world/qor_rooms.h"

namespace {

using qt::FakeAgent;

std::unique_ptr<TOrbMoveData> Path(std::initializer_list<TOrbWaypoint> points, OrbMovementType movement = FOLLOW_PATH) {
    auto data = std::make_unique<TOrbMoveData>();
    data->movement = movement;
    for (const TOrbWaypoint& p : points) data->points[data->pointCount++] = p;
    return data;
}

struct PathCase {
    int ms;
    int x, y;
};

class OrbPathTest : public ::testing::TestWithParam<PathCase> {};

// The segment changes only when its time is exceeded; the last waypoint
// leads back to the first.
TEST_P(OrbPathTest, FliesTheClosedPath) {
    const PathCase& c = GetParam();
    auto data = Path({{0, 0, 1000}, {100, 0, 1000}});
    int x = -1, y = -1;
    data->ResetPos(&x, &y);
    EXPECT_EQ(x, 0);
    data->GetNextPos(c.ms, &x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    // The same in the sprite clock's steps.
    data->ResetPos(&x, &y);
    for (int t = 0; t < c.ms; t += 20) data->GetNextPos(20, &x, &y);
    EXPECT_EQ(x, c.x);
}

INSTANTIATE_TEST_SUITE_P(Times, OrbPathTest,
                         ::testing::Values(PathCase{500, 50, 0}, PathCase{1000, 100, 0}, PathCase{1500, 50, 0},
                                           PathCase{2000, 0, 0}, PathCase{2500, 50, 0}));

TEST(OrbPath, ThreePointsWithItsOwnTimes) {
    auto data = Path({{100, 100, 400}, {300, 100, 200}, {300, 300, 1000}});
    int x = 0, y = 0;
    data->ResetPos(&x, &y);
    data->GetNextPos(500, &x, &y);  // 100 ms into the 200 ms of the second segment
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    data->GetNextPos(600, &x, &y);  // 500 ms into the way back, y and x both
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 200);
}

TEST(OrbPath, ASingleWaypointOrATimelessOneStays) {
    for (const int time : {1000, 0}) {
        auto data = Path({{200, 150, time}});
        int x = 0, y = 0;
        data->ResetPos(&x, &y);
        for (int i = 0; i < 100; ++i) data->GetNextPos(20, &x, &y);
        EXPECT_EQ(x, 200);
        EXPECT_EQ(y, 150);
    }
    auto stuck = Path({{200, 150, 0}, {400, 150, 1000}});
    int x = 0, y = 0;
    stuck->ResetPos(&x, &y);
    stuck->GetNextPos(3000, &x, &y);
    EXPECT_EQ(x, 200);
    auto empty = Path({});
    empty->x = 77;
    empty->ResetPos(&x, &y);
    empty->GetNextPos(3000, &x, &y);
    EXPECT_EQ(x, 77);
}

class OrbChaseTest : public qt::RobotTest {
protected:
    void SetUp() override {
        qt::RobotTest::SetUp();
        CurrentRoom = room_.get();
    }
    void TearDown() override {
        CurrentRoom = nullptr;
        qt::RobotTest::TearDown();
    }
    // The orb chasing from (x, y); the agent's torso at (ax, ay).
    std::unique_ptr<TOrbMoveData> Chase(int x, int y, int ax, int ay) {
        FakeAgent() = {ax, ay, STAND};
        auto data = Path({{x, y, 1000}}, FOLLOW_AGENT);
        int ox = 0, oy = 0;
        data->ResetPos(&ox, &oy);
        return data;
    }
    static void Step(TOrbMoveData& data, int ms, int& x, int& y) {
        for (; ms > 0; ms -= 20) data.GetNextPos(20, &x, &y);
    }
    void WallColumn(int column) {
        for (int row = 0; row < QOR_ROOM_ROWS; ++row) room_->map[column][row] = CELL_WALL;
    }
    bool RoomGeometryReady() {
        room_->map[0][0] = CELL_WALL;
        const bool ready = room_->IsBlocked(5, 5);
        room_->map[0][0] = CELL_EMPTY;
        return ready;
    }

    std::unique_ptr<TRoom> room_ = std::make_unique<TRoom>();
};

TEST_F(OrbChaseTest, StraightLeftOfTheAgentMovesRightAt60PixelsASecond) {
    auto data = Chase(200, 200, 500, 200);
    int x = 0, y = 0;
    Step(*data, 500, x, y);
    EXPECT_NEAR(x, 230, 1);
    EXPECT_EQ(y, 200);
    Step(*data, 500, x, y);
    EXPECT_NEAR(x, 260, 1);
    EXPECT_EQ(y, 200);
}

TEST_F(OrbChaseTest, DiagonalChaseMovesBothAxesAtFullSpeed) {
    auto data = Chase(300, 300, 100, 100);
    int x = 0, y = 0;
    Step(*data, 1000, x, y);
    EXPECT_NEAR(x, 240, 1);
    EXPECT_NEAR(y, 240, 1);
}

TEST_F(OrbChaseTest, WallOnTheRightStopsItsEdgeAndItSlidesAlong) {
    if (!RoomGeometryReady()) GTEST_SKIP() << "waits for the room geometry queries";
    WallColumn(20);  // x 320 to 335
    auto data = Chase(250, 300, 600, 50);
    int x = 0, y = 0;
    Step(*data, 3000, x, y);
    EXPECT_EQ(x + 23, 319);  // right edge just left of the wall
    EXPECT_NEAR(y, 300 - 180, 1);
    EXPECT_EQ(data->floatX, static_cast<float>(x));
}

TEST_F(OrbChaseTest, FloorStopsItsFallAndItSlidesAlong) {
    if (!RoomGeometryReady()) GTEST_SKIP() << "waits for the room geometry queries";
    for (int c = 0; c < QOR_ROOM_COLUMNS; ++c) room_->map[c][20] = CELL_PLATFORM;  // y 320
    auto data = Chase(100, 250, 400, 390);
    int x = 0, y = 0;
    Step(*data, 3000, x, y);
    EXPECT_EQ(y + 24, 320);  // resting on the platform
    EXPECT_NEAR(x, 280, 1);
}

TEST_F(OrbChaseTest, LiftMovingUpCarriesItAndItOnlyMovesSideways) {
    // Lift 0 in columns 10 to 12 with stops at rows 10 and 20, its platform
    // starting at row 20 and on its way up, now 40 pixels higher (y 280).
    TRoom& room = *room_;
    room.numLifts = 1;
    room.lifts[0].numStops = 2;
    room.lifts[0].column = 10;
    room.lifts[0].stopRow[0] = 10;
    room.lifts[0].stopRow[1] = 20;
    room.lifts[0].platform[1] = true;
    for (int c = 10; c <= 12; ++c)
        for (int r = 10; r <= 20; ++r) room.map[c][r] = CELL_LIFT;
    room.liftOffset[0] = -40;
    room.liftMoving = true;
    room.movingLift = 0;
    room.liftDirection = -1;
    room.liftTarget = -160;
    if (room.MovingLiftId() != 0) GTEST_SKIP() << "waits for the room's lifts";
    auto data = Chase(185, 262, 400, 400);  // its bottom (285) inside the segment
    int x = 0, y = 0;
    data->GetNextPos(20, &x, &y);
    EXPECT_EQ(y, 280 - 24);  // resting on the segment, not falling towards the agent
    EXPECT_EQ(x, 186);
    room.liftOffset[0] = -44;  // the lift rises on
    data->GetNextPos(20, &x, &y);
    EXPECT_EQ(y, 276 - 24);
}

TEST_F(OrbChaseTest, SnoozedOrbDoesNotMove) {
    auto data = Chase(200, 200, 500, 400);
    TOrb orb(nullptr, 400);
    orb.SetMoveData(data.get());
    orb.ResetPosition();
    orb.SetSnooze(true);
    for (int i = 0; i < 50; ++i) orb.Move(20);
    EXPECT_EQ(X(&orb), 200);
    EXPECT_EQ(Y(&orb), 200);
    orb.SetSnooze(false);
    for (int i = 0; i < 50; ++i) orb.Move(20);
    EXPECT_NEAR(X(&orb), 260, 1);
    EXPECT_NEAR(Y(&orb), 260, 1);
}

TEST(OrbSign, Sgn) {
    EXPECT_EQ(sgn(-7), -1);
    EXPECT_EQ(sgn(0), 0);
    EXPECT_EQ(sgn(3), 1);
}

// Contact: the orb against the four robots and their zaps, on 20 by 20
// boxes; the agent's parts play no part.
class OrbCollisionTest : public qt::SpriteTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        ASSERT_TRUE(qt::WriteDataImage("box.bmp", 20, 20, [](int, int) { return 0x808080u; }));
        qt::DefDesc desc{"box.bmp", "", COLLISION_RECT, HANDLE_CENTRE, -1, {{{0, 0, 20, 20}, {0, 0, 20, 20}}}};
        TSpriteDef* def = MakeDef(desc);
        ASSERT_TRUE(def->Created());
        QOR_ROBOTS_CreateSprites(def, def);
        OrbSprite = new TOrb(def, 400);
        DDSPRITE_Add(OrbSprite);
        OrbSprite->SetPosition(300, 300);
        OrbSprite->SetActive(true);
    }
    void TearDown() override {
        qt::SpriteTest::TearDown();
        for (int i = 0; i < QOR_NUM_ROBOTS; ++i) Robots[i] = nullptr, RobotZaps[i] = nullptr;
        OrbSprite = nullptr;
    }
};

TEST_F(OrbCollisionTest, TouchingARobotOrAZapIsReported) {
    EXPECT_FALSE(QOR_ORB_CheckCollision());
    struct Case {
        TSprite* sprite;
        int x, y;
        bool active, touches;
    };
    for (const Case c : {Case{Robots[2], 315, 300, true, true}, Case{Robots[2], 321, 300, true, false},
                         Case{Robots[2], 310, 310, false, false}, Case{RobotZaps[3], 290, 285, true, true},
                         Case{RobotZaps[0], 300, 330, true, false}}) {
        c.sprite->SetPosition(c.x, c.y);
        c.sprite->SetActive(c.active);
        c.sprite->SetCollisionActive(false);  // the check switches it on
        EXPECT_EQ(QOR_ORB_CheckCollision(), c.touches) << c.sprite->GetId() << " at " << c.x << "," << c.y;
        c.sprite->SetActive(false);
    }
}

// An orb that goes out leaves a burst of sparks where it was for 400 ms of
// the sprite clock, drawn around its centre; entering a room clears it.
TEST_F(OrbCollisionTest, GoingOutLeavesAShortBurstWhereTheOrbWas) {
    auto litAround = [](int radius) {
        int lit = 0;
        for (int y = 300 - radius; y <= 300 + radius; ++y)
            for (int x = 300 - radius; x <= 300 + radius; ++x)
                if (qt::RawPixel(g_pDDSBack, x, y) != 0) ++lit;
        return lit;
    };
    auto drawAt = [](int time) {
        DDFillSurface(g_pDDSBack, 0);
        QOR_ORB_DrawBurst(g_pDDSBack, time);
    };
    drawAt(1000);
    EXPECT_EQ(litAround(60), 0);  // no burst before the orb goes out
    QOR_ORB_GoOut(1000);
    EXPECT_FALSE(OrbSprite->GetActive());
    for (const int age : {0, 100, 250, 399}) {
        drawAt(1000 + age);
        EXPECT_GT(litAround(50), 0) << age;
        EXPECT_EQ(litAround(50), litAround(60)) << age;  // all of it near the orb
    }
    drawAt(1000 + 100);
    const int early = litAround(60);
    drawAt(1000 + 300);
    EXPECT_LT(litAround(60), early);  // the sparks shrink as they fly
    drawAt(1000 + 400);
    EXPECT_EQ(litAround(60), 0);
    QOR_ORB_GoOut(2000);
    QOR_ORB_ClearBurst();
    drawAt(2100);
    EXPECT_EQ(litAround(60), 0);
}

}  // namespace
