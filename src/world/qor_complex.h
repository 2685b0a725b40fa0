// The complex: the rooms arranged at random into 9 columns by 6 floors, with
// an elevator shaft between each pair of neighbouring room columns; the
// elevator network's stops and doors; the codes hidden in the furniture.
#pragma once

constexpr int QOR_COMPLEX_COLUMNS = 9;  // room columns
constexpr int QOR_COMPLEX_FLOORS = 6;
constexpr int QOR_COMPLEX_CELLS = 17;  // room columns and shafts
constexpr int QOR_COMPLEX_SHAFTS = 8;
// Elevator positions grow downwards, 640 per floor; the lower stop of a floor
// lies 272 below its upper stop.
constexpr int QOR_ELEVATOR_FLOOR_HEIGHT = 640;
constexpr int QOR_ELEVATOR_LOWER_STOP = 272;

// The room number at each place, or -1; [column][floor].
extern int QOR_COMPLEX_RoomMap[QOR_COMPLEX_COLUMNS][QOR_COMPLEX_FLOORS];
// 0 nothing, 1 a room, 2 to 17 a shaft cell whose door mask is value - 2
// (1 upper left, 2 upper right, 4 lower left, 8 lower right); [cell][floor].
extern int QOR_COMPLEX_Complex[QOR_COMPLEX_CELLS][QOR_COMPLEX_FLOORS];
// The cells the player has seen; [cell][floor].
extern bool QOR_COMPLEX_ComplexMapKnown[QOR_COMPLEX_CELLS][QOR_COMPLEX_FLOORS];

bool QOR_COMPLEX_Initialise();
void QOR_COMPLEX_CleanUp();
// Reads the room set into Rooms and NumRooms.
bool QOR_COMPLEX_Read(const char* fileName);
// Builds a new complex and hides the codes; logs its picture. Seeds the
// random numbers first: from the game clock, or from the run's fixed seed.
void QOR_COMPLEX_Generate();
// A fixed seed for the run (the --seed option): the first complex is made
// from `seed`, each later one from the next number, so a complex can be
// named and played again.
void QOR_COMPLEX_SetSeed(unsigned seed);
// Back to seeding every complex from the game clock.
void QOR_COMPLEX_SetClockSeed();
// The seed of the last generation (also written to the log).
unsigned QOR_COMPLEX_LastSeed();
// Elevator positions: the top of the shaft's first floor (3840 for a shaft
// without cells), the lower stop of its last floor (-368 for none), and the
// stop an elevator moving up or down from `position` halts at.
int QOR_COMPLEX_ElevatorTopPos(int shaft);
int QOR_COMPLEX_ElevatorBottomPos(int shaft);
int QOR_COMPLEX_NextStopUp(int shaft, int position);
int QOR_COMPLEX_NextStopDown(int shaft, int position);
// The doors open at the position: whether it is an upper stop, and the doors
// to the left and right rooms.
void QOR_COMPLEX_ElevatorExits(int shaft, int position, bool* upper, bool* leftDoor, bool* rightDoor);
class TSaveWriter;
class TSaveReader;
// The complex in a saved mission: its seed, where each room is and what the
// player has seen (the shafts and their doors follow from the rooms, as when
// it was built); then the rooms' and the items' state (the codes and where
// they are hidden). Every room number is checked against the room set.
void QOR_COMPLEX_SaveMission(TSaveWriter& out, int now);
bool QOR_COMPLEX_LoadMission(TSaveReader& in, int now);
// Writes the room numbers and the shafts' doors to the log.
void QOR_COMPLEX_Print();
