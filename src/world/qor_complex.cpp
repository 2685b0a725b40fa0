// The complex of one game: the rooms placed at random into 9 columns by 6
// floors, the elevator doors derived from their exits, the doorless shaft ends
// trimmed, and the codes hidden in the furniture.
#include "world/qor_complex.h"

#include <cstdint>

#include "core/qor_random.h"
#include "core/qor_save_data.h"
#include "engine/dd.h"
#include "items/qor_items.h"
#include "world/qor_complex_internal.h"
#include "world/qor_rooms.h"

int QOR_COMPLEX_RoomMap[QOR_COMPLEX_COLUMNS][QOR_COMPLEX_FLOORS] = {};
int QOR_COMPLEX_Complex[QOR_COMPLEX_CELLS][QOR_COMPLEX_FLOORS] = {};
bool QOR_COMPLEX_ComplexMapKnown[QOR_COMPLEX_CELLS][QOR_COMPLEX_FLOORS] = {};

namespace {

// The --seed of the run: the next game's seed, or none (the game clock).
bool fixedSeed = false;
unsigned nextSeed = 0;
unsigned lastSeed = 0;

bool placed[QOR_MAX_ROOMS] = {};

bool HasLeftExit(const TRoom& room) { return room.HasExit(EXIT_TOP_LEFT) || room.HasExit(EXIT_BOTTOM_LEFT); }
bool HasRightExit(const TRoom& room) { return room.HasExit(EXIT_TOP_RIGHT) || room.HasExit(EXIT_BOTTOM_RIGHT); }

bool IsThroughRoom(const TRoom& room) {
    return (room.HasExit(EXIT_TOP_LEFT) && room.HasExit(EXIT_TOP_RIGHT)) ||
           (room.HasExit(EXIT_BOTTOM_LEFT) && room.HasExit(EXIT_BOTTOM_RIGHT));
}
bool IsLeftEnd(const TRoom& room) { return !HasLeftExit(room); }
bool IsRightEnd(const TRoom& room) { return !HasRightExit(room); }

// An unplaced room of the kind, starting the search at a random room and
// looking at each room once (and the first twice); -1 when none qualifies.
// An empty room set has none, rather than a modulo by zero.
int FindRoom(bool (*qualifies)(const TRoom&)) {
    const int count = NumRooms;
    if (count <= 0) return -1;
    int r = QOR_RANDOM_Next() % count;
    for (int looked = 0; looked <= count; ++looked) {
        if (!placed[r] && qualifies(Rooms[r])) return r;
        r = (r + 1) % count;
    }
    return -1;
}

void Place(int room, int x, int y) {
    QOR_COMPLEX_RoomMap[x][y] = room;
    placed[room] = true;
}

bool PlaceThroughRooms() {
    for (int x = 1; x <= 7; ++x) {
        const int y = QOR_RANDOM_Next() % QOR_COMPLEX_FLOORS;
        const int r = FindRoom(IsThroughRoom);
        if (r < 0) {
            DDErrorLog("Room definition error: Not enough through rooms defined");
            return false;
        }
        Place(r, x, y);
    }
    return true;
}

bool PlaceEndRoom(bool (*qualifies)(const TRoom&), int x, const char* refusal) {
    const int r = FindRoom(qualifies);
    if (r < 0) {
        DDErrorLog(refusal);
        return false;
    }
    Place(r, x, QOR_RANDOM_Next() % QOR_COMPLEX_FLOORS);
    return true;
}

// The outer columns take only rooms closed towards the outside, so that no
// door opens onto nothing.
bool Accepts(int x, int y, bool leftExit, bool rightExit) {
    if (QOR_COMPLEX_RoomMap[x][y] != -1) return false;
    if (x == 0 && leftExit) return false;
    if (x == QOR_COMPLEX_COLUMNS - 1 && rightExit) return false;
    return true;
}

bool PlaceRemainingRooms(int unplaced) {
    const int count = NumRooms;
    for (; unplaced > 0; --unplaced) {
        int r = QOR_RANDOM_Next() % count;
        int looked = 0;
        while (placed[r]) {
            r = (r + 1) % count;
            if (++looked > count) {
                DDErrorLog("QOR_COMPLEX: logic error. Unplaced rooms not matching unplaced rooms count");
                return false;
            }
        }
        const bool leftExit = HasLeftExit(Rooms[r]);
        const bool rightExit = HasRightExit(Rooms[r]);
        int x = QOR_RANDOM_Next() % QOR_COMPLEX_COLUMNS;
        int y = QOR_RANDOM_Next() % QOR_COMPLEX_FLOORS;
        int refusals = 0;
        while (!Accepts(x, y, leftExit, rightExit)) {
            if (++refusals >= 55) {
                DDErrorLog("QOR_COMPLEX: logic error. Unplacable room found");
                return false;
            }
            if (++y == QOR_COMPLEX_FLOORS) {
                y = 0;
                x = (x + 1) % QOR_COMPLEX_COLUMNS;
            }
        }
        Place(r, x, y);
    }
    return true;
}

bool RoomHasExit(int room, QOR_ROOM_ExitType exit) { return room >= 0 && Rooms[room].HasExit(exit); }

}  // namespace

