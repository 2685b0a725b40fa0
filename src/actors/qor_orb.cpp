// The orb: its sprite, created once at start-up, and how it moves with a
// room's movement data, either along a closed path of waypoints or chasing
// the agent while sliding along walls, floors and ceilings and riding lifts.
#include "actors/qor_orb.h"

#include <new>

#include "actors/qor_agent.h"
#include "actors/qor_robots.h"
#include "actors/qor_robots_internal.h"
#include "engine/dd.h"

// Each frame the sprite's Move hands its own position to the current TOrbMoveData, whose
// GetNextPos writes the new place back. Path mode interpolates between timed waypoints; chase mode
// steps towards the agent, then corrects the step with the Check methods, which push the outline
// out of lifts, cells and walls in turn. The integer position serves the probes, while the float
// copy carries fractions of a pixel from call to call, so both must change together. ResetPosition
// puts the orb on its first waypoint after new data is set. The burst has its own state on
// OrbSprite and runs on the caller's clock.
TOrb* OrbSprite = nullptr;

const int OrbRadius[48] = {2,  7,  10, 12, 13, 15, 16, 17, 18, 19, 19, 20, 21, 21, 22, 22,
                           22, 23, 23, 23, 23, 23, 24, 24, 24, 24, 23, 23, 23, 23, 23, 22,
                           22, 22, 21, 21, 20, 19, 19, 18, 17, 16, 15, 13, 12, 10, 7,  2};

namespace {

TSpriteDef* OrbSpriteDef = nullptr;
DDSPRITE_FrameDataType* OrbSpriteFrameData = nullptr;

constexpr char kOrbFile[] = "gfx\\orb.txt";
// Pixels per second on each axis while chasing.
constexpr float kChaseSpeed = 60.0f;

// In the same unit as the times given to QOR_ORB_GoOut and QOR_ORB_DrawBurst, and the divisor of
// the burst's three ramps.
constexpr int kBurstTime = 400;
// Sixteen directions around the circle, scaled to 16.
constexpr int kSparkDirections[16][2] = {{16, 0},   {15, 6},  {11, 11},  {6, 15},   {0, 16},    {-6, 15},
                                         {-11, 11}, {-15, 6}, {-16, 0},  {-15, -6}, {-11, -11}, {-6, -15},
                                         {0, -16},  {6, -15}, {11, -11}, {15, -6}};

// The outline at offset n - centre, raised to the minimum; n is clamped to
// the orb's extent first.
int RadiusAt(int& n, int centre, int minRadius) {
    // Because n is a reference, the clamp also moves the column or row that the caller goes on to
    // probe. With centre 100, n = 60 becomes 76 and reads the first entry, so a probe cannot fall
    // outside the orb or the table.
    if (n < centre - 24) n = centre - 24;
    if (n > centre + 23) n = centre + 23;
    const int r = OrbRadius[n - centre + 24];
    return r < minRadius ? minRadius : r;
}

// A point the orb may not enter: a wall or platform cell, or a lift platform.
bool Solid(int px, int py) {
    // Without a room nothing is solid, so a chase runs unhindered.
    if (CurrentRoom == nullptr) return false;
    return CurrentRoom->IsBlocked(px, py) || CurrentRoom->OnLift(px, py) != -1;
}

}  // namespace

int sgn(int value) { return (value > 0) - (value < 0); }

void TOrbMoveData::ResetPos(int* outX, int* outY) {
    currentPoint = 0;
    segmentTime = 0;
    // Data without waypoints keeps the orb where it is.
    if (pointCount > 0) {
        x = points[0].x;
        y = points[0].y;
    }
    // The chase continues from the float copies, so they have to be reseeded here or the next step
    // would jump back to the old place.
    floatX = static_cast<float>(x);
    floatY = static_cast<float>(y);
    *outX = x;
    *outY = y;
}

