// The robots: start-up of the four robots and their zaps, the program
// interpreter that moves, turns and fires them, and the three looping sounds
// their activity asks for.
#include "actors/qor_robots.h"

#include <new>

#include "actors/qor_agent.h"
#include "actors/qor_robots_internal.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "services/qor_sound.h"

// Drives each robot through a table of timed steps. TRobot::Move adds the elapsed time to
// stepTime, then loops: it senses the agent, may jump to the alert step, lets Execute spend time
// on one step and applies the move limits, until a step needs more time than is left. Robots only
// raise shared sound flags while they move; QOR_ROBOT_UpdateSounds afterwards starts or stops the
// loops to match. A robot finds its zap by sprite id, so the two arrays and the ids given at
// creation must stay in step.
TRobot* Robots[QOR_NUM_ROBOTS] = {};
TRobotZap* RobotZaps[QOR_NUM_ROBOTS] = {};

DDBitmap* RoboLightHandle = nullptr;
DDBitmap* RoboLightGlowHandle = nullptr;
DDBitmap* RoboSensorHandle = nullptr;
DDBitmap* RoboSensorGlowHandle = nullptr;
DDBitmap* RoboBaseHandle = nullptr;

// One flag per sound serves all four robots, so two robots turning at once share a single loop. A
// channel of -1 means the sound is not playing.
bool RobotSnd = false;
bool RobotTurnSnd = false;
bool RobotZapSnd = false;
int RobotSndChannel = -1;
int RobotTurnSndChannel = -1;
int RobotZapSndChannel = -1;
const TRobotProgram* RobotProgramTable = AI_Programs;

namespace {

TSpriteDef* RobotSpriteDef = nullptr;
DDSPRITE_FrameDataType* RoboSpriteFrameData = nullptr;
TSpriteDef* RobotZapSpriteDef = nullptr;
DDSPRITE_FrameDataType* RoboZapSpriteFrameData = nullptr;

constexpr COLORREF kMagenta = 0xff00ff;
constexpr int kLightPeriod = 50;
constexpr int kSensorPeriod = 100;
constexpr int kBasePeriod = 50;
constexpr int kTurnStepTime = 25;
constexpr int kZapTime = 1000;
constexpr int kZapFramePeriod = 50;
constexpr int kZapFrames = 8;

QOR_ACTORS_AgentView ReadRealAgent() {
    QOR_ACTORS_AgentView view;
    QOR_AGENT_GetPartPosition(TORSO, view.x, view.y);
    view.action = QOR_AGENT_GetAction();
    return view;
}

QOR_ACTORS_AgentReader AgentReader = ReadRealAgent;

// The step budget's note is written once per run: a faulty program would
// otherwise fill the log at 50 lines a second.
bool BudgetLogged = false;

// Reads a sprite definition file and builds its definition; the messages
// name the file on a second line.
TSpriteDef* LoadDefinition(const char* fileName, DDSPRITE_FrameDataType*& frameData) {
    frameData = DDSPRITE_ReadFrameData(fileName);
    if (frameData == nullptr) {
        DDErrorLog("Error: Failed to read sprite definition file:");
        DDErrorLog(fileName);
        return nullptr;
    }
    auto* def = new (std::nothrow) TSpriteDef(frameData);
    if (def == nullptr) {
        DDErrorLog("Error:Failed to allocate sprite definition:");
        DDErrorLog(fileName);
        return nullptr;
    }
    if (!def->Created()) {
        DDErrorLog("Error:Failed to create sprite definition:");
        DDErrorLog(fileName);
        return nullptr;
    }
    return def;
}

DDBitmap* LoadKeyed(const char* fileName) {
    DDBitmap* bitmap = DDBITMAP_Load(fileName);
    if (bitmap != nullptr) DDBitmap_SetTransparent(bitmap, kMagenta);
    return bitmap;
}

// Steps an animation counter for every whole period its timer exceeds.
void Animate(int elapsed, int period, int count, int& counter, int& timer) {
    // The comparison below is strict: a timer exactly at the period waits for the next update.
    // With a period of 50, a timer at 0 and 120 ms elapsed, the counter moves two steps and 20 ms
    // stay in the timer.
    timer += elapsed;
    while (timer > period) {
        counter = (counter + 1) % count;
        timer -= period;
    }
}

// The step a program carries on at from `step`, past any gotos; a loop of
// gotos alone, or a step outside the program, gives -1.
int StepAfterGotos(const TRobotProgram& program, int step) {
    // Twenty hops are enough to visit each step once, so a chain that has not ended by then is a
    // loop. In program 15 step 3 is GOTO 0 and step 0 a WAIT, so starting from 3 gives 0.
    for (int hop = 0; hop < QOR_ROBOTS_NUM_STEPS; ++hop) {
        if (step < 0 || step >= QOR_ROBOTS_NUM_STEPS) return -1;
        if (program.steps[step].opcode != GOTO) return step;
        step = program.steps[step].parameter;
    }
    return -1;
}

void ApplySound(bool requested, int& channel, QOR_SOUND_FxType fx) {
    if (requested && channel == -1) {
        channel = QOR_SOUND_PlayFx(fx);
    } else if (!requested && channel != -1) {
        QOR_SOUND_StopFx(channel);
        channel = -1;
    }
}

}  // namespace