void QOR_COMPLEX_BuildMap() {
    for (auto& column : QOR_COMPLEX_Complex)
        for (int& cell : column) cell = 0;
    for (int x = 0; x < QOR_COMPLEX_COLUMNS; ++x)
        for (int y = 0; y < QOR_COMPLEX_FLOORS; ++y)
            if (QOR_COMPLEX_RoomMap[x][y] >= 0) QOR_COMPLEX_Complex[2 * x][y] = 1;
    for (int s = 0; s < QOR_COMPLEX_SHAFTS; ++s) {
        for (int y = 0; y < QOR_COMPLEX_FLOORS; ++y) {
            const int left = QOR_COMPLEX_RoomMap[s][y];
            const int right = QOR_COMPLEX_RoomMap[s + 1][y];
            int mask = 0;
            if (RoomHasExit(left, EXIT_TOP_RIGHT)) mask |= QOR_DOOR_UPPER_LEFT;
            if (RoomHasExit(right, EXIT_TOP_LEFT)) mask |= QOR_DOOR_UPPER_RIGHT;
            if (RoomHasExit(left, EXIT_BOTTOM_RIGHT)) mask |= QOR_DOOR_LOWER_LEFT;
            if (RoomHasExit(right, EXIT_BOTTOM_LEFT)) mask |= QOR_DOOR_LOWER_RIGHT;
            QOR_COMPLEX_Complex[2 * s + 1][y] = QOR_COMPLEX_SHAFT + mask;
        }
    }
}

// A shaft ends at its highest and lowest doors; the doorless cells in between
// stay, since the elevator rides through them.
void QOR_COMPLEX_TrimShafts() {
    for (int s = 0; s < QOR_COMPLEX_SHAFTS; ++s) {
        int* shaft = QOR_COMPLEX_Complex[2 * s + 1];
        for (int y = 0; y < QOR_COMPLEX_FLOORS && shaft[y] == QOR_COMPLEX_SHAFT; ++y) shaft[y] = 0;
        for (int y = QOR_COMPLEX_FLOORS - 1; y >= 0 && shaft[y] == QOR_COMPLEX_SHAFT; --y) shaft[y] = 0;
    }
}

namespace {

// Every code goes into an item of its own that can be searched. Too few such
// items would make the search below go round for ever, so generation ends
// with a message instead.
bool PlaceCodes() {
    int searchable = 0;
    for (int i = 0; i < QOR_ITEMS_ItemCount; ++i) {
        TItem* item = QOR_ITEMS_ItemList[i];
        if (!item) continue;
        item->Reset(CODE_NONE);
        if (item->SearchTimeLeft() > 0) ++searchable;
    }
    if (searchable < QOR_COMPLEX_CODES_TO_HIDE) {
        DDErrorLog("Room definition error: Not enough searchable items to hide every code");
        return false;
    }
    auto hide = [](QOR_CODE_CodeType code) {
        int i = QOR_RANDOM_Next() % QOR_ITEMS_ItemCount;
        for (;;) {
            const TItem* item = QOR_ITEMS_ItemList[i];
            if (item && item->SearchTimeLeft() > 0 && item->HiddenCode() == CODE_NONE) break;
            i = (i + 1) % QOR_ITEMS_ItemCount;
        }
        QOR_ITEMS_ItemList[i]->Reset(code);
    };
    for (int n = 0; n < QOR_CODE_NUM_PUZZLE_PIECES; ++n) hide(static_cast<QOR_CODE_CodeType>(CODE_PUZZLE_PIECE + n));
    for (int n = 0; n < QOR_COMPLEX_SNOOZE_CODES; ++n) hide(CODE_ROBOT_SNOOZE);
    for (int n = 0; n < QOR_COMPLEX_LIFT_CODES; ++n) hide(CODE_LIFT_INIT);
    return true;
}

}  // namespace

