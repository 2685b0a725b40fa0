// The room's rules of movement, written once and shared by the room screen,
// the room checker's reachability search and the autoplayer's planning: where
// the agent comes in at a door, how the controls become his action, how one
// frame moves him under the run limits and the lift he rides, and one step
// of the room's sprites with its deadly contacts.
#pragma once

#include "actors/qor_agent.h"
#include "core/qor_room_exit.h"

class TRoom;
class TItem;

// What the room screen keeps between frames to move the agent.
struct QOR_ROOMPLAY_StateType {
    // The leftmost and rightmost x the torso may take; a limit below 0 or
    // above 640 is an open door on that side.
    int runLeftLimit = 0;
    int runRightLimit = 640;
    bool jumpPressed = false;  // the jump control as the previous poll saw it
    int dirX = 0;              // the last directions polled, -1, 0 or +1
    int dirY = 0;
    int agentOnMovingLift = 0;  // the agent rides a lift he set moving
    int movingLiftId = -1;
    int agentLiftOffset = 0;  // that lift's offset when last applied to him
};

// The torso stands this far above the feet for the run and jump limits.
constexpr int QOR_ROOMPLAY_FOOT_BELOW_TORSO = 42;
// A torso at or above this y leaves by the upper door of its side.
constexpr int QOR_ROOMPLAY_UPPER_LEVEL_MAX_Y = 199;

// Puts the agent in at the door he passes (`passage`: EXIT_TOP_LEFT comes in
// travelling left, at the right edge of the upper floor), standing and facing
// into the room, with the run limits of that place.
void QOR_ROOMPLAY_PlaceAtDoor(const TRoom& room, QOR_ROOMPLAY_StateType& play, QOR_ROOM_ExitType passage);

// The run limits of the place where the agent stands now.
void QOR_ROOMPLAY_RefreshRunLimits(const TRoom& room, QOR_ROOMPLAY_StateType& play);

enum QOR_ROOMPLAY_ControlType : int {
    // The controls change nothing now (a lift moves, or a somersault, fall or
    // death runs); the poll leaves the jump state as it was.
    ROOMPLAY_IGNORED = 0,
    // Up held while standing at an item: the agent now searches it (SEARCH);
    // what using it means is the caller's. The jump state stays as it was.
    ROOMPLAY_USE_ITEM = 1,
    // An action chosen from the controls (a lift ride may have started too).
    ROOMPLAY_MOVED = 2,
};

// The controls of play.dirX, play.dirY and the jump press turned into the
// agent's action while he moves freely. `before` is his action before this
// poll. On ROOMPLAY_USE_ITEM, *item is the item (else it is left alone).
QOR_ROOMPLAY_ControlType QOR_ROOMPLAY_FreeMovement(TRoom& room, QOR_ROOMPLAY_StateType& play,
                                                   QOR_AGENT_ActionType before, bool jumpPress, TItem** item);

struct QOR_ROOMPLAY_MoveResult {
    int door = -1;      // the passage through a door (a QOR_ROOM_ExitType), or -1
    bool fell = false;  // the torso went below the screen
};

// One frame of the agent in the room: moved by `elapsed`, carried by the lift
// he rides, held within the run limits. With `atLarge` (not dying, no wipe
// running) a limit beyond a side of the room is a door, which he passes
// standing, and a torso below the screen is a fall out of the room.
QOR_ROOMPLAY_MoveResult QOR_ROOMPLAY_MoveAgent(TRoom& room, QOR_ROOMPLAY_StateType& play, int elapsed, bool atLarge);

// One step of the room's sprites towards `now`, at most 20 ms, and its
// contacts: an orb that touches a robot or a zap goes out, and *agentTouched
// tells whether the agent touches a robot, a zap or the orb (tested only
// when `testAgent`, and never while the room's snooze runs). Returns the time
// the sprites reached; call again until it is `now`.
int QOR_ROOMPLAY_StepSprites(const TRoom& room, int now, bool testAgent, bool* agentTouched);
