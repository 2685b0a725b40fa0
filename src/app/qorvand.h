// The entry module: start-up, the frame loop with its quantised game clock and
// frame statistics, and shut-down.
#pragma once

#include <cstdint>

#include "engine/dd_bitmap.h"
#include "platform/plat_events.h"

extern bool FirstFrame;
extern uint32_t FrameTime;
extern uint32_t LastFrameTime;
extern int32_t DeltaTime;
extern uint32_t UpdateTime;
extern int32_t QuantizeFactor;
extern int32_t DeterminedRefresh;
extern bool Catchup;
extern int32_t Frame;
extern uint32_t LastFPSTime;
extern int32_t FPSTime;
extern int32_t MinTime;
extern int32_t MaxTime;
extern int32_t FPS;
extern int32_t MeanTime;
extern int32_t DMinTime;
extern int32_t DMaxTime;
extern DDBitmap* FontHandle;

int WinMain(int argc, char** argv);
void WindowProc(const PlatEvent& event);
int GameMain(void* unused);

// The step of the latest frame (what UpdateTime advanced by before catch-up).
int32_t QOR_LastMove();
// Back to the state at program start, for tests that run the loop repeatedly.
void QOR_ResetFrameLoop();
// Draws the display test pattern instead of running the screens.
void QOR_SetTestPattern(bool on);