// Moves the orb down until its edge is the first pixel below the solid cell. With y = 100 and r =
// 24 the edge is 76, in the cell 64 to 79; y becomes 64 + 24 + 16 = 104 and the edge 80.
void TOrbMoveData::CheckTop(int n, int minRadius) {
    const int r = RadiusAt(n, x, minRadius);
    if (Solid(n, y - r)) {
        y = ((y - r) / 16) * 16 + r + 16;
        floatY = static_cast<float>(y);
    }
}

// The outline's last row is y + r - 1, hence the - 1. With y = 100 and r = 24 that is 123, in the
// cell starting at 112; y becomes 88 and the last row 111.
void TOrbMoveData::CheckBottom(int n, int minRadius) {
    const int r = RadiusAt(n, x, minRadius);
    if (Solid(n, y + r - 1)) {
        y = ((y + r - 1) / 16) * 16 - r;
        floatY = static_cast<float>(y);
    }
}

void TOrbMoveData::CheckLeft(int n, int minRadius) {
    const int r = RadiusAt(n, y, minRadius);
    if (Solid(x - r, n)) {
        x = ((x - r) / 16) * 16 + r + 16;
        floatX = static_cast<float>(x);
    }
}

void TOrbMoveData::CheckRight(int n, int minRadius) {
    const int r = RadiusAt(n, y, minRadius);
    if (Solid(x + r - 1, n)) {
        x = ((x + r - 1) / 16) * 16 - r;
        floatX = static_cast<float>(x);
    }
}

void TOrbMoveData::CheckMovingTop(int n, int liftX, int liftY, int minRadius, bool* pushed) {
    const int r = RadiusAt(n, x, minRadius);
    // A lift is 48 pixels wide and 16 high. The test uses the clamped n, so a lift corner beyond
    // the orb's left side is tested at the orb's outermost column instead, if the lift reaches
    // that far.
    if (n < liftX || n > liftX + 47) return;
    const int edge = y - r;
    if (edge >= liftY && edge <= liftY + 15) {
        y = liftY + r + 16;
        floatY = static_cast<float>(y);
        *pushed = true;
    }
}

void TOrbMoveData::CheckMovingBottom(int n, int liftX, int liftY, int minRadius, bool* pushed) {
    const int r = RadiusAt(n, x, minRadius);
    if (n < liftX || n > liftX + 47) return;
    const int edge = y + r - 1;
    if (edge >= liftY && edge <= liftY + 15) {
        y = liftY - r;
        floatY = static_cast<float>(y);
        *pushed = true;
    }
}

