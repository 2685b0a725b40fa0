// The agent's skeleton and its layout: the part tree with its joint offsets,
// the key pose defaults, the angle tables, the part sprites, and how a pose is
// turned into part positions and angles on the screen with the anchor part
// resting on the reference point.
#include "actors/qor_agent.h"

#include <cmath>
#include <new>

#include "actors/qor_agent_internal.h"
#include "engine/dd.h"

// Turns a pose, given as joint angles with a root offset and angle, into screen positions and
// angles for the part sprites. ResetTables builds the part tree and the angle tables and must run
// before any layout. The pose setters or BlendPose fill the Current set; PlaceFigure then walks
// the tree from the torso, shifts the result so that the anchor part rests on the fixed point, and
// passes it to the sprites. QOR_AGENT_Initialise resets everything before loading definitions and
// making sprites, and QOR_AGENT_CleanUp lets go of them. All of this works on the shared variables
// below.
bool QOR_AGENT_JumpingUp = false;
int QOR_AGENT_JumpingPlatormPos = 0;
int QOR_AGENT_FlashFrame = 0;

namespace qor_agent {

const char* const AgentPartNames[QOR_AGENT_NUM_PARTS] = {
    "TORSO",      "HEAD",      "BACK_ARM_UPPER",  "BACK_ARM_LOWER",  "BACK_HAND",  "BACK_LEG_UPPER",  "BACK_LEG_LOWER",
    "BACK_FOOT",  "BACK_TOE",  "FRONT_ARM_UPPER", "FRONT_ARM_LOWER", "FRONT_HAND", "FRONT_LEG_UPPER", "FRONT_LEG_LOWER",
    "FRONT_FOOT", "FRONT_TOE",
};

const char* const AgentPositionNames[QOR_AGENT_NUM_POSITIONS] = {
    "STAND",       "SEARCH",      "RUN0",        "RUN1",         "RUN2",         "RUN3",        "RUN4",
    "RUN5",        "RUN6",        "RUN7",        "RUN8",         "RUN9",         "RUN10",       "RUN11",
    "RUN12",       "RUN13",       "TUMBLE0",     "TUMBLE1",      "TUMBLE2",      "TUMBLE3",     "TUMBLE4",
    "TUMBLE5",     "TUMBLE6",     "TUMBLE7",     "TUMBLE8",      "TUMBLE9",      "TUMBLE10",    "TUMBLE11",
    "LOW_TUMBLE0", "LOW_TUMBLE1", "LOW_TUMBLE2", "LOW_TUMBLE3",  "LOW_TUMBLE4",  "LOW_TUMBLE5", "LOW_TUMBLE6",
    "LOW_TUMBLE7", "LOW_TUMBLE8", "LOW_TUMBLE9", "LOW_TUMBLE10", "LOW_TUMBLE11", "FALL",        "FALL1",
    "DIE0",        "DIE1",        "DIE2",        "DIE3",
};

// One entry fewer than there are actions: ZAPPED (10) comes last and has no name, so an index
// taken from an action must stay below 10.
const char* const AgentActionNames[QOR_AGENT_NUM_ACTIONS - 1] = {
    "STAND",       "SEARCH",           "RUN_RIGHT",       "RUN_LEFT", "TUMBLE_RIGHT",
    "TUMBLE_LEFT", "LOW_TUMBLE_RIGHT", "LOW_TUMBLE_LEFT", "FALL",     "DIE",
};

// The spriteDef column of kSkeleton indexes this list, so its order (head 0, torso 1) differs from
// the part order.
const char* const AgentDefFiles[kNumSpriteDefs] = {
    "gfx\\agent\\man_head.txt",         "gfx\\agent\\man_torso.txt",    "gfx\\agent\\man_arm_upper.txt",
    "gfx\\agent\\man_arm_lower.txt",    "gfx\\agent\\man_arm_hand.txt", "gfx\\agent\\man_leg_upper.txt",
    "gfx\\agent\\man_leg_lower.txt",    "gfx\\agent\\man_foot.txt",     "gfx\\agent\\man_toe.txt",
    "gfx\\agent\\qor_agent_search.txt",
};

// Dying is slow enough to watch; everything else steps every 60 ms.
const int AgentActionStepTime[QOR_AGENT_NUM_ACTIONS] = {60, 60, 60, 60, 60, 60, 60, 60, 60, 200, 60};

// Back limbs first, the torso between, front limbs over it; each hand goes
// under its lower arm so the sleeve covers the wrist.
const QOR_AGENT_PartsType DrawOrder[QOR_AGENT_NUM_PARTS] = {
    BACK_ARM_UPPER, BACK_HAND,       BACK_ARM_LOWER,  BACK_LEG_UPPER,  BACK_LEG_LOWER, BACK_TOE,   BACK_FOOT,
    HEAD,           TORSO,           FRONT_LEG_UPPER, FRONT_LEG_LOWER, FRONT_TOE,      FRONT_FOOT, FRONT_ARM_UPPER,
    FRONT_HAND,     FRONT_ARM_LOWER,
};

// One entry for each 5 degrees: index k stands for 5 x k degrees, and 72 entries make the full
// turn.
float cosine[72];
float sine[72];
TAgentTree AgentTree;

// Three pose sets follow: BlendPose mixes Start and End into Current, and the layout reads only
// Current.
int StartRotation[QOR_AGENT_NUM_PARTS];
int StartRoot = BACK_TOE;
int StartRootX = 0;
int StartRootY = 0;
int StartRootRotation = 0;
int CurrentRotation[QOR_AGENT_NUM_PARTS];
int CurrentRootX = 0;
int CurrentRootY = 0;
int CurrentRootRotation = 0;
int EndRotation[QOR_AGENT_NUM_PARTS];
int EndRootX = 0;
int EndRootY = 0;
int EndRootRotation = 0;

int CurrentPosition = STAND_POS;
int FacingDir = 1;
// The screen point the anchor part is held to; the pose's own root offset is added to it.
int FixedPartPosX = 0;
int FixedPartPosY = 0;
int PartX[QOR_AGENT_NUM_PARTS];
int PartY[QOR_AGENT_NUM_PARTS];
int PartRotation[QOR_AGENT_NUM_PARTS];

QOR_AGENT_ModeType AgentMode = MODE_FREE;
QOR_AGENT_ActionType CurrentAction = STAND;
int NextPosition = STAND_POS;
int PosFrameTime = 0;

TAgentSprite* AgentSprites[QOR_AGENT_NUM_PARTS] = {};
TAgentSearchSprite* AgentSearchSprite = nullptr;
uint32_t AgentDieFlashColIdx[kNumFlashColours] = {};

namespace {

// Rows stand in part order and name their parent by part number. Front and back limbs use the same
// definitions, so they differ only in their angles and drawing order.
struct SkeletonRow {
    int parent;  // -1: the tree's root
    float dx;
    float dy;
    int spriteDef;
};

// Joint offsets from the parent's joint, for the unturned right-facing figure.
const SkeletonRow kSkeleton[QOR_AGENT_NUM_PARTS] = {
    {-1, 0, 0, 1},                 // TORSO
    {TORSO, 0, -10, 0},            // HEAD
    {TORSO, -1, -8, 2},            // BACK_ARM_UPPER
    {BACK_ARM_UPPER, 0, 11, 3},    // BACK_ARM_LOWER
    {BACK_ARM_LOWER, -1, 11, 4},   // BACK_HAND
    {TORSO, 0, 10, 5},             // BACK_LEG_UPPER
    {BACK_LEG_UPPER, -1, 14, 6},   // BACK_LEG_LOWER
    {BACK_LEG_LOWER, 0, 14, 7},    // BACK_FOOT
    {BACK_FOOT, 4, 3, 8},          // BACK_TOE
    {TORSO, -1, -8, 2},            // FRONT_ARM_UPPER
    {FRONT_ARM_UPPER, 0, 11, 3},   // FRONT_ARM_LOWER
    {FRONT_ARM_LOWER, -1, 11, 4},  // FRONT_HAND
    {TORSO, 0, 10, 5},             // FRONT_LEG_UPPER
    {FRONT_LEG_UPPER, -1, 14, 6},  // FRONT_LEG_LOWER
    {FRONT_LEG_LOWER, 0, 14, 7},   // FRONT_FOOT
    {FRONT_FOOT, 4, 3, 8},         // FRONT_TOE
};

struct RGBColour {
    int r, g, b;
};
const RGBColour kDieFlash[kNumFlashColours] = {
    {255, 255, 255}, {224, 224, 224}, {196, 196, 196}, {128, 128, 128}, {64, 64, 64},
    {224, 224, 224}, {0, 0, 0},       {224, 224, 224}, {0, 0, 0},       {224, 224, 224},
};

DDSPRITE_FrameDataType* AgentFrameData[kNumSpriteDefs] = {};
TSpriteDef* AgentSpriteDef[kNumSpriteDefs] = {};

// Pose angles may be anything a pose file says; the layout wants 0 to 359.
int Wrap360(int degrees) {
    // The remainder keeps the sign of the angle: -30 stays -30 and becomes 330, while 725 becomes
    // 5.
    const int r = degrees % 360;
    return r < 0 ? r + 360 : r;
}

void LayoutPart(int p, float x, float y, int inherited) {
    // An angle sum from the blend is at most one turn out; a pose file may say
    // more, so wrap fully rather than once.
    const int r = Wrap360(Wrap360(CurrentRotation[p]) + inherited);
    // The coordinates arrive as whole numbers, since the caller has already truncated them, so
    // these casts lose nothing.
    PartX[p] = static_cast<int>(x);
    PartY[p] = static_cast<int>(y);
    PartRotation[p] = r;
    // The frames are 5 degrees apart, so the children turn with the angle the
    // parent's picture shows rather than its exact one.
    const int k = (72 - (r + 2) / 5) % 72;
    // The index counts backwards, which negates the sine: r = 30 gives 66, the entry for 330
    // degrees. At r = 0 the subtraction gives 72, one past the table, and the last remainder folds
    // it to 0.
    const TAgentPart& part = AgentTree.parts[p];
    for (int c = 0; c < part.numChildren; ++c) {
        const float dx = part.childDx[c];
        const float dy = part.childDy[c];
        // Only x is mirrored by the facing. With r = 90 the cosine is 0 and the sine -1, so a
        // child at (0, 10) lands 10 to the left of its parent when FacingDir is 1 and 10 to the
        // right when it is -1. Adding a half before truncating rounds positive values to the
        // nearest pixel.
        const float cx = std::trunc(x + static_cast<float>(FacingDir) * (cosine[k] * dx + sine[k] * dy) + 0.5f);
        const float cy = std::trunc(y + (-sine[k] * dx + cosine[k] * dy) + 0.5f);
        LayoutPart(part.children[c]->part, cx, cy, r);
    }
}

void ShowOnSprites() {
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) {
        // Without sprites the layout still works out its numbers; there is just nothing to show
        // them on.
        if (AgentSprites[p] == nullptr) continue;
        AgentSprites[p]->SetPosition(PartX[p], PartY[p]);
        AgentSprites[p]->SetRotation(PartRotation[p]);
    }
}

int WrappedDifference(int from, int to) {
    // Takes the shorter way round: from 350 to 10 the difference is -340, which becomes 20. One
    // correction is enough for angles from 0 to 359; exactly 180 either way keeps its sign.
    int d = to - from;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

void ResetTables() {
    for (int i = 0; i < 72; ++i) {
        cosine[i] = static_cast<float>(std::cos(i * 3.141592653589793 / 36));
        sine[i] = static_cast<float>(std::sin(i * 3.141592653589793 / 36));
    }
    for (int pos = 0; pos < QOR_AGENT_NUM_POSITIONS; ++pos) {
        AgentTree.rootPart[pos] = BACK_TOE;
        AgentTree.rootRotation[pos] = 0;
        AgentTree.rootDx[pos] = 0;
        AgentTree.rootDy[pos] = 0;
        // Each pose leads to the next by default, and the lines after the loop set the exceptions.
        // DIE3 needs one, since its default would be 46, which is no key position.
        AgentTree.nextPosition[pos] = pos + 1;
    }
    AgentTree.nextPosition[STAND_POS] = STAND_POS;
    AgentTree.nextPosition[SEARCH_POS] = SEARCH_POS;
    // The run goes round its 14 poses, both somersaults end standing, and the two fall poses
    // alternate.
    AgentTree.nextPosition[RUN13] = RUN0;
    AgentTree.nextPosition[TUMBLE11] = STAND_POS;
    AgentTree.nextPosition[LOW_TUMBLE11] = STAND_POS;
    AgentTree.nextPosition[FALL_POS] = FALL1;
    AgentTree.nextPosition[FALL1] = FALL_POS;
    AgentTree.nextPosition[DIE3] = DIE3;
    // Left and right versions of an action start from the same pose, as the layout mirrors the
    // figure by FacingDir. ZAPPED shares its start with DIE.
    const int starts[QOR_AGENT_NUM_ACTIONS] = {STAND_POS,   SEARCH_POS,  RUN0,  RUN0, TUMBLE0, TUMBLE0,
                                               LOW_TUMBLE0, LOW_TUMBLE0, FALL1, DIE0, DIE0};
    for (int a = 0; a < QOR_AGENT_NUM_ACTIONS; ++a) AgentTree.actionStart[a] = starts[a];
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) {
        TAgentPart& part = AgentTree.parts[p];
        part.part = p;
        for (int& r : part.rotation) r = 0;
        // Emptied before the children are added below, so a second call builds the tree afresh
        // instead of adding to it.
        part.numChildren = 0;
    }
    // Children in part order, which puts the torso's in the order head, back
    // arm, back leg, front arm, front leg.
    for (int p = 1; p < QOR_AGENT_NUM_PARTS; ++p) {
        // The loop starts at 1 because the torso's parent is -1, which must not be used as an
        // index.
        TAgentPart& parent = AgentTree.parts[kSkeleton[p].parent];
        parent.children[parent.numChildren] = &AgentTree.parts[p];
        parent.childDx[parent.numChildren] = kSkeleton[p].dx;
        parent.childDy[parent.numChildren] = kSkeleton[p].dy;
        ++parent.numChildren;
    }
}

// Puts the figure's variables back to their starting values without a layout, so existing sprites
// keep their places until PlaceFigure runs.
void ResetFigure() {
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) {
        StartRotation[p] = CurrentRotation[p] = EndRotation[p] = 0;
        PartX[p] = PartY[p] = PartRotation[p] = 0;
    }
    StartRoot = BACK_TOE;
    StartRootX = StartRootY = StartRootRotation = 0;
    CurrentRootX = CurrentRootY = CurrentRootRotation = 0;
    EndRootX = EndRootY = EndRootRotation = 0;
    CurrentPosition = STAND_POS;
    FacingDir = 1;
    FixedPartPosX = FixedPartPosY = 0;
    AgentMode = MODE_FREE;
    CurrentAction = STAND;
    NextPosition = STAND_POS;
    PosFrameTime = 0;
    QOR_AGENT_JumpingUp = false;
    QOR_AGENT_JumpingPlatormPos = 0;
    QOR_AGENT_FlashFrame = 0;
}

