// A standing place of the agent in a room as a planner keeps it, and the
// scope within which a planner may move the live agent and the room's lifts:
// everything it disturbs is put back when the scope ends.
#pragma once

#include "actors/qor_actors_state.h"
#include "actors/qor_room_play.h"
#include "world/qor_rooms.h"

// The agent, his movement state and the room's lifts at one moment.
struct TPlanPlace {
    QOR_AGENT_StateType agent;
    QOR_ROOMPLAY_StateType play;
    TRoomMotion motion;
};

TPlanPlace QOR_PLAN_SavePlace(const TRoom& room, const QOR_ROOMPLAY_StateType& play);
void QOR_PLAN_RestorePlace(const TPlanPlace& place, TRoom& room, QOR_ROOMPLAY_StateType& play);

// While a scope is open the planner owns the agent module, CurrentRoom (set
// to the planned room) and that room's motion, and the sounds are quiet;
// closing it puts all of it back as it was.
class TPlanScope {
public:
    explicit TPlanScope(TRoom& room);
    ~TPlanScope();
    TPlanScope(const TPlanScope&) = delete;
    TPlanScope& operator=(const TPlanScope&) = delete;

private:
    TRoom& room_;
    TRoom* savedCurrent_;
    QOR_AGENT_StateType savedAgent_;
    TRoomMotion savedMotion_;
    bool savedQuiet_;
};

// The controls of one frame, as the room screen polls them.
struct TPlanControls {
    bool jump = false;
    int dirX = 0;
    int dirY = 0;
};

struct TPlanFrameResult {
    int door = -1;         // the passage through a door, or -1
    bool fell = false;     // out of the bottom of the room
    bool usedItem = false; // up at an item: the agent now searches it
};

// One frame of the room screen for the agent alone: the controls polled and
// turned into his action, the lifts moved, the agent moved under the limits.
// Robots, the orb and the room's snooze are not run.
TPlanFrameResult QOR_PLAN_AgentFrame(TRoom& room, QOR_ROOMPLAY_StateType& play, const TPlanControls& controls,
                                     int elapsed);

// The agent stands at rest: standing pose, no lift moving or carrying him.
bool QOR_PLAN_AtRest(const TRoom& room, const QOR_ROOMPLAY_StateType& play);