QOR_ACTORS_AgentView QOR_ACTORS_ReadAgent() { return AgentReader(); }

void QOR_ACTORS_SetAgentReader(QOR_ACTORS_AgentReader reader) {
    AgentReader = reader != nullptr ? reader : ReadRealAgent;
}

bool QOR_ROBOTS_CreateSprites(TSpriteDef* robotDef, TSpriteDef* zapDef) {
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) {
        // TRobot::Execute looks up RobotZaps[id - 100], so robot 102 fires zap 122. Each sprite
        // joins the list as soon as it exists, so those made before a failed allocation are
        // already in it.
        Robots[i] = new (std::nothrow) TRobot(robotDef, 100 + i);
        if (Robots[i] == nullptr) {
            DDErrorLog("Error: Failed to allocate robot sprite.");
            return false;
        }
        DDSPRITE_Add(Robots[i]);
        RobotZaps[i] = new (std::nothrow) TRobotZap(zapDef, 120 + i);
        if (RobotZaps[i] == nullptr) {
            DDErrorLog("Error: Failed to allocate robot zap sprite.");
            return false;
        }
        DDSPRITE_Add(RobotZaps[i]);
    }
    return true;
}

bool QOR_ROBOTS_Initialise() {
    // A missing picture is not fatal: the bitmap module logs it when drawn.
    RoboLightHandle = LoadKeyed("gfx\\robo_light.bmp");
    RoboLightGlowHandle = DDBITMAP_Load("gfx\\robo_light_glow.bmp");
    RoboSensorHandle = LoadKeyed("gfx\\robo_sensor.bmp");
    RoboSensorGlowHandle = DDBITMAP_Load("gfx\\robo_sensor_glow.bmp");
    RoboBaseHandle = LoadKeyed("gfx\\robo_base.bmp");

    RobotSpriteDef = LoadDefinition("gfx\\robots.txt", RoboSpriteFrameData);
    if (RobotSpriteDef == nullptr) return false;
    RobotZapSpriteDef = LoadDefinition("gfx\\robo_zap.txt", RoboZapSpriteFrameData);
    if (RobotZapSpriteDef == nullptr) return false;
    return QOR_ROBOTS_CreateSprites(RobotSpriteDef, RobotZapSpriteDef);
}

