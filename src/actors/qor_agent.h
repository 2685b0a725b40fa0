// The agent: a jointed figure of 16 part sprites posed by key positions read
// from "agent_pos.txt", and the actions that walk it through them (standing,
// searching, running, somersaults, falling, dying). The torso's position is
// the agent's position.
#pragma once

#include "engine/dd_enum.h"

enum QOR_AGENT_PartsType : int {
    TORSO = 0,
    HEAD,
    BACK_ARM_UPPER,
    BACK_ARM_LOWER,
    BACK_HAND,
    BACK_LEG_UPPER,
    BACK_LEG_LOWER,
    BACK_FOOT,
    BACK_TOE,
    FRONT_ARM_UPPER,
    FRONT_ARM_LOWER,
    FRONT_HAND,
    FRONT_LEG_UPPER,
    FRONT_LEG_LOWER,
    FRONT_FOOT,
    FRONT_TOE,
};
constexpr int QOR_AGENT_NUM_PARTS = 16;
DDENUM_INCREMENT(QOR_AGENT_PartsType)

// The key positions; AgentPositionNames holds their names in the pose file.
enum QOR_AGENT_PositionType : int {
    STAND_POS = 0,  // named "STAND" in the pose file
    SEARCH_POS,     // "SEARCH"
    RUN0,
    RUN1,
    RUN2,
    RUN3,
    RUN4,
    RUN5,
    RUN6,
    RUN7,
    RUN8,
    RUN9,
    RUN10,
    RUN11,
    RUN12,
    RUN13,
    TUMBLE0,
    TUMBLE1,
    TUMBLE2,
    TUMBLE3,
    TUMBLE4,
    TUMBLE5,
    TUMBLE6,
    TUMBLE7,
    TUMBLE8,
    TUMBLE9,
    TUMBLE10,
    TUMBLE11,
    LOW_TUMBLE0,
    LOW_TUMBLE1,
    LOW_TUMBLE2,
    LOW_TUMBLE3,
    LOW_TUMBLE4,
    LOW_TUMBLE5,
    LOW_TUMBLE6,
    LOW_TUMBLE7,
    LOW_TUMBLE8,
    LOW_TUMBLE9,
    LOW_TUMBLE10,
    LOW_TUMBLE11,
    FALL_POS,  // "FALL"
    FALL1,
    DIE0,
    DIE1,
    DIE2,
    DIE3,
    START_POSE,  // 46: no key position, the pose held in the start set
};
constexpr int QOR_AGENT_NUM_POSITIONS = 46;
static_assert(START_POSE == 46, "the start pose follows the 46 key positions");
DDENUM_INCREMENT(QOR_AGENT_PositionType)

enum QOR_AGENT_ActionType : int {
    STAND = 0,
    SEARCH = 1,
    RUN_RIGHT = 2,
    RUN_LEFT = 3,
    TUMBLE_RIGHT = 4,
    TUMBLE_LEFT = 5,
    LOW_TUMBLE_RIGHT = 6,
    LOW_TUMBLE_LEFT = 7,
    FALL = 8,
    DIE = 9,
    ZAPPED = 10,
};
constexpr int QOR_AGENT_NUM_ACTIONS = 11;
DDENUM_INCREMENT(QOR_AGENT_ActionType)

// MODE_FREE: no checks against a room (menus, elevator); MODE_ROOM: platform,
// lift and fall checks against CurrentRoom.
enum QOR_AGENT_ModeType : int { MODE_FREE = 0, MODE_ROOM = 1 };

// A somersault that has found the platform it will land on, and the y its
// anchor part lands on (platform row x 16 + 2).
extern bool QOR_AGENT_JumpingUp;
extern int QOR_AGENT_JumpingPlatormPos;
// The flash colour shown while ZAPPED, 0 to 9.
extern int QOR_AGENT_FlashFrame;

bool QOR_AGENT_Initialise();
void QOR_AGENT_CleanUp();
// True when the whole file was read; a missing file or an error in it is
// logged, and the poses read so far stay.
bool QOR_AGENT_LoadPositionFile(const char* fileName);
void QOR_AGENT_SavePositionFile(const char* fileName);

void QOR_AGENT_SetPosition(int x, int y);
void QOR_AGENT_SetKeyFrame(QOR_AGENT_PositionType position);
void QOR_AGENT_SetInitialKeyPosition(QOR_AGENT_PositionType position, int x, int y);
void QOR_AGENT_SetDisplayed(bool shown);

void QOR_AGENT_SetMode(QOR_AGENT_ModeType mode);
void QOR_AGENT_SetAction(QOR_AGENT_ActionType action);
QOR_AGENT_ActionType QOR_AGENT_GetAction();
void QOR_AGENT_Move(int elapsed);
bool QOR_AGENT_IsFalling(bool standingCheck);
void QOR_AGENT_AdjustPosition(int dx, int dy);
void QOR_AGENT_GetPartPosition(QOR_AGENT_PartsType part, int& x, int& y);
int QOR_AGENT_GetFacingDir();
bool QOR_AGENT_CheckCollision();
void QOR_AGENT_DeactivateCollisions();
