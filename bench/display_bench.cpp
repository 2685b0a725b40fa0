// The cost of presenting a frame at each depth, and of the frame loop itself.
// Presenting runs on SDL's dummy video driver (a window without a screen and a
// software renderer), so the figures are the CPU work of the present path:
// converting the back buffer into the streaming texture and the renderer's copy.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "app/qor_test_pattern.h"
#include "app/qorvand.h"
#include "app/qorvand_internal.h"
#include "engine/dd.h"
#include "platform/plat_clock.h"
#include "platform/plat_display.h"
#include "platform/plat_files.h"

namespace {

bool OpenDisplay(int bpp, bool headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    PLAT_SetUserDir("/tmp");
    PlatDisplayConfig config;
    config.headless = headless;
    config.window = true;
    config.scale = 1;
    config.vsync = false;
    if (!PLAT_Init(config) || !PLAT_CreateWindow("bench")) return false;
    return DDInit() && DDCreateSurfaces(640, 480, bpp);
}

void CloseDisplay() {
    DDClose();
    PLAT_Shutdown();
}

void BM_Present(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    if (!OpenDisplay(bpp, false)) {
        state.SkipWithError("no display");
        return;
    }
    QOR_DrawTestPattern(g_pDDSBack);
    for (auto _ : state) DDFlip();
    state.SetLabel(std::to_string(bpp) + " bpp");
    CloseDisplay();
}
BENCHMARK(BM_Present)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

// Only our part of presenting: the back buffer converted to RGB pixels.
void BM_ConvertBackBuffer(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    if (!OpenDisplay(bpp, true)) {
        state.SkipWithError("no display");
        return;
    }
    QOR_DrawTestPattern(g_pDDSBack);
    std::vector<uint32_t> out(640 * 480);
    for (auto _ : state) {
        PLAT_SurfaceToRGB(g_pDDSBack, out.data(), 640);
        benchmark::DoNotOptimize(out.data());
    }
    CloseDisplay();
}
BENCHMARK(BM_ConvertBackBuffer)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

// One pass of the frame loop headless on the virtual clock, with the screens
// idle: what the loop itself costs per frame.
void BM_FrameLoop(benchmark::State& state) {
    if (!OpenDisplay(32, true)) {
        state.SkipWithError("no display");
        return;
    }
    PLAT_SetFixedStep(16);
    QOR_ResetFrameLoop();
    for (auto _ : state) GameMain(nullptr);
    PLAT_SetFixedStep(0);
    CloseDisplay();
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
