// The whole game brought up in-process on the built content, as WinMain
// does it but headless: the game's own driver, a virtual clock that moves on
// 16 ms a frame and a loopback sound output.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/qor_game.h"
#include "core/qor_game_state.h"
#include "core/qor_game_world.h"
#include "engine/dd.h"
#include "platform/plat_audio.h"
#include "platform/plat_clock.h"
#include "platform/plat_display.h"
#include "platform/plat_files.h"
#include "platform/plat_testing.h"
#include "screens/qor_state_main_menu.h"
#include "screens/qor_state_room_internal.h"
#include "services/qor_sound.h"
#include "support/test_support.h"
#include "world/qor_complex.h"

namespace qt {

class WholeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        PLAT_SetUserDir(user_.path());
        PLAT_SetDataDir(DataDir());
        PLAT_SetFixedStep(16);
        PLAT_TestSetClock(100000);
        PlatDisplayConfig display;
        display.headless = true;
        ASSERT_TRUE(PLAT_Init(display));
        DDOpenErrorLog();
        ASSERT_TRUE(DDInit());
        ASSERT_TRUE(DDCreateSurfaces(640, 480, 32));
        open_ = true;
        DDSetBlendWorkarea(100, 100);
        PLAT_AUDIO_TestUseLoopback(true);
        QOR_SOUND_Initialise();
        ASSERT_TRUE(QOR_Initialise());
        GameState = STATE_SPLASH_SCREEN;
        OldGameState = 11;
    }
    void TearDown() override {
        if (open_) {
            QOR_CleanUp();
            QOR_SOUND_Cleanup();
            DDClose();
            PLAT_Shutdown();
        }
        PLAT_AUDIO_TestUseLoopback(false);
        DDCloseErrorLog();
        PLAT_SetFixedStep(0);
        GameState = STATE_SPLASH_SCREEN;
        OldGameState = 11;
    }
    // One frame as the frame loop runs it; the clock then moves on 16 ms.
    void Frame() {
        const int now = static_cast<int>(GetClock());
        QOR_InputPoll(now);
        QOR_Update(now);
        QOR_Draw(now);
        PLAT_ClockFrameDone();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A new game of `seed`, its first room entered at the top left door and
    // played past the entry wipe; false when the room never settled.
    bool EnterFirstRoom(unsigned seed = 7) {
        QOR_COMPLEX_SetSeed(seed);
        QOR_MAINMENU_StartNewGame();
        Frame();
        EntryRoom = QOR_COMPLEX_RoomMap[1][0];
        EntryRoomX = 1;
        EntryRoomY = 0;
        RoomExitUsed = EXIT_TOP_RIGHT;
        GameState = STATE_ROOM;
        for (int f = 0; f < 400; ++f) {
            Frame();
            if (OldGameState == STATE_ROOM && !QOR_ROOM_PerformingEntryWipe && !QOR_ROOM_PlayEntrySound) return true;
        }
        return false;
    }
    // The content the game runs on.
    virtual std::string DataDir() { return QOR_DATA_DIR_FOR_TESTS; }

    TempDir user_;
    bool open_ = false;
};

}  // namespace qt
