// The elevator network of the complex: where each shaft begins and ends, the
// stops an elevator halts at, the doors open at a stop, and the complex's
// picture in the log.
#include <cstdio>

#include "engine/dd.h"
#include "world/qor_complex.h"
#include "world/qor_complex_internal.h"

namespace {

// A shaft outside the complex has no cells, like a shaft trimmed away.
int ShaftCell(int shaft, int floor) {
    if (shaft < 0 || shaft >= QOR_COMPLEX_SHAFTS || floor < 0 || floor >= QOR_COMPLEX_FLOORS) return 0;
    return QOR_COMPLEX_Complex[2 * shaft + 1][floor];
}

int DoorMask(int shaft, int floor) {
    const int cell = ShaftCell(shaft, floor);
    return cell >= QOR_COMPLEX_SHAFT ? cell - QOR_COMPLEX_SHAFT : 0;
}

// Levels run from the top: level 2f is floor f's upper stop, 2f + 1 its lower.
constexpr int kLevels = 2 * QOR_COMPLEX_FLOORS;

int LevelPosition(int level) { return (level / 2) * QOR_ELEVATOR_FLOOR_HEIGHT + (level % 2) * QOR_ELEVATOR_LOWER_STOP; }

bool IsStop(int shaft, int level) {
    const int mask = DoorMask(shaft, level / 2);
    const int doors =
        level % 2 ? QOR_DOOR_LOWER_LEFT | QOR_DOOR_LOWER_RIGHT : QOR_DOOR_UPPER_LEFT | QOR_DOOR_UPPER_RIGHT;
    return (mask & doors) != 0;
}

// The log picture's three lines per cell value: upper doors, lower doors,
// the shaft's walls.
const char* const CompStr1[18] = {"   ", "###", " | ", "-| ", " |-", "-|-", " | ", "-| ", " |-",
                                  "-|-", " | ", "-| ", " |-", "-|-", " | ", "-| ", " |-", "-|-"};
const char* const CompStr2[18] = {"   ", "###", " | ", " | ", " | ", " | ", "-| ", "-| ", "-| ",
                                  "-| ", " |-", " |-", " |-", " |-", "-|-", "-|-", "-|-", "-|-"};
const char* const CompStr3[18] = {"   ", "   ", " | ", " | ", " | ", " | ", " | ", " | ", " | ",
                                  " | ", " | ", " | ", " | ", " | ", " | ", " | ", " | ", " | "};

const char* CellText(const char* const table[18], int value) { return value >= 0 && value < 18 ? table[value] : "???"; }

}  // namespace

int QOR_COMPLEX_ElevatorTopPos(int shaft) {
    for (int y = 0; y < QOR_COMPLEX_FLOORS; ++y)
        if (ShaftCell(shaft, y) != 0) return y * QOR_ELEVATOR_FLOOR_HEIGHT;
    return QOR_COMPLEX_FLOORS * QOR_ELEVATOR_FLOOR_HEIGHT;
}

int QOR_COMPLEX_ElevatorBottomPos(int shaft) {
    for (int y = QOR_COMPLEX_FLOORS - 1; y >= 0; --y)
        if (ShaftCell(shaft, y) != 0) return y * QOR_ELEVATOR_FLOOR_HEIGHT + QOR_ELEVATOR_LOWER_STOP;
    return -QOR_ELEVATOR_FLOOR_HEIGHT + QOR_ELEVATOR_LOWER_STOP;
}

// The highest stop at or above the position, or 0 when none is. The scan
// returns the stop before the one that passes the position, so on the lowest
// level of the complex it answers with the stop above.
int QOR_COMPLEX_NextStopUp(int shaft, int position) {
    int last = 0;
    int previous = 0;
    for (int level = 0; level < kLevels; ++level) {
        previous = last;
        if (IsStop(shaft, level)) last = LevelPosition(level);
        if (last > position) return previous;
    }
    return previous;
}

// The mirror image: the lowest stop at or below the position.
int QOR_COMPLEX_NextStopDown(int shaft, int position) {
    int last = QOR_COMPLEX_ElevatorBottomPos(shaft);
    int previous = last;
    for (int level = kLevels - 1; level >= 0; --level) {
        previous = last;
        if (IsStop(shaft, level)) last = LevelPosition(level);
        if (last < position) return previous;
    }
    return previous;
}

void QOR_COMPLEX_ElevatorExits(int shaft, int position, bool* upper, bool* leftDoor, bool* rightDoor) {
    *upper = *leftDoor = *rightDoor = false;
    const int mask = DoorMask(shaft, position / QOR_ELEVATOR_FLOOR_HEIGHT);
    const int offset = position % QOR_ELEVATOR_FLOOR_HEIGHT;
    if (offset == 0) {
        *upper = true;
        *leftDoor = (mask & QOR_DOOR_UPPER_LEFT) != 0;
        *rightDoor = (mask & QOR_DOOR_UPPER_RIGHT) != 0;
    } else if (offset == QOR_ELEVATOR_LOWER_STOP) {
        *leftDoor = (mask & QOR_DOOR_LOWER_LEFT) != 0;
        *rightDoor = (mask & QOR_DOOR_LOWER_RIGHT) != 0;
    }
}

void QOR_COMPLEX_Print() {
    for (int y = 0; y < QOR_COMPLEX_FLOORS; ++y) {
        const int(&m)[QOR_COMPLEX_COLUMNS][QOR_COMPLEX_FLOORS] = QOR_COMPLEX_RoomMap;
        DDErrorLogf("%3d %3d %3d %3d %3d %3d %3d %3d %3d", m[0][y], m[1][y], m[2][y], m[3][y], m[4][y], m[5][y],
                    m[6][y], m[7][y], m[8][y]);
    }
    const char* const* tables[3] = {CompStr1, CompStr2, CompStr3};
    for (int y = 0; y < QOR_COMPLEX_FLOORS; ++y) {
        for (const char* const* table : tables) {
            char line[QOR_COMPLEX_CELLS * 3 + 1];
            for (int k = 0; k < QOR_COMPLEX_CELLS; ++k)
                std::snprintf(line + 3 * k, 4, "%s", CellText(table, QOR_COMPLEX_Complex[k][y]));
            DDErrorLog(line);
        }
    }
}