int AnchorOf(int position) {
    // START_POSE is 46, one past the end of rootPart, so it is answered from the start set before
    // the range check.
    if (position == START_POSE) return StartRoot;
    if (position < 0 || position >= QOR_AGENT_NUM_POSITIONS) return BACK_TOE;
    return AgentTree.rootPart[position];
}

void PlaceFigure() {
    const int anchor = AnchorOf(CurrentPosition);
    // First find where the anchor points with the torso upright, then turn the
    // whole tree so that the anchor shows the pose's root angle. (160, 100)
    // keeps every joint positive, so truncation rounds the same way everywhere.
    LayoutPart(TORSO, 160.0f, 100.0f, 0);
    // Every part inherits the torso's angle, so adding a to the torso turns the anchor by a too.
    // If the first pass shows the anchor at 40 and the pose wants 30, a is 350 and the second pass
    // gives 390, wrapped to 30. The angle must be read here, before that pass overwrites it.
    const int a = Wrap360(CurrentRootRotation - PartRotation[anchor]);
    LayoutPart(TORSO, 160.0f, 100.0f, a);
    // Uses the anchor's place from the second pass. With the fixed point at x 200, a root offset
    // of 3 and the anchor laid out at 155, the shift is 48 and the anchor ends at 203.
    const int shiftX = CurrentRootX + FixedPartPosX - PartX[anchor];
    const int shiftY = CurrentRootY + FixedPartPosY - PartY[anchor];
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) {
        PartX[p] += shiftX;
        PartY[p] += shiftY;
    }
    ShowOnSprites();
}