void TOrbMoveData::GetNextPos(int elapsed, int* outX, int* outY) {
    // This also protects the modulo and the indexing below from an empty list.
    if (pointCount <= 0) {
        *outX = x;
        *outY = y;
        return;
    }
    if (movement == FOLLOW_PATH) {
        segmentTime += elapsed;
        // A waypoint without time would never be left: the orb stays on it.
        while (points[currentPoint].time > 0 && segmentTime > points[currentPoint].time) {
            // Subtracting, rather than starting from zero, carries the time left over into the
            // next segment, so a long frame may pass several waypoints.
            segmentTime -= points[currentPoint].time;
            currentPoint = (currentPoint + 1) % pointCount;
        }
        const TOrbWaypoint& from = points[currentPoint];
        const TOrbWaypoint& to = points[(currentPoint + 1) % pointCount];
        if (from.time > 0) {
            // A waypoint's time is how long the way to the next one takes. From 100 to 200 in
            // 1000, a segmentTime of 250 gives 125.
            x = from.x + (to.x - from.x) * segmentTime / from.time;
            y = from.y + (to.y - from.y) * segmentTime / from.time;
        } else {
            x = from.x;
            y = from.y;
        }
        *outX = x;
        *outY = y;
        return;
    }

    const QOR_ACTORS_AgentView agent = QOR_ACTORS_ReadAgent();
    const int sx = sgn(agent.x - x);
    const int sy = sgn(agent.y - y);
    // Elapsed is in milliseconds: 20 gives 1.2 pixels, a fraction that integer positions would
    // lose.
    const float step = static_cast<float>(elapsed) * kChaseSpeed / 1000.0f;
    bool pushed = false;

    const int lift = CurrentRoom != nullptr ? CurrentRoom->MovingLiftId() : -1;
    if (lift >= 0) {
        const int stops = CurrentRoom->NumLiftPositions(lift);
        for (int i = 0; i < stops; ++i) {
            int lx = 0;
            int ly = 0;
            if (!CurrentRoom->LiftPosition(lift, i, lx, ly)) continue;
            // The three middle probes treat the orb as a full 24 pixels high, which makes its top
            // flat; the two at the lift's corners use the true outline.
            CheckMovingTop(x - 8, lx, ly, 24, &pushed);
            CheckMovingTop(x, lx, ly, 24, &pushed);
            CheckMovingTop(x + 8, lx, ly, 24, &pushed);
            CheckMovingTop(lx, lx, ly, 0, &pushed);
            CheckMovingTop(lx + 47, lx, ly, 0, &pushed);
            CheckMovingBottom(x - 8, lx, ly, 24, &pushed);
            CheckMovingBottom(x, lx, ly, 24, &pushed);
            CheckMovingBottom(x + 8, lx, ly, 24, &pushed);
            CheckMovingBottom(lx, lx, ly, 0, &pushed);
            CheckMovingBottom(lx + 47, lx, ly, 0, &pushed);
        }
    }

    floatX += static_cast<float>(sx) * step;
    x = static_cast<int>(floatX);
    // A lift's push decides the height for this call: chasing vertically as well could carry the
    // orb straight back into the lift.
    if (!pushed) {
        floatY += static_cast<float>(sy) * step;
        y = static_cast<int>(floatY);
        if (sy < 0) {
            // This comes before the wall tests, because floor or ceiling cells the orb has just
            // sunk into would otherwise count as walls and shift it sideways.
            CheckTop(x - 8, 24);
            CheckTop(x, 24);
            CheckTop(x + 8, 24);
        } else if (sy > 0) {
            CheckBottom(x - 8, 24);
            CheckBottom(x, 24);
            CheckBottom(x + 8, 24);
        }
    }

    // Walls on the side the orb moves to, every cell row it covers.
    if (sx != 0) {
        // With y = 100 the rows start at 64, 80, 96 and 112. Each is probed at its first and last
        // pixel, clamped to the orb.
        const int top = ((y - 24) / 16) * 16;
        const int bottom = ((y + 23) / 16) * 16;
        for (int m = top; m <= bottom; m += 16) {
            if (sx < 0) {
                CheckLeft(m, 0);
                CheckLeft(m + 15, 0);
            } else {
                CheckRight(m, 0);
                CheckRight(m + 15, 0);
            }
        }
        // The outline is widest at the centre row, which can lie between the row ends probed
        // above.
        if (sx < 0) CheckLeft(y, 0);
        else CheckRight(y, 0);
    }

    // Floors and ceilings over every cell column it covers.
    if (!pushed && sy != 0) {
        const int left = ((x - 24) / 16) * 16;
        const int right = ((x + 23) / 16) * 16;
        for (int n = left; n <= right; n += 16) {
            if (sy < 0) {
                CheckTop(n, 0);
                CheckTop(n + 15, 0);
            } else {
                CheckBottom(n, 0);
                CheckBottom(n + 15, 0);
            }
        }
    }

    x = static_cast<int>(floatX);
    y = static_cast<int>(floatY);
    *outX = x;
    *outY = y;
}

TOrb::TOrb(TSpriteDef* def, int id) : TSprite(def, id) {}

void TOrb::Move(int elapsed) {
    // Path time advances only in GetNextPos, so a snoozed orb later resumes where it stopped.
    if (snoozed || moveData == nullptr) return;
    moveData->GetNextPos(elapsed, &x, &y);
}

// Only the pointer is kept, so the data must live as long as it is set here. The sprite does not
// move until ResetPosition or the next Move.
void TOrb::SetMoveData(TOrbMoveData* data) { moveData = data; }

