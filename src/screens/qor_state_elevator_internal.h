// The elevator screen's module state, shared between its files and seen by
// its tests.
#pragma once

#include "engine/dd_bitmap.h"

extern bool QOR_ELV_PerformingEntryWipe;
extern bool QOR_ELV_PerformingExitWipe;
extern int QOR_ELV_WipeTime;
extern bool QOR_ELV_NeedEntrySound;
extern bool QOR_ELV_PlayEntrySound;
extern int QOR_ELV_EntrySoundTime;
extern int QOR_ELV_TopPos;
extern int QOR_ELV_BottomPos;
extern int QOR_ELV_ShaftBottomPos;
extern int QOR_ELV_LastUpdateTime;
extern int QOR_ELV_MoveStartTime;
extern int QOR_ELV_MoveStartPos;
extern int QOR_ELV_MoveDirection;
extern bool QOR_ELV_JumpPressed;
extern int QOR_ELV_DirX;
extern int QOR_ELV_DirY;
extern bool QOR_ELV_PalmCompActive;
extern int QOR_ELV_MinAgentX;
extern int QOR_ELV_MaxAgentX;
extern int QOR_ELV_FxChannel;
extern bool QOR_ELV_LoseGame;
extern int QOR_ELV_LoseTime;
// The corridor squares lit under the agent (0: none), as the step left them.
extern int QOR_ELV_LeftSquare;
extern int QOR_ELV_RightSquare;

// The agent's x range inside the car, and how far the open corridors reach.
constexpr int QOR_ELV_CAR_LEFT = 302;
constexpr int QOR_ELV_CAR_RIGHT = 338;
constexpr int QOR_ELV_LEFT_END = -40;
constexpr int QOR_ELV_RIGHT_END = 680;
// Rows of the shaft view; the pocket computer lies below.
constexpr int QOR_ELV_VIEW_HEIGHT = 292;

// Draws the shaft view for the current ElevatorShaft / ElevatorPos and the
// squares lit under the agent (elevator_draw.cpp).
void QOR_ELV_DrawShaftView(int leftSquare, int rightSquare);
bool QOR_ELV_LoadImages();
// The clock beside the pocket computer's map and the time-out's notice
// (elevator_status.cpp).
void QOR_ELV_DrawStatus();
