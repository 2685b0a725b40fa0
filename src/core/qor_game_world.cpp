// The game world record: the numbers that describe the running mission, and
// the mission clock.
#include "core/qor_game_world.h"

#include <initializer_list>

#include "core/qor_save_data.h"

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
bool MissionAbandoned;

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
    MissionAbandoned = false;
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

int QOR_GAMEWORLD_NewAgentCost() {
    const int d = (Difficulty >= EASY && Difficulty <= HARD) ? Difficulty : HARD;
    return AgentReplacementTime[d];
}

void QOR_GAMEWORLD_AdvanceTime(int ms) {
    if (!GamePaused) MissionTimeLeft -= ms;
}

void QOR_GAMEWORLD_SaveMission(TSaveWriter& out) {
    for (int value :
         {ElevatorShaft, ElevatorPos, EntryRoom, EntryRoomX, EntryRoomY, MissionTimeLeft, NumRoboSnoozes, NumLiftInits,
          NumPuzzlePiecesFound, NumPasswordsFound, static_cast<int>(RoomExitUsed), static_cast<int>(Difficulty)})
        out.Int(value);
}

bool QOR_GAMEWORLD_LoadMission(TSaveReader& in, int numRooms) {
    // Codes are found at most once per item; a few hundred is far beyond
    // any mission and keeps the counts from wrapping.
    constexpr int kMaxCodes = 9999;
    const bool read = in.Read(ElevatorShaft, 0, 7, "the elevator shaft") &&
                      in.Read(ElevatorPos, -1000, 6 * 640, "the elevator position") &&
                      in.Read(EntryRoom, -1, numRooms - 1, "the room") &&
                      in.Read(EntryRoomX, 0, 8, "the room column") && in.Read(EntryRoomY, 0, 5, "the room floor") &&
                      in.Read(MissionTimeLeft, -QOR_MISSION_TIME, QOR_MISSION_TIME, "the mission time") &&
                      in.Read(NumRoboSnoozes, 0, kMaxCodes, "the snoozes") &&
                      in.Read(NumLiftInits, 0, kMaxCodes, "the lift resets") &&
                      in.Read(NumPuzzlePiecesFound, 0, 36, "the pieces found") &&
                      in.Read(NumPasswordsFound, 0, 9, "the letters found") &&
                      in.ReadEnum(RoomExitUsed, EXIT_TOP_LEFT, EXIT_BOTTOM_RIGHT, "the door") &&
                      in.ReadEnum(Difficulty, EASY, HARD, "the difficulty");
    if (read && in.Applying()) {
        GamePaused = false;
        MissionSuccessful = false;
        MissionAbandoned = false;
    }
    return read;
}