// Here t is the time into a step of stepTime, which must not be 0. Only the Current set changes;
// the figure moves when PlaceFigure is called.
void BlendPose(int t, int stepTime) {
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p)
        CurrentRotation[p] = StartRotation[p] + WrappedDifference(StartRotation[p], EndRotation[p]) * t / stepTime;
    // Multiplying before dividing matters in whole numbers, as t / stepTime alone would be 0 until
    // the step ended. From 0 to 8 at 30 of 60 ms gives 8 x 30 / 60 = 4.
    CurrentRootX = StartRootX + (EndRootX - StartRootX) * t / stepTime;
    CurrentRootY = StartRootY + (EndRootY - StartRootY) * t / stepTime;
    CurrentRootRotation = StartRootRotation + WrappedDifference(StartRootRotation, EndRootRotation) * t / stepTime;
}

}  // namespace qor_agent

using namespace qor_agent;

bool QOR_AGENT_Initialise() {
    // The tables come first: everything that lays out a pose reads the tree and the angle tables.
    ResetTables();
    ResetFigure();
    for (int d = 0; d < kNumSpriteDefs; ++d) {
        // Kept in the module's array, so QOR_AGENT_CleanUp can free the frame data even when a
        // later step here fails.
        AgentFrameData[d] = DDSPRITE_ReadFrameData(AgentDefFiles[d]);
        if (AgentFrameData[d] == nullptr) {
            DDErrorLog("Error: Failed to read sprite definition file:");
            DDErrorLog(AgentDefFiles[d]);
            return false;
        }
        AgentSpriteDef[d] = new (std::nothrow) TSpriteDef(AgentFrameData[d]);
        if (AgentSpriteDef[d] == nullptr) {
            DDErrorLog("Error:Failed to allocate sprite definition:");
            DDErrorLog(AgentDefFiles[d]);
            return false;
        }
        if (!AgentSpriteDef[d]->Created()) {
            DDErrorLog("Error:Failed to create sprite definition:");
            DDErrorLog(AgentDefFiles[d]);
            return false;
        }
    }
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) {
        // Parts with the same spriteDef share one definition, but each gets its own sprite,
        // numbered from kPartSpriteId in part order.
        AgentSprites[p] = new (std::nothrow) TAgentSprite(AgentSpriteDef[kSkeleton[p].spriteDef], kPartSpriteId + p);
        if (AgentSprites[p] == nullptr) {
            DDErrorLog("Error: Failed to allocate agent sprite.");
            return false;
        }
    }
    AgentSearchSprite = new (std::nothrow) TAgentSearchSprite(AgentSpriteDef[kSearchDef], kSearchSpriteId);
    if (AgentSearchSprite == nullptr) {
        DDErrorLog("Error: Failed to allocate agent sprite.");
        return false;
    }
    // Sprites join the list only when all of them exist, so a failure above leaves none of them on
    // it. They go in by DrawOrder, not by part number.
    for (QOR_AGENT_PartsType p : DrawOrder) DDSPRITE_Add(AgentSprites[p]);
    DDSPRITE_Add(AgentSearchSprite);
    for (int i = 0; i < kNumFlashColours; ++i)
        AgentDieFlashColIdx[i] =
            static_cast<uint32_t>(RGBToColourValue(kDieFlash[i].r, kDieFlash[i].g, kDieFlash[i].b));
    return true;
}