void QOR_ROBOTS_CleanUp() {
    // The definitions and sprites go with the sprite list, the pictures with
    // every bitmap; only the frame data is ours to free.
    DDSPRITE_FreeFrameData(RoboSpriteFrameData);
    DDSPRITE_FreeFrameData(RoboZapSpriteFrameData);
    RoboSpriteFrameData = RoboZapSpriteFrameData = nullptr;
    RobotSpriteDef = RobotZapSpriteDef = nullptr;
}

void QOR_ROBOT_ClearSounds() { RobotSnd = RobotTurnSnd = RobotZapSnd = false; }

// Relies on QOR_ROBOT_ClearSounds having run before the robots moved: Move only raises the flags,
// so without it a loop would play on after the robots fall quiet.
void QOR_ROBOT_UpdateSounds() {
    ApplySound(RobotSnd, RobotSndChannel, FX_ROBOT);
    ApplySound(RobotTurnSnd, RobotTurnSndChannel, FX_ROBO_TURN);
    ApplySound(RobotZapSnd, RobotZapSndChannel, FX_ELECTRO);
}

void QOR_ROBOT_StopSounds() {
    for (int* channel : {&RobotSndChannel, &RobotTurnSndChannel, &RobotZapSndChannel}) {
        if (*channel != -1) QOR_SOUND_StopFx(*channel);
        *channel = -1;
    }
}

TRobot::TRobot(TSpriteDef* def, int id) : TSprite(def, id) {}

void TRobot::SetColour(int newColour) {
    colour = newColour;
    frame = colour * QOR_ROBOTS_NUM_ROTATIONS + rotation;
}

// The robot must already stand at its starting place, because a first move step measures its
// distance from the x stored here as stepStartX. Rotation 0 makes it start facing right.
void TRobot::SetAIProgram(int program) {
    if (program < 0 || program >= QOR_ROBOTS_NUM_PROGRAMS) {
        DDErrorLogf("Error: Robot program %d does not exist; program 0 runs instead.", program);
        program = 0;
    }
    aiProgram = program;
    previousStep = -1;
    step = 0;
    stepTime = 0;
    rotation = 0;
    targetRotation = 0;
    stepStartX = x;
    alert = false;
    frame = colour * QOR_ROBOTS_NUM_ROTATIONS;
}

void TRobot::SetMoveLimit(int left, int right) {
    leftMoveLimit = left;
    rightMoveLimit = right;
}

void TRobot::SetSnooze(bool value) { snoozed = value; }

void TRobot::RotateToTarget() {
    if (rotation < targetRotation) ++rotation;
    else if (rotation > targetRotation) --rotation;
    frame = colour * QOR_ROBOTS_NUM_ROTATIONS + rotation;
}

