// The saved mission with the game's built content: its size, the save as the
// driver makes it at a door (the bytes put together and handed to the file
// writer: what the frame pays), the same until the file is on the disk
// (written through the temporary file, flushed, synced and renamed), the
// bytes alone, and a continue (the file read, checked whole, then put back).
#include <benchmark/benchmark.h>

#include "app/qor_game.h"
#include "app/qorvand.h"
#include "bench_support.h"
#include "core/qor_game_state.h"
#include "core/qor_save_data.h"
#include "engine/dd_bitmap.h"
#include "platform/plat_files.h"
#include "screens/qor_mission_save.h"
#include "screens/qor_state_main_menu.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace {

// The game brought up with a new game's complex, the user folder the scratch
// folder so that the saves land there.
class Game {
public:
    Game() {
        if (!qb::OpenDisplay()) return;
        qb::UseBuiltData();
        PLAT_SetUserDir(qb::ScratchDir());
        FontHandle = DDBITMAP_LoadFont("gfx\\sys_font.bmp", "gfx\\sys_font.txt");
        ok_ = QOR_Initialise() && NumRooms > 0;
        if (!ok_) return;
        QOR_COMPLEX_SetSeed(5);
        QOR_MAINMENU_StartNewGame();
    }
    ~Game() {
        QOR_MISSION_Remove();
        QOR_CleanUp();
        FontHandle = nullptr;
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

void BM_MissionSaveWritten(benchmark::State& state) {
    Game game;
    if (!game.ok()) return state.SkipWithError("the game did not come up");
    for (auto _ : state)
        if (!QOR_MISSION_Save(MISSION_AT_ROOM_DOOR, 0)) return state.SkipWithError("the save was not written");
    static std::uint8_t bytes[QOR_SAVE_MAX_BYTES];
    state.counters["bytes"] = static_cast<double>(QOR_MISSION_Encode(MISSION_AT_ROOM_DOOR, 0, bytes, sizeof bytes));
}
BENCHMARK(BM_MissionSaveWritten)->Unit(benchmark::kMicrosecond);

void BM_MissionSaveOnDisk(benchmark::State& state) {
    Game game;
    if (!game.ok()) return state.SkipWithError("the game did not come up");
    for (auto _ : state)
        if (!QOR_MISSION_Save(MISSION_AT_ROOM_DOOR, 0) || !QOR_MISSION_Settle())
            return state.SkipWithError("the save was not written");
}
BENCHMARK(BM_MissionSaveOnDisk)->Unit(benchmark::kMicrosecond);

void BM_MissionSaveBytesOnly(benchmark::State& state) {
    Game game;
    if (!game.ok()) return state.SkipWithError("the game did not come up");
    static std::uint8_t bytes[QOR_SAVE_MAX_BYTES];
    for (auto _ : state) benchmark::DoNotOptimize(QOR_MISSION_Encode(MISSION_AT_ROOM_DOOR, 0, bytes, sizeof bytes));
}
BENCHMARK(BM_MissionSaveBytesOnly)->Unit(benchmark::kMicrosecond);

void BM_MissionContinue(benchmark::State& state) {
    Game game;
    if (!game.ok() || !QOR_MISSION_Save(MISSION_AT_ROOM_DOOR, 0)) return state.SkipWithError("no save to continue");
    for (auto _ : state) {
        GameState = STATE_MAIN_MENU;
        if (!QOR_MISSION_Continue(0)) return state.SkipWithError("the save was refused");
    }
}
BENCHMARK(BM_MissionContinue)->Unit(benchmark::kMicrosecond);

}  // namespace
