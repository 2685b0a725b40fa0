// The agent's actions and movement on fixture poses: key steps and their
// timing, the run cycle's advance, re-anchoring when an action starts,
// searching, landing and ground tests against fixture rooms, falls, the zapped
// flashing and the collision tests part by part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "actors/agent_fixture.h"

using namespace qor_agent;

namespace {

constexpr int kFloorY = 20 * 16 + 2;  // the anchor on a platform in row 20

// The poses set here are the numbers that the expectations further down are worked out from, so a
// change to one of them shifts the traced values in several tests.
class AgentMoveTest : public qt::AgentTest {
protected:
    // The base SetUp comes first because it creates the agent on the display. The table entries
    // are written before the initial position is set, so the first pose already uses them.
    void SetUp() override {
        qt::AgentTest::SetUp();
        // Upright poses; the anchor (back toe) moves 10 pixels a run step and
        // the cycle advances 130; the somersault carries it 100 pixels.
        for (int k = 0; k < 13; ++k) AgentTree.rootDx[RUN0 + k] = 10 * k;
        AgentTree.rootDx[RUN13] = 130;
        // Integer division gives 0, 9, 18 and so on, and exactly 100 at k = 11, the last
        // somersault pose.
        for (int k = 0; k < 12; ++k) {
            AgentTree.rootDx[TUMBLE0 + k] = 100 * k / 11;
            AgentTree.rootDx[LOW_TUMBLE0 + k] = 100 * k / 11;
        }
        // Ground covered in one 60 ms fall step, so a fall runs at 14 pixels per step.
        AgentTree.rootDy[FALL1] = 14;
        AgentTree.parts[HEAD].rotation[STAND_POS] = 20;  // tells STAND from the other poses
        QOR_AGENT_SetInitialKeyPosition(STAND_POS, 200, kFloorY);
        QOR_AGENT_SetDisplayed(true);
    }

    int TorsoX() const { return PartX[TORSO]; }
    // Splits the time as frames would and ends with a shorter call when it does not divide:
    // Run(250) makes twelve calls of 20 and one of 10. Run(0) makes no call at all.
    void Run(int ms, int step = 20) {
        for (; ms > 0; ms -= step) QOR_AGENT_Move(ms < step ? ms : step);
    }
    // Only points the agent at the room. TRoom::Enter is not called, so lifts and map stay exactly
    // as the test set them. The room must live until TearDown, which clears CurrentRoom.
    void EnterRoom(qt::FixtureRoom& room) {
        CurrentRoom = &room;
        QOR_AGENT_SetMode(MODE_ROOM);
    }
};

// Each entry of moves is one QOR_AGENT_Move call, in order. The last four fields are the state
// expected after the final call, frameTime being the ms left over towards the next key step.
struct StepCase {
    const char* name;
    QOR_AGENT_ActionType action;
    std::vector<int> moves;
    QOR_AGENT_ActionType endAction;
    int position;
    int next;
    int frameTime;
};

class AgentStepTest : public AgentMoveTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AgentStepTest, KeyStepsFollowTheChainAtTheActionsStepTime) {
    const StepCase& c = GetParam();
    QOR_AGENT_SetAction(c.action);
    for (int ms : c.moves) QOR_AGENT_Move(ms);
    EXPECT_EQ(QOR_AGENT_GetAction(), c.endAction);
    EXPECT_EQ(CurrentPosition, c.position);
    EXPECT_EQ(NextPosition, c.next);
    EXPECT_EQ(PosFrameTime, c.frameTime);
}

