// One whole frame of the play screens with the game's built content, the
// present included: a busy room (four robots with their lights, the orb, ten
// animated pieces of furniture, three lifts, the agent running to and fro)
// and the elevator riding up and down, beside the floor of any frame (the
// back buffer filled and presented) measured in the same run.
#include <benchmark/benchmark.h>

#include <cstring>

#include "actors/qor_agent.h"
#include "app/qor_game.h"
#include "app/qorvand.h"
#include "bench_support.h"
#include "core/qor_game_state.h"
#include "core/qor_game_world.h"
#include "engine/dd_bitmap.h"
#include "items/qor_items.h"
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

void BM_FrameBusyRoom(benchmark::State& state) {
    Game game;
    const int room = RoomNamed("Lift Maze");
    if (!game.ok() || room < 0) {
        state.SkipWithError("the game's content could not be brought up");
        return;
    }
    MakeBusy(Rooms[room]);
    TGameState* screen = GameStates[STATE_ROOM];
    auto enter = [&] {
        GameState = STATE_ROOM;
        EntryRoom = room;
        RoomExitUsed = EXIT_BOTTOM_RIGHT;
        screen->Enter();
        QOR_AGENT_SetInitialKeyPosition(STAND_POS, 320, 386);
        int x = 0, y = 0;
        QOR_AGENT_GetPartPosition(TORSO, x, y);
        CurrentRoom->GetRunLimits(x, y + 42, QOR_ROOM_RunLeftLimit, QOR_ROOM_RunRightLimit);
        PLAT_ClearScriptedKeys();
        PLAT_SetScriptedKey(kRight, true);
        return static_cast<int>(GetClock());
    };
    int now = enter();
    // The entry wipe (and a greeting, if one plays) runs out before the
    // frames are counted.
    for (int i = 0; i < 1000 && (QOR_ROOM_PerformingEntryWipe || QOR_ROOM_PlayEntrySound); ++i) {
        now += 16;
        screen->InputPoll(now);
        screen->Update(now);
    }
    for (auto _ : state) {
        now += 16;
        KeepRunning();
        screen->InputPoll(now);
        screen->Update(now);
        DDFlip();
        if (GameState != STATE_ROOM || MissionTimeLeft < 60000) {
            state.PauseTiming();
            MissionTimeLeft = QOR_MISSION_TIME;
            now = enter();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FrameBusyRoom)->Unit(benchmark::kMicrosecond);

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