void QOR_AGENT_CleanUp() {
    for (DDSPRITE_FrameDataType*& data : AgentFrameData) {
        DDSPRITE_FreeFrameData(data);
        data = nullptr;
    }
    // The sprites and definitions go with the sprite list at shut-down; the
    // module stops pointing at them now.
    for (TSpriteDef*& def : AgentSpriteDef) def = nullptr;
    // Once these are null, ShowOnSprites passes over them, so a later call that places the figure
    // touches no sprite.
    for (TAgentSprite*& s : AgentSprites) s = nullptr;
    AgentSearchSprite = nullptr;
}

// The point given is where the anchor part is held, not the torso; the torso's place follows from
// the pose.
void QOR_AGENT_SetPosition(int x, int y) {
    FixedPartPosX = x;
    FixedPartPosY = y;
    PlaceFigure();
}

void QOR_AGENT_SetKeyFrame(QOR_AGENT_PositionType position) {
    // START_POSE is allowed here, because its angles come from the start set and not from the key
    // position tables. The root offset and root angle stay as they were.
    if (position < 0 || position > START_POSE) return;
    CurrentPosition = position;
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p)
        CurrentRotation[p] = position == START_POSE ? StartRotation[p] : AgentTree.parts[p].rotation[position];
    PlaceFigure();
}

