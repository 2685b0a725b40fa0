// Saving and putting back the actors' state: every variable the agent's
// movement, the robots' programs and the orb's flight change in a frame.
#include "actors/qor_actors_state.h"

#include <algorithm>

#include "actors/qor_agent_internal.h"
#include "actors/qor_orb.h"
#include "actors/qor_robots_internal.h"

using namespace qor_agent;

namespace {

// Copies one value either way, so that one list of the agent's variables
// serves both saving (into the state) and restoring (out of it).
template <typename T>
void Transfer(T& stored, T& live, bool save) {
    if (save) stored = live;
    else live = stored;
}

// Both arrays must have the same length N, so a state field that no longer matches its live array
// fails to compile instead of being copied short or past its end.
template <typename T, int N>
void Transfer(T (&stored)[N], T (&live)[N], bool save) {
    if (save) std::copy(live, live + N, stored);
    else std::copy(stored, stored + N, live);
}

// The one list of the agent's plain variables. A new one needs a field in the state and a line
// here, with the stored side first; saving and restoring then both cover it.
void TransferAgent(QOR_AGENT_StateType& a, bool save) {
    Transfer(a.startRotation, StartRotation, save);
    Transfer(a.startRoot, StartRoot, save);
    Transfer(a.startRootX, StartRootX, save);
    Transfer(a.startRootY, StartRootY, save);
    Transfer(a.startRootRotation, StartRootRotation, save);
    Transfer(a.currentRotation, CurrentRotation, save);
    Transfer(a.currentRootX, CurrentRootX, save);
    Transfer(a.currentRootY, CurrentRootY, save);
    Transfer(a.currentRootRotation, CurrentRootRotation, save);
    Transfer(a.endRotation, EndRotation, save);
    Transfer(a.endRootX, EndRootX, save);
    Transfer(a.endRootY, EndRootY, save);
    Transfer(a.endRootRotation, EndRootRotation, save);
    Transfer(a.currentPosition, CurrentPosition, save);
    Transfer(a.facingDir, FacingDir, save);
    Transfer(a.fixedX, FixedPartPosX, save);
    Transfer(a.fixedY, FixedPartPosY, save);
    Transfer(a.partX, PartX, save);
    Transfer(a.partY, PartY, save);
    Transfer(a.partRotation, PartRotation, save);
    Transfer(a.mode, AgentMode, save);
    Transfer(a.action, CurrentAction, save);
    Transfer(a.nextPosition, NextPosition, save);
    Transfer(a.posFrameTime, PosFrameTime, save);
    Transfer(a.jumpingUp, QOR_AGENT_JumpingUp, save);
    Transfer(a.jumpingPlatformPos, QOR_AGENT_JumpingPlatormPos, save);
    Transfer(a.flashFrame, QOR_AGENT_FlashFrame, save);
}

}  // namespace

void QOR_AGENT_SaveState(QOR_AGENT_StateType& state) {
    TransferAgent(state, true);
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) {
        const TAgentSprite* s = AgentSprites[p];
        // A part without a sprite leaves its entry in the state unwritten. Restoring skips missing
        // sprites too, so the same sprites must exist at both calls.
        if (s == nullptr) continue;
        state.parts[p] = {s->GetState(), s->GetRotation(), s->GetRotationFrame(), s->GetDirection()};
    }
    if (AgentSearchSprite != nullptr) state.search = AgentSearchSprite->GetState();
}

void QOR_AGENT_RestoreState(const QOR_AGENT_StateType& state) {
    // TransferAgent can write to either side and so takes a state it may change. The copy lets the
    // caller's state stay const; with save false it is only read.
    QOR_AGENT_StateType copy = state;
    TransferAgent(copy, false);
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) {
        TAgentSprite* s = AgentSprites[p];
        if (s == nullptr) continue;
        const QOR_AGENT_StateType::PartSprite& part = state.parts[p];
        s->SetState(part.sprite);
        // The turn is put back from the saved values, not worked out again from PartRotation, so
        // no new layout is needed here.
        s->SetTurn(part.rotation, part.rotationFrame, part.direction);
    }
    if (AgentSearchSprite != nullptr) AgentSearchSprite->SetState(state.search);
}

void QOR_ACTORS_SaveState(QOR_ACTORS_StateType& state) {
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) {
        // The second value keeps only the TRobotData part of the robot; the sprite part is saved
        // through GetState.
        if (Robots[i] != nullptr) state.robots[i] = {Robots[i]->GetState(), *Robots[i]};
        if (RobotZaps[i] != nullptr) state.zaps[i] = {RobotZaps[i]->GetState(), RobotZaps[i]->animationTimer};
    }
    // Cleared first, so that a state used again after an earlier save keeps no old pointer when
    // there is no orb.
    state.orbData = nullptr;
    if (OrbSprite != nullptr) {
        state.orb = OrbSprite->GetState();
        state.orbSnoozed = OrbSprite->snoozed;
        state.orbBurstX = OrbSprite->burstX;
        state.orbBurstY = OrbSprite->burstY;
        state.orbBurstStart = OrbSprite->burstStart;
        state.orbData = OrbSprite->moveData;
        // The pointer alone would lead to data that the orb's flight goes on changing, so the
        // contents are copied as well.
        if (state.orbData != nullptr) state.orbFlight = *state.orbData;
    }
    state.spriteClock = DDSPRITE_GetClock();
    state.robotSnd = RobotSnd;
    state.robotTurnSnd = RobotTurnSnd;
    state.robotZapSnd = RobotZapSnd;
}

void QOR_ACTORS_RestoreState(const QOR_ACTORS_StateType& state) {
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) {
        if (Robots[i] != nullptr) {
            Robots[i]->SetState(state.robots[i].sprite);
            // The cast limits the assignment to the TRobotData part, leaving the sprite part as
            // SetState has just put it.
            static_cast<TRobotData&>(*Robots[i]) = state.robots[i].data;
        }
        if (RobotZaps[i] != nullptr) {
            RobotZaps[i]->SetState(state.zaps[i].sprite);
            RobotZaps[i]->animationTimer = state.zaps[i].animationTimer;
        }
    }
    if (OrbSprite != nullptr) {
        OrbSprite->SetState(state.orb);
        OrbSprite->snoozed = state.orbSnoozed;
        OrbSprite->burstX = state.orbBurstX;
        OrbSprite->burstY = state.orbBurstY;
        OrbSprite->burstStart = state.orbBurstStart;
        OrbSprite->moveData = state.orbData;
        // The contents go back into the object the orb flew at the time of saving, even if the orb
        // has since been given another. That object must therefore still exist when the state is
        // restored.
        if (state.orbData != nullptr) *state.orbData = state.orbFlight;
    }
    DDSPRITE_SetStartTime(state.spriteClock);
    RobotSnd = state.robotSnd;
    RobotTurnSnd = state.robotTurnSnd;
    RobotZapSnd = state.robotZapSnd;
}
