// The robot module's state that its tests and the orb look at: the sound
// requests and channels, the light pictures, and how the actors read the
// agent (through one reader that tests may replace).
#pragma once

#include "actors/qor_agent.h"
#include "actors/qor_robots.h"
#include "engine/dd_bitmap.h"

extern DDBitmap* RoboLightHandle;
extern DDBitmap* RoboLightGlowHandle;
extern DDBitmap* RoboSensorHandle;
extern DDBitmap* RoboSensorGlowHandle;
extern DDBitmap* RoboBaseHandle;

extern bool RobotSnd;
extern bool RobotTurnSnd;
extern bool RobotZapSnd;
extern int RobotSndChannel;
extern int RobotTurnSndChannel;
extern int RobotZapSndChannel;

// What the robots and the orb read of the agent: his torso and his action.
struct QOR_ACTORS_AgentView {
    int x = 0;
    int y = 0;
    QOR_AGENT_ActionType action = STAND;
};
using QOR_ACTORS_AgentReader = QOR_ACTORS_AgentView (*)();
QOR_ACTORS_AgentView QOR_ACTORS_ReadAgent();
// Null puts the real agent back.
void QOR_ACTORS_SetAgentReader(QOR_ACTORS_AgentReader reader);

// Creates the four robots and four zaps on the given definitions and adds
// them to the sprite list (the second half of QOR_ROBOTS_Initialise).
bool QOR_ROBOTS_CreateSprites(TSpriteDef* robotDef, TSpriteDef* zapDef);

// The program table the robots run: AI_Programs, or a test's own table of
// QOR_ROBOTS_NUM_PROGRAMS programs.
extern const TRobotProgram* RobotProgramTable;

// Passes an update may take before it is cut short; a program whose loop
// gives no pause would otherwise never end the update.
constexpr int QOR_ROBOTS_STEP_BUDGET = 256;