void QOR_AGENT_SetInitialKeyPosition(QOR_AGENT_PositionType position, int x, int y) {
    // Unlike QOR_AGENT_SetKeyFrame this refuses START_POSE, since the tables read below end at 45.
    if (position < 0 || position >= QOR_AGENT_NUM_POSITIONS) return;
    CurrentPosition = position;
    FixedPartPosX = x;
    FixedPartPosY = y;
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p)
        StartRotation[p] = CurrentRotation[p] = AgentTree.parts[p].rotation[position];
    SetDrawModeAll(false, 0);
    // The start set gets the same root as the current one, so a blend that follows begins exactly
    // at this pose.
    StartRoot = AgentTree.rootPart[position];
    StartRootX = AgentTree.rootDx[position];
    StartRootY = AgentTree.rootDy[position];
    StartRootRotation = AgentTree.rootRotation[position];
    CurrentRootX = StartRootX;
    CurrentRootY = StartRootY;
    CurrentRootRotation = StartRootRotation;
    PlaceFigure();
}

void QOR_AGENT_AdjustPosition(int dx, int dy) { QOR_AGENT_SetPosition(FixedPartPosX + dx, FixedPartPosY + dy); }

void QOR_AGENT_GetPartPosition(QOR_AGENT_PartsType part, int& x, int& y) {
    // An unknown part gives (0, 0), which a caller can't tell from a real place.
    if (part < 0 || part >= QOR_AGENT_NUM_PARTS) {
        x = y = 0;
        return;
    }
    // The place is that of the last layout, so a pose changed since then doesn't show here until
    // PlaceFigure runs.
    x = PartX[part];
    y = PartY[part];
}

// 1 keeps the joint offsets as the skeleton table gives them, facing right; -1 mirrors them.
int QOR_AGENT_GetFacingDir() { return FacingDir; }
