// The room run ahead with everything that moves in it: the agent by given
// controls, the lifts, the room's snooze, the robots with their zaps and the
// orb, each by its own update code, with the room screen's contact tests. A
// planner saves the world, tries what the controls would do, and puts the
// world back, so that it sees the moment to pass a robot before it comes.
#pragma once

#include "plan/qor_plan_place.h"

// Everything a room's frame changes, but the items and the mission record.
struct TPlanWorld {
    TPlanPlace place;
    QOR_ACTORS_StateType actors;
    bool searching = false;  // the agent holds up at an item (the search pose)
};

TPlanWorld QOR_PLAN_SaveWorld(const TRoom& room, const QOR_ROOMPLAY_StateType& play, bool searching);
void QOR_PLAN_RestoreWorld(const TPlanWorld& world, TRoom& room, QOR_ROOMPLAY_StateType& play, bool& searching);

// Saves the live world (the agent, the robots, zaps and orb, the sprite
// clock, the room's motion) and quiets the sounds; puts all back at the end.
class TPlanWorldScope {
public:
    explicit TPlanWorldScope(TRoom& room);
    ~TPlanWorldScope();
    TPlanWorldScope(const TPlanWorldScope&) = delete;
    TPlanWorldScope& operator=(const TPlanWorldScope&) = delete;

private:
    TPlanScope scope_;
    QOR_ACTORS_StateType savedActors_;
};

struct TPlanWorldFrame {
    bool touched = false;  // the agent touched a robot, a zap or the orb: a death
    int door = -1;
    bool fell = false;
    bool usedItem = false;  // up at an item started its use
};

// One frame of the room screen in play (no wipe, no terminal, no code panel):
// the controls polled, the room and the agent moved, the sprites stepped to
// `now` with their contact tests. `searching` is the room screen's "an item
// is being searched": while set only letting go of up changes anything.
TPlanWorldFrame QOR_PLAN_WorldFrame(TRoom& room, QOR_ROOMPLAY_StateType& play, bool& searching,
                                    const TPlanControls& controls, int now, int elapsed);