// A key step is taken only when the time exceeds the step time, so 60 ms leaves the run in
// START_POSE while 130 takes two steps and keeps 10. For run_loops, 901 ms is 15 steps: one into
// RUN0, 13 to RUN13 and one back to RUN0. Dying steps every 200 ms: 401 reaches DIE1 with 1 over,
// and 2000 takes nine steps and keeps 200. The somersault's twelfth step starts STAND afresh, so
// its spare millisecond is dropped.
INSTANTIATE_TEST_SUITE_P(
    Chains, AgentStepTest,
    ::testing::Values(StepCase{"zero", RUN_RIGHT, {0}, RUN_RIGHT, START_POSE, RUN0, 0},
                      StepCase{"exactly_one_step_time", RUN_RIGHT, {60}, RUN_RIGHT, START_POSE, RUN0, 60},
                      StepCase{"130_in_one_call", RUN_RIGHT, {130}, RUN_RIGHT, RUN1, RUN2, 10},
                      StepCase{"two_calls", RUN_RIGHT, {61, 60}, RUN_RIGHT, RUN1, RUN2, 1},
                      StepCase{"run_loops", RUN_LEFT, {15 * 60 + 1}, RUN_LEFT, RUN0, RUN1, 1},
                      StepCase{
                          "somersault_ends_standing", TUMBLE_RIGHT, {12 * 60 + 1}, STAND, START_POSE, STAND_POS, 0},
                      StepCase{"dying_is_slow", DIE, {401}, DIE, DIE1, DIE2, 1},
                      StepCase{"dying_stays_in_DIE3", DIE, {2000}, DIE, DIE3, DIE3, 200},
                      StepCase{"fall_does_not_walk_its_chain", FALL, {130}, FALL, START_POSE, FALL1, 10}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// Moving the reference by hand shows that even a call with no elapsed time places the parts anew
// from FixedPartPosX.
TEST_F(AgentMoveTest, MoveZeroBlendsAndPlacesWithoutAKeyStep) {
    QOR_AGENT_SetAction(RUN_RIGHT);
    const int torso = TorsoX();
    FixedPartPosX += 5;
    QOR_AGENT_Move(0);
    EXPECT_EQ(CurrentPosition, START_POSE);
    EXPECT_EQ(TorsoX(), torso + 5);
}

TEST_F(AgentMoveTest, RunBlendsBetweenTheKeyPositions) {
    QOR_AGENT_SetAction(RUN_RIGHT);
    QOR_AGENT_Move(130);  // 10 ms from RUN1 (dx 10) towards RUN2 (dx 20)
    // 10 + 10 * 10 / 60 is 11.67, cut to 11.
    EXPECT_EQ(CurrentRootX, 11);
    EXPECT_EQ(PartX[BACK_TOE], FixedPartPosX + 11);
}

// When the cycle wraps, the pose's own offset drops from 130 to 0 and the reference must gain 130
// in the same step, or the figure would jump back.
TEST_F(AgentMoveTest, RunCycleBoundaryAdvancesTheReferenceWithoutAJump) {
    QOR_AGENT_SetAction(RUN_RIGHT);
    // 61 ms steps into RUN0 with 1 ms over. Each 60 after that makes 61 again and so exactly one
    // step, which brings 13 calls to RUN13. The 58 then stops at 59, and the final 2 ms cross the
    // boundary.
    QOR_AGENT_Move(61);
    for (int i = 0; i < 13; ++i) QOR_AGENT_Move(60);
    QOR_AGENT_Move(58);
    ASSERT_EQ(CurrentPosition, RUN13);
    const int reference = FixedPartPosX;
    const int torso = TorsoX();
    QOR_AGENT_Move(2);
    ASSERT_EQ(CurrentPosition, RUN0);
    EXPECT_EQ(FixedPartPosX, reference + 130);
    EXPECT_GE(TorsoX(), torso);
    EXPECT_LE(TorsoX(), torso + 1);
    // Running left the cycle carries the figure the other way: the boundary
    // comes after the step into RUN0 and 13 more.
    QOR_AGENT_SetAction(RUN_LEFT);
    // Read after SetAction, because starting an action re-anchors the figure and may change the
    // reference.
    const int leftStart = FixedPartPosX;
    // 890 ms is 14 steps, ending in RUN13 with 50 ms over; the next 20 ms bring the fifteenth step
    // and the wrap.
    Run(14 * 60 + 50);
    EXPECT_EQ(FixedPartPosX, leftStart);
    Run(20);
    EXPECT_EQ(FixedPartPosX, leftStart - 130);
}

// The expected reference is measured from the torso as it stood before the turn. The fixture's
// part definitions have 144 frames, and the left-facing ones begin at 72.
TEST_F(AgentMoveTest, RunLeftFromStandFacingRightTurnsAroundTheTorso) {
    const int torso = TorsoX();
    QOR_AGENT_SetAction(RUN_LEFT);
    EXPECT_EQ(FixedPartPosX, torso - 8);
    EXPECT_EQ(QOR_AGENT_GetFacingDir(), -1);
    for (TAgentSprite* s : AgentSprites) EXPECT_GE(s->GetFrame(), 72);
}

TEST_F(AgentMoveTest, StartingAnActionMidStrideKeepsTheTorsoInPlace) {
    // With upright poses alone a wrong re-anchoring could go unseen, so these rotations make the
    // torso's offset from the anchor differ between poses.
    AgentTree.parts[BACK_LEG_UPPER].rotation[RUN4] = -30;
    AgentTree.parts[TORSO].rotation[TUMBLE0] = 25;
    QOR_AGENT_SetAction(RUN_RIGHT);
    // Four steps and 10 ms: the figure is between RUN3 and RUN4, so the bent leg is already
    // blended in.
    Run(250);
    for (QOR_AGENT_ActionType next : {TUMBLE_LEFT, RUN_RIGHT, LOW_TUMBLE_RIGHT}) {
        const int torsoX = TorsoX();
        const int torsoY = PartY[TORSO];
        QOR_AGENT_SetAction(next);
        EXPECT_EQ(TorsoX(), torsoX) << next;
        // Places the new action's pose without advancing time. Blending and rounding may cost one
        // pixel here, whereas the torso must match exactly right after SetAction.
        QOR_AGENT_Move(0);
        EXPECT_NEAR(TorsoX(), torsoX, 1) << next;
        EXPECT_NEAR(PartY[TORSO], torsoY, 1) << next;
        Run(100);
    }
}

TEST_F(AgentMoveTest, LeavingSearchShowsTheNewPoseButStaysSearchingUntilTheNextAction) {
    QOR_AGENT_SetAction(RUN_RIGHT);
    Run(200);
    QOR_AGENT_SetAction(SEARCH);
    EXPECT_TRUE(AgentSearchSprite->GetActive());
    for (TAgentSprite* s : AgentSprites) EXPECT_FALSE(s->GetActive());
    int sx, sy;
    AgentSearchSprite->GetPosition(sx, sy);
    EXPECT_EQ(sx, TorsoX());
    EXPECT_EQ(sy, FixedPartPosY - 31);
    QOR_AGENT_Move(500);  // searching does not move
    EXPECT_EQ(CurrentPosition, SEARCH_POS);

    // The first call swaps the sprites and shows the standing pose but the action still reads
    // SEARCH; only the second call makes it STAND. The head's 20 degrees from SetUp prove that the
    // pose changed without a Move.
    QOR_AGENT_SetAction(STAND);
    EXPECT_EQ(QOR_AGENT_GetAction(), SEARCH);
    EXPECT_EQ(CurrentPosition, STAND_POS);
    EXPECT_EQ(PartRotation[HEAD], 20);
    EXPECT_FALSE(AgentSearchSprite->GetActive());
    for (TAgentSprite* s : AgentSprites) EXPECT_TRUE(s->GetActive());
    QOR_AGENT_SetAction(STAND);
    EXPECT_EQ(QOR_AGENT_GetAction(), STAND);
}

TEST_F(AgentMoveTest, FallMovesInAStraightLineAtFall1sSpeed) {
    QOR_AGENT_SetAction(FALL);
    const int y0 = FixedPartPosY;
    // Two whole steps move the reference by 28. The 10 ms left over are blended as a root offset
    // of 2, so the toe is 30 pixels lower.
    QOR_AGENT_Move(130);
    EXPECT_EQ(FixedPartPosY, y0 + 28);
    EXPECT_EQ(CurrentRootY, 14 * 10 / 60);
    EXPECT_EQ(PartY[BACK_TOE], y0 + 28 + 2);
}

TEST_F(AgentMoveTest, ZappedFlashesTenColoursThenDies) {
    QOR_AGENT_SetAction(ZAPPED);
    const int torso = TorsoX();
    for (int flash = 1; flash <= 9; ++flash) {
        QOR_AGENT_Move(60);
        QOR_AGENT_Move(1);
        // Takes back the millisecond that pushed the time over the step, so every pass starts from
        // the same frame time.
        PosFrameTime -= 1;
        ASSERT_EQ(QOR_AGENT_GetAction(), ZAPPED);
        EXPECT_EQ(QOR_AGENT_FlashFrame, flash);
    }
    EXPECT_EQ(TorsoX(), torso);  // frozen while flashing
    // The tenth step has no flash frame of its own but starts DIE.
    QOR_AGENT_Move(61);
    EXPECT_EQ(QOR_AGENT_GetAction(), DIE);
}

// Landing and ground tests ask the room.
class AgentRoomTest : public AgentMoveTest {
protected:
    // The check precedes the base SetUp, so a skipped test creates no agent. GoogleTest leaves out
    // the body after a skip but still calls TearDown.
    void SetUp() override {
        if (!qt::RoomGeometryReady()) GTEST_SKIP() << "room geometry not in the build yet";
        AgentMoveTest::SetUp();
    }
    qt::FixtureRoom room;
};

struct LandingCase {
    const char* name;
    QOR_AGENT_ActionType action;
    int anchorX;
    int platformColumn;  // -1: none
    int rowsBelow;       // the platform's row below the anchor's
    bool found;
};

class AgentLandingTest : public AgentRoomTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(AgentLandingTest, SomersaultLooksForItsPlatformAtStepEight) {
    const LandingCase& c = GetParam();
    // Without root movement the figure is still over its starting x at step 8, so anchorX alone
    // decides which columns are probed.
    for (int k = 0; k < 12; ++k) AgentTree.rootDx[TUMBLE0 + k] = AgentTree.rootDx[LOW_TUMBLE0 + k] = 0;
    const int y = 160 + 2;  // row 10
    if (c.platformColumn >= 0) room.Platform(c.platformColumn, 10 + c.rowsBelow);
    // Row 24 is 14 rows below the anchor; the cases expecting false also show that ground this far
    // down does not count.
    room.Floor(0, 39, 24);
    QOR_AGENT_SetInitialKeyPosition(STAND_POS, c.anchorX, y);
    EnterRoom(room);
    QOR_AGENT_SetAction(c.action);
    // 541 ms is nine steps, the first of which enters step 0.
    QOR_AGENT_Move(9 * 60 + 1);  // up to step 8, placed where it was
    // Relies on both plain somersaults coming before the low ones in the action enum.
    ASSERT_EQ(CurrentPosition, c.action <= TUMBLE_LEFT ? TUMBLE8 : LOW_TUMBLE8);
    EXPECT_EQ(QOR_AGENT_JumpingUp, c.found);
    if (c.found) EXPECT_EQ(QOR_AGENT_JumpingPlatormPos, (10 + c.rowsBelow) * 16 + 2);
}

// A plain somersault accepts ground down to two rows below its own, a low one only one row below.
// Anchor 650 lies outside the 640 pixel wide room, and column 38 covers x 608 to 623, so the
// clamped probe still finds it.
INSTANTIATE_TEST_SUITE_P(Probes, AgentLandingTest,
                         ::testing::Values(LandingCase{"same_row", TUMBLE_RIGHT, 200, 12, 0, true},
                                           LandingCase{"left_of_the_cell_edge", TUMBLE_RIGHT, 200, 11, 0, true},
                                           LandingCase{"two_cells_off", TUMBLE_RIGHT, 200, 13, 0, false},
                                           LandingCase{"third_row_down", TUMBLE_RIGHT, 200, 12, 2, true},
                                           LandingCase{"third_row_is_too_far_low", LOW_TUMBLE_RIGHT, 200, 12, 2, false},
                                           LandingCase{"second_row_low", LOW_TUMBLE_LEFT, 200, 12, 1, true},
                                           // Near the left edge the probe stands at 17: x 13 and 21.
                                           LandingCase{"left_edge_probes_at_17", TUMBLE_RIGHT, 5, 1, 0, true},
                                           // Near the right edge at 623, so the open side is no ground.
                                           LandingCase{"right_edge_probes_at_623", TUMBLE_LEFT, 650, -1, 0, false},
                                           LandingCase{"right_edge_finds_column_38", TUMBLE_LEFT, 650, 38, 0, true}),
                         [](const ::testing::TestParamInfo<LandingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AgentRoomTest, SomersaultOverAGapLandsAndOneOverNothingFalls) {
    room.Floor(0, 9, 20);
    room.Floor(15, 39, 20);  // a gap of five cells, 160 to 240
    QOR_AGENT_SetInitialKeyPosition(STAND_POS, 140, kFloorY);
    EnterRoom(room);
    QOR_AGENT_SetAction(TUMBLE_RIGHT);
    Run(12 * 60 + 20);
    EXPECT_EQ(QOR_AGENT_GetAction(), STAND);
    EXPECT_EQ(PartY[BACK_TOE], kFloorY);
    // The jump starts at 140 and the poses carry it 100 pixels, which just reaches column 15 at
    // 240.
    EXPECT_GE(PartX[BACK_TOE], 240);

    // The same jump back from the far side, with the near side gone.
    for (int c = 0; c <= 9; ++c) room.map[c][20] = CELL_EMPTY;
    QOR_AGENT_SetAction(TUMBLE_LEFT);
    Run(12 * 60 + 20);
    EXPECT_EQ(QOR_AGENT_GetAction(), FALL);
    const int y = PartY[BACK_TOE];
    Run(600);
    // 600 ms at 14 pixels per 60 ms is about 140 pixels, so 100 leaves room for a step not yet
    // completed.
    EXPECT_GT(PartY[BACK_TOE], y + 100);
}

TEST_F(AgentRoomTest, FallEndsStandingOnTheFirstPlatformBelow) {
    // Falls of several heights end at different points of a fall step; the
    // feet end on the floor's top every time, not inside the floor.
    for (const int row : {21, 22, 23, 24}) {
        SCOPED_TRACE(row);
        // The same room serves all four passes, so the previous floor has to go or it would catch
        // the next fall early.
        for (auto& column : room.map)
            for (auto& cell : column) cell = CELL_EMPTY;
        room.Floor(0, 39, row);
        QOR_AGENT_SetInitialKeyPosition(STAND_POS, 200, kFloorY);
        EnterRoom(room);
        QOR_AGENT_Move(61);  // the standing test finds nothing under the feet
        EXPECT_EQ(QOR_AGENT_GetAction(), FALL);
        // The deepest floor is 64 pixels down, about five fall steps or 300 ms, so the time is
        // ample. Steps of 14 miss the floor heights: from 322 the fall goes to 336 and 350, while
        // row 21 needs 338, so landing has to set the feet back.
        Run(1200);
        EXPECT_EQ(QOR_AGENT_GetAction(), STAND);
        EXPECT_EQ(FixedPartPosY / 16, row);
        EXPECT_EQ(PartY[AnchorOf(STAND_POS)], row * 16 + 2);
    }
}

TEST_F(AgentRoomTest, StandingWhileALiftMovesMakesNoGroundTest) {
    room.numLifts = 1;
    room.liftMoving = true;
    room.movingLift = 0;
    EnterRoom(room);
    QOR_AGENT_Move(200);
    EXPECT_EQ(QOR_AGENT_GetAction(), STAND);
    // The room has no platform at all; once the lift stops, a single key step is enough to find
    // that out and fall.
    room.liftMoving = false;
    QOR_AGENT_Move(61);
    EXPECT_EQ(QOR_AGENT_GetAction(), FALL);
}

TEST_F(AgentRoomTest, RunningOffTheEdgeFallsAtAFootDown) {
    // The floor ends at x 224, only 24 pixels past the starting anchor, and the run lasts three
    // full cycles of 14 steps.
    room.Floor(0, 13, 20);
    EnterRoom(room);
    QOR_AGENT_SetAction(RUN_RIGHT);
    Run(3 * 840);
    EXPECT_EQ(QOR_AGENT_GetAction(), FALL);
    EXPECT_GT(PartX[BACK_TOE], 14 * 16);
}

class AgentCollisionTest : public AgentMoveTest {
protected:
    void SetUp() override {
        AgentMoveTest::SetUp();
        ASSERT_TRUE(qt::WriteDataImage("robot.bmp", 10, 10, [](int, int) { return 0x00808080u; }));
        qt::DefDesc desc{"robot.bmp", "", COLLISION_RECT, HANDLE_CENTRE, -1, {{{0, 0, 10, 10}, {0, 0, 10, 10}}}};
        robot = MakeSprite(MakeDef(desc), 100, 0, 0);
    }
    qt::TRecordingSprite* robot = nullptr;
};

TEST_F(AgentCollisionTest, APartOverlappingARobotIsAHit) {
    robot->SetPosition(PartX[HEAD], PartY[HEAD]);
    EXPECT_TRUE(QOR_AGENT_CheckCollision());
    // The check leaves its result in the sprites' collision flags: on for the robot and the part
    // that met, off for every part after a miss.
    EXPECT_TRUE(robot->GetCollisionActive());
    int on = 0;
    for (TAgentSprite* s : AgentSprites) on += s->GetCollisionActive();
    EXPECT_GE(on, 1);  // the part that was hit keeps its collision on
    robot->SetPosition(PartX[HEAD] + 100, PartY[HEAD]);
    EXPECT_FALSE(QOR_AGENT_CheckCollision());
    for (TAgentSprite* s : AgentSprites) EXPECT_FALSE(s->GetCollisionActive());
    QOR_AGENT_DeactivateCollisions();
    EXPECT_FALSE(AgentSearchSprite->GetCollisionActive());
}

TEST_F(AgentCollisionTest, AHitWhileSearchingIsFoundOnTheSearchSprite) {
    QOR_AGENT_SetAction(SEARCH);
    int sx, sy;
    AgentSearchSprite->GetPosition(sx, sy);
    // The search figure reaches 16 pixels above its centred handle and the robot 5 below its own,
    // so centres 12 apart overlap. Sideways the reach is 8 + 5 = 13, which makes 40 a clear miss.
    robot->SetPosition(sx, sy - 12);
    EXPECT_TRUE(QOR_AGENT_CheckCollision());
    EXPECT_TRUE(AgentSearchSprite->GetCollisionActive());
    robot->SetPosition(sx + 40, sy);
    EXPECT_FALSE(QOR_AGENT_CheckCollision());
}

}  // namespace
