// The robots' and the orb's per-frame costs: one update of four robots
// running their programs, one frame of all robot drawing with the additive
// lights beside a full-screen copy at the same depth, and one chase step of
// the orb beside walls and a moving lift.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/qor_orb.h"
#include "actors/qor_robots.h"
#include "actors/qor_robots_internal.h"
#include "bench_support.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "world/qor_rooms.h"

namespace {

// The agent standing on the robots' row, right of them: the sighted
// programs notice him, the others go their way.
QOR_ACTORS_AgentView AgentOnTheRow() { return {500, 280, STAND}; }

void ForgetActors() {
    DDSPRITE_Cleanup();
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) Robots[i] = nullptr, RobotZaps[i] = nullptr;
    OrbSprite = nullptr;
}

void BM_RobotUpdate(benchmark::State& state) {
    QOR_ROBOTS_CreateSprites(nullptr, nullptr);
    QOR_ACTORS_SetAgentReader(AgentOnTheRow);
    const int programs[QOR_NUM_ROBOTS] = {17, 21, 12, 20};
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) {
        Robots[i]->SetMoveLimit(32, 608);
        Robots[i]->SetPosition(100 + 120 * i, 300);
        Robots[i]->SetAIProgram(programs[i]);
        Robots[i]->SetActive(true);
    }
    for (auto _ : state) {
        QOR_ROBOT_ClearSounds();
        for (TRobot* robot : Robots) robot->Move(20);
        benchmark::DoNotOptimize(Robots[0]->step);
    }
    state.counters["ns_per_robot"] = benchmark::Counter(static_cast<double>(state.iterations()) * QOR_NUM_ROBOTS,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    QOR_ACTORS_SetAgentReader(nullptr);
    ForgetActors();
}

// The run's display, with the robots made from the built content.
class RobotDisplay {
public:
    RobotDisplay() {
        ok_ = qb::OpenDisplay();
        qb::UseBuiltData();
        ok_ = ok_ && QOR_ROBOTS_Initialise();
    }
    ~RobotDisplay() {
        QOR_ROBOTS_CleanUp();
        ForgetActors();
        DDBitmap_ReleaseAll();
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

void BM_RobotDrawing32(benchmark::State& state) {
    RobotDisplay display;
    if (!display.ok()) {
        state.SkipWithError("no display or no built robot content");
        return;
    }
    DDBitmap_SetClip(0, 0, 640, 480);
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) {
        Robots[i]->SetPosition(100 + 140 * i, 300);
        Robots[i]->rotation = Robots[i]->targetRotation = 3 * i;
        Robots[i]->SetColour(i);
        Robots[i]->lightCounter = 5 * i;
        Robots[i]->SetActive(true);
    }
    for (auto _ : state) {
        QOR_ROBOTS_DrawBackLights(g_pDDSBack);
        for (TRobot* robot : Robots) robot->Draw(g_pDDSBack);
        QOR_ROBOTS_DrawFrontLights(g_pDDSBack);
        benchmark::ClobberMemory();
    }
}

// The yardstick for the drawing: one 640 by 480 picture copied whole.
void BM_FullScreenCopy32(benchmark::State& state) { qb::FullScreenCopy(state); }

QOR_ACTORS_AgentView AgentUpLeft() { return {40, 40, STAND}; }

// The orb chasing up and left along a wall, beside a lift that rises under it.
void BM_OrbChaseStep(benchmark::State& state) {
    auto room = std::make_unique<TRoom>();
    for (int row = 0; row < QOR_ROOM_ROWS; ++row) room->map[14][row] = CELL_WALL;
    for (int c = 0; c < QOR_ROOM_COLUMNS; ++c) room->map[c][24] = CELL_PLATFORM;
    room->numLifts = 1;
    room->lifts[0].numStops = 2;
    room->lifts[0].column = 15;
    room->lifts[0].stopRow[0] = 5;
    room->lifts[0].stopRow[1] = 20;
    room->lifts[0].platform[1] = true;
    for (int row = 5; row <= 20; ++row)
        for (int c = 15; c <= 17; ++c) room->map[c][row] = CELL_LIFT;
    room->liftMoving = true;
    room->movingLift = 0;
    room->liftDirection = -1;
    room->liftTarget = -240;
    room->liftOffset[0] = -40;
    CurrentRoom = room.get();
    QOR_ACTORS_SetAgentReader(AgentUpLeft);
    TOrbMoveData data;
    data.movement = FOLLOW_AGENT;
    data.pointCount = 1;
    data.points[0] = {264, 250, 1000};
    int x = 0;
    int y = 0;
    data.ResetPos(&x, &y);
    int steps = 0;
    for (auto _ : state) {
        data.GetNextPos(20, &x, &y);
        // Keep it beside the wall and over the lift rather than at the agent.
        if (++steps == 50) {
            steps = 0;
            data.ResetPos(&x, &y);
        }
        benchmark::DoNotOptimize(x);
    }
    QOR_ACTORS_SetAgentReader(nullptr);
    CurrentRoom = nullptr;
}

}  // namespace

BENCHMARK(BM_RobotUpdate);
BENCHMARK(BM_RobotDrawing32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullScreenCopy32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrbChaseStep);
