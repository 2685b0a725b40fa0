// What the room module's files share beyond the public header: the tile and
// lift pictures, the map text of the room being read, the background fill
// colours and the helpers that keep every map access inside the 40 by 25 grid.
#pragma once

#include "engine/dd_bitmap.h"
#include "world/qor_rooms.h"

// Wall, platform and lift-stop tiles ("gfx\qor_platform.bmp") and the lift
// platform frames ("gfx\qor_lift.bmp"); null until loaded.
extern DDBitmap* PlatformBitmap;
extern DDBitmap* LiftBitmap;
// The wall pictures of the DETAILED look, by background colour (null: missing).
extern DDBitmap* BackdropBitmap[QOR_ROOMS_NUM_COLOURS];

// The map text of the room read last: 40 characters and a terminator per row.
// Item anchors are looked up here, so it must hold the current room's map.
extern char LayoutString[QOR_ROOM_ROWS][QOR_ROOM_COLUMNS + 1];

// The background fill of each colour keyword as red, green, blue.
struct TRoomRgb {
    int r, g, b;
};
extern const TRoomRgb QOR_ROOMS_BackgroundRgb[QOR_ROOMS_NUM_COLOURS];

// Tile layout of the platform picture.
constexpr int QOR_TILE = 16;
constexpr int QOR_STOP_PIECE_Y = 192;
constexpr int QOR_STOP_PIECE_WIDTH = 48;
constexpr int QOR_STOP_PIECE_HEIGHT = 18;
// Lift platform frames: 4 by 4 frames of 48 by 23.
constexpr int QOR_LIFT_FRAME_WIDTH = 48;
constexpr int QOR_LIFT_FRAME_HEIGHT = 23;
constexpr int QOR_LIFT_FRAMES = 16;
constexpr int QOR_LIFT_FRAME_MS = 20;
constexpr int QOR_LIFT_SPEED = 180;  // pixels per second

// The room's name as a log line: the stored bytes up to the first line end,
// at most 40 of them.
void QOR_ROOMS_LogName(const TRoom& room);

inline bool QOR_ROOMS_InMap(int column, int row) {
    return column >= 0 && column < QOR_ROOM_COLUMNS && row >= 0 && row < QOR_ROOM_ROWS;
}
