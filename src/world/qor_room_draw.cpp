// Drawing a room into the back buffer: the background, the furniture that is
// part of the back wall (an idle code panel), the wall and platform tiles, the
// lift stops, the lift platforms between the stops' back and front pieces, and
// last the rest of the furniture; and the furniture's animations, which move
// on for the items still in the room.
#include <algorithm>

#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "world/qor_rooms.h"
#include "world/qor_rooms_internal.h"

namespace {

constexpr int kCell = QOR_TILE;

bool Occupied(const TRoom& room, int column, int row) {
    // Beyond the room's side there is nothing to join a stop to.
    return QOR_ROOMS_InMap(column, row) && room.map[column][row] != CELL_EMPTY;
}

// The stop pieces that join a lift's stops to the floor on either side: the
// back pieces from source x 0 under the platforms, the front ones from 48
// over them.
void DrawStopPieces(const TRoom& room, int lift, int sourceX) {
    if (PlatformBitmap == nullptr) return;
    const TRoomLift& record = room.lifts[lift];
    const int x = record.column * kCell;
    constexpr int kHalf = QOR_STOP_PIECE_WIDTH / 2;
    for (int stop = 0; stop < std::min(record.numStops, QOR_ROOM_MAX_STOPS); ++stop) {
        const int row = record.stopRow[stop];
        const int y = row * kCell - 2;
        const bool left = Occupied(room, record.column - 1, row);
        const bool right = Occupied(room, record.column + 3, row);
        if (left && right) {
            DDBitmap_DrawSub(g_pDDSBack, PlatformBitmap, x, y, sourceX, QOR_STOP_PIECE_Y, QOR_STOP_PIECE_WIDTH,
                             QOR_STOP_PIECE_HEIGHT);
        } else if (left) {
            DDBitmap_DrawSub(g_pDDSBack, PlatformBitmap, x, y, sourceX, QOR_STOP_PIECE_Y, kHalf, QOR_STOP_PIECE_HEIGHT);
        } else if (right) {
            DDBitmap_DrawSub(g_pDDSBack, PlatformBitmap, x + kHalf, y, sourceX + kHalf, QOR_STOP_PIECE_Y, kHalf,
                             QOR_STOP_PIECE_HEIGHT);
        }
    }
}

// The room's wall picture in the DETAILED look, else the flat fill of its
// colour; either covers the whole back buffer.
void FillBackground(const TRoom& room) {
    const int colour = std::clamp(static_cast<int>(room.background), 0, QOR_ROOMS_NUM_COLOURS - 1);
    if (Look == LOOK_DETAILED && BackdropBitmap[colour] != nullptr) {
        DDBitmap_DrawSub(g_pDDSBack, BackdropBitmap[colour], 0, 0, 0, 0, 640, 480);
        return;
    }
    const TRoomRgb& fill = QOR_ROOMS_BackgroundRgb[colour];
    DDFillSurface(g_pDDSBack, RGBToColourValue(fill.r, fill.g, fill.b));
}

// The wall and platform tiles and the stop pieces behind the lift platforms.
void DrawTiles(const TRoom& room) {
    if (PlatformBitmap == nullptr) return;
    const int tileY = room.trimColour * kCell;
    const int platformX = room.platformColour * 2 * kCell + 2 * kCell;
    for (int row = 0; row < QOR_ROOM_ROWS; ++row) {
        for (int column = 0; column < QOR_ROOM_COLUMNS; ++column) {
            const int cell = room.map[column][row];
            if (cell == CELL_WALL) {
                DDBitmap_DrawSub(g_pDDSBack, PlatformBitmap, column * kCell, row * kCell, (row % 2) * kCell, tileY,
                                 kCell, kCell);
            } else if (cell == CELL_PLATFORM) {
                DDBitmap_DrawSub(g_pDDSBack, PlatformBitmap, column * kCell, row * kCell,
                                 platformX + (column % 2) * kCell, tileY, kCell, kCell);
            }
        }
    }
    for (int lift = 0; lift < std::min(room.numLifts, QOR_ROOM_MAX_LIFTS); ++lift) DrawStopPieces(room, lift, 0);
}

// Searched furniture is gone from the room; terminals and panels, whose
// search times are negative, always stay.
const TItem* ItemInRoom(const TRoom& room, int slot) {
    const TItem* item = room.items[slot];
    return item != nullptr && item->SearchTimeLeft() != 0 ? item : nullptr;
}

void DrawItems(const TRoom& room, bool backPass) {
    for (int slot = 0; slot < std::min(room.numItems, QOR_ROOM_MAX_ITEMS); ++slot) {
        const TItem* item = ItemInRoom(room, slot);
        if (item != nullptr && item->DrawsBehindRoom() == backPass) item->Draw(g_pDDSBack);
    }
}

}  // namespace

void TRoom::AnimateItems(int elapsed) {
    for (int slot = 0; slot < std::min(numItems, QOR_ROOM_MAX_ITEMS); ++slot)
        if (ItemInRoom(*this, slot) != nullptr) items[slot]->Animate(elapsed);
}

void TRoom::DrawStatic() {
    FillBackground(*this);
    DrawTiles(*this);
}

void TRoom::Draw() const {
    FillBackground(*this);
    DrawItems(*this, true);
    DrawTiles(*this);
    const int sourceX = (liftFrame % 4) * QOR_LIFT_FRAME_WIDTH;
    const int sourceY = (liftFrame / 4) * QOR_LIFT_FRAME_HEIGHT;
    for (int lift = 0; lift < std::min(numLifts, QOR_ROOM_MAX_LIFTS); ++lift) {
        const TRoomLift& record = lifts[lift];
        for (int stop = 0; stop < std::min(record.numStops, QOR_ROOM_MAX_STOPS) && LiftBitmap != nullptr; ++stop) {
            if (!record.platform[stop]) continue;
            DDBitmap_DrawSub(g_pDDSBack, LiftBitmap, record.column * kCell,
                             record.stopRow[stop] * kCell + liftOffset[lift] - 3, sourceX, sourceY,
                             QOR_LIFT_FRAME_WIDTH, QOR_LIFT_FRAME_HEIGHT);
        }
        // The front pieces cover the platform resting at a stop.
        DrawStopPieces(*this, lift, QOR_STOP_PIECE_WIDTH);
    }
    DrawItems(*this, false);
}
