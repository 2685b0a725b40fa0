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