void TOrb::ResetPosition() {
    if (moveData != nullptr) moveData->ResetPos(&x, &y);
}

void TOrb::SetSnooze(bool value) { snoozed = value; }

bool QOR_ORB_Initialise() {
    OrbSpriteFrameData = DDSPRITE_ReadFrameData(kOrbFile);
    if (OrbSpriteFrameData == nullptr) {
        DDErrorLog("Error: Failed to read sprite definition file:");
        DDErrorLog(kOrbFile);
        return false;
    }
    OrbSpriteDef = new (std::nothrow) TSpriteDef(OrbSpriteFrameData);
    if (OrbSpriteDef == nullptr) {
        DDErrorLog("Error:Failed to allocate sprite definition:");
        DDErrorLog(kOrbFile);
        return false;
    }
    // A constructor cannot return failure, so the definition is asked separately before a sprite
    // is built on it.
    if (!OrbSpriteDef->Created()) {
        DDErrorLog("Error:Failed to create sprite definition:");
        DDErrorLog(kOrbFile);
        return false;
    }
    OrbSprite = new (std::nothrow) TOrb(OrbSpriteDef, 400);
    if (OrbSprite == nullptr) {
        DDErrorLog("Error: Failed to allocate orb sprite.");
        return false;
    }
    DDSPRITE_Add(OrbSprite);
    return true;
}

void QOR_ORB_CleanUp() {
    DDSPRITE_FreeFrameData(OrbSpriteFrameData);
    OrbSpriteFrameData = nullptr;
    OrbSpriteDef = nullptr;
}

void QOR_ORB_GoOut(int time) {
    if (OrbSprite == nullptr) return;
    OrbSprite->SetActive(false);
    // The sprite's place is the ball's centre, as its outline table has it.
    OrbSprite->GetPosition(OrbSprite->burstX, OrbSprite->burstY);
    // A start of 0 or more marks a burst, and -1 none.
    OrbSprite->burstStart = time;
}

void QOR_ORB_ClearBurst() {
    if (OrbSprite != nullptr) OrbSprite->burstStart = -1;
}

void QOR_ORB_DrawBurst(DDSurface* target, int time) {
    if (OrbSprite == nullptr || OrbSprite->burstStart < 0) return;
    const int age = time - OrbSprite->burstStart;
    if (age < 0 || age >= kBurstTime) return;
    // Sixteen sparks fly out from the orb's centre, shrinking and cooling
    // from white to the orb's violet as they go.
    const int reach = 6 + 40 * age / kBurstTime;
    // At age 200 the reach is 26, the size 4 and the fade 127. The size is still 2 at age 399, so
    // the sparks do not vanish early.
    const int size = 6 - 5 * age / kBurstTime;
    const int fade = 255 * age / kBurstTime;
    const int colour = RGBToColourValue(255 - fade / 3, 255 - fade, 255 - fade / 4);
    for (const auto& d : kSparkDirections) {
        // Directions are scaled to 16, hence the division; half the size is taken off to centre
        // the square on its spark.
        const int sx = OrbSprite->burstX + d[0] * reach / 16 - size / 2;
        const int sy = OrbSprite->burstY + d[1] * reach / 16 - size / 2;
        DDFillRect(target, colour, sx, sy, sx + size, sy + size);
    }
}

bool QOR_ORB_CheckCollision() {
    if (OrbSprite == nullptr) return false;
    // The agent's parts are switched off so that touching the agent does not count as a hit here.
    // The robots, their zaps and the orb stay switched on afterwards.
    QOR_AGENT_DeactivateCollisions();
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) {
        if (Robots[i] != nullptr) Robots[i]->SetCollisionActive(true);
        if (RobotZaps[i] != nullptr) RobotZaps[i]->SetCollisionActive(true);
    }
    OrbSprite->SetCollisionActive(true);
    return OrbSprite->Collision() != 0;
}
