// The robots and their zaps: four robots and four zaps created at start-up
// and reused in every room, each robot running one of 26 built-in programs.
#pragma once

#include "engine/dd_sprites.h"

// How a program notices the agent.
enum QOR_ROBOTS_SenseType : int { SENSE_NONE = 0, SENSE_SIGHT = 1, SENSE_ALWAYS = 2 };

// The program steps' opcodes.
enum QOR_ROBOTS_OpcodeType : int {
    WAIT = 0,
    MOVE_SLOW = 1,
    MOVE_MEDIUM = 2,
    MOVE_FAST = 3,
    LOOK_BACK = 4,
    TURN_AROUND = 5,
    FACE_AGENT = 6,
    ZAP = 7,
    GOTO = 8,
};

constexpr int QOR_ROBOTS_NUM_STEPS = 20;
constexpr int QOR_ROBOTS_NUM_PROGRAMS = 26;
constexpr int QOR_ROBOTS_NUM_ROTATIONS = 13;

struct TRobotStep {
    int opcode = WAIT;
    int parameter = 0;
    bool interruptible = false;  // an alert may leave this step
};

struct TRobotProgram {
    int senseMode;
    int alertStep;
    int leftLimitStep;
    int rightLimitStep;
    TRobotStep steps[QOR_ROBOTS_NUM_STEPS];
};

extern const TRobotProgram AI_Programs[QOR_ROBOTS_NUM_PROGRAMS];

// A robot's own record, after the sprite's fields: everything its program
// and its lights keep between updates (a planner saves and restores it whole).
struct TRobotData {
    int colour = 0;        // colour row: 0 to 6 in the rooms, 12 on the credits screen
    int lightCounter = 0;  // beacon step, 0 to 23
    int lightTimer = 0;
    int sensorCounter = 0;  // 0 to 7
    int sensorTimer = 0;
    int baseCounter = 0;  // 0 to 13
    int baseTimer = 0;
    int aiProgram = 0;
    int leftMoveLimit = 0;
    int rightMoveLimit = 0;
    int rotation = 0;  // 0 faces right, 12 faces left, 6 faces the viewer
    int targetRotation = 0;
    bool alert = false;
    int previousStep = -1;
    int step = 0;
    int stepStartX = 0;
    bool snoozed = false;
    int stepTime = 0;
};

class TRobot : public TSprite, public TRobotData {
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

private:
    // One opcode; sets done when the step waits for more time. Returns the
    // next step.
    int Execute(const TRobotProgram& program, int agentX, bool alertJumpNow, bool alertJumped, int savedStep,
                int savedStepTime, bool& done, bool& resumed);
    void DrawBeam(DDSurface* target, bool rightBeam);
};

class TRobotZap : public TSprite {
public:
    TRobotZap(TSpriteDef* def, int id);
    void Move(int elapsed) override;

    int animationTimer = 0;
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
