// The cost of drawing the pocket computer for one frame in puzzle mode with
// all four working slots filled, beside a plain full-screen 640x480 copy at
// the same depth (32 bpp), with the game's own generated panel and fonts.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "puzzle/qor_palmcomp_internal.h"

namespace {

class PanelBench {
public:
    PanelBench() {
        ok_ = qb::OpenDisplay();
        if (!ok_) return;
        qb::UseBuiltData();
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
    }
    ~PanelBench() {
        QOR_CODE_CleanUp();
        DDBitmap_ReleaseAll();
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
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
        QOR_PALMCOMP_Update(now);
        QOR_PALMCOMP_Draw(now);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PalmcompDrawPuzzleFourSlots);

void BM_FullScreenCopy640x480(benchmark::State& state) { qb::FullScreenCopy(state); }
BENCHMARK(BM_FullScreenCopy640x480);

}  // namespace
