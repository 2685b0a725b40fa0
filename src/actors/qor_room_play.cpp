// The room's rules of movement: the door places, the controls turned into
// actions, a frame of the agent under the run limits, and a sprite step with
// its contact tests. The room screen plays them; the planners run them ahead.
#include "actors/qor_room_play.h"

#include "actors/qor_orb.h"
#include "engine/dd_sprites.h"
#include "world/qor_rooms.h"

namespace {

// The lift under the feet is looked for 40 pixels below the torso.
constexpr int kLiftProbeBelowTorso = 40;

struct DoorPlace {
    QOR_AGENT_ActionType facing;
    int x;
    int y;
};
// By the door passed: leftwards travel comes in at the right edge. The
// standing figure reaches 14 pixels either side of its torso, which stands
// 8 pixels behind the pose's key point; so the torso comes to rest at x 16
// or 624, the whole figure inside the room and well within the door's run
// limits (-4 and 644).
const DoorPlace kDoorPlaces[4] = {
    {RUN_LEFT, 616, 98},   // EXIT_TOP_LEFT
    {RUN_RIGHT, 24, 98},   // EXIT_TOP_RIGHT
    {RUN_LEFT, 616, 386},  // EXIT_BOTTOM_LEFT
    {RUN_RIGHT, 24, 386},  // EXIT_BOTTOM_RIGHT
};

void Torso(int& x, int& y) { QOR_AGENT_GetPartPosition(TORSO, x, y); }

bool IsTumble(QOR_AGENT_ActionType a) { return a >= TUMBLE_RIGHT && a <= LOW_TUMBLE_LEFT; }

}  // namespace

void QOR_ROOMPLAY_PlaceAtDoor(const TRoom& room, QOR_ROOMPLAY_StateType& play, QOR_ROOM_ExitType passage) {
    const DoorPlace& place = kDoorPlaces[passage >= EXIT_TOP_LEFT && passage <= EXIT_BOTTOM_RIGHT ? passage : 0];
    QOR_AGENT_SetMode(MODE_ROOM);
    // A run turns the figure into the room; then it stands at the door.
    QOR_AGENT_SetAction(place.facing);
    QOR_AGENT_SetInitialKeyPosition(STAND_POS, place.x, place.y);
    QOR_AGENT_SetAction(STAND);
    int x = 0, y = 0;
    Torso(x, y);
    // The door's limits are taken at the lift probe's height, as the game
    // always has: at a door the two give the same floor.
    room.GetRunLimits(x, y + kLiftProbeBelowTorso, play.runLeftLimit, play.runRightLimit);
    play.agentOnMovingLift = 0;
}

void QOR_ROOMPLAY_RefreshRunLimits(const TRoom& room, QOR_ROOMPLAY_StateType& play) {
    int x = 0, y = 0;
    Torso(x, y);
    room.GetRunLimits(x, y + QOR_ROOMPLAY_FOOT_BELOW_TORSO, play.runLeftLimit, play.runRightLimit);
}

