// The rules of a single room: what the game's reader accepts but a playable
// room must not have.
#include "roomcheck/rules.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "items/qor_items.h"
#include "world/qor_rooms.h"

namespace {

class Faults {
public:
    void Add(const char* format, ...) __attribute__((format(printf, 2, 3)));
    std::vector<std::string> lines;
};

void Faults::Add(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    lines.emplace_back(text);
}

bool Clear(const TRoom& room, int column, int first, int last) {
    for (int row = std::max(0, first); row <= last; ++row)
        if (room.map[column][row] != CELL_EMPTY) return false;
    return true;
}

// Doors: the band above each door's floor is open, the floor is there; any
// other floor that meets a side wall under four open rows would be a way out.
void CheckDoors(const TRoom& room, Faults& faults) {
    struct Door {
        QOR_ROOM_ExitType exit;
        int column, floor;
        const char* name;
    };
    const Door doors[] = {{EXIT_TOP_LEFT, 0, 6, "upper left"},
                          {EXIT_TOP_RIGHT, 39, 6, "upper right"},
                          {EXIT_BOTTOM_LEFT, 0, 24, "lower left"},
                          {EXIT_BOTTOM_RIGHT, 39, 24, "lower right"}};
    bool any = false;
    for (const Door& d : doors) {
        if (!room.HasExit(d.exit)) continue;
        any = true;
        if (!Clear(room, d.column, d.floor - 4, d.floor - 1)) faults.Add("the %s door's band is blocked", d.name);
        if (room.map[d.column][d.floor] != CELL_PLATFORM) faults.Add("no floor under the %s door", d.name);
    }
    if (!any) faults.Add("no door at all");
    for (int column : {0, 39}) {
        for (int row = 4; row < QOR_ROOM_ROWS; ++row) {
            if (room.map[column][row] != CELL_PLATFORM || !Clear(room, column, row - 4, row - 1)) continue;
            const bool door = (row == 6 && room.HasExit(column ? EXIT_TOP_RIGHT : EXIT_TOP_LEFT)) ||
                              (row == 24 && room.HasExit(column ? EXIT_BOTTOM_RIGHT : EXIT_BOTTOM_LEFT));
            if (!door) faults.Add("a floor at row %d leaves through the side wall at column %d", row, column);
        }
    }
}

void CheckItems(const TRoom& room, const std::vector<std::string>& kinds, Faults& faults) {
    if (static_cast<int>(kinds.size()) != room.numItems)
        faults.Add("%zu item lines but %d items", kinds.size(), room.numItems);
    for (int i = 0; i < room.numItems; ++i) {
        const TItem* item = room.items[i];
        if (!item) {
            faults.Add("item %c was not made", 'A' + i);
            continue;
        }
        const int column = item->GetX() / 16;
        const int row = item->GetY() / 16;  // the floor's row
        if (item->GetY() == 0 || row >= QOR_ROOM_ROWS || room.map[column][row] < CELL_PLATFORM) {
            faults.Add("item %c does not stand on a platform (column %d, row %d)", 'A' + i, column, row - 1);
        }
        if (i < static_cast<int>(kinds.size()) && kinds[i] == "CODEPANEL" &&
            (row != 24 || column < 14 || column > 20)) {
            faults.Add("the code panel's desk must stand on the lower floor between columns 14 and 20");
        }
    }
}

void CheckRobots(const TRoom& room, Faults& faults) {
    for (int i = 0; i < room.numRobots; ++i) {
        int left = 0, right = 0;
        room.GetRobotMoveLimits(room.robotX[i], room.robotY[i], left, right);
        // Cells a to b give the limits a x 16 + 16 and b x 16.
        if (right - left < 32) faults.Add("robot %d patrols fewer than 4 cells", i + 1);
    }
}

// The column of a stop's marker: the leftmost of the lift's cells in its row.
int StopColumn(const TRoom& room, int lift, int stop) {
    const int row = room.lifts[lift].stopRow[stop];
    for (int column = 0; column < QOR_ROOM_COLUMNS; ++column)
        if (room.map[column][row] == CELL_LIFT + lift) return column;
    return -1;
}

void CheckLifts(const TRoom& room, Faults& faults) {
    for (int n = 0; n < room.numLifts; ++n) {
        const TRoomLift& lift = room.lifts[n];
        bool platform = false;
        // The platforms are drawn at the lift's one column, but they hold
        // the agent on the cells each stop's marker made: a stop marked in
        // another column leaves a platform where none is seen.
        bool apart = false;
        std::string columns;
        for (int s = 0; s < lift.numStops; ++s) {
            platform = platform || lift.platform[s];
            if (s > 0 && lift.stopRow[s] <= lift.stopRow[s - 1])
                faults.Add("lift %d's stops are not top to bottom", n + 1);
            const int column = StopColumn(room, n, s);
            apart = apart || column != lift.column;
            columns += (s ? ", " : "") + std::string(1, static_cast<char>('A' + s)) + " " + std::to_string(column);
        }
        if (apart) faults.Add("lift %d's stops stand in different columns (%s)", n + 1, columns.c_str());
        if (lift.numStops < 2) faults.Add("lift %d has fewer than 2 stops", n + 1);
        if (!platform) faults.Add("lift %d has no platform", n + 1);
    }
}

void CheckOrb(const TRoom& room, Faults& faults) {
    const TOrbMoveData* orb = room.orbData;
    if (!orb) return;
    if (orb->pointCount == 0) faults.Add("the orb has no waypoint");
    for (int i = 0; i < orb->pointCount; ++i) {
        const TOrbWaypoint& p = orb->points[i];
        if (p.x < 24 || p.x > 616 || p.y < 24 || p.y > 376)
            faults.Add("orb waypoint %d (%d,%d) leaves the room", i + 1, p.x, p.y);
    }
}

}  // namespace

std::vector<std::string> QOR_RULES_RoomFaults(const TRoom& room, const std::vector<std::string>& kinds) {
    Faults faults;
    CheckDoors(room, faults);
    CheckItems(room, kinds, faults);
    CheckRobots(room, faults);
    CheckLifts(room, faults);
    CheckOrb(room, faults);
    return faults.lines;
}
