// The game world record: the few numbers that describe the running mission and
// that several screens share.
#pragma once

#include "core/qor_room_exit.h"
#include "core/qor_settings.h"

extern bool GamePaused;
extern int ElevatorShaft;
extern int ElevatorPos;
extern int EntryRoom;
extern int EntryRoomX;
extern int EntryRoomY;
extern int MissionTimeLeft;
extern int NumRoboSnoozes;
extern int NumLiftInits;
extern int NumPuzzlePiecesFound;
extern int NumPasswordsFound;
extern bool MissionSuccessful;
// The player gave the mission up (the room's pause panel): it ends without
// the time bonus.
extern bool MissionAbandoned;
extern QOR_ROOM_ExitType RoomExitUsed;

constexpr int QOR_MISSION_TIME = 21600000;  // six hours of game time, in ms

extern const int InitialRoboSnoozes[3];
extern const int InitialLiftInits[3];
extern const int AgentReplacementTime[3];

void QOR_GAMEWORLD_InitGame();
void QOR_GAMEWORLD_AdvanceTime(int ms);
// The mission time a new agent costs on the difficulty being played.
int QOR_GAMEWORLD_NewAgentCost();

class TSaveWriter;
class TSaveReader;
// The record in a saved mission: where the agent is, the clock, the codes and
// what has been found, and the difficulty it is played at. A room number is
// checked against the `numRooms` of the room set. The pause is not kept.
void QOR_GAMEWORLD_SaveMission(TSaveWriter& out);
bool QOR_GAMEWORLD_LoadMission(TSaveReader& in, int numRooms);
