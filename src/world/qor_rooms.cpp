// The room record: the room table, construction, a new game's reset, exits,
// the colour keywords of the room file and the loading of the room pictures.
#include "world/qor_rooms.h"

#include <cctype>
#include <cstring>

#include "core/qor_random.h"
#include "engine/dd.h"
#include "engine/script_utils.h"
#include "world/qor_rooms_internal.h"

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

namespace {

constexpr int kRobotPrograms = 26;

// Copies the next white-space separated token of `text` into `token`; returns
// where the scan stopped.
const char* NextToken(const char* text, char (&token)[SCRIPT_LINE_SIZE]) {
    while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
    int length = 0;
    while (*text != '\0' && !std::isspace(static_cast<unsigned char>(*text)) && length < SCRIPT_LINE_SIZE - 1) {
        token[length++] = *text++;
    }
    token[length] = '\0';
    return text;
}

// A missing token is no keyword either.
bool IdentifyColour(const char* token, QOR_ROOMS_ColourType* colour) {
    const int index = SCRIPT_IdentifyToken(token, QOR_ROOMS_ColourName, QOR_ROOMS_NUM_COLOURS);
    if (token[0] == '\0' || index >= QOR_ROOMS_NUM_COLOURS) return false;
    *colour = static_cast<QOR_ROOMS_ColourType>(index);
    return true;
}

}  // namespace

TRoom::TRoom() = default;

TRoom::~TRoom() { delete orbData; }

void TRoom::Reset() {
    snoozeActive = false;
    for (int& program : robotProgram) program = QOR_RANDOM_Next() % kRobotPrograms;
}

bool TRoom::SaveState(FILE*) { return true; }

bool TRoom::HasExit(QOR_ROOM_ExitType exit) const { return exit >= 0 && exit < 4 && exits[exit]; }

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
    return true;
}

void QOR_ROOMS_CleanUp() {}

bool QOR_ROOMS_ReadColour(FILE* file, QOR_ROOMS_ColourType* colour) {
    char line[SCRIPT_LINE_SIZE];
    if (colour == nullptr || !SCRIPT_ReadLine(file, line)) return false;
    char token[SCRIPT_LINE_SIZE];
    NextToken(line, token);
    return IdentifyColour(token, colour);
}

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
