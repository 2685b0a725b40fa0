// The room record: the room table, construction, a new game's reset, exits,
// the colour keywords of the room file and the loading of the room pictures.
#include "world/qor_rooms.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/qor_random.h"
#include "core/qor_save_data.h"
#include "engine/dd.h"
#include "engine/script_utils.h"
#include "world/qor_rooms_internal.h"

// The index of a match is cast straight to QOR_ROOMS_ColourType, so the words must stay in that
// enum's order. The same index picks the numbered backdrop picture.
const char* const QOR_ROOMS_ColourName[QOR_ROOMS_NUM_COLOURS] = {"WHITE", "RED",  "ORANGE", "YELLOW",
                                                                 "GREEN", "CYAN", "BLUE"};

// ORANGE has a fill of its own, as bright as the others, so such a room never
// shows the previous screen's picture behind its tiles.
const TRoomRgb QOR_ROOMS_BackgroundRgb[QOR_ROOMS_NUM_COLOURS] = {
    {192, 192, 192}, {192, 0, 0}, {208, 104, 0}, {192, 192, 0}, {0, 192, 0}, {0, 192, 192}, {96, 96, 192},
};

TRoom Rooms[QOR_MAX_ROOMS];
int NumRooms = 0;
TRoom* CurrentRoom = nullptr;

DDBitmap* PlatformBitmap = nullptr;
DDBitmap* LiftBitmap = nullptr;
DDBitmap* BackdropBitmap[QOR_ROOMS_NUM_COLOURS] = {};

namespace {

// Programs run from 0 to 25. Reset draws within this range and LoadRoom rejects a saved program
// outside it, so both must share the constant.
constexpr int kRobotPrograms = 26;

// Copies the next white-space separated token of `text` into `token`; returns
// where the scan stopped.
const char* NextToken(const char* text, char (&token)[SCRIPT_LINE_SIZE]) {
    while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
    int length = 0;
    // A token too long for the buffer is cut, keeping room for the terminator; the returned
    // pointer then stands at the uncopied rest, not at white space.
    while (*text != '\0' && !std::isspace(static_cast<unsigned char>(*text)) && length < SCRIPT_LINE_SIZE - 1) {
        token[length++] = *text++;
    }
    token[length] = '\0';
    return text;
}

// A missing token is no keyword either.
bool IdentifyColour(const char* token, QOR_ROOMS_ColourType* colour) {
    const int index = SCRIPT_IdentifyToken(token, QOR_ROOMS_ColourName, QOR_ROOMS_NUM_COLOURS);
    // An index at or beyond the table's size means no match. The empty token is ruled out
    // separately, and `colour` is written only on success.
    if (token[0] == '\0' || index >= QOR_ROOMS_NUM_COLOURS) return false;
    *colour = static_cast<QOR_ROOMS_ColourType>(index);
    return true;
}

}  // namespace

TRoom::TRoom() = default;

// The room owns its orb data; RoomReader deletes the old record before it puts in a new one.
TRoom::~TRoom() { delete orbData; }

// Every program slot is redrawn, whether or not the room has a robot for it. Lift places are left
// alone here; LiftInit puts those back.
void TRoom::Reset() {
    snoozeActive = false;
    for (int& program : robotProgram) program = QOR_RANDOM_Next() % kRobotPrograms;
}

bool TRoom::SaveState(FILE*) { return true; }

namespace {

// A room's lift rests within the room's height either way.
constexpr int kLiftReach = QOR_ROOM_ROWS * 16;
// One day in milliseconds, 86,400,000, which still fits a 32-bit int.
constexpr int kLongTime = 24 * 3600 * 1000;

// LoadRoom must read these values in exactly this order. The snooze start is stored relative to
// `now`, because the clock may stand elsewhere on loading: a start of 5000 saved at 8000 is
// written as -3000, and loading at 20000 makes it 17000.
void SaveRoom(const TRoom& room, TSaveWriter& out, int now) {
    for (int program : room.robotProgram) out.Int(program);
    for (int value : {room.liftFrame, room.liftAnimTime, room.liftMoving ? 1 : 0, room.movingLift, room.liftDirection,
                      room.liftTarget, room.snoozeActive ? 1 : 0, room.snoozeStart - now, room.snoozeTime,
                      room.orbPresent ? 1 : 0, room.liftMotion.Carried()})
        out.Int(value);
    for (bool saved : room.zapSaved) out.Bool(saved);
    for (int offset : room.liftOffset) out.Int(offset);
}

bool LoadRoom(TRoom& room, TSaveReader& in, int now) {
    for (int& program : room.robotProgram)
        if (!in.Read(program, 0, kRobotPrograms - 1, "a robot's program")) return false;
    int snoozeFromNow = 0;
    int carried = 0;
    // The chain stops at the first value that fails. The moving lift is checked against the room's
    // own lift count, so the room file must have been read before; a room without lifts accepts
    // only 0.
    const bool read = in.Read(room.liftFrame, 0, QOR_LIFT_FRAMES - 1, "a lift's frame") &&
                      in.Read(room.liftAnimTime, 0, kLongTime, "a lift's animation time") &&
                      in.Read(room.liftMoving, "a lift's motion") &&
                      in.Read(room.movingLift, 0, room.numLifts > 0 ? room.numLifts - 1 : 0, "the moving lift") &&
                      in.Read(room.liftDirection, -1, 1, "a lift's direction") &&
                      in.Read(room.liftTarget, -kLiftReach, kLiftReach, "a lift's target") &&
                      in.Read(room.snoozeActive, "a snooze") &&
                      in.Int(snoozeFromNow, -kLongTime, kLongTime, "a snooze's start") &&
                      in.Read(room.snoozeTime, 0, kLongTime, "a snooze's time") && in.Read(room.orbPresent, "an orb") &&
                      in.Int(carried, -1000, 1000, "a lift's fraction");
    if (!read) return false;
    for (bool& saved : room.zapSaved)
        if (!in.Read(saved, "a zap")) return false;
    for (int& offset : room.liftOffset)
        if (!in.Read(offset, -kLiftReach, kLiftReach, "a lift's place")) return false;
    // These two values need converting before they fit the room, so they wait in locals until the
    // reader says it is applying.
    if (in.Applying()) {
        room.snoozeStart = now + snoozeFromNow;
        room.liftMotion.Restore(carried);
    }
    return true;
}

}  // namespace

