// The millisecond clock and sleep. In fixed-step runs the clock is virtual: it
// advances by exactly the step at each presented frame and by the requested
// amount at each sleep, and nothing really waits, so runs repeat exactly.
#pragma once

#include <cstdint>

uint32_t PLAT_GetClock();
void PLAT_Sleep(uint32_t ms);

void PLAT_SetFixedStep(int ms);  // 0: real time
int PLAT_FixedStep();
void PLAT_ClockFrameDone();  // called once per presented frame

// Recorded games: every clock value the game reads passes here. A source
// stands in for the clock (and sleeps no longer wait: a replay runs as fast
// as it may); a watcher sees each value read. Null hooks: the clock as usual.
void PLAT_SetClockHooks(uint32_t (*source)(), void (*watcher)(uint32_t));
// The real clock and a real wait, whatever the hooks: a windowed replay
// keeps the recorded pace with them.
uint32_t PLAT_WallClock();
void PLAT_WallSleep(uint32_t ms);