// A finished timed step takes its own length off stepTime and leaves done false, so Move runs the
// next step in the same update: a WAIT of 1000 reached with 1020 ms hands 20 ms on. An unfinished
// one keeps its stepTime for the next update.
int TRobot::Execute(const TRobotProgram& program, int agentX, bool alertJumpNow, bool alertJumped, int savedStep,
                    int savedStepTime, bool& done, bool& resumed) {
    const TRobotStep& current = program.steps[step];
    // Rolling needs a robot turned fully right or left; at the rotations between, a move step only
    // passes time.
    const int direction = rotation == 0 ? 1 : rotation == 12 ? -1 : 0;
    const bool justEntered = step != previousStep;
    int nextStep = step;
    switch (current.opcode) {
    case WAIT:
        if (stepTime >= current.parameter) {
            stepTime -= current.parameter;
            nextStep = step + 1;
        } else {
            done = true;
        }
        break;
    case MOVE_SLOW:
    case MOVE_MEDIUM:
    case MOVE_FAST: {
        const int speed = current.opcode == MOVE_SLOW ? 30 : current.opcode == MOVE_MEDIUM ? 60 : 120;
        // An alert enters its step before this call, so Move has not yet set stepStartX for it.
        // Without this line a dash used as the alert step, as in program 23, would start from
        // where the interrupted roll began.
        if (alertJumpNow) stepStartX = x;
        const bool complete =
            current.opcode == MOVE_FAST ? stepTime > current.parameter : stepTime >= current.parameter;
        int distanceTime;
        if (complete) {
            stepTime -= current.parameter;
            distanceTime = current.parameter;
            nextStep = step + 1;
        } else {
            distanceTime = stepTime;
            done = true;
        }
        // Working from the step's start and its whole time keeps rounding from building up over
        // many short updates. MOVE_SLOW after 750 ms gives 750 * 30 / 1000, cut to 22 units.
        x = stepStartX + static_cast<int>(static_cast<long long>(direction) * distanceTime * speed / 1000);
        break;
    }
    case LOOK_BACK:
    case TURN_AROUND:
    case FACE_AGENT:
        // The target is chosen once, on entry. Chosen again in mid-turn, TURN_AROUND would swing
        // back towards 0 as soon as the rotation passed 5.
        if (justEntered) {
            if (current.opcode == LOOK_BACK) {
                if (rotation == 0) targetRotation = 8;
                else if (rotation == 4) targetRotation = 12;
                else if (rotation == 8) targetRotation = 0;
                else if (rotation == 12) targetRotation = 4;
            } else if (current.opcode == TURN_AROUND) {
                targetRotation = rotation <= 5 ? 12 : 0;
            } else {
                targetRotation = agentX < x ? 12 : 0;
            }
        }
        if (current.opcode == FACE_AGENT && rotation == targetRotation) {
            // Already facing him. Where the program goes back to the step the
            // alert interrupted (a wait or a roll it keeps up while it watches
            // him), that step goes on with its time and its start point, as if
            // it had not been left. Any other step (a zap, a dash) starts
            // afresh: it must not inherit the time and start of a step it is
            // not. Reached without an alert (a goto or a limit), the turn is
            // simply done.
            nextStep = step + 1;
            if (alertJumped && StepAfterGotos(program, nextStep) == savedStep) {
                nextStep = savedStep;
                stepTime = savedStepTime;
                previousStep = savedStep;
                resumed = true;
            }
            break;
        }
        // Each pass turns one rotation and Move loops back for more: 60 ms gives two rotations and
        // leaves 10 ms. A full turn from 0 to 12 takes 300 ms.
        if (stepTime >= kTurnStepTime) {
            RotateToTarget();
            stepTime -= kTurnStepTime;
            if (rotation == targetRotation) nextStep = step + 1;
        } else {
            RobotTurnSnd = true;
            done = true;
        }
        break;
    case ZAP: {
        TRobotZap* zap = (id >= 100 && id < 100 + QOR_NUM_ROBOTS) ? RobotZaps[id - 100] : nullptr;
        // The zap is placed and switched on once, on entry, and goes off only when kZapTime has
        // passed; the step's parameter is not used. A ZAP step marked interruptible could be left
        // by an alert with its zap still active.
        if (justEntered && zap != nullptr) {
            zap->SetPosition(rotation == 12 ? x - 62 : x + 62, y - 9);
            zap->SetActive(true);
        }
        if (stepTime >= kZapTime) {
            nextStep = step + 1;
            stepTime -= kZapTime;
            if (zap != nullptr) zap->SetActive(false);
        } else {
            RobotZapSnd = true;
            done = true;
        }
        break;
    }
    case GOTO: nextStep = current.parameter; break;
    default: done = true; break;
    }
    return nextStep;
}

