// The room run ahead: one frame as the room screen plays it, on the live
// actors, between a save and a restore of everything it changes.
#include "plan/qor_plan_world.h"

TPlanWorld QOR_PLAN_SaveWorld(const TRoom& room, const QOR_ROOMPLAY_StateType& play, bool searching) {
    TPlanWorld world;
    world.place = QOR_PLAN_SavePlace(room, play);
    QOR_ACTORS_SaveState(world.actors);
    world.searching = searching;
    return world;
}

void QOR_PLAN_RestoreWorld(const TPlanWorld& world, TRoom& room, QOR_ROOMPLAY_StateType& play, bool& searching) {
    QOR_PLAN_RestorePlace(world.place, room, play);
    QOR_ACTORS_RestoreState(world.actors);
    searching = world.searching;
}

// scope_ is built first, so the actors are saved with CurrentRoom and the quiet flag already set.
TPlanWorldScope::TPlanWorldScope(TRoom& room) : scope_(room) { QOR_ACTORS_SaveState(savedActors_); }

// The body runs before scope_ is destroyed: the actors go back first, then the lifts, the agent,
// CurrentRoom and the quiet flag.
TPlanWorldScope::~TPlanWorldScope() { QOR_ACTORS_RestoreState(savedActors_); }

TPlanWorldFrame QOR_PLAN_WorldFrame(TRoom& room, QOR_ROOMPLAY_StateType& play, bool& searching,
                                    const TPlanControls& controls, int now, int elapsed) {
    TPlanWorldFrame result;
    // The poll.
    const QOR_AGENT_ActionType before = QOR_AGENT_GetAction();
    play.dirX = controls.dirX;
    play.dirY = controls.dirY;
    const bool jumpPress = controls.jump && !play.jumpPressed;
    if (searching) {
        // A search goes on only while up is held.
        if (play.dirY != -1) {
            // FreeMovement is not asked again until the next frame, even if a direction is already
            // held.
            searching = false;
            QOR_AGENT_SetAction(STAND);
        }
        // Kept up to date during a search, so that a jump held through its end is not taken for a
        // new press.
        play.jumpPressed = controls.jump;
    } else {
        switch (QOR_ROOMPLAY_FreeMovement(room, play, before, jumpPress, nullptr)) {
        case ROOMPLAY_IGNORED: break;
        case ROOMPLAY_USE_ITEM:
            searching = true;
            result.usedItem = true;
            break;
        case ROOMPLAY_MOVED: play.jumpPressed = controls.jump; break;
        }
    }
    // The frame.
    room.Update(elapsed);
    const QOR_ROOMPLAY_MoveResult moved = QOR_ROOMPLAY_MoveAgent(room, play, elapsed, true);
    result.door = moved.door;
    result.fell = moved.fell;
    // Once he has left, the sprites are not stepped and `touched` stays false: a frame reports
    // leaving or contact, never both.
    if (moved.door >= 0 || moved.fell) return result;
    int reached = 0;
    // One call may stop short of `now`, so it is repeated until the sprites catch up; the agent
    // has already made his whole move. The first contact ends the frame, even with the sprites
    // still behind.
    do {
        bool touched = false;
        reached = QOR_ROOMPLAY_StepSprites(room, now, true, &touched);
        if (touched) {
            result.touched = true;
            return result;
        }
    } while (reached < now);
    return result;
}
