#include "core/qor_game_world.h"

bool GamePaused = false;
int ElevatorShaft = 0;
int ElevatorPos = 0;
int EntryRoom = -1;
int EntryRoomX = 0;
int EntryRoomY = 0;
int MissionTimeLeft = QOR_MISSION_TIME;
int NumRoboSnoozes = 0;
int NumLiftInits = 0;
int NumPuzzlePiecesFound = 0;
int NumPasswordsFound = 0;
bool MissionSuccessful = false;
QOR_ROOM_ExitType RoomExitUsed = EXIT_TOP_LEFT;

const int InitialRoboSnoozes[3] = {5, 2, 0};
const int InitialLiftInits[3] = {5, 2, 0};
const int AgentReplacementTime[3] = {300000, 480000, 600000};

void QOR_GAMEWORLD_InitGame() {
    EntryRoom = -1;
    EntryRoomX = 0;
    EntryRoomY = 0;
    MissionTimeLeft = QOR_MISSION_TIME;
    ElevatorShaft = 0;
    ElevatorPos = 0;
    // The tables have one column per difficulty; a value from outside the
    // range (only a damaged settings file could give one) plays as HARD.
    const int d = (Difficulty >= EASY && Difficulty <= HARD) ? Difficulty : HARD;
    NumRoboSnoozes = InitialRoboSnoozes[d];
    NumLiftInits = InitialLiftInits[d];
    NumPuzzlePiecesFound = 0;
    NumPasswordsFound = 0;
    MissionSuccessful = false;
}

void QOR_GAMEWORLD_AdvanceTime(int ms) {
    if (!GamePaused) MissionTimeLeft -= ms;
}