void TRobot::Move(int elapsed) {
    if (snoozed) return;
    RobotSnd = true;
    Animate(elapsed, kLightPeriod, 24, lightCounter, lightTimer);
    Animate(elapsed, kSensorPeriod, 8, sensorCounter, sensorTimer);
    Animate(elapsed, kBasePeriod, 14, baseCounter, baseTimer);

    const QOR_ACTORS_AgentView agent = QOR_ACTORS_ReadAgent();
    // Heights are compared in rows of 16 units, each shifted by its own offset first: an agent at
    // y 100 and a robot at y 122 both give 142 / 16, row 8.
    const int agentRow = (agent.y + 42) / 16;
    const int robotRow = (y + 20) / 16;
    const bool agentVisible =
        agent.action == STAND || agent.action == SEARCH || agent.action == RUN_RIGHT || agent.action == RUN_LEFT;

    const TRobotProgram& program = RobotProgramTable[aiProgram];
    stepTime += elapsed;
    // The step carried over from the last update does not count as newly entered, so a turn keeps
    // its target and a zap is not placed again.
    previousStep = step;
    bool alertJumped = false;
    int savedStep = step;
    int savedStepTime = stepTime;
    // Limits the wrong way round (a platform narrower than the robot) would
    // send every pass to a limit step: such a robot stands at its left limit.
    const bool heldStill = leftMoveLimit > rightMoveLimit;

    bool done = false;
    for (int pass = 0; !done; ++pass) {
        if (pass == QOR_ROBOTS_STEP_BUDGET || step < 0 || step >= QOR_ROBOTS_NUM_STEPS) {
            if (!BudgetLogged) {
                DDErrorLogf("Error: Robot program %d made no pause at step %d; its update is cut short.", aiProgram,
                            step);
                BudgetLogged = true;
            }
            if (step < 0 || step >= QOR_ROBOTS_NUM_STEPS) step = 0;
            break;
        }
        // Sight is wider than the rolling direction: rotations 0 to 4 look right and 8 to 12 left,
        // while 5 to 7 see neither way. It is worked out in each pass because a turn may just have
        // moved on.
        const int lookDirection = rotation <= 4 ? 1 : rotation >= 8 ? -1 : 0;
        switch (program.senseMode) {
        case SENSE_NONE: alert = false; break;
        case SENSE_ALWAYS: alert = true; break;
        case SENSE_SIGHT:
            alert = lookDirection != 0 && robotRow == agentRow && agentVisible &&
                    (lookDirection < 0 ? agent.x < x : agent.x > x);
            break;
        default: break;
        }

        bool alertJumpNow = false;
        // One alert jump at most is made per update. Program 18 senses him all the time: its roll
        // at step 3 jumps to FACE_AGENT at step 2 and, when already facing him, resumes step 3 in
        // the same update. A second jump would repeat this until the budget ran out.
        if (alert && program.steps[step].interruptible && step != program.alertStep && !alertJumped) {
            savedStep = step;
            savedStepTime = stepTime;
            step = program.alertStep;
            stepTime = 0;
            alertJumpNow = alertJumped = true;
        }

        bool resumed = false;
        int nextStep = Execute(program, agent.x, alertJumpNow, alertJumped, savedStep, savedStepTime, done, resumed);

        if (heldStill) {
            x = leftMoveLimit;
        } else if (x < leftMoveLimit) {
            x = leftMoveLimit;
            // Passing a limit overrides the step Execute chose and drops the time left over.
            // Clearing done lets the limit step begin in this same update.
            nextStep = program.leftLimitStep;
            stepTime = 0;
            done = false;
        } else if (x > rightMoveLimit) {
            x = rightMoveLimit;
            nextStep = program.rightLimitStep;
            stepTime = 0;
            done = false;
        }

        const int oldStep = step;
        previousStep = step;
        step = nextStep;
        // A newly entered move measures from here. A resumed step keeps its old start, because its
        // restored time still covers the distance rolled since then; a new start would count that
        // distance twice.
        if (step != oldStep && !resumed) stepStartX = x;
        // previousStep holds the alert step at this point; putting the saved step back keeps the
        // resumed step from counting as newly entered.
        if (resumed) previousStep = savedStep;
    }
}

TRobotZap::TRobotZap(TSpriteDef* def, int id) : TSprite(def, id) {}

void TRobotZap::Move(int elapsed) { Animate(elapsed, kZapFramePeriod, kZapFrames, frame, animationTimer); }
