// The actors' state at a moment, saved and put back whole. A planner runs the
// room ahead with the actors' own update code (the agent's moves, the robots'
// programs, the orb's flight) and then returns to the present exactly, so
// that nothing of its looking ahead reaches the game.
#pragma once

#include "actors/qor_agent.h"
#include "actors/qor_robots.h"
#include "engine/dd_sprites.h"
#include "world/qor_rooms.h"

// The agent: his pose sets, his place, his action and the part sprites.
struct QOR_AGENT_StateType {
    int startRotation[QOR_AGENT_NUM_PARTS];
    int startRoot, startRootX, startRootY, startRootRotation;
    int currentRotation[QOR_AGENT_NUM_PARTS];
    int currentRootX, currentRootY, currentRootRotation;
    int endRotation[QOR_AGENT_NUM_PARTS];
    int endRootX, endRootY, endRootRotation;
    int currentPosition, facingDir, fixedX, fixedY;
    int partX[QOR_AGENT_NUM_PARTS], partY[QOR_AGENT_NUM_PARTS], partRotation[QOR_AGENT_NUM_PARTS];
    QOR_AGENT_ModeType mode;
    QOR_AGENT_ActionType action;
    int nextPosition, posFrameTime;
    bool jumpingUp;
    int jumpingPlatformPos, flashFrame;
    struct PartSprite {
        TSpriteState sprite;
        int rotation, rotationFrame, direction;
    } parts[QOR_AGENT_NUM_PARTS];
    TSpriteState search;
};
void QOR_AGENT_SaveState(QOR_AGENT_StateType& state);
void QOR_AGENT_RestoreState(const QOR_AGENT_StateType& state);

// The robots, their zaps, the orb (with the movement data it flies) and the
// sprite clock they are stepped on.
struct QOR_ACTORS_StateType {
    struct Robot {
        TSpriteState sprite;
        TRobotData data;
    } robots[QOR_NUM_ROBOTS];
    struct Zap {
        TSpriteState sprite;
        int animationTimer;
    } zaps[QOR_NUM_ROBOTS];
    TSpriteState orb;
    bool orbSnoozed;
    int orbBurstX, orbBurstY, orbBurstStart;
    TOrbMoveData* orbData;
    TOrbMoveData orbFlight;  // a copy of what orbData held
    int spriteClock;
    bool robotSnd, robotTurnSnd, robotZapSnd;
};
void QOR_ACTORS_SaveState(QOR_ACTORS_StateType& state);
void QOR_ACTORS_RestoreState(const QOR_ACTORS_StateType& state);
