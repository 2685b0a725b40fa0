// The game driver: the screen objects, the start-up and shut-down order of every
// module, and the dispatch of each frame and key to the current screen.
#include "app/qor_game.h"

#include "actors/qor_agent.h"
#include "actors/qor_orb.h"
#include "actors/qor_robots.h"
#include "app/qor_recording.h"
#include "core/qor_random.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_sprites.h"
#include "items/qor_items.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_mission_save.h"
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
#include "services/qor_input.h"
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
    &SplashScreenState,  // 0
    &MainMenuState,      // 1
    &BriefingState,      // 2
    &OptionsState,       // 3
    &HighScoresState,    // 4
    &CreditsState,       // 5
    &ElevatorState,      // 6
    &RoomState,          // 7
    &WinState,           // 8
    &EndScoreState,      // 9
    nullptr,             // 10: STATE_EXIT ends the program
};

namespace {

// The screen that the last QOR_Update updated: the one QOR_Draw paints, even
// when it switched to another screen in that update.
TGameState* UpdatedScreen = nullptr;
// The game clock of the last update: the time a save at shut-down is made at.
int LastUpdateTime = 0;

TGameState* CurrentScreen() {
    if (GameState < 0 || GameState >= NUM_GAME_STATES) return nullptr;
    return GameStates[GameState];
}

}  // namespace

namespace {

// The start-up steps that are not a module's own function.
bool InitialiseScores() {
    QOR_SCORES_Initialise();
    return true;
}
bool ReadRooms() { return QOR_COMPLEX_Read("rooms.txt"); }
bool ReadPoses() { return QOR_AGENT_LoadPositionFile("agent_pos.txt"); }
// A recording notes the settings and scores the run starts with; a replay
// puts the recorded ones in their place.
bool RecordedUserFiles() {
    QOR_RECORD_UserFilesRead();
    QOR_REPLAY_UserFilesRead();
    return true;
}
// A replay leaves the player's own settings and scores as they were.
// A mission under way is kept whenever the game ends normally.
void SaveMission() { QOR_MISSION_ShuttingDown(OldGameState, LastUpdateTime); }
void SaveSettings() {
    if (!QOR_REPLAY_Active()) QOR_SETTINGS_Save();
}
void SaveScores() {
    if (!QOR_REPLAY_Active()) QOR_SCORES_CleanUp();
}
bool SeedRandomNumbers() {
    QOR_RANDOM_Seed(GetClock());
    return true;
}

// One step of the start-up: a progress line for the log (or none), the step,
// and the log line that ends the start-up when the step fails (none: the
// module has logged its own trouble and the game carries on without it).
struct StartUpStep {
    const char* progress;
    bool (*run)();
    const char* stopsWith;
};

// Every module comes up in this order; the screens in state-number order.
const StartUpStep kStartUp[] = {
    {nullptr, QOR_SETTINGS_Read, nullptr},
    {nullptr, InitialiseScores, nullptr},
    {nullptr, RecordedUserFiles, nullptr},
    {"Initialising complex data.", QOR_ITEMS_Initialise, nullptr},
    {nullptr, QOR_COMPLEX_Initialise, nullptr},
    {nullptr, QOR_ROOMS_Initialise, nullptr},
    {nullptr, ReadRooms, nullptr},
    {"Initialising code data.", QOR_CODE_Initialise, nullptr},
    {nullptr, QOR_PALMCOMP_Initialise, nullptr},
    {"Initialising state handler", QOR_SPLASH_SCREEN_Initialise, nullptr},
    {nullptr, QOR_MAINMENU_Initialise, nullptr},
    {nullptr, QOR_BRIEFING_Initialise, nullptr},
    {nullptr, QOR_OPTIONS_Initialise, nullptr},
    {nullptr, QOR_HIGHSCORES_Initialise, nullptr},
    {nullptr, QOR_CREDITS_Initialise, nullptr},
    {nullptr, QOR_ELEVATOR_Initialise, nullptr},
    {nullptr, QOR_ROOM_Initialise, nullptr},
    {nullptr, QOR_WIN_Initialise, nullptr},
    {nullptr, QOR_ENDSCORE_Initialise, nullptr},
    {"Creating robots.", QOR_ROBOTS_Initialise, "QOR_ROBOTS_Initialise failed"},
    {"Creating orb.", QOR_ORB_Initialise, "QOR_ORB_Initialise failed"},
    {"Creating agent.", QOR_AGENT_Initialise, "QOR_AGENT_Initialise failed."},
    {nullptr, ReadPoses, nullptr},
    {"Setting Random number seed", SeedRandomNumbers, nullptr},
};

// Every module goes down in this order: the files are written first, the
// bitmaps and sprites that remain are released last.
void (*const kCleanUp[])() = {
    SaveMission,
    SaveSettings,
    SaveScores,
    QOR_AGENT_CleanUp,
    QOR_ROBOTS_CleanUp,
    QOR_ORB_CleanUp,
    QOR_SPLASH_SCREEN_CleanUp,
    QOR_MAINMENU_CleanUp,
    QOR_BRIEFING_CleanUp,
    QOR_OPTIONS_CleanUp,
    QOR_HIGHSCORES_CleanUp,
    QOR_CREDITS_CleanUp,
    QOR_ELEVATOR_CleanUp,
    QOR_ROOM_CleanUp,
    QOR_WIN_CleanUp,
    QOR_ENDSCORE_CleanUp,
    QOR_COMPLEX_CleanUp,
    QOR_ROOMS_CleanUp,
    QOR_PALMCOMP_CleanUp,
    QOR_CODE_CleanUp,
    DDBitmap_ReleaseAll,
    DDSPRITE_Cleanup,
};

}  // namespace

