// Fuzz target: the room file. Whatever it holds, the rooms read stay inside
// the room table and their own tables (lifts, stops, items, robots, orb
// waypoints), and every map cell names an existing lift.
#include <cstdlib>

#include "fuzz_support.h"
#include "items/qor_items.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckRoom(const TRoom& room) {
    Check(room.numLifts >= 0 && room.numLifts <= QOR_ROOM_MAX_LIFTS);
    for (int lift = 0; lift < room.numLifts; ++lift) {
        const TRoomLift& record = room.lifts[lift];
        Check(record.numStops >= 0 && record.numStops <= QOR_ROOM_MAX_STOPS);
        Check(record.column >= 0 && record.column + 3 <= QOR_ROOM_COLUMNS);
        for (int stop = 0; stop < record.numStops; ++stop)
            Check(record.stopRow[stop] >= 0 && record.stopRow[stop] < QOR_ROOM_ROWS);
    }
    Check(room.numItems >= 0 && room.numItems <= QOR_ROOM_MAX_ITEMS);
    Check(room.numRobots >= 0 && room.numRobots <= QOR_ROOM_MAX_ROBOTS);
    for (const auto& column : room.map)
        for (const int cell : column) Check(cell >= CELL_EMPTY && cell < CELL_LIFT + room.numLifts + 1);
    if (room.orbData != nullptr) {
        Check(room.orbData->pointCount >= 0 && room.orbData->pointCount <= QOR_ORB_MAX_POINTS);
        for (int i = 0; i < room.orbData->pointCount; ++i) Check(room.orbData->points[i].time > 0);
    }
}

// Each input starts with an empty item list, so the factory never runs full.
void ClearItems() {
    for (int i = 0; i < QOR_ITEMS_ItemCount && i < QOR_ITEMS_MAX_ITEMS; ++i) {
        delete QOR_ITEMS_ItemList[i];
        QOR_ITEMS_ItemList[i] = nullptr;
    }
    QOR_ITEMS_ItemCount = 0;
    QOR_ITEMS_TerminalNumber = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qfuzz::Start(qfuzz::Needs::Files);
    ClearItems();
    const std::string path = qfuzz::WriteInput(data, size, "rooms.txt");
    QOR_COMPLEX_Read(path.c_str());
    Check(NumRooms >= 0 && NumRooms <= QOR_MAX_ROOMS);
    for (int r = 0; r < NumRooms; ++r) CheckRoom(Rooms[r]);
    return 0;
}
