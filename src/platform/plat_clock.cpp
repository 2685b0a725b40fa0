// The millisecond clock and sleep over SDL, with the virtual clock of fixed-step runs.
#include "platform/plat_clock.h"

#include <SDL.h>

#include "platform/plat_testing.h"

namespace {

int g_fixedStep = 0;
// The virtual clock starts away from zero so that nothing mistakes it for "unset".
uint32_t g_virtualClock = 100000;
uint32_t g_totalSlept = 0;
uint32_t (*g_source)() = nullptr;
void (*g_watcher)(uint32_t) = nullptr;

}  // namespace

uint32_t PLAT_WallClock() {
    static const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t counter = SDL_GetPerformanceCounter();
    // Whole seconds and the remainder are scaled separately so that multiplying the full counter
    // by 1000 cannot overflow 64 bits: at 1,000,000 ticks a second, 2,500,000 ticks give 2000 +
    // 500 = 2500. The cast wraps to 0 after about 49.7 days, so times compare correctly only by
    // unsigned difference.
    return static_cast<uint32_t>((counter / frequency) * 1000u + ((counter % frequency) * 1000u) / frequency);
}

void PLAT_WallSleep(uint32_t ms) { SDL_Delay(ms); }

uint32_t PLAT_GetClock() {
    uint32_t now = 0;
    // A source outranks the virtual clock, and the watcher sees the value whichever of them gave
    // it.
    if (g_source != nullptr) now = g_source();
    else now = g_fixedStep > 0 ? g_virtualClock : PLAT_WallClock();
    if (g_watcher != nullptr) g_watcher(now);
    return now;
}

void PLAT_SetClockHooks(uint32_t (*source)(), void (*watcher)(uint32_t)) {
    g_source = source;
    g_watcher = watcher;
}

void PLAT_Sleep(uint32_t ms) {
    // Counted before the early returns, so the total includes sleeps that never waited.
    g_totalSlept += ms;
    if (g_source != nullptr) return;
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