bool QOR_Initialise() {
    for (const StartUpStep& step : kStartUp) {
        if (step.progress != nullptr) DDErrorLog(step.progress);
        if (!step.run() && step.stopsWith != nullptr) {
            DDErrorLog(step.stopsWith);
            return false;
        }
    }
    DDErrorLog("Initialisation complete");
    return true;
}

void QOR_CleanUp() {
    for (void (*cleanUp)() : kCleanUp) cleanUp();
}

void QOR_Update(int time) {
    TGameState* screen = CurrentScreen();
    if (GameState != OldGameState && screen != nullptr) {
        if (OldGameState >= 0 && OldGameState < NUM_GAME_STATES && GameStates[OldGameState] != nullptr)
            GameStates[OldGameState]->Leave();
        // The mission is kept at every way into or out of the rooms and the
        // elevator, as the next screen's entry will find it.
        QOR_MISSION_Leaving(OldGameState, GameState, time);
        QOR_MISSION_Entering(GameState, time);
        // A missing picture is noted once in each screen it is drawn in.
        DDBitmap_ArmNullDrawMessages();
        screen->Enter();
    }
    OldGameState = GameState;
    LastUpdateTime = time;
    UpdatedScreen = screen;
    if (screen != nullptr) screen->Update(time);
}

void QOR_Draw(int time) {
    if (UpdatedScreen != nullptr) UpdatedScreen->Draw(time);
}

void QOR_InputPoll(int time) {
    QOR_INPUT_Refresh();
    TGameState* screen = CurrentScreen();
    if (GameState == OldGameState && screen != nullptr) screen->InputPoll(time);
}

void QOR_HandleKey(int key, int label) {
    TGameState* screen = CurrentScreen();
    if (GameState == OldGameState && screen != nullptr) screen->HandleLabelledKey(key, label != 0 ? label : key);
}

void QOR_FocusLost() {
    TGameState* screen = CurrentScreen();
    if (GameState == OldGameState && screen != nullptr) screen->FocusLost();
}

void QOR_HandleMouse(QOR_MouseEventType what, int x, int y) {
    TGameState* screen = CurrentScreen();
    if (GameState == OldGameState && screen != nullptr) screen->HandleMouse(what, x, y);
}
