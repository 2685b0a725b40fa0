#include "app/qor_game.h"

#include <cstdlib>

#include "actors/qor_agent.h"
#include "actors/qor_orb.h"
#include "actors/qor_robots.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_sprites.h"
#include "items/qor_items.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_scores.h"
#include "screens/qor_state_briefing.h"
#include "screens/qor_state_credits.h"
#include "screens/qor_state_elevator.h"
#include "screens/qor_state_end_score.h"
#include "screens/qor_state_highscores.h"
#include "screens/qor_state_main_menu.h"
#include "screens/qor_state_options.h"
#include "screens/qor_state_room.h"
#include "screens/qor_state_splash_screen.h"
#include "screens/qor_state_win.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

int DebugLevel = 0;
// 11 is no state, so the very first update enters the splash screen.
int OldGameState = 11;

// The screen objects are defined together here so that they are constructed
// in state-number order (and destroyed in reverse) at program start and end.
TSplashScreenState SplashScreenState;
TMainMenuState MainMenuState;
TBriefingState BriefingState;
TOptionsState OptionsState;
THighScoresState HighScoresState;
TCreditsState CreditsState;
TElevatorState ElevatorState;
TRoomState RoomState;
TWinState WinState;
TEndScoreState EndScoreState;

TGameState* GameStates[NUM_GAME_STATES] = {
    &SplashScreenState, &MainMenuState, &BriefingState, &OptionsState, &HighScoresState,
    &CreditsState,      &ElevatorState, &RoomState,     &WinState,     &EndScoreState,
    nullptr,
};

namespace {

TGameState* CurrentScreen() {
    if (GameState < 0 || GameState >= NUM_GAME_STATES) return nullptr;
    return GameStates[GameState];
}

}  // namespace

bool QOR_Initialise() {
    QOR_SETTINGS_Read();
    QOR_SCORES_Initialise();
    DDErrorLog("Initialising complex data.");
    QOR_ITEMS_Initialise();
    QOR_COMPLEX_Initialise();
    QOR_ROOMS_Initialise();
    QOR_COMPLEX_Read("rooms.txt");
    DDErrorLog("Initialising code data.");
    QOR_CODE_Initialise();
    QOR_PALMCOMP_Initialise();
    DDErrorLog("Initialising state handler");
    QOR_SPLASH_SCREEN_Initialise();
    QOR_MAINMENU_Initialise();
    QOR_BRIEFING_Initialise();
    QOR_OPTIONS_Initialise();
    QOR_HIGHSCORES_Initialise();
    QOR_CREDITS_Initialise();
    QOR_ELEVATOR_Initialise();
    QOR_ROOM_Initialise();
    QOR_WIN_Initialise();
    QOR_ENDSCORE_Initialise();
    DDErrorLog("Creating robots.");
    if (!QOR_ROBOTS_Initialise()) {
        DDErrorLog("QOR_ROBOTS_Initialise failed");
        return false;
    }
    DDErrorLog("Creating orb.");
    if (!QOR_ORB_Initialise()) {
        DDErrorLog("QOR_ORB_Initialise failed");
        return false;
    }
    DDErrorLog("Creating agent.");
    if (!QOR_AGENT_Initialise()) {
        DDErrorLog("QOR_AGENT_Initialise failed.");
        return false;
    }
    QOR_AGENT_LoadPositionFile("agent_pos.txt");
    DDErrorLog("Setting Random number seed");
    std::srand(GetClock());
    DDErrorLog("Initialisation complete");
    return true;
}

void QOR_CleanUp() {
    QOR_SETTINGS_Save();
    QOR_SCORES_CleanUp();
    QOR_AGENT_CleanUp();
    QOR_ROBOTS_CleanUp();
    QOR_ORB_CleanUp();
    QOR_SPLASH_SCREEN_CleanUp();
    QOR_MAINMENU_CleanUp();
    QOR_BRIEFING_CleanUp();
    QOR_OPTIONS_CleanUp();
    QOR_HIGHSCORES_CleanUp();
    QOR_CREDITS_CleanUp();
    QOR_ELEVATOR_CleanUp();
    QOR_ROOM_CleanUp();
    QOR_WIN_CleanUp();
    QOR_ENDSCORE_CleanUp();
    QOR_COMPLEX_CleanUp();
    QOR_ROOMS_CleanUp();
    QOR_PALMCOMP_CleanUp();
    QOR_CODE_CleanUp();
    DDBitmap_ReleaseAll();
    DDSPRITE_Cleanup();
}

void QOR_Update(int time) {
    TGameState* screen = CurrentScreen();
    if (GameState != OldGameState && screen != nullptr) screen->Enter();
    OldGameState = GameState;
    if (screen != nullptr) screen->Update(time);
}

void QOR_InputPoll(int time) {
    TGameState* screen = CurrentScreen();
    if (GameState == OldGameState && screen != nullptr) screen->InputPoll(time);
}

void QOR_HandleKey(int key) {
    TGameState* screen = CurrentScreen();
    if (GameState == OldGameState && screen != nullptr) screen->HandleKey(key);
}
