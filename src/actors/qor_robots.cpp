// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place, and the other modules link against it.
#include "actors/qor_robots.h"

TRobot* Robots[QOR_NUM_ROBOTS] = {};
TRobotZap* RobotZaps[QOR_NUM_ROBOTS] = {};

TRobot::TRobot(TSpriteDef* def, int id) : TSprite(def, id) {}
void TRobot::Draw(DDSurface* target) { TSprite::Draw(target); }
void TRobot::Move(int) {}
void TRobot::DrawBackLight(DDSurface*) {}
void TRobot::DrawFrontLight(DDSurface*) {}
void TRobot::SetColour(int) {}
void TRobot::SetAIProgram(int) {}
void TRobot::SetMoveLimit(int, int) {}
void TRobot::SetSnooze(bool) {}
void TRobot::RotateToTarget() {}
TRobotZap::TRobotZap(TSpriteDef* def, int id) : TSprite(def, id) {}
void TRobotZap::Move(int) {}

bool QOR_ROBOTS_Initialise() { return true; }
void QOR_ROBOTS_CleanUp() {}
void QOR_ROBOTS_DrawBackLights(DDSurface*) {}
void QOR_ROBOTS_DrawFrontLights(DDSurface*) {}
void QOR_ROBOT_ClearSounds() {}
void QOR_ROBOT_UpdateSounds() {}
void QOR_ROBOT_StopSounds() {}
