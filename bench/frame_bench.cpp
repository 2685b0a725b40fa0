// One whole frame of the play screens with the game's built content, the
// present included: a busy room (four robots with their lights, the orb, ten
// animated pieces of furniture, three lifts, the agent running to and fro)
// and the elevator riding up and down, beside the floor of any frame (the
// back buffer filled and presented) measured in the same run; and the busy
// room's headless frames a second drawn and undrawn, with their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>

#include "actors/qor_agent.h"
#include "app/qor_game.h"
#include "app/qorvand.h"
#include "bench_support.h"
#include "core/qor_game_state.h"
#include "core/qor_game_world.h"
#include "engine/dd_bitmap.h"
#include "items/qor_items.h"
#include "platform/plat_clock.h"
#include "platform/plat_events.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_state_elevator_internal.h"
#include "screens/qor_state_room_internal.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace {

constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;

// The whole game brought up on the run's display as the program does once
// its window is open, with a new game's complex.
class Game {
public:
    Game() {
        if (!qb::OpenDisplay()) return;
        qb::UseBuiltData();
        FontHandle = DDBITMAP_LoadFont("gfx\\sys_font.bmp", "gfx\\sys_font.txt");
        ok_ = QOR_Initialise() && NumRooms > 0;
        if (!ok_) return;
        // A new game, as the main menu starts one.
        QOR_GAMEWORLD_InitGame();
        QOR_PALMCOMP_StartGame();
        QOR_CODE_ClearWorkingList();
        QOR_COMPLEX_SetSeed(5);
        QOR_COMPLEX_Generate();
    }
    ~Game() {
        PLAT_ClearScriptedKeys();
        QOR_CleanUp();
        FontHandle = nullptr;
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

int RoomNamed(const char* name) {
    for (int i = 0; i < NumRooms; ++i)
        if (std::strncmp(Rooms[i].name, name, std::strlen(name)) == 0) return i;
    return -1;
}

// The three-lift room with its orb, given four robots on the floors above
// the agent's and ten pieces of furniture that animate.
void MakeBusy(TRoom& room) {
    const int rows[4] = {11, 11, 5, 5};
    const int columns[4] = {4, 21, 12, 26};
    const int programs[4] = {1, 5, 9, 13};
    const int floorY = room.robotY[0] - 23 * 16;  // the room's own robot stands on row 23
    room.numRobots = 4;
    for (int i = 0; i < 4; ++i) {
        room.robotX[i] = columns[i] * 16;
        room.robotY[i] = floorY + rows[i] * 16;
        room.robotProgram[i] = programs[i];
    }
    const QOR_ITEMS_ItemType animated[] = {ITEM_TAPEUNIT, ITEM_BIG_COMPUTER, ITEM_FIREPLACE,   ITEM_STEREO,
                                           ITEM_DISK,     ITEM_PRINTER,      ITEM_CONTROL_ROOM};
    room.numItems = 0;
    for (int i = 0; i < 10; ++i) {
        TItem* item = QOR_ITEMS_Create(animated[i % 7]);
        if (item == nullptr) break;
        item->SetLocation(i < 5 ? 40 + 120 * i : 24 + 100 * (i - 5), i < 5 ? 384 : 192);
        room.items[room.numItems++] = item;
    }
}

// The agent runs to and fro on the solid middle of the bottom floor, between
// the shafts of the two outer lifts.
void KeepRunning() {
    int x = 0, y = 0;
    QOR_AGENT_GetPartPosition(TORSO, x, y);
    if (x > 440) {
        PLAT_SetScriptedKey(kRight, false);
        PLAT_SetScriptedKey(kLeft, true);
    } else if (x < 240) {
        PLAT_SetScriptedKey(kLeft, false);
        PLAT_SetScriptedKey(kRight, true);
    }
}

void BM_FrameFloorFillAndPresent(benchmark::State& state) { qb::FillAndPresent(state); }
BENCHMARK(BM_FrameFloorFillAndPresent)->Unit(benchmark::kMicrosecond);

// The busy room played frame after frame, as the frame loop runs it; a frame
// is drawn and presented, or (as headless with no picture wanted) only moved
// on with the fixed-step clock's end of frame.
class BusyRoom {
public:
    BusyRoom() {
        room_ = RoomNamed("Lift Maze");
        if (!game_.ok() || room_ < 0) return;
        MakeBusy(Rooms[room_]);
        now_ = Enter();
        // The entry wipe (and a greeting, if one plays) runs out before the
        // frames are counted.
        for (int i = 0; i < 1000 && (QOR_ROOM_PerformingEntryWipe || QOR_ROOM_PlayEntrySound); ++i) Frame(false);
        ok_ = true;
    }
    bool ok() const { return ok_; }
    void Frame(bool drawn) {
        now_ += 16;
        KeepRunning();
        screen_->InputPoll(now_);
        screen_->Update(now_);
        if (drawn) {
            screen_->Draw(now_);
            DDFlip();
        } else {
            PLAT_ClockFrameDone();
        }
    }
    // A death or the end of the room's game starts the room again.
    bool NeedsRestart() const { return GameState != STATE_ROOM || MissionTimeLeft < 60000; }
    void Restart() {
        MissionTimeLeft = QOR_MISSION_TIME;
        now_ = Enter();
    }

private:
    int Enter() {
        GameState = STATE_ROOM;
        EntryRoom = room_;
        RoomExitUsed = EXIT_BOTTOM_RIGHT;
        screen_->Enter();
        QOR_AGENT_SetInitialKeyPosition(STAND_POS, 320, 386);
        int x = 0, y = 0;
        QOR_AGENT_GetPartPosition(TORSO, x, y);
        CurrentRoom->GetRunLimits(x, y + 42, QOR_ROOM_RunLeftLimit, QOR_ROOM_RunRightLimit);
        PLAT_ClearScriptedKeys();
        PLAT_SetScriptedKey(kRight, true);
        return static_cast<int>(GetClock());
    }
    Game game_;
    TGameState* screen_ = GameStates[STATE_ROOM];
    int room_ = -1;
    int now_ = 0;
    bool ok_ = false;
};

// Headless frames a second of the busy room: argument 1 draws and presents
// every frame, 0 none.
void BM_FrameBusyRoom(benchmark::State& state) {
    BusyRoom room;
    if (!room.ok()) {
        state.SkipWithError("the game's content could not be brought up");
        return;
    }
    const bool drawn = state.range(0) != 0;
    for (auto _ : state) {
        room.Frame(drawn);
        if (room.NeedsRestart()) {
            state.PauseTiming();
            room.Restart();
            state.ResumeTiming();
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameBusyRoom)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Both kinds of frame in one run, in alternating batches of the same room, so
// that the two rates and their ratio come from the same moment of the machine.
void BM_FrameBusyRoomDrawnAndUndrawn(benchmark::State& state) {
    BusyRoom room;
    if (!room.ok()) {
        state.SkipWithError("the game's content could not be brought up");
        return;
    }
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 100;
    Clock::duration spent[2] = {};
    int64_t frames[2] = {};
    for (auto _ : state) {
        for (const bool drawn : {true, false}) {
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < kBatch; ++i) {
                room.Frame(drawn);
                if (room.NeedsRestart()) room.Restart();
            }
            spent[drawn] += Clock::now() - start;
            frames[drawn] += kBatch;
        }
    }
    const auto fps = [&](bool drawn) {
        return static_cast<double>(frames[drawn]) / std::chrono::duration<double>(spent[drawn]).count();
    };
    state.counters["drawn_fps"] = fps(true);
    state.counters["undrawn_fps"] = fps(false);
    state.counters["ratio"] = fps(false) / fps(true);
}
BENCHMARK(BM_FrameBusyRoomDrawnAndUndrawn)->Unit(benchmark::kMillisecond);

void BM_FrameElevatorRiding(benchmark::State& state) {
    Game game;
    if (!game.ok()) {
        state.SkipWithError("the game's content could not be brought up");
        return;
    }
    TGameState* screen = GameStates[STATE_ELEVATOR];
    GameState = STATE_ELEVATOR;
    screen->Enter();
    int now = static_cast<int>(GetClock());
    int held = kDown;
    PLAT_SetScriptedKey(held, true);
    // The entry wipe and the first ride's greeting come before the ride.
    for (int i = 0; i < 1000 && (QOR_ELV_PerformingEntryWipe || QOR_ELV_PlayEntrySound || QOR_ELV_MoveDirection == 0);
         ++i) {
        now += 16;
        screen->InputPoll(now);
        screen->Update(now);
    }
    for (auto _ : state) {
        now += 16;
        screen->InputPoll(now);
        screen->Update(now);
        screen->Draw(now);
        DDFlip();
        // At the end of the shaft the car goes back the other way.
        if (QOR_ELV_MoveDirection == 0) {
            PLAT_SetScriptedKey(held, false);
            held = held == kDown ? kUp : kDown;
            PLAT_SetScriptedKey(held, true);
        }
        if (MissionTimeLeft < 60000) MissionTimeLeft = QOR_MISSION_TIME;
    }
}
BENCHMARK(BM_FrameElevatorRiding)->Unit(benchmark::kMicrosecond);

}  // namespace
