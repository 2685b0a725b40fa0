// The millisecond clock and sleep over SDL, with the virtual clock of fixed-step runs.
#include "platform/plat_clock.h"

#include <SDL.h>

#include "platform/plat_testing.h"

namespace {

int g_fixedStep = 0;
// The virtual clock starts away from zero so that nothing mistakes it for "unset".
uint32_t g_virtualClock = 100000;
uint32_t g_totalSlept = 0;

}  // namespace

uint32_t PLAT_GetClock() {
    if (g_fixedStep > 0) return g_virtualClock;
    static const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t counter = SDL_GetPerformanceCounter();
    return static_cast<uint32_t>((counter / frequency) * 1000u + ((counter % frequency) * 1000u) / frequency);
}

void PLAT_Sleep(uint32_t ms) {
    g_totalSlept += ms;
    if (g_fixedStep > 0) {
        g_virtualClock += ms;
        return;
    }
    SDL_Delay(ms);
}

void PLAT_SetFixedStep(int ms) { g_fixedStep = ms > 0 ? ms : 0; }
int PLAT_FixedStep() { return g_fixedStep; }

void PLAT_ClockFrameDone() {
    if (g_fixedStep > 0) g_virtualClock += static_cast<uint32_t>(g_fixedStep);
}

void PLAT_TestSetClock(uint32_t ms) { g_virtualClock = ms; }
uint32_t PLAT_TestTotalSlept() { return g_totalSlept; }