bool QOR_COMPLEX_Initialise() { return true; }
void QOR_COMPLEX_CleanUp() {}
void QOR_COMPLEX_SetSeed(unsigned seed) {
    fixedSeed = true;
    nextSeed = seed;
}

void QOR_COMPLEX_SetClockSeed() { fixedSeed = false; }

unsigned QOR_COMPLEX_LastSeed() { return lastSeed; }

void QOR_COMPLEX_SaveMission(TSaveWriter& out, int now) {
    out.Int(static_cast<int>(lastSeed));
    for (const auto& column : QOR_COMPLEX_RoomMap)
        for (int room : column) out.Int(room);
    for (const auto& cell : QOR_COMPLEX_ComplexMapKnown)
        for (bool known : cell) out.Bool(known);
    QOR_ROOMS_SaveMission(out, now);
    QOR_ITEMS_SaveMission(out);
}

bool QOR_COMPLEX_LoadMission(TSaveReader& in, int now) {
    int seed = 0;
    if (!in.Int(seed, INT32_MIN, INT32_MAX, "the seed")) return false;
    if (in.Applying()) lastSeed = static_cast<unsigned>(seed);
    for (auto& column : QOR_COMPLEX_RoomMap)
        for (int& room : column)
            if (!in.Read(room, -1, NumRooms - 1, "a room of the complex")) return false;
    // The shafts and their doors follow from where the rooms are, as when
    // the complex was built; they are never taken from the file.
    if (in.Applying()) {
        QOR_COMPLEX_BuildMap();
        QOR_COMPLEX_TrimShafts();
    }
    for (auto& cell : QOR_COMPLEX_ComplexMapKnown)
        for (bool& known : cell)
            if (!in.Read(known, "a cell of the map")) return false;
    return QOR_ROOMS_LoadMission(in, now) && QOR_ITEMS_LoadMission(in);
}

void QOR_COMPLEX_Generate() {
    // A fixed seed makes the complex, the robots' programs and the hidden
    // codes repeat exactly; each later game of the run takes the next seed.
    lastSeed = fixedSeed ? nextSeed++ : GetClock();
    QOR_RANDOM_Seed(lastSeed);
    DDErrorLogf("Complex seed %u", lastSeed);

    DDErrorLog("Clearing Complex");
    for (auto& column : QOR_COMPLEX_RoomMap)
        for (int& cell : column) cell = -1;
    for (auto& column : QOR_COMPLEX_ComplexMapKnown)
        for (bool& cell : column) cell = false;

    DDErrorLog("Marking all rooms as unplaced");
    const int unplaced = NumRooms;
    for (int r = 0; r < NumRooms; ++r) {
        Rooms[r].Reset();
        placed[r] = false;
    }

    DDErrorLog("Placing through rooms");
    if (!PlaceThroughRooms()) return;
    DDErrorLog("Placing left complex end room");
    if (!PlaceEndRoom(IsLeftEnd, 0, "Room definition error: No right only connect rooms defined")) return;
    DDErrorLog("Placing right complex end room");
    if (!PlaceEndRoom(IsRightEnd, QOR_COMPLEX_COLUMNS - 1, "Room definition error: No left only connect rooms defined"))
        return;
    DDErrorLog("Placing remaining rooms");
    if (!PlaceRemainingRooms(unplaced - 9)) return;

    DDErrorLog("Building complex map");
    QOR_COMPLEX_BuildMap();
    DDErrorLog("Clearing unconnected elevator shafts");
    QOR_COMPLEX_TrimShafts();
    DDErrorLog("Placing codes");
    if (!PlaceCodes()) return;
    QOR_COMPLEX_Print();
}
