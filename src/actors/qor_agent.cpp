// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place, and the other modules link against it.
#include "actors/qor_agent.h"

bool QOR_AGENT_Initialise() { return true; }
void QOR_AGENT_CleanUp() {}
bool QOR_AGENT_LoadPositionFile(const char*) { return true; }
void QOR_AGENT_SavePositionFile(const char*) {}
void QOR_AGENT_SetPosition(int, int) {}
void QOR_AGENT_SetKeyFrame(QOR_AGENT_PositionType) {}
void QOR_AGENT_SetInitialKeyPosition(QOR_AGENT_PositionType, int, int) {}
void QOR_AGENT_SetDisplayed(bool) {}
void QOR_AGENT_SetMode(QOR_AGENT_ModeType) {}
void QOR_AGENT_SetAction(QOR_AGENT_ActionType) {}
QOR_AGENT_ActionType QOR_AGENT_GetAction() { return STAND; }
void QOR_AGENT_Move(int) {}
bool QOR_AGENT_IsFalling(bool) { return false; }
void QOR_AGENT_AdjustPosition(int, int) {}
void QOR_AGENT_GetPartPosition(QOR_AGENT_PartsType, int& x, int& y) { x = y = 0; }
int QOR_AGENT_GetFacingDir() { return 1; }
bool QOR_AGENT_CheckCollision() { return false; }
void QOR_AGENT_DeactivateCollisions() {}
