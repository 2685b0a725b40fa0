// The robots and their zaps: four robots and four zaps created at start-up
// and reused in every room, each robot running one of 26 built-in programs.
#pragma once

#include "engine/dd_sprites.h"

class TRobot : public TSprite {
public:
    TRobot(TSpriteDef* def, int id);
    void Draw(DDSurface* target) override;
    void Move(int elapsed) override;

    void DrawBackLight(DDSurface* target);
    void DrawFrontLight(DDSurface* target);
    void SetColour(int colour);
    void SetAIProgram(int program);
    void SetMoveLimit(int left, int right);
    void SetSnooze(bool snoozed);
    void RotateToTarget();
};

class TRobotZap : public TSprite {
public:
    TRobotZap(TSpriteDef* def, int id);
    void Move(int elapsed) override;
};

constexpr int QOR_NUM_ROBOTS = 4;
extern TRobot* Robots[QOR_NUM_ROBOTS];        // sprite ids 100 to 103
extern TRobotZap* RobotZaps[QOR_NUM_ROBOTS];  // sprite ids 120 to 123; robot i owns zap i

bool QOR_ROBOTS_Initialise();
void QOR_ROBOTS_CleanUp();
void QOR_ROBOTS_DrawBackLights(DDSurface* target);
void QOR_ROBOTS_DrawFrontLights(DDSurface* target);
// The three looping robot sounds: requests cleared at the start of a room
// frame, applied once after the sprite steps, all stopped on leaving.
void QOR_ROBOT_ClearSounds();
void QOR_ROBOT_UpdateSounds();
void QOR_ROBOT_StopSounds();
