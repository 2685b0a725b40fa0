// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place, and the other modules link against it.
#include "world/qor_complex.h"

int QOR_COMPLEX_RoomMap[QOR_COMPLEX_COLUMNS][QOR_COMPLEX_FLOORS] = {};
int QOR_COMPLEX_Complex[QOR_COMPLEX_CELLS][QOR_COMPLEX_FLOORS] = {};
bool QOR_COMPLEX_ComplexMapKnown[QOR_COMPLEX_CELLS][QOR_COMPLEX_FLOORS] = {};

bool QOR_COMPLEX_Initialise() { return true; }
void QOR_COMPLEX_CleanUp() {}
void QOR_COMPLEX_Generate() {}
int QOR_COMPLEX_ElevatorTopPos(int) { return 6 * QOR_ELEVATOR_FLOOR_HEIGHT; }
int QOR_COMPLEX_ElevatorBottomPos(int) { return -368; }
int QOR_COMPLEX_NextStopUp(int, int) { return 0; }
int QOR_COMPLEX_NextStopDown(int, int) { return 0; }
void QOR_COMPLEX_ElevatorExits(int, int, bool* upper, bool* leftDoor, bool* rightDoor) {
    *upper = *leftDoor = *rightDoor = false;
}
void QOR_COMPLEX_Print() {}
