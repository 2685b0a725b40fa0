// The agent's actions and movement: each action walks a chain of key poses,
// one key step every 60 ms (200 ms while dying), blending the pose between
// two steps. In a room the foot-down steps test the ground, a somersault looks
// ahead for the platform it will land on, and a fall moves in a straight line.
#include "actors/qor_agent.h"
#include "actors/qor_agent_internal.h"
#include "actors/qor_orb.h"
#include "actors/qor_robots.h"
#include "services/qor_sound.h"
#include "world/qor_rooms.h"

using namespace qor_agent;

namespace {

bool IsSomersault(int action) { return action >= TUMBLE_RIGHT && action <= LOW_TUMBLE_LEFT; }

void ForEachCollider(bool on) {
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) {
        if (Robots[i] != nullptr) Robots[i]->SetCollisionActive(on);
        if (RobotZaps[i] != nullptr) RobotZaps[i]->SetCollisionActive(on);
    }
    if (OrbSprite != nullptr) OrbSprite->SetCollisionActive(on);
}

// The start pose from a key position, x turned the way the figure faces.
void StartFromKeyPosition(int position) {
    StartRoot = AgentTree.rootPart[position];
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) StartRotation[p] = AgentTree.parts[p].rotation[position];
    StartRootRotation = AgentTree.rootRotation[position];
    StartRootX = FacingDir * AgentTree.rootDx[position];
    StartRootY = AgentTree.rootDy[position];
}

void CurrentRootFrom(int position) {
    CurrentRootX = FacingDir * AgentTree.rootDx[position];
    CurrentRootY = AgentTree.rootDy[position];
    CurrentRootRotation = AgentTree.rootRotation[position];
}

// A somersault looks for a platform or lift to land on, from the row of its
// anchor down, probing 4 pixels either side of the anchor cell's left edge.
void FindLandingPlatform(int probes) {
    if (CurrentRoom == nullptr) return;
    const int anchor = AnchorOf(CurrentPosition);
    int row = PartY[anchor] / 16;
    int probeX = (PartX[anchor] / 16) * 16;
    // The probes stay inside the room so that the edges' open sides do not
    // count as ground.
    if (probeX <= 16) probeX = 17;
    if (probeX > 623) probeX = 623;
    while (!QOR_AGENT_JumpingUp && probes > 0) {
        const int y = row * 16;
        if (CurrentRoom->OnPlatform(probeX + 4, y) || CurrentRoom->OnPlatform(probeX - 4, y) ||
            CurrentRoom->OnLift(probeX + 4, y) != -1 || CurrentRoom->OnLift(probeX - 4, y) != -1) {
            QOR_AGENT_JumpingUp = true;
            QOR_AGENT_JumpingPlatormPos = row * 16 + 2;
        } else {
            --probes;
            ++row;
        }
    }
}

// One key step's own effects. Sets the flags the step raises.
void KeyStep(int previous, bool& footstep, bool& check, bool& standing) {
    switch (CurrentAction) {
    case STAND:
        if (AgentMode == MODE_ROOM && CurrentRoom != nullptr && CurrentRoom->MovingLiftId() == -1)
            check = standing = true;
        break;
    case RUN_RIGHT:
    case RUN_LEFT:
        if (previous == RUN13 && CurrentPosition == RUN0) {
            // The cycle is complete: the reference point moves on to
            // where the planted foot now is.
            FixedPartPosX += FacingDir * AgentTree.rootDx[RUN13];
            FixedPartPosY += AgentTree.rootDy[RUN13];
        }
        if (CurrentPosition == RUN6 || CurrentPosition == RUN13) {
            footstep = true;
            if (AgentMode == MODE_ROOM) check = true;
        }
        break;
    case TUMBLE_RIGHT:
    case TUMBLE_LEFT:
    case LOW_TUMBLE_RIGHT:
    case LOW_TUMBLE_LEFT:
        if (CurrentPosition == TUMBLE11 || CurrentPosition == LOW_TUMBLE11) {
            footstep = true;
            if (QOR_AGENT_JumpingUp) {
                FixedPartPosY = QOR_AGENT_JumpingPlatormPos;
                QOR_AGENT_SetAction(STAND);
            } else if (AgentMode == MODE_ROOM) {
                check = true;
            } else {
                QOR_AGENT_SetAction(STAND);
            }
        } else if (AgentMode == MODE_ROOM && CurrentPosition == TUMBLE8) {
            FindLandingPlatform(3);
        } else if (AgentMode == MODE_ROOM && CurrentPosition == LOW_TUMBLE8) {
            FindLandingPlatform(2);
        }
        break;
    case FALL:
        FixedPartPosX += FacingDir * AgentTree.rootDx[FALL1];
        FixedPartPosY += AgentTree.rootDy[FALL1];
        if (AgentMode == MODE_ROOM) check = true;
        break;
    case ZAPPED:
        ++QOR_AGENT_FlashFrame;
        if (QOR_AGENT_FlashFrame > kNumFlashColours - 1) QOR_AGENT_SetAction(DIE);
        else SetDrawModeAll(true, AgentDieFlashColIdx[QOR_AGENT_FlashFrame]);
        break;
    case SEARCH:
    case DIE: break;
    }
}