QOR_ROOMPLAY_ControlType QOR_ROOMPLAY_FreeMovement(TRoom& room, QOR_ROOMPLAY_StateType& play,
                                                   QOR_AGENT_ActionType before, bool jumpPress, TItem** item) {
    if (room.MovingLiftId() != -1) return ROOMPLAY_IGNORED;
    if (before >= TUMBLE_RIGHT && before <= ZAPPED) return ROOMPLAY_IGNORED;
    int x = 0, y = 0;
    Torso(x, y);
    const int lift = room.OnLift(x, y + kLiftProbeBelowTorso);
    TItem* here = room.SearchItem(x, y);
    // Up at an item uses it, never rides a lift.
    if (here != nullptr && QOR_AGENT_GetAction() == STAND && play.dirY == -1) {
        QOR_AGENT_SetAction(SEARCH);
        if (item != nullptr) *item = here;
        return ROOMPLAY_USE_ITEM;
    }
    if (before == STAND && lift != -1) {
        const bool up = play.dirY < 0 && room.LiftCanRaise(lift);
        const bool down = !up && play.dirY > 0 && room.LiftCanLower(lift);
        if (up || down) {
            play.agentLiftOffset = room.LiftOffset(lift);
            room.MoveLift(lift, up ? -1 : 1);
            play.movingLiftId = lift;
            play.agentOnMovingLift = 1;
        }
    }
    if (jumpPress) {
        Torso(x, y);
        const int facing = QOR_AGENT_GetFacingDir();
        const int foot = y + QOR_ROOMPLAY_FOOT_BELOW_TORSO;
        const bool low = room.IsLowJump(facing, x, foot);
        if (low) room.GetLowJumpLimits(x, foot, play.runLeftLimit, play.runRightLimit);
        else room.GetJumpLimits(x, foot, play.runLeftLimit, play.runRightLimit);
        if (facing > 0) QOR_AGENT_SetAction(low ? LOW_TUMBLE_RIGHT : TUMBLE_RIGHT);
        else QOR_AGENT_SetAction(low ? LOW_TUMBLE_LEFT : TUMBLE_LEFT);
    } else if (play.dirX > 0) {
        QOR_AGENT_SetAction(RUN_RIGHT);
    } else if (play.dirX < 0) {
        QOR_AGENT_SetAction(RUN_LEFT);
    } else {
        QOR_AGENT_SetAction(STAND);
    }
    return ROOMPLAY_MOVED;
}

QOR_ROOMPLAY_MoveResult QOR_ROOMPLAY_MoveAgent(TRoom& room, QOR_ROOMPLAY_StateType& play, int elapsed, bool atLarge) {
    const QOR_AGENT_ActionType before = QOR_AGENT_GetAction();
    if (before == FALL) QOR_ROOMPLAY_RefreshRunLimits(room, play);
    QOR_AGENT_Move(elapsed);
    const QOR_AGENT_ActionType after = QOR_AGENT_GetAction();
    // A finished somersault gives the room's run limits back.
    if (before == FALL || (IsTumble(before) && after != before)) QOR_ROOMPLAY_RefreshRunLimits(room, play);

    if (play.agentOnMovingLift != 0) {
        const bool moving = room.MovingLiftId() != -1;
        const int offset = room.LiftOffset(play.movingLiftId);
        QOR_AGENT_AdjustPosition(0, offset - play.agentLiftOffset);
        play.agentLiftOffset = offset;
        if (!moving) {
            play.agentOnMovingLift = 0;
            QOR_ROOMPLAY_RefreshRunLimits(room, play);
        }
    }

    QOR_ROOMPLAY_MoveResult result;
    if (!atLarge) return result;
    int x = 0, y = 0;
    Torso(x, y);
    const bool upper = y <= QOR_ROOMPLAY_UPPER_LEVEL_MAX_Y;
    if (x < play.runLeftLimit) {
        if (play.runLeftLimit < 0) {
            result.door = upper ? EXIT_TOP_LEFT : EXIT_BOTTOM_LEFT;
            QOR_AGENT_SetAction(STAND);
        }
        QOR_AGENT_AdjustPosition(play.runLeftLimit - x, 0);
    } else if (x > play.runRightLimit) {
        if (play.runRightLimit > 640) {
            result.door = upper ? EXIT_TOP_RIGHT : EXIT_BOTTOM_RIGHT;
            QOR_AGENT_SetAction(STAND);
        }
        QOR_AGENT_AdjustPosition(play.runRightLimit - x, 0);
    }
    result.fell = y > 480;
    return result;
}

int QOR_ROOMPLAY_StepSprites(const TRoom& room, int now, bool testAgent, bool* agentTouched) {
    *agentTouched = false;
    const int reached = DDSPRITE_MoveAll(now);
    if (room.GetSnoozeActive()) return reached;
    if (OrbSprite != nullptr && OrbSprite->GetActive() && QOR_ORB_CheckCollision()) QOR_ORB_GoOut(reached);
    if (testAgent) *agentTouched = QOR_AGENT_CheckCollision();
    return reached;
}
