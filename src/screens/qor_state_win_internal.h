// The winning screen's tables and module state, seen by its tests.
#pragma once

#include "engine/dd_bitmap.h"

// Fixes the table sizes and declares the winning screen's tables, bitmaps and counters, which are
// defined once in its source file.
constexpr int QOR_WIN_NUM_FRAMES = 4;
// Length of both the frame and the time table; the last index is the step that starts the exit
// wipe.
constexpr int QOR_WIN_SEQ_LENGTH = 20;
constexpr int QOR_WIN_NUM_LEDS = 15;
constexpr int QOR_WIN_LED_STATES = 6;

extern const int QOR_WIN_FrameSeq[QOR_WIN_SEQ_LENGTH];
extern const int QOR_WIN_FrameSeqTime[QOR_WIN_SEQ_LENGTH];
extern const int QOR_WIN_LEDPosX[QOR_WIN_NUM_LEDS];
extern const int QOR_WIN_LEDPosY[QOR_WIN_NUM_LEDS];
extern int QOR_WIN_LEDState[QOR_WIN_NUM_LEDS];

extern DDBitmap* QOR_WIN_Background;
extern DDBitmap* QOR_WIN_LEDBitmap;
extern DDBitmap* QOR_WIN_Frames[QOR_WIN_NUM_FRAMES];

extern bool QOR_WIN_PerformingEntryWipe;
extern bool QOR_WIN_PerformingExitWipe;
extern int QOR_WIN_WipeTime;
extern int QOR_WIN_LastUpdateTime;
extern int QOR_WIN_CurrentSeq;
extern int QOR_WIN_FrameTime;
extern int QOR_WIN_LEDTime;