// The key step from CurrentPosition to NextPosition: its start and end poses.
void SetUpBlend() {
    if (CurrentPosition != START_POSE) StartFromKeyPosition(CurrentPosition);
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) EndRotation[p] = AgentTree.parts[p].rotation[NextPosition];
    if (AgentTree.rootPart[NextPosition] == StartRoot) {
        EndRootX = FacingDir * AgentTree.rootDx[NextPosition];
        EndRootY = AgentTree.rootDy[NextPosition];
        EndRootRotation = AgentTree.rootRotation[NextPosition];
    } else {
        // The anchor changes within the step: blend the old anchor towards
        // where the next pose puts it.
        const int saved = CurrentPosition;
        CurrentRootFrom(NextPosition);
        QOR_AGENT_SetKeyFrame(static_cast<QOR_AGENT_PositionType>(NextPosition));
        EndRootX = PartX[StartRoot] - FixedPartPosX;
        EndRootY = PartY[StartRoot] - FixedPartPosY;
        EndRootRotation = PartRotation[StartRoot];
        CurrentPosition = saved;
    }
    if (CurrentPosition == RUN13 && NextPosition == RUN0) {
        // The reference point jumps at the cycle's end; the blend runs on
        // past it.
        EndRootX += FacingDir * AgentTree.rootDx[RUN13];
        EndRootY += AgentTree.rootDy[RUN13];
    }
}

}  // namespace

void QOR_AGENT_SetMode(QOR_AGENT_ModeType mode) { AgentMode = mode; }

QOR_AGENT_ActionType QOR_AGENT_GetAction() { return CurrentAction; }

void QOR_AGENT_SetAction(QOR_AGENT_ActionType action) {
    if (action == CurrentAction || action < 0 || action >= QOR_AGENT_NUM_ACTIONS) return;
    const int oldFacing = FacingDir;
    if (CurrentAction == SEARCH) {
        if (AgentSearchSprite != nullptr) AgentSearchSprite->SetActive(false);
        SetPartsActive(true);
    }
    if (CurrentPosition == SEARCH_POS) {
        // The search sprite showed the figure: snap into the new action's
        // first pose; the action itself starts with the next call.
        NextPosition = AgentTree.actionStart[action];
        QOR_AGENT_SetInitialKeyPosition(static_cast<QOR_AGENT_PositionType>(NextPosition), FixedPartPosX,
                                        FixedPartPosY);
        return;
    }
    CurrentAction = action;
    NextPosition = AgentTree.actionStart[action];
    PosFrameTime = 0;
    if (IsSomersault(action)) QOR_AGENT_JumpingUp = false;

    switch (action) {
    case SEARCH:
        if (AgentSearchSprite != nullptr) {
            AgentSearchSprite->SetActive(true);
            AgentSearchSprite->SetPosition(PartX[TORSO], FixedPartPosY - 31);
        }
        SetPartsActive(false);
        CurrentPosition = SEARCH_POS;
        return;
    case RUN_RIGHT:
    case TUMBLE_RIGHT:
    case LOW_TUMBLE_RIGHT:
        FacingDir = 1;
        SetPartDirections();
        break;
    case RUN_LEFT:
    case TUMBLE_LEFT:
    case LOW_TUMBLE_LEFT:
        FacingDir = -1;
        SetPartDirections();
        break;
    case DIE:
        for (TAgentSprite* s : AgentSprites)
            if (s != nullptr) s->SetDrawMode(false, 0);
        break;
    case ZAPPED:
        QOR_AGENT_FlashFrame = 0;
        SetDrawModeAll(true, AgentDieFlashColIdx[0]);
        break;
    default: break;
    }

    // The pose shown now is where the new action's blend starts.
    if (CurrentPosition != START_POSE) StartRoot = AgentTree.rootPart[CurrentPosition];
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) StartRotation[p] = CurrentRotation[p];
    StartRootX = CurrentRootX;
    StartRootY = CurrentRootY;
    StartRootRotation = CurrentRootRotation;
    const int tx = PartX[TORSO];

    if (CurrentPosition == STAND_POS) {
        // Standing, the anchor foot is 8 pixels ahead of the torso: turning
        // round puts it 8 pixels ahead the other way.
        if (FacingDir != oldFacing) FixedPartPosX = tx + 8 * FacingDir;
    } else {
        if (FacingDir != oldFacing) {
            PlaceFigure();
            StartRootX += tx - PartX[TORSO];
        }
        // Move the reference point to where the first key pose would stand
        // with its torso where the torso is now.
        CurrentRootFrom(NextPosition);
        QOR_AGENT_SetKeyFrame(static_cast<QOR_AGENT_PositionType>(NextPosition));
        const int e = tx - PartX[TORSO];
        FixedPartPosX += e;
        StartRootX -= e;
        for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) CurrentRotation[p] = StartRotation[p];
        CurrentRootX = StartRootX;
        CurrentRootY = StartRootY;
        CurrentRootRotation = StartRootRotation;
        CurrentPosition = START_POSE;
        PlaceFigure();
    }
    CurrentPosition = START_POSE;
    PosFrameTime = 0;
}

