// The rules of a single room: what the game's reader accepts but a playable
// room must not have.
#include "roomcheck/rules.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "actors/qor_orb.h"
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
        // A robot put outside its limits is moved onto them by its first update.
        if (room.robotX[i] < left || room.robotX[i] > right)
            faults.Add("robot %d starts at x %d, outside its patrol from %d to %d", i + 1, room.robotX[i], left, right);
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

bool InsideRoom(int x, int y) { return x >= 24 && x <= 616 && y >= 24 && y <= 376; }

struct Cell {
    int column = -1, row = -1;
};

// The first solid cell under the orb's ball with its centre at (x, y), which
// lies inside the room: each column of the ball's pixels covers the rows its
// outline gives (as the chase's floor and ceiling tests take them). With
// lifts, every lift stop counts too: a lift platform holds back a chasing
// orb, and a lift keeps its platforms wherever they were left when the agent
// comes back.
bool BallMeetsSolid(const TRoom& room, int x, int y, bool lifts, Cell& cell) {
    for (int offset = -24; offset < 24; ++offset) {
        const int r = OrbRadius[offset + 24];
        const int px = x + offset;
        for (int row = (y - r) / 16; row <= (y + r - 1) / 16; ++row) {
            if (room.IsBlocked(px, row * 16) || (lifts && room.map[px / 16][row] >= CELL_LIFT)) {
                cell = {px / 16, row};
                return true;
            }
        }
    }
    return false;
}

// A path orb flies through everything, so a ball in a wall or floor is seen
// there: every waypoint and every place between them is checked, flown with
// the orb's own movement in steps of 1 ms. A segment that starts or ends at a
// faulty waypoint is left to that waypoint's fault.
void CheckOrbPath(const TRoom& room, const TOrbMoveData& orb, Faults& faults) {
    bool faulty[QOR_ORB_MAX_POINTS] = {};
    int circuit = 0;
    for (int i = 0; i < orb.pointCount; ++i) {
        const TOrbWaypoint& p = orb.points[i];
        Cell cell;
        faulty[i] = !InsideRoom(p.x, p.y);
        if (!faulty[i] && BallMeetsSolid(room, p.x, p.y, false, cell)) {
            faults.Add("orb waypoint %d (%d,%d) overlaps a wall or platform (column %d, row %d)", i + 1, p.x, p.y,
                       cell.column, cell.row);
            faulty[i] = true;
        }
        // A waypoint without time is never left: the circuit ends there.
        if (p.time <= 0) break;
        circuit += p.time;
    }
    TOrbMoveData flight = orb;
    int x = 0, y = 0;
    flight.ResetPos(&x, &y);
    int reported = -1;
    for (int t = 0; t < circuit; ++t) {
        const int lastX = x, lastY = y;
        flight.GetNextPos(1, &x, &y);
        const int from = flight.currentPoint;
        const int to = (from + 1) % orb.pointCount;
        Cell cell;
        if ((x == lastX && y == lastY) || from == reported || faulty[from] || faulty[to] ||
            !BallMeetsSolid(room, x, y, false, cell))
            continue;
        faults.Add(
            "the orb's path from waypoint %d to waypoint %d passes through a wall or platform at (%d,%d) "
            "(column %d, row %d)",
            from + 1, to + 1, x, y, cell.column, cell.row);
        reported = from;
    }
}

void CheckOrb(const TRoom& room, Faults& faults) {
    const TOrbMoveData* orb = room.orbData;
    if (!orb) return;
    if (orb->pointCount == 0) faults.Add("the orb has no waypoint");
    for (int i = 0; i < orb->pointCount; ++i) {
        const TOrbWaypoint& p = orb->points[i];
        if (!InsideRoom(p.x, p.y)) faults.Add("orb waypoint %d (%d,%d) leaves the room", i + 1, p.x, p.y);
    }
    if (orb->pointCount == 0) return;
    if (orb->movement == FOLLOW_PATH) {
        CheckOrbPath(room, *orb, faults);
        return;
    }
    // A chasing orb starts at its first waypoint and is pushed out of
    // whatever it overlaps by its first update; its other waypoints are
    // never flown.
    const TOrbWaypoint& start = orb->points[0];
    Cell cell;
    if (InsideRoom(start.x, start.y) && BallMeetsSolid(room, start.x, start.y, true, cell))
        faults.Add("the chasing orb's start (%d,%d) overlaps a wall, platform or lift stop (column %d, row %d)",
                   start.x, start.y, cell.column, cell.row);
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
