// The agent's skeleton and layout: rotation frames, angle sums, the joints of
// the unturned figure, the mirror image of the left-facing one, and placing
// the anchor part on the reference point.
#include <gtest/gtest.h>

#include "actors/agent_fixture.h"

using namespace qor_agent;

namespace {

// The tests put angles and an anchor into AgentTree, lay the figure out with
// QOR_AGENT_SetInitialKeyPosition and read the result from PartX, PartY, PartRotation and the
// sprites. These are globals that keep the last layout, so a change of pose or facing shows only
// after the layout is run again. Blending works on its own set of start, end and current values.
// The last test uses another fixture, as it needs a start-up that fails.
class AgentSkeletonTest : public qt::AgentTest {};

// An angle in degrees and the right-facing frame it must select, from 0 to 71.
struct RotationCase {
    int degrees;
    int frame;
};

class AgentRotationTest : public qt::AgentTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(AgentRotationTest, RoundsToTheNearestFiveDegreeFrameBothFacings) {
    TAgentSprite* sprite = AgentSprites[HEAD];
    sprite->SetDirection(1);
    sprite->SetRotation(GetParam().degrees);
    EXPECT_EQ(sprite->GetRotationFrame(), GetParam().frame);
    EXPECT_EQ(sprite->GetFrame(), GetParam().frame);
    sprite->SetDirection(-1);
    // The left-facing pictures follow the 72 right-facing ones, 360 / 5, in the same order.
    EXPECT_EQ(sprite->GetFrame(), GetParam().frame + 72);
    // Only the frame is rounded; the sprite keeps the angle as given, so 358 reads back as 358
    // although frame 0 is shown.
    EXPECT_EQ(sprite->GetRotation(), GetParam().degrees);
}

INSTANTIATE_TEST_SUITE_P(Frames, AgentRotationTest,
                         ::testing::Values(RotationCase{358, 0}, RotationCase{357, 71}, RotationCase{2, 0},
                                           RotationCase{3, 1}, RotationCase{0, 0}, RotationCase{180, 36}));

TEST_F(AgentSkeletonTest, AngleSumsBelowZeroAndAboveOneTurnAreWrapped) {
    // The anchor (back toe) and every part between it and the torso stay at 0,
    // so the head's total angle is its own.
    for (const auto& [own, placed] : {std::pair{-10, 350}, std::pair{365, 5}}) {
        AgentTree.parts[HEAD].rotation[STAND_POS] = own;
        QOR_AGENT_SetInitialKeyPosition(STAND_POS, 300, 200);
        EXPECT_EQ(PartRotation[HEAD], placed) << own;
        EXPECT_EQ(AgentSprites[HEAD]->GetRotation(), placed) << own;
    }
}

TEST_F(AgentSkeletonTest, UnturnedFigureHasTheSkeletonsJointOffsets) {
    QOR_AGENT_SetInitialKeyPosition(STAND_POS, 300, 200);
    int tx, ty, hx, hy, ox, oy;
    QOR_AGENT_GetPartPosition(TORSO, tx, ty);
    QOR_AGENT_GetPartPosition(HEAD, hx, hy);
    QOR_AGENT_GetPartPosition(BACK_TOE, ox, oy);
    EXPECT_EQ(hx - tx, 0);
    EXPECT_EQ(hy - ty, -10);
    // With the toe at 300, 200 this puts the torso at 297, 159 and the head at 297, 149, as y
    // grows downwards.
    EXPECT_EQ(ox - tx, 3);
    EXPECT_EQ(oy - ty, 41);
    // The anchor (back toe, offset 0) rests on the reference point.
    EXPECT_EQ(ox, 300);
    EXPECT_EQ(oy, 200);
}

TEST_F(AgentSkeletonTest, AnchorRestsOnReferencePlusRootOffsetAtTheRootAngle) {
    AgentTree.rootPart[RUN4] = FRONT_FOOT;
    AgentTree.rootRotation[RUN4] = 30;
    AgentTree.rootDx[RUN4] = 7;
    AgentTree.rootDy[RUN4] = -3;
    // The leg is bent on purpose: angles of other parts must not move the anchor, which stays at
    // 250 + 7 = 257 and 150 - 3 = 147 with the root angle of 30.
    AgentTree.parts[FRONT_LEG_UPPER].rotation[RUN4] = -40;
    AgentTree.parts[FRONT_LEG_LOWER].rotation[RUN4] = 25;
    QOR_AGENT_SetInitialKeyPosition(RUN4, 250, 150);
    EXPECT_EQ(PartX[FRONT_FOOT], 257);
    EXPECT_EQ(PartY[FRONT_FOOT], 147);
    EXPECT_EQ(PartRotation[FRONT_FOOT], 30);
}

TEST_F(AgentSkeletonTest, LeftFacingFigureIsTheExactMirror) {
    const int angles[QOR_AGENT_NUM_PARTS] = {10, -15, 40, -60, 5, 30, -50, 20, 0, -35, -20, 15, -25, 45, -10, 5};
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) AgentTree.parts[p].rotation[RUN2] = angles[p];
    AgentTree.rootPart[RUN2] = TORSO;
    AgentTree.rootRotation[RUN2] = 10;
    QOR_AGENT_SetInitialKeyPosition(RUN2, 320, 200);
    int rightX[QOR_AGENT_NUM_PARTS], rightY[QOR_AGENT_NUM_PARTS], rightFrame[QOR_AGENT_NUM_PARTS];
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) {
        // Taken relative to the torso, because only the offsets between parts are mirrored, not
        // the place on the screen.
        rightX[p] = PartX[p] - PartX[TORSO];
        rightY[p] = PartY[p] - PartY[TORSO];
        rightFrame[p] = AgentSprites[p]->GetFrame();
    }
    FacingDir = -1;
    // The sprites need the new direction for their left-facing frames, and the layout has to run
    // again after it, since the stored positions still belong to the right-facing figure.
    SetPartDirections();
    QOR_AGENT_SetInitialKeyPosition(RUN2, 320, 200);
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) {
        EXPECT_EQ(PartX[p] - PartX[TORSO], -rightX[p]) << AgentPartNames[p];
        EXPECT_EQ(PartY[p] - PartY[TORSO], rightY[p]) << AgentPartNames[p];
        EXPECT_EQ(AgentSprites[p]->GetFrame(), rightFrame[p] + 72) << AgentPartNames[p];
    }
}