void QOR_AGENT_Move(int elapsed) {
    if (CurrentAction == SEARCH) return;
    int before = CurrentAction;
    int stepTime = AgentActionStepTime[before];
    PosFrameTime += elapsed;
    bool footstep = false;
    bool fell = false;
    while (PosFrameTime > stepTime) {
        stepTime = AgentActionStepTime[CurrentAction];
        int previous = CurrentPosition;
        if (CurrentAction != FALL && CurrentAction != ZAPPED) {
            previous = CurrentPosition;
            CurrentPosition = NextPosition;
            NextPosition = AgentTree.nextPosition[CurrentPosition];
        }
        PosFrameTime -= stepTime;
        bool check = false;
        bool standing = false;
        KeyStep(previous, footstep, check, standing);
        if (check) {
            fell = QOR_AGENT_IsFalling(standing);
            if (fell && IsSomersault(before)) before = FALL;
        }
        if (footstep && !fell) QOR_SOUND_PlayFx(FX_FOOT);
    }
    stepTime = AgentActionStepTime[CurrentAction];

    if (CurrentAction == FALL && before == FALL) {
        // A straight-line fall in the pose the fall began with.
        CurrentRootX = StartRootX + FacingDir * AgentTree.rootDx[FALL1] * PosFrameTime / stepTime;
        CurrentRootY = StartRootY + AgentTree.rootDy[FALL1] * PosFrameTime / stepTime;
        PlaceFigure();
        return;
    }
    if (CurrentAction == ZAPPED && before == ZAPPED) return;  // frozen while flashing
    // An action that ended in this call may have left SEARCH or a snapped pose.
    if (CurrentAction == SEARCH) return;

    SetUpBlend();
    BlendPose(PosFrameTime, stepTime);
    PlaceFigure();

    if (IsSomersault(CurrentAction) && QOR_AGENT_JumpingUp) {
        const int anchorY = PartY[AnchorOf(CurrentPosition)];
        if (anchorY > QOR_AGENT_JumpingPlatormPos) QOR_AGENT_AdjustPosition(0, QOR_AGENT_JumpingPlatormPos - anchorY);
    }
}

bool QOR_AGENT_IsFalling(bool standingCheck) {
    if (CurrentRoom == nullptr) return false;
    int x1, x2, y;
    if (standingCheck) {
        x1 = PartX[TORSO] - FacingDir * 12;
        x2 = PartX[TORSO] + FacingDir * 10;
        y = FixedPartPosY;
    } else {
        if (CurrentPosition != START_POSE) {
            // Snap exactly into the key pose; the falling figure keeps it.
            for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p)
                CurrentRotation[p] = AgentTree.parts[p].rotation[CurrentPosition];
            CurrentRootFrom(CurrentPosition);
            PlaceFigure();
        }
        const int anchor = AnchorOf(CurrentPosition);
        x1 = PartX[anchor] - 4;
        x2 = PartX[anchor] + 4;
        y = PartY[anchor];
    }
    const bool onGround = CurrentRoom->OnPlatform(x1, y) || CurrentRoom->OnPlatform(x2, y);
    const bool onLift = CurrentRoom->OnLift(x1, y) != -1 || CurrentRoom->OnLift(x2, y) != -1;
    if (CurrentAction == FALL) {
        if (!onGround && !onLift) return false;
        QOR_AGENT_SetAction(STAND);
        // A fall moves a whole step at a time, so the step that finds a floor
        // can end with the feet deep inside it: stand them on the floor's top,
        // where a somersault lands and a door puts the agent. Lifts move
        // between rows and keep the feet where they touched.
        if (onGround && !onLift) {
            const int top = y / 16 * 16 + 2;
            const int anchorY = PartY[AnchorOf(CurrentPosition)];
            if (anchorY != top) QOR_AGENT_AdjustPosition(0, top - anchorY);
        }
        return false;
    }
    if (!onGround && !onLift) {
        // The key positions simply stop advancing: the fall keeps this pose.
        CurrentAction = FALL;
        return true;
    }
    if (IsSomersault(CurrentAction)) QOR_AGENT_SetAction(STAND);
    return false;
}

bool QOR_AGENT_CheckCollision() {
    QOR_AGENT_DeactivateCollisions();
    ForEachCollider(true);
    if (CurrentAction == SEARCH) {
        if (AgentSearchSprite == nullptr) return false;
        AgentSearchSprite->SetCollisionActive(true);
        return AgentSearchSprite->Collision() != 0;
    }
    for (TAgentSprite* s : AgentSprites) {
        if (s == nullptr) continue;
        s->SetCollisionActive(true);
        if (s->Collision() != 0) return true;
        s->SetCollisionActive(false);
    }
    return false;
}

void QOR_AGENT_DeactivateCollisions() {
    for (TAgentSprite* s : AgentSprites)
        if (s != nullptr) s->SetCollisionActive(false);
    if (AgentSearchSprite != nullptr) AgentSearchSprite->SetCollisionActive(false);
}
