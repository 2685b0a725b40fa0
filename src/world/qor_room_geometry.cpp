// The questions the movement code asks of a room: which cells block, which
// lift platform is where, how far the agent may run or somersault, how far a
// robot may patrol, and which piece of furniture is in reach.
//
// Pixels become cells by division truncating towards zero, so -1 to -15 lie
// in column 0. Columns beyond the map are never read: for the scans they are
// open (the agent may leave the room at either side), for the cell tests they
// are solid.
#include <algorithm>

#include "world/qor_rooms.h"
#include "world/qor_rooms_internal.h"

namespace {

constexpr int kCell = QOR_TILE;
constexpr int kLastColumn = QOR_ROOM_COLUMNS - 1;
constexpr int kLastRow = QOR_ROOM_ROWS - 1;

int ClampColumn(int x) { return std::clamp(x / kCell, 0, kLastColumn); }
int ClampRow(int y) { return std::clamp(y / kCell, 0, kLastRow); }

// Band limits for the agent: the first column k that is not clear, scanning
// from `column` outwards, gives k × 16 + 28 on the left and k × 16 - 12 on
// the right; a scan that leaves the map ends as if k were -2 or 41.
void AgentLimits(const TRoom& room, int column, int first, int last, int& left, int& right) {
    int k = column;
    while (k >= 0 && room.IsAreaClear(k, first, last)) --k;
    left = k >= 0 ? k * kCell + 28 : -4;
    k = column;
    while (k <= kLastColumn && room.IsAreaClear(k, first, last)) ++k;
    right = k <= kLastColumn ? k * kCell - 12 : 644;
}

}  // namespace

bool TRoom::IsAreaClear(int column, int firstRow, int lastRow) const {
    if (column < 0 || column > kLastColumn) return false;
    // Rows beyond the map hold nothing.
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, kLastRow);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int cell = map[column][row];
        if (cell == CELL_WALL || cell == CELL_PLATFORM) return false;
        if (cell >= CELL_LIFT && OnLift(column * kCell, row * kCell) != -1) return false;
    }
    return true;
}

int TRoom::OnLift(int x, int y) const {
    const int column = std::max(x / kCell, 0);
    const int row = std::max(y / kCell, 0);
    if (column > kLastColumn || row > kLastRow) return -1;
    const int lift = map[column][row] - CELL_LIFT;
    if (lift < 0 || lift >= numLifts) return -1;
    const TRoomLift& record = lifts[lift];
    for (int stop = 0; stop < record.numStops; ++stop) {
        if (record.platform[stop] && row == record.stopRow[stop] + liftOffset[lift] / kCell) return lift;
    }
    return -1;
}

bool TRoom::OnPlatform(int x, int y) const {
    const int column = x / kCell;
    if (column < 0 || column > kLastColumn) return true;  // outside the room counts as ground
    const int row = std::max(y / kCell, 0);
    if (row > kLastRow) return false;
    return map[column][row] == CELL_PLATFORM;
}

bool TRoom::IsBlocked(int x, int y) const {
    const int column = x / kCell;
    if (column < 0 || column > kLastColumn) return true;
    const int row = std::max(y / kCell, 0);
    if (row > kLastRow) return false;
    return map[column][row] == CELL_WALL || map[column][row] == CELL_PLATFORM;
}

void TRoom::GetRunLimits(int x, int y, int& left, int& right) const {
    int column = ClampColumn(x);
    const int row = ClampRow(y);
    const int first = std::max(row - 4, 0);
    const int last = std::max(row - 1, 0);
    if (!IsAreaClear(column, first, last)) {
        // The nearest clear column; the right one when both are as near. With
        // no clear column at all the agent keeps its own and cannot move.
        for (int distance = 1; distance <= kLastColumn; ++distance) {
            if (column + distance <= kLastColumn && IsAreaClear(column + distance, first, last)) {
                column += distance;
                break;
            }
            if (column - distance >= 0 && IsAreaClear(column - distance, first, last)) {
                column -= distance;
                break;
            }
        }
    }
    AgentLimits(*this, column, first, last, left, right);
}

void TRoom::GetJumpLimits(int x, int y, int& left, int& right) const {
    const int row = ClampRow(y);
    AgentLimits(*this, ClampColumn(x), std::max(row - 5, 0), std::max(row - 4, 0), left, right);
}

void TRoom::GetLowJumpLimits(int x, int y, int& left, int& right) const {
    const int row = ClampRow(y);
    AgentLimits(*this, ClampColumn(x), std::max(row - 4, 0), std::max(row - 3, 0), left, right);
}

bool TRoom::IsLowJump(int direction, int x, int y) const {
    const int column = ClampColumn(x);
    const int row = std::max(ClampRow(y) - 5, 0);
    const int step = direction > 0 ? 1 : -1;
    for (int k = 1; k <= 4; ++k) {
        const int ahead = column + k * step;
        // Beyond the room's side lies open space, as for the limit scans.
        if (ahead < 0 || ahead > kLastColumn) break;
        if (!IsAreaClear(ahead, row, row)) return true;
    }
    return false;
}

void TRoom::GetRobotMoveLimits(int x, int y, int& left, int& right) const {
    const int column = ClampColumn(x);
    const int row = ClampRow(y);
    const int first = std::max(row - 3, 0);
    const int last = std::max(row - 1, 0);
    auto walkable = [&](int k) { return map[k][row] == CELL_PLATFORM && IsAreaClear(k, first, last); };
    int k = column;
    while (k >= 0 && walkable(k)) --k;
    left = k >= 0 ? k * kCell + 32 : 32;
    k = column;
    while (k <= kLastColumn && walkable(k)) ++k;
    right = k <= kLastColumn ? k * kCell - 16 : 608;
}

TItem* TRoom::SearchItem(int x, int y) const {
    const int count = std::min(numItems, QOR_ROOM_MAX_ITEMS);
    for (int slot = 0; slot < count; ++slot) {
        TItem* item = items[slot];
        if (item != nullptr && item->SearchTimeLeft() != 0 && item->IsAtPosition(x, y)) return item;
    }
    return nullptr;
}
