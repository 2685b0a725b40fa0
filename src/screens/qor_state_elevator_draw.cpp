// The elevator screen's pictures and the drawing of its shaft view: rock,
// shaft sections, cable, wheel, corridors in the colours of the rooms they
// lead to, and the car with the agent in it.
#include <cstddef>

#include "core/qor_game_world.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_sprites.h"
#include "screens/qor_state_elevator.h"
#include "screens/qor_state_elevator_internal.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace {

// Loads the elevator pictures once, then paints the shaft view from back to front every frame.
// Everything that scrolls is placed by subtracting ElevatorPos from its position in the shaft, so
// the car stays put on the screen while rock, shaft and corridors move past it. Pieces may
// overhang the view, and the caller's clip rectangle cuts them off.
DDBitmap* CorridorBlueBmp = nullptr;
DDBitmap* CorridorGreenBmp = nullptr;
DDBitmap* CorridorYellowBmp = nullptr;
DDBitmap* CorridorFloorBmp = nullptr;
DDBitmap* CorridorEdgeBmp = nullptr;
DDBitmap* CorridorRocksBmp = nullptr;
DDBitmap* ElevatorBGBmp = nullptr;
DDBitmap* ElevatorFGBmp = nullptr;
DDBitmap* ElevatorTopBmp = nullptr;
DDBitmap* ElevatorShaftBmp = nullptr;
DDBitmap* ElevatorCableBmp = nullptr;

// A COLORREF colour uses only the low 24 bits, so this cannot clash with a real key, not even
// black, which is 0.
constexpr COLORREF kNoKey = 0xFFFFFFFFu;

struct ImageRow {
    DDBitmap** bitmap;
    const char* file;
    COLORREF key;
    const char* failure;
};

const ImageRow kImages[] = {
    {&CorridorBlueBmp, "gfx\\qor_corridor_blue.bmp", kNoKey, "Failed to open blue corridor gfx bitmap."},
    {&CorridorGreenBmp, "gfx\\qor_corridor_green.bmp", kNoKey, "Failed to open green corridor gfx bitmap."},
    {&CorridorYellowBmp, "gfx\\qor_corridor_yellow.bmp", kNoKey, "Failed to open yellow corridor gfx bitmap."},
    {&CorridorFloorBmp, "gfx\\qor_corridor_floor.bmp", kNoKey, "Failed to open corridor floor gfx bitmap."},
    {&CorridorEdgeBmp, "gfx\\qor_corridor_edge.bmp", kNoKey, "Failed to open corridor edge gfx bitmap."},
    {&CorridorRocksBmp, "gfx\\rocks.bmp", kNoKey, "Failed to open rocks gfx bitmap."},
    {&ElevatorBGBmp, "gfx\\qor_elevator_bg.bmp", kNoKey, "Failed to open elevator bg gfx bitmap."},
    {&ElevatorFGBmp, "gfx\\qor_elevator_fg.bmp", MakeColorRef(0, 0, 0), "Failed to open elevator fg gfx bitmap."},
    {&ElevatorTopBmp, "gfx\\qor_elevator_top.bmp", MakeColorRef(0, 0, 0), "Failed to open elevator top gfx bitmap."},
    {&ElevatorShaftBmp, "gfx\\qor_elevator_shaft.bmp", MakeColorRef(255, 0, 255),
     "Failed to open elevator shaft gfx bitmap."},
    {&ElevatorCableBmp, "gfx\\qor_elevator_cable.bmp", MakeColorRef(0, 0, 0),
     "Failed to open elevator cable gfx bitmap."},
};

// C++ gives a remainder the sign of the dividend; this keeps it in 0 to b - 1, so Mod(-1, 6) is 5.
int Mod(int a, int b) { return ((a % b) + b) % b; }

// A picture that failed to load was logged once at start-up; it draws nothing
// instead of logging again every frame.
void Sub(DDBitmap* bitmap, int x, int y, int sx, int sy, int w, int h) {
    if (bitmap != nullptr) DDBitmap_DrawSub(g_pDDSBack, bitmap, x, y, sx, sy, w, h);
}
void Whole(DDBitmap* bitmap, int x, int y) {
    if (bitmap != nullptr) DDBitmap_Draw(g_pDDSBack, bitmap, x, y);
}

// A room number outside the table gets the blue wall and is never used as an index.
DDBitmap* WallFor(int room) {
    if (room < 0 || room >= NumRooms) return CorridorBlueBmp;
    switch (Rooms[room].GetBackground()) {
    case ROOM_YELLOW: return CorridorYellowBmp;
    case ROOM_GREEN: return CorridorGreenBmp;
    default: return CorridorBlueBmp;
    }
}

