// Reading one room of the room file: its blocks, the map text with its walls,
// platforms, lift stops, robot markers and item anchors, the furniture made by
// the item factory, the lifts' starting platforms and the orb block.
//
// Whatever the file says, nothing here reads or writes outside the 40 by 25
// map, the 20 item slots, the 10 lifts or their 8 stops: input that would
// address something beyond them fails the room with a message of its own.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/dd.h"
#include "engine/script_blocks.h"
#include "world/qor_rooms.h"
#include "world/qor_rooms_internal.h"

char LayoutString[QOR_ROOM_ROWS][QOR_ROOM_COLUMNS + 1];

namespace {

enum QOR_ROOMS_BlockType : int {
    RBLOCK_NONE = 0,
    RBLOCK_NAME,
    RBLOCK_BACKGROUND,
    RBLOCK_PLATFORMS,
    RBLOCK_ROBO_COLOUR,
    RBLOCK_MAP,
    RBLOCK_ITEMS,
    RBLOCK_LIFTS,
    RBLOCK_ORB,
    RBLOCK_ENDROOM,
    RBLOCK_COUNT,
};
DDENUM_INCREMENT(QOR_ROOMS_BlockType)

const char* const RoomBlockStrings[RBLOCK_COUNT] = {
    "", "[NAME]", "[BACKGROUND]", "[PLATFORMS]", "[ROBO_COLOUR]", "[MAP]", "[ITEMS]", "[LIFTS]", "[ORB]", "[ENDROOM]",
};

// Lift digits "1" to "9" name lifts 0 to 8; stop letters "A" to "H" stops 0 to 7.
int LiftIndex(char digit) { return digit >= '1' && digit <= '9' ? digit - '1' : -1; }
int StopIndex(char letter) { return letter >= 'A' && letter < 'A' + QOR_ROOM_MAX_STOPS ? letter - 'A' : -1; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class RoomReader {
public:
    RoomReader(TRoom& room, FILE* file) : room_(room), file_(file) {}
    bool Read();

private:
    SCRIPT_Block Handle(QOR_ROOMS_BlockType block);
    // Logs the message and the room's name; the room fails.
    SCRIPT_Block Fail(const char* message);
    bool Respecified(QOR_ROOMS_BlockType block, const char* message);
    void ReadName();
    SCRIPT_Block ReadMap();
    void ScanMapText();
    void PlaceRobots();
    SCRIPT_Block ReadItems();
    SCRIPT_Block ReadLifts();
    SCRIPT_Block ReadOrb();

    TRoom& room_;
    FILE* file_;
    bool seen_[RBLOCK_COUNT] = {};
    bool letterSeen_[QOR_ROOM_MAX_ITEMS] = {};
    // The first bad lift marker of the map, logged once the rows are scanned.
    const char* mapFault_ = nullptr;
};

SCRIPT_Block RoomReader::Fail(const char* message) {
    DDErrorLog(message);
    QOR_ROOMS_LogName(room_);
    return SCRIPT_Block::Failed;
}

bool RoomReader::Respecified(QOR_ROOMS_BlockType block, const char* message) {
    if (seen_[block]) {
        Fail(message);
        return true;
    }
    seen_[block] = true;
    return false;
}

void RoomReader::ReadName() {
    char line[SCRIPT_LINE_SIZE];
    if (!SCRIPT_ReadLine(file_, line)) return;
    std::memset(room_.name, 0, sizeof room_.name);
    std::memcpy(room_.name, line, std::min(std::strlen(line), sizeof room_.name));
}

SCRIPT_Block RoomReader::ReadMap() {
    if (Respecified(RBLOCK_MAP, "TRoom::Read: [MAP] respecified in room")) return SCRIPT_Block::Failed;
    bool failed = false;
    for (auto& row : LayoutString) {
        std::memset(row, ' ', QOR_ROOM_COLUMNS);
        row[QOR_ROOM_COLUMNS] = '\0';
    }
    for (auto& row : LayoutString) {
        char line[SCRIPT_LINE_SIZE];
        const bool lineRead = SCRIPT_ReadLine(file_, line);
        const char* quote = lineRead ? std::strchr(line, '"') : nullptr;
        if (quote == nullptr) {
            DDErrorLog("TRoom::Read: [MAP] string not found");
            failed = true;
            break;
        }
        // A short row leaves the rest of the scratch row empty.
        const char* text = quote + 1;
        for (int column = 0; column < QOR_ROOM_COLUMNS && text[column] != '\0'; ++column) row[column] = text[column];
    }
    ScanMapText();
    PlaceRobots();
    room_.exits[EXIT_TOP_LEFT] = room_.map[0][1] == CELL_EMPTY;
    room_.exits[EXIT_TOP_RIGHT] = room_.map[QOR_ROOM_COLUMNS - 1][1] == CELL_EMPTY;
    room_.exits[EXIT_BOTTOM_LEFT] = room_.map[0][QOR_ROOM_ROWS - 2] == CELL_EMPTY;
    room_.exits[EXIT_BOTTOM_RIGHT] = room_.map[QOR_ROOM_COLUMNS - 1][QOR_ROOM_ROWS - 2] == CELL_EMPTY;
    if (mapFault_ != nullptr) return Fail(mapFault_);
    return failed ? SCRIPT_Block::Failed : SCRIPT_Block::Read;
}

void RoomReader::ScanMapText() {
    std::memset(room_.map, 0, sizeof room_.map);
    for (int row = 0; row < QOR_ROOM_ROWS; ++row) {
        const char* text = LayoutString[row];
        for (int column = 0; column < QOR_ROOM_COLUMNS; ++column) {
            switch (text[column]) {
            case '|': room_.map[column][row] = CELL_WALL; break;
            case '#': room_.map[column][row] = CELL_PLATFORM; break;
            case 'L': {
                // The marker's two characters and its three cells must all
                // lie in the row; a bad marker leaves its cell empty.
                const int lift = column + 1 < QOR_ROOM_COLUMNS ? LiftIndex(text[column + 1]) : -1;
                const int stop = column + 2 < QOR_ROOM_COLUMNS ? StopIndex(text[column + 2]) : -1;
                const char* fault = nullptr;
                if (column + 3 > QOR_ROOM_COLUMNS) {
                    fault = "TRoom::Read: Lift marker closer than three columns to the right edge in room";
                } else if (lift < 0) {
                    fault = "TRoom::Read: Lift marker without a lift digit 1 to 9 in [MAP] of room";
                } else if (stop < 0) {
                    fault = "TRoom::Read: Lift marker without a stop letter A to H in [MAP] of room";
                }
                if (fault != nullptr) {
                    if (mapFault_ == nullptr) mapFault_ = fault;
                    break;
                }
                TRoomLift& record = room_.lifts[lift];
                if (lift + 1 > room_.numLifts) room_.numLifts = lift + 1;
                if (stop + 1 > record.numStops) record.numStops = stop + 1;
                record.column = column;
                record.stopRow[stop] = row;
                record.platform[stop] = false;
                for (int k = 0; k < 3; ++k) room_.map[column + k][row] = CELL_LIFT + lift;
                break;
            }
            default: break;
            }
        }
    }
    // A stop letter left out would leave a stop at row 0 that a platform
    // would travel to; the stops must run from A without gaps.
    for (int lift = 0; lift < room_.numLifts && mapFault_ == nullptr; ++lift) {
        const TRoomLift& record = room_.lifts[lift];
        for (int stop = 0; stop < record.numStops; ++stop) {
            bool marked = false;
            for (int row = 0; row < QOR_ROOM_ROWS && !marked; ++row) {
                const char* text = LayoutString[row];
                for (int column = 0; column + 2 < QOR_ROOM_COLUMNS && !marked; ++column) {
                    marked = text[column] == 'L' && LiftIndex(text[column + 1]) == lift &&
                             StopIndex(text[column + 2]) == stop;
                }
            }
            if (!marked) {
                mapFault_ = "TRoom::Read: Lift stops do not run from A without gaps in [MAP] of room";
                break;
            }
        }
    }
}

void RoomReader::PlaceRobots() {
    room_.numRobots = 0;
    for (int row = 0; row < QOR_ROOM_ROWS; ++row) {
        for (int column = 0; column < QOR_ROOM_COLUMNS; ++column) {
            if (LayoutString[row][column] != 'R') continue;
            if (room_.numRobots >= QOR_ROOM_MAX_ROBOTS) {
                DDErrorLog("Error: Too many robots specified");
                continue;
            }
            int floor = row + 1;
            while (floor < QOR_ROOM_ROWS && LayoutString[floor][column] != '#') ++floor;
            if (floor >= QOR_ROOM_ROWS) {
                DDErrorLog("Error: Robot marker has no platform below it");
                QOR_ROOMS_LogName(room_);
                continue;
            }
            room_.robotX[room_.numRobots] = column * QOR_TILE;
            room_.robotY[room_.numRobots] = floor * QOR_TILE;
            ++room_.numRobots;
        }
    }
}

// The lower left corner of the letter's anchor cell; false when the map has
// none. "L" and "R" are markers, never anchors.
bool FindAnchor(char letter, int* x, int* y) {
    if (letter == 'L' || letter == 'R') return false;
    for (int row = 0; row < QOR_ROOM_ROWS; ++row) {
        for (int column = 1; column < QOR_ROOM_COLUMNS; ++column) {
            if (LayoutString[row][column] == letter && !IsDigit(LayoutString[row][column - 1])) {
                *x = column * QOR_TILE;
                *y = row * QOR_TILE + QOR_TILE;
                return true;
            }
        }
    }
    return false;
}

SCRIPT_Block RoomReader::ReadItems() {
    if (Respecified(RBLOCK_ITEMS, "TRoom::Read: [ITEMS] respecified in room")) return SCRIPT_Block::Failed;
    // Anchors are looked up in the map text, which must be this room's.
    if (!seen_[RBLOCK_MAP]) return Fail("TRoom::Read: [ITEMS] before [MAP] in room");
    char line[SCRIPT_LINE_SIZE];
    while (SCRIPT_ReadLine(file_, line)) {
        if (std::strstr(line, "ITEM_END") != nullptr) return SCRIPT_Block::Read;
        const char letter = line[0];
        if (letter < 'A' || letter > 'Z') {
            DDErrorLog("TRoom::Read: Invalid item specifier.");
            return SCRIPT_Block::Failed;
        }
        const int slot = letter - 'A';
        if (slot >= QOR_ROOM_MAX_ITEMS) return Fail("TRoom::Read: Item letter beyond T in room");
        char token[SCRIPT_LINE_SIZE] = {};
        if (std::sscanf(line + 1, "%255s", token) != 1) token[0] = '\0';
        const int type = token[0] != '\0' ? SCRIPT_IdentifyToken(token, QOR_ITEMS_ItemName, QOR_ITEMS_NUM_TYPES)
                                          : QOR_ITEMS_NUM_TYPES;
        if (type >= QOR_ITEMS_NUM_TYPES) {
            DDErrorLog("TRoom::Read: Unknown item specifier.");
            continue;
        }
        // A letter given twice would leave an item that no room draws, and
        // could push the count past the 20 slots.
        if (letterSeen_[slot]) return Fail("TRoom::Read: Item letter respecified in room");
        letterSeen_[slot] = true;
        TItem* item = QOR_ITEMS_Create(static_cast<QOR_ITEMS_ItemType>(type));
        room_.items[slot] = item;
        ++room_.numItems;
        int x = 0, y = 0;
        if (!FindAnchor(letter, &x, &y)) {
            DDErrorLog("Error: Item location not marked on map");
        } else if (item != nullptr) {
            item->SetLocation(x, y);
        }
    }
    return SCRIPT_Block::Read;
}

SCRIPT_Block RoomReader::ReadLifts() {
    if (Respecified(RBLOCK_LIFTS, "TRoom::Read: [LIFTS] respecified in room")) return SCRIPT_Block::Failed;
    // Reading the map clears the platforms of every stop it marks.
    if (!seen_[RBLOCK_MAP]) return Fail("TRoom::Read: [LIFTS] before [MAP] in room");
    char line[SCRIPT_LINE_SIZE];
    while (SCRIPT_ReadLine(file_, line)) {
        if (std::strstr(line, "LIFT_END") != nullptr) return SCRIPT_Block::Read;
        if (line[0] != 'L') {
            DDErrorLog("TRoom::Read: Invalid lift specifier.");
            return SCRIPT_Block::Failed;
        }
        const int lift = LiftIndex(line[1]);
        if (lift < 0) return Fail("TRoom::Read: Lift digit not 1 to 9 in [LIFTS] of room");
        const int stop = StopIndex(line[2]);
        if (stop < 0) return Fail("TRoom::Read: Stop letter not A to H in [LIFTS] of room");
        if (lift >= room_.numLifts || stop >= room_.lifts[lift].numStops) {
            return Fail("TRoom::Read: Lift stop in [LIFTS] not marked on map of room");
        }
        room_.lifts[lift].platform[stop] = true;
    }
    return SCRIPT_Block::Read;
}

SCRIPT_Block RoomReader::ReadOrb() {
    if (Respecified(RBLOCK_ORB, "TRoom::Read: [ORB] respecified in room")) return SCRIPT_Block::Failed;
    delete room_.orbData;
    room_.orbData = new TOrbMoveData();
    return room_.orbData->Read(file_) ? SCRIPT_Block::Read : SCRIPT_Block::Failed;
}

SCRIPT_Block RoomReader::Handle(QOR_ROOMS_BlockType block) {
    switch (block) {
    case RBLOCK_NAME: ReadName(); return SCRIPT_Block::Read;
    case RBLOCK_BACKGROUND:
        if (Respecified(block, "TRoom::Read: [BACKGROUND] respecified in room")) return SCRIPT_Block::Failed;
        if (!QOR_ROOMS_ReadColour(file_, &room_.background)) {
            return Fail("TRoom::Read: Invalid colour specifier in [BACKGROUND]");
        }
        return SCRIPT_Block::Read;
    case RBLOCK_PLATFORMS:
        if (Respecified(block, "TRoom::Read: [PLATFORMS] respecified in room")) return SCRIPT_Block::Failed;
        if (!QOR_ROOMS_ReadColour2(file_, &room_.platformColour, &room_.trimColour)) {
            return Fail("TRoom::Read: Invalid colour specifier in [PLATFORMS]");
        }
        return SCRIPT_Block::Read;
    case RBLOCK_ROBO_COLOUR: {
        if (Respecified(block, "TRoom::Read: [RBLOCK_ROBO_COLOUR] respecified in room")) {
            return SCRIPT_Block::Failed;
        }
        // An unreadable number gives colour 0.
        int colour = 0;
        SCRIPT_ReadInt(file_, &colour);
        room_.roboColour = colour;
        return SCRIPT_Block::Read;
    }
    case RBLOCK_MAP: return ReadMap();
    case RBLOCK_ITEMS: return ReadItems();
    case RBLOCK_LIFTS: return ReadLifts();
    case RBLOCK_ORB: return ReadOrb();
    case RBLOCK_ENDROOM: return SCRIPT_Block::Ended;
    default: return SCRIPT_Block::Failed;
    }
}

bool RoomReader::Read() {
    // A room is read once; starting from a fresh record also makes a second
    // read of the same table entry (tests, tools) start clean.
    delete room_.orbData;
    room_.orbData = nullptr;
    std::memset(room_.name, 0, sizeof room_.name);
    room_.background = ROOM_RED;
    room_.platformColour = ROOM_WHITE;
    room_.trimColour = ROOM_BLUE;
    room_.roboColour = 0;
    std::memset(room_.map, 0, sizeof room_.map);
    room_.numLifts = 0;
    for (TRoomLift& lift : room_.lifts) lift = TRoomLift{};
    for (int& offset : room_.liftOffset) offset = 0;
    room_.numItems = 0;
    for (TItem*& item : room_.items) item = nullptr;
    room_.numRobots = 0;
    for (bool& exit : room_.exits) exit = false;
    room_.liftMoving = false;
    room_.liftMotion.Reset();
    room_.movingLift = 0;

    const SCRIPT_BlockFormat format{RoomBlockStrings, RBLOCK_COUNT, "TRoom::Read: Block marker not found.", true};
    const SCRIPT_Stop stop =
        SCRIPT_ReadBlocks(file_, format, [this](int block) { return Handle(static_cast<QOR_ROOMS_BlockType>(block)); });
    // A file that ends without "[ENDROOM]" still gives the room.
    return stop != SCRIPT_Stop::Failed;
}

}  // namespace

bool TRoom::Read(FILE* file) { return RoomReader(*this, file).Read(); }
