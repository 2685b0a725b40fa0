// The cost of drawing the pocket computer for one frame in puzzle mode with
// all four working slots filled, beside a plain full-screen 640x480 copy at
// the same depth (32 bpp), with the game's own generated panel and fonts.
#include <benchmark/benchmark.h>

#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "platform/plat_display.h"
#include "platform/plat_files.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "puzzle/qor_palmcomp_internal.h"

namespace {

class PanelBench {
public:
    PanelBench() {
        PLAT_SetUserDir("/tmp");
        PLAT_SetDataDir(QOR_DATA_DIR_FOR_BENCH);
        PlatDisplayConfig config;
        config.headless = true;
        ok_ = PLAT_Init(config) && DDInit() && DDCreateSurfaces(640, 480, 32);
        if (!ok_) return;
        QOR_CODE_Initialise();
        QOR_PALMCOMP_Initialise();
        ok_ = PalmCompGfx != nullptr && PalmCompFont != nullptr;
        QOR_RANDOM_Seed(7);
        QOR_CODE_ClearWorkingList();
        QOR_CODE_MakePuzzlePieces(3);
        QOR_PALMCOMP_StartGame();
        for (int i = 0; i < 10; ++i) QOR_CODE_AddToWorkingList(&PuzzlePieces[i * 3]);
        QOR_PALMCOMP_SetMode(PALMCOMP_MODE_PUZZLE);
        for (int s = 0; s < 4; ++s) {
            WorkingPieces[s].CopyPiece(&PuzzlePieces[s * 5]);
            WorkingPieceExists[s] = true;
        }
        PalmcompWorkingPiece = 2;
        MissionTimeLeft = 5 * 3600000;
        screen_ = DDCreateOffscreen(640, 480, false);
        DDFillSurface(screen_, RGBToColourValue(40, 80, 120));
    }
    ~PanelBench() {
        DDReleaseSurface(screen_);
        QOR_CODE_CleanUp();
        DDBitmap_ReleaseAll();
        DDClose();
        PLAT_Shutdown();
    }
    bool ok() const { return ok_; }
    DDSurface* screen() { return screen_; }

private:
    bool ok_ = false;
    DDSurface* screen_ = nullptr;
};

void BM_PalmcompDrawPuzzleFourSlots(benchmark::State& state) {
    PanelBench bench;
    if (!bench.ok()) {
        state.SkipWithError("no panel image or font in the data folder");
        return;
    }
    int now = 100000;
    for (auto _ : state) {
        now += 16;
        QOR_PALMCOMP_Draw(now);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PalmcompDrawPuzzleFourSlots);

void BM_FullScreenCopy640x480(benchmark::State& state) {
    PanelBench bench;
    if (!bench.ok()) {
        state.SkipWithError("no display");
        return;
    }
    const RECT all{0, 0, 640, 480};
    for (auto _ : state) {
        g_pDDSBack->BltFast(0, 0, bench.screen(), all, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenCopy640x480);

}  // namespace
