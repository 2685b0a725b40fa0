// Standing places saved and restored, the planner's scope, and one frame of
// the agent alone in a room with the room screen's own rules.
#include "plan/qor_plan_place.h"

#include "actors/qor_agent_internal.h"
#include "services/qor_sound.h"

TPlanPlace QOR_PLAN_SavePlace(const TRoom& room, const QOR_ROOMPLAY_StateType& play) {
    TPlanPlace place;
    QOR_AGENT_SaveState(place.agent);
    place.play = play;
    place.motion = room.GetMotion();
    return place;
}

// The room must be the one the place was saved from: agent and lifts go back together, so a rider
// finds his platform where it was.
void QOR_PLAN_RestorePlace(const TPlanPlace& place, TRoom& room, QOR_ROOMPLAY_StateType& play) {
    QOR_AGENT_RestoreState(place.agent);
    play = place.play;
    room.SetMotion(place.motion);
}

// The initialisers read CurrentRoom and the quiet flag before the body changes them; the caller's
// `play` is not saved.
TPlanScope::TPlanScope(TRoom& room)
    : room_(room), savedCurrent_(CurrentRoom), savedMotion_(room.GetMotion()), savedQuiet_(QOR_SOUND_Quiet()) {
    QOR_AGENT_SaveState(savedAgent_);
    // The agent asks the current room about the ground.
    CurrentRoom = &room;
    QOR_SOUND_SetQuiet(true);
}

// Puts back what was found, not defaults, so scopes can nest: closing an inner one leaves the
// sounds quiet for the outer.
TPlanScope::~TPlanScope() {
    room_.SetMotion(savedMotion_);
    QOR_AGENT_RestoreState(savedAgent_);
    CurrentRoom = savedCurrent_;
    QOR_SOUND_SetQuiet(savedQuiet_);
}

TPlanFrameResult QOR_PLAN_AgentFrame(TRoom& room, QOR_ROOMPLAY_StateType& play, const TPlanControls& controls,
                                     int elapsed) {
    TPlanFrameResult result;
    const QOR_AGENT_ActionType before = QOR_AGENT_GetAction();
    play.dirX = controls.dirX;
    play.dirY = controls.dirY;
    const bool jumpPress = controls.jump && !play.jumpPressed;
    switch (QOR_ROOMPLAY_FreeMovement(room, play, before, jumpPress, nullptr)) {
    case ROOMPLAY_IGNORED: break;
    case ROOMPLAY_USE_ITEM: result.usedItem = true; break;
    // The other two results leave jumpPressed alone, so a jump first held during an ignored frame
    // still counts as a press in the next.
    case ROOMPLAY_MOVED: play.jumpPressed = controls.jump; break;
    }
    room.UpdateLifts(elapsed);
    const QOR_ROOMPLAY_MoveResult moved = QOR_ROOMPLAY_MoveAgent(room, play, elapsed, true);
    result.door = moved.door;
    result.fell = moved.fell;
    return result;
}

// The action alone is not enough: the pose must match too, and a lift still moving, even without
// him, means no rest.
bool QOR_PLAN_AtRest(const TRoom& room, const QOR_ROOMPLAY_StateType& play) {
    return QOR_AGENT_GetAction() == STAND && qor_agent::CurrentPosition == STAND_POS && play.agentOnMovingLift == 0 &&
           room.MovingLiftId() == -1;
}
