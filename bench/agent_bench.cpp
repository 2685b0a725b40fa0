// One QOR_AGENT_Move of a running figure with the shipped key poses: the key
// step bookkeeping, the pose blend and the layout of the 16-part tree.
#include <benchmark/benchmark.h>

#include <string>

#include "actors/qor_agent.h"
#include "actors/qor_agent_internal.h"

namespace {

void BM_AgentMoveWithLayout(benchmark::State& state) {
    qor_agent::ResetTables();
    qor_agent::ResetFigure();
    // The shipped poses, as the build copies them beside the game.
    const std::string poses = std::string(QOR_DATA_DIR_FOR_BENCH) + "/agent_pos.txt";
    if (!QOR_AGENT_LoadPositionFile(poses.c_str())) {
        state.SkipWithError("no pose file");
        return;
    }
    QOR_AGENT_SetInitialKeyPosition(STAND_POS, 100, 386);
    QOR_AGENT_SetAction(RUN_RIGHT);
    int direction = 1;
    for (auto _ : state) {
        QOR_AGENT_Move(16);
        // Turn round before leaving the screen, so every step stays ordinary.
        int x, y;
        QOR_AGENT_GetPartPosition(TORSO, x, y);
        if ((direction > 0 && x > 560) || (direction < 0 && x < 80)) {
            direction = -direction;
            QOR_AGENT_SetAction(direction > 0 ? RUN_RIGHT : RUN_LEFT);
        }
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_AgentMoveWithLayout);

}  // namespace