TEST_F(AgentSkeletonTest, BlendTakesTheShortWayRoundAndStaysOnIntegers) {
    StartRotation[HEAD] = 350;
    EndRotation[HEAD] = 10;  // 20 degrees forward, not 340 back
    StartRotation[TORSO] = 10;
    EndRotation[TORSO] = 340;  // 30 back
    StartRootRotation = 0;
    EndRootRotation = 270;  // 90 back
    StartRootX = 0;
    EndRootX = 10;
    // Halfway through, each value has covered half its way: the head 350 + 10, the torso 10 - 15
    // and the root 0 - 45. The results are not wrapped, hence 360 and negative angles.
    BlendPose(30, 60);
    EXPECT_EQ(CurrentRotation[HEAD], 360);
    EXPECT_EQ(CurrentRotation[TORSO], -5);
    EXPECT_EQ(CurrentRootRotation, -45);
    EXPECT_EQ(CurrentRootX, 5);
    BlendPose(59, 60);
    // 10 * 59 / 60 is 9.83, cut to 9, so the end value is not reached before the full time.
    EXPECT_EQ(CurrentRootX, 9);  // integer division towards zero
}

TEST_F(AgentSkeletonTest, SearchSpriteFollowsTheOtherPartsInTheSpriteList) {
    // Drawing order: the list holds the parts in DrawOrder, the search sprite last.
    int ids[QOR_AGENT_NUM_PARTS + 1];
    int n = 0;
    for (int i = 0; i < QOR_AGENT_NUM_PARTS; ++i) ids[n++] = AgentSprites[DrawOrder[i]]->GetId();
    ids[n++] = AgentSearchSprite->GetId();
    // A part's sprite has the id 200 plus its part number, so the ids show the drawing order: the
    // back arm first and the front arm over everything else.
    EXPECT_EQ(ids[0], 200 + BACK_ARM_UPPER);
    EXPECT_EQ(ids[8], 200 + TORSO);
    EXPECT_EQ(ids[15], 200 + FRONT_ARM_LOWER);
    EXPECT_EQ(ids[16], 220);
}

TEST_F(AgentSkeletonTest, DisplayedShowsPartsOrTheSearchFigure) {
    QOR_AGENT_SetInitialKeyPosition(STAND_POS, 300, 200);
    QOR_AGENT_SetDisplayed(true);
    for (TAgentSprite* s : AgentSprites) EXPECT_TRUE(s->GetActive());
    // In a standing pose the parts make up the figure, so the search sprite has to stay off.
    EXPECT_FALSE(AgentSearchSprite->GetActive());
    QOR_AGENT_SetDisplayed(false);
    for (TAgentSprite* s : AgentSprites) EXPECT_FALSE(s->GetActive());
}

// Built on the plain sprite fixture because the test prepares the files and runs the
// initialisation itself.
class AgentInitialiseTest : public qt::SpriteTest {};

TEST_F(AgentInitialiseTest, MissingDefinitionFileStopsWithItsName) {
    OpenDisplay(32);
    ASSERT_TRUE(qt::WriteAgentFixtureDefs(user_.path()));
    // The full set is written first and one file taken away, so that this file is the only reason
    // to fail.
    std::filesystem::remove(user_.path() + "/gfx/agent/man_foot.txt");
    EXPECT_FALSE(QOR_AGENT_Initialise());
    EXPECT_TRUE(qt::LogHas("ErrorLog: Error: Failed to read sprite definition file:"));
    EXPECT_TRUE(qt::LogHas("ErrorLog: gfx\\agent\\man_foot.txt"));
    // Called after the failed start as well, so the clean-up has to cope with an agent that is
    // only partly set up.
    QOR_AGENT_CleanUp();
}

}  // namespace