// Draws a strip 128 pixels high: edge at 0, wall at 16, floor at 96, edge at 112. The square picks
// a 16-pixel row of the floor picture, row 0 when the agent is on none. Each shaft has its own
// pair of edge rows: shaft 2 uses rows 64 and 80.
void DrawCorridor(int room, int screenX, int sourceX, int floor, int square, int levelOffset) {
    const int y = floor * QOR_ELEVATOR_FLOOR_HEIGHT + levelOffset - ElevatorPos;
    if (y <= -128 || y > QOR_ELV_VIEW_HEIGHT - 1) return;
    Sub(WallFor(room), screenX, y + 16, sourceX, 0, 272, 80);
    Sub(CorridorFloorBmp, screenX, y + 96, sourceX, 16 * square, 272, 16);
    Sub(CorridorEdgeBmp, screenX, y, sourceX, 32 * ElevatorShaft, 272, 16);
    Sub(CorridorEdgeBmp, screenX, y + 112, sourceX, 32 * ElevatorShaft + 16, 272, 16);
}

}  // namespace

// Stops at the first failure; the pictures after it stay null and are skipped when drawing.
bool QOR_ELV_LoadImages() {
    for (const ImageRow& row : kImages) {
        *row.bitmap = DDBITMAP_Load(row.file);
        if (*row.bitmap == nullptr) {
            DDErrorLog(row.failure);
            return false;
        }
        if (row.key != kNoKey) DDBitmap_SetTransparent(*row.bitmap, row.key);
    }
    return true;
}

void DrawLeftCorridor(int floor, int square, int levelOffset) {
    if (floor < 0 || floor >= QOR_COMPLEX_FLOORS) return;
    DrawCorridor(QOR_COMPLEX_RoomMap[ElevatorShaft][floor], 0, 0, floor, square, levelOffset);
}

void DrawRightCorridor(int floor, int square, int levelOffset) {
    if (floor < 0 || floor >= QOR_COMPLEX_FLOORS) return;
    // Room columns lie between the shafts: column ElevatorShaft is on the left, the next one on
    // the right.
    DrawCorridor(QOR_COMPLEX_RoomMap[ElevatorShaft + 1][floor], 368, 280, floor, square, levelOffset);
}

void QOR_ELV_DrawShaftView(int leftSquare, int rightSquare) {
    // The sheet holds a 128 by 288 block per shaft, four to a row, so shaft 5 is at (128, 288).
    // Within a block come six wheel frames of 32 rows, then the plain section at 192 and the
    // bottom one at 240.
    const int u = (ElevatorShaft % 4) * 128;
    const int v = (ElevatorShaft / 4) * 288;
    // The wheel turns one frame per 6 units of travel.
    const int w = 5 - Mod(ElevatorPos / 6, 6);
    const int view = QOR_ELV_VIEW_HEIGHT - 1;

    // Starts at or above the top edge so that no gap shows: at position 300 the tiles begin at -44
    // and 212.
    for (int y = -Mod(ElevatorPos, 256); y <= view; y += 256) Whole(CorridorRocksBmp, 0, y);
    for (int p = QOR_ELV_TopPos - 16; p < QOR_ELV_ShaftBottomPos; p += 48) {
        const int d = p - ElevatorPos;
        if (d > -48 && d <= view) Sub(ElevatorShaftBmp, 256, d, u, v + 192, 128, 48);
    }
    // The two cables run in opposite directions.
    Sub(ElevatorCableBmp, 300, 0, 0, 5 - Mod(ElevatorPos, 6), 40, 72);
    // Drawn over the first cable, which shows through the black key.
    Sub(ElevatorCableBmp, 300, 0, 40, Mod(ElevatorPos, 6), 40, 72);
    const int top = QOR_ELV_TopPos - ElevatorPos;
    if (top <= 31) Sub(ElevatorShaftBmp, 256, top, u, v + 32 * w, 128, 32);
    // At the lowest stop this is the view height less 48, so the shaft's end sits on the foot of
    // the view.
    const int bottom = QOR_ELV_ShaftBottomPos - ElevatorPos - 48;
    if (bottom <= view) Sub(ElevatorShaftBmp, 256, bottom, u, v + 240, 128, 48);

    for (int i = 0; i < QOR_COMPLEX_FLOORS; ++i) {
        const int cell = QOR_COMPLEX_Complex[2 * ElevatorShaft + 1][i];
        // A non-zero cell less 2 is a set of four exits: cell 7 gives 5, the left corridors of
        // both levels. At an upper stop offset 80 puts the corridor level with the car front,
        // which is also drawn at 80.
        const int mask = cell == 0 ? 0 : cell - 2;
        if (mask & 1) DrawLeftCorridor(i, leftSquare, 80);
        if (mask & 2) DrawRightCorridor(i, rightSquare, 80);
        if (mask & 4) DrawLeftCorridor(i, leftSquare, 352);
        if (mask & 8) DrawRightCorridor(i, rightSquare, 352);
    }

    Sub(ElevatorTopBmp, 298, 64, 0, 16 * w, 44, 16);
    Whole(ElevatorBGBmp, 284, 94);
    // The agent goes between the car's back and its front, so he appears to stand inside.
    DDSPRITE_DrawAll(g_pDDSBack);
    Sub(ElevatorFGBmp, 272, 80, (ElevatorShaft % 4) * 96, (ElevatorShaft / 4) * 128, 96, 128);
}
