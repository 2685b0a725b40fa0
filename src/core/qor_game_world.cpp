// The game world record: the numbers that describe the running mission, and
// the mission clock.
#include "core/qor_game_world.h"

bool GamePaused = false;
QOR_ROOM_ExitType RoomExitUsed = EXIT_TOP_LEFT;

// Set by StartMission, at program start and at every new game.
int ElevatorShaft;
int ElevatorPos;
int EntryRoom;
int EntryRoomX;
int EntryRoomY;
int MissionTimeLeft;
int NumRoboSnoozes;
int NumLiftInits;
int NumPuzzlePiecesFound;
int NumPasswordsFound;
bool MissionSuccessful;

const int InitialRoboSnoozes[3] = {5, 2, 0};
const int InitialLiftInits[3] = {5, 2, 0};
const int AgentReplacementTime[3] = {300000, 480000, 600000};

namespace {

// The one place that says what a mission starts with. Only the codes held
// differ: none at program start, the difficulty's allowance in a new game.
// A pause belongs to the mission it was set in: one left standing when the
// player abandoned a game would freeze the next game's clock.
void StartMission(int snoozes, int liftInits) {
    GamePaused = false;
    EntryRoom = -1;
    EntryRoomX = 0;
    EntryRoomY = 0;
    MissionTimeLeft = QOR_MISSION_TIME;
    ElevatorShaft = 0;
    ElevatorPos = 0;
    NumRoboSnoozes = snoozes;
    NumLiftInits = liftInits;
    NumPuzzlePiecesFound = 0;
    NumPasswordsFound = 0;
    MissionSuccessful = false;
}

// The record holds a mission's starting values from program start on.
const bool kStartedAtProgramStart = (StartMission(0, 0), true);

}  // namespace

void QOR_GAMEWORLD_InitGame() {
    // The tables have one column per difficulty; a value from outside the
    // range (only a damaged settings file could give one) plays as HARD.
    const int d = (Difficulty >= EASY && Difficulty <= HARD) ? Difficulty : HARD;
    StartMission(InitialRoboSnoozes[d], InitialLiftInits[d]);
}

void QOR_GAMEWORLD_AdvanceTime(int ms) {
    if (!GamePaused) MissionTimeLeft -= ms;
}
