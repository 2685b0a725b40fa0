// Room previews: every room of the game's room set ("rooms.txt") and of the
// sample set ("sample_rooms.txt") drawn by the game's own TRoom::Draw, with
// marks for what the picture does not show: robot start places, lift stops,
// item letters and the orb's path. One image per room and a contact sheet
// per set.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/dd.h"
#include "preview.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace {

constexpr int kRoomW = 640;
constexpr int kRoomH = 400;
constexpr int kStrip = 22;  // the name line above each room
constexpr uint32_t kRobotMark = 0xFF40FF;
constexpr uint32_t kStopMark = 0xFFFFFF;
constexpr uint32_t kOrbMark = 0xFFFF40;
constexpr uint32_t kShadow = 0x101010;

void Frame(TPreviewSheet& sheet, int x, int y, int w, int h, uint32_t rgb) {
    sheet.Fill(x, y, w, 1, rgb);
    sheet.Fill(x, y + h - 1, w, 1, rgb);
    sheet.Fill(x, y, 1, h, rgb);
    sheet.Fill(x + w - 1, y, 1, h, rgb);
}

// A two-pixel line with a dark edge, so it shows on every background.
void Line(TPreviewSheet& sheet, int x0, int y0, int x1, int y1, uint32_t rgb) {
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (const bool shadow : {true, false}) {
        for (int i = 0; i <= steps; ++i) {
            const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
            if (shadow) sheet.Fill(x - 2, y - 2, 4, 4, kShadow);
            else sheet.Fill(x - 1, y - 1, 2, 2, rgb);
        }
    }
}

// The room at (ox, oy) of the sheet, its name above it.
void DrawRoom(TPreviewSheet& sheet, int number, TRoom& room, int ox, int oy) {
    room.Draw();
    sheet.Paste(g_pDDSBack, 0, 0, kRoomW, kRoomH, ox, oy + kStrip);
    oy += kStrip;
    for (int lift = 0; lift < room.numLifts; ++lift) {
        const TRoomLift& record = room.lifts[lift];
        for (int stop = 0; stop < record.numStops; ++stop) {
            const int x = ox + record.column * 16, y = oy + record.stopRow[stop] * 16;
            Frame(sheet, x, y, 48, 16, record.platform[stop] ? kStopMark : 0x808080);
            const std::string name = std::to_string(lift + 1) + static_cast<char>('A' + stop);
            sheet.Label(name.c_str(), x + 50, y - 2);
        }
    }
    for (int r = 0; r < room.numRobots; ++r) {
        const int x = ox + room.robotX[r], y = oy + room.robotY[r];
        Frame(sheet, x, y - 42, 32, 42, kRobotMark);
        Frame(sheet, x + 1, y - 41, 30, 40, kShadow);
        sheet.Label("R", x + 12, y - 62);
    }
    for (int slot = 0; slot < std::min(room.numItems, QOR_ROOM_MAX_ITEMS); ++slot) {
        if (room.items[slot] == nullptr) continue;
        const char letter[2] = {static_cast<char>('A' + slot), '\0'};
        sheet.Label(letter, ox + room.items[slot]->GetX(), oy + room.items[slot]->GetY() - 16);
    }
    if (const TOrbMoveData* orb = room.orbData) {
        for (int i = 0; i < orb->pointCount; ++i) {
            const TOrbWaypoint& a = orb->points[i];
            const TOrbWaypoint& b = orb->points[(i + 1) % orb->pointCount];
            if (orb->movement == FOLLOW_PATH) Line(sheet, ox + a.x, oy + a.y, ox + b.x, oy + b.y, kOrbMark);
            Frame(sheet, ox + a.x - 24, oy + a.y - 24, 48, 48, kOrbMark);
        }
        if (orb->pointCount > 0) {
            const TOrbWaypoint& start = orb->points[0];
            sheet.Label(orb->movement == FOLLOW_PATH ? "orb path" : "orb chases", ox + start.x - 30, oy + start.y + 26);
        }
    }
    char name[41] = {};
    for (int i = 0; i < 40 && room.name[i] != '\0' && room.name[i] != '\n' && room.name[i] != '\r'; ++i)
        name[i] = room.name[i];
    const std::string title = "room " + std::to_string(number) + ": " + name;
    sheet.Label(title.c_str(), ox, oy - kStrip);
}

// Every room of the file: an image each and a contact sheet of them all.
bool DrawRoomSet(const char* file, const std::string& prefix) {
    NumRooms = 0;
    if (!QOR_COMPLEX_Read(file) && NumRooms == 0) return true;  // nothing to show; the log says why
    bool ok = true;
    constexpr int kColumns = 4;
    const int rows = (NumRooms + kColumns - 1) / kColumns;
    TPreviewSheet contact(kColumns * (kRoomW + 8), std::max(rows, 1) * (kRoomH + kStrip + 8));
    for (int r = 0; r < NumRooms; ++r) {
        TPreviewSheet single(kRoomW, kRoomH + kStrip);
        DrawRoom(single, r, Rooms[r], 0, 0);
        ok = single.Save(prefix + "_" + std::to_string(r)) && ok;
        DrawRoom(contact, r, Rooms[r], (r % kColumns) * (kRoomW + 8), (r / kColumns) * (kRoomH + kStrip + 8));
    }
    return contact.Save(prefix + "_sheet") && ok;
}

bool DrawRooms(TPreviewContext&) {
    const bool ok = DrawRoomSet("sample_rooms.txt", "sample_room");
    // The game's own set goes last and stays loaded for the other sheets.
    return DrawRoomSet("rooms.txt", "room") && ok;
}

}  // namespace

QOR_PREVIEW_SHEET("rooms", DrawRooms);