// The count and all names come before any room's state, which lets loading refuse a different room
// set before it reaches that state.
void QOR_ROOMS_SaveMission(TSaveWriter& out, int now) {
    out.Int(NumRooms);
    for (int r = 0; r < NumRooms; ++r) out.Bytes(Rooms[r].name, sizeof Rooms[r].name);
    for (int r = 0; r < NumRooms; ++r) SaveRoom(Rooms[r], out, now);
}

bool QOR_ROOMS_LoadMission(TSaveReader& in, int now) {
    int count = 0;
    if (!in.Int(count, 0, QOR_MAX_ROOMS, "the number of rooms")) return false;
    // Equal counts also keep the loops below within the table. Names are then compared over their
    // whole arrays, which works because RoomReader zeroes the bytes after a short name.
    if (count != NumRooms) return in.Fail("it was saved with another room set");
    for (int r = 0; r < NumRooms; ++r) {
        char name[sizeof Rooms[r].name];
        if (!in.Bytes(name, sizeof name, "a room's name")) return false;
        if (std::memcmp(name, Rooms[r].name, sizeof name) != 0) return in.Fail("it was saved with another room set");
    }
    for (int r = 0; r < NumRooms; ++r)
        if (!LoadRoom(Rooms[r], in, now)) return false;
    return true;
}

bool TRoom::HasExit(QOR_ROOM_ExitType exit) const { return exit >= 0 && exit < 4 && exits[exit]; }

// A name that fills its array has no terminator, hence the bounded scan and the buffer one byte
// longer. Copying stops at a line break so the log gets one line.
void QOR_ROOMS_LogName(const TRoom& room) {
    char text[sizeof room.name + 1];
    size_t length = 0;
    while (length < sizeof room.name && room.name[length] != '\0' && room.name[length] != '\n' &&
           room.name[length] != '\r') {
        text[length] = room.name[length];
        ++length;
    }
    text[length] = '\0';
    DDErrorLog(text);
}

bool QOR_ROOMS_Initialise() {
    PlatformBitmap = DDBITMAP_Load("gfx\\qor_platform.bmp");
    LiftBitmap = DDBITMAP_Load("gfx\\qor_lift.bmp");
    // Black is the see-through colour of both pictures; a missing picture
    // just draws nothing, so the game still starts.
    if (PlatformBitmap != nullptr) DDBitmap_SetTransparent(PlatformBitmap, MakeColorRef(0, 0, 0));
    if (LiftBitmap != nullptr) DDBitmap_SetTransparent(LiftBitmap, MakeColorRef(0, 0, 0));
    // A wall picture that is missing leaves its colour's rooms on the flat
    // fill in either look.
    bool backdropsMissing = false;
    // The colour's index is the picture's number: ORANGE, index 2, loads qor_backdrop_2.bmp.
    // However many are missing, one message is logged after the loop.
    for (int c = 0; c < QOR_ROOMS_NUM_COLOURS; ++c) {
        char name[32];
        std::snprintf(name, sizeof name, "gfx\\qor_backdrop_%d.bmp", c);
        BackdropBitmap[c] = DDBITMAP_Load(name);
        backdropsMissing = backdropsMissing || BackdropBitmap[c] == nullptr;
    }
    if (backdropsMissing) DDErrorLog("Room backdrops missing: those rooms are drawn flat.");
    return true;
}

void QOR_ROOMS_CleanUp() {}

// Only the first word of the line counts. A null pointer, a failed read or an unknown word gives
// false and leaves `colour` as it was.
bool QOR_ROOMS_ReadColour(FILE* file, QOR_ROOMS_ColourType* colour) {
    char line[SCRIPT_LINE_SIZE];
    if (colour == nullptr || !SCRIPT_ReadLine(file, line)) return false;
    char token[SCRIPT_LINE_SIZE];
    NextToken(line, token);
    return IdentifyColour(token, colour);
}

// Both words must stand on one line. With "RED BLUE" the first scan stops before the space and the
// second goes on from there; with "RED" alone the second token is empty and the call fails. Locals
// hold the results until both are known, so a failure changes neither output.
bool QOR_ROOMS_ReadColour2(FILE* file, QOR_ROOMS_ColourType* first, QOR_ROOMS_ColourType* second) {
    char line[SCRIPT_LINE_SIZE];
    if (first == nullptr || second == nullptr || !SCRIPT_ReadLine(file, line)) return false;
    char token[SCRIPT_LINE_SIZE];
    const char* rest = NextToken(line, token);
    QOR_ROOMS_ColourType a;
    if (!IdentifyColour(token, &a)) return false;
    NextToken(rest, token);
    QOR_ROOMS_ColourType b;
    if (!IdentifyColour(token, &b)) return false;
    *first = a;
    *second = b;
    return true;
}
