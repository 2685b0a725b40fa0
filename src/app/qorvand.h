// The entry module: start-up, the frame loop with its quantised game clock and
// frame statistics, and shut-down.
#pragma once

#include <cstdint>

#include "engine/dd_bitmap.h"
#include "platform/plat_events.h"

extern DDBitmap* FontHandle;

int WinMain(int argc, char** argv);
void WindowProc(const PlatEvent& event);
int GameMain(void* unused);

// Draws the display test pattern instead of running the screens.
void QOR_SetTestPattern(bool on);
