// Reading a room's orb block: how the orb moves and the waypoints of its
// path, up to the block's "[ENDORB]".
#include <cstdio>
#include <cstring>

#include "engine/dd.h"
#include "engine/script_blocks.h"
#include "world/qor_rooms.h"

namespace {

enum QOR_ORB_BlockType : int { OBLOCK_NONE = 0, OBLOCK_MOVE, OBLOCK_PATH, OBLOCK_ENDORB, OBLOCK_COUNT };
DDENUM_INCREMENT(QOR_ORB_BlockType)

const char* const OrbBlockStrings[OBLOCK_COUNT] = {"", "[MOVE]", "[PATH]", "[ENDORB]"};
const char* const OrbMoveStrings[2] = {"FOLLOW_PATH", "FOLLOW_AGENT"};

bool Fail(const char* message) {
    DDErrorLog(message);
    return false;
}

bool ReadMovement(FILE* file, OrbMovementType* movement) {
    char line[SCRIPT_LINE_SIZE];
    char token[SCRIPT_LINE_SIZE] = {};
    if (!SCRIPT_ReadLine(file, line) || std::sscanf(line, "%255s", token) != 1) return false;
    const int index = SCRIPT_IdentifyToken(token, OrbMoveStrings, 2);
    if (index >= 2) return false;
    *movement = static_cast<OrbMovementType>(index);
    return true;
}

// The waypoints until "PATH_END"; no comments or blank lines in between.
bool ReadPath(FILE* file, TOrbMoveData& data) {
    char line[SCRIPT_LINE_SIZE];
    while (SCRIPT_ReadLine(file, line)) {
        if (std::strstr(line, "PATH_END") != nullptr) return true;
        if (std::strstr(line, "[WAYPOINT]") == nullptr) return Fail("TOrbMoveData::Read: Invalid path data");
        POINT point{};
        if (!SCRIPT_ReadPoint(file, &point)) return Fail("TOrbMoveData::Read: Invalid point specifier.");
        int time = 0;
        if (!SCRIPT_ReadInt(file, &time)) return Fail("TOrbMoveData::Read: Invalid time specifier.");
        if (data.pointCount >= QOR_ORB_MAX_POINTS) {
            return Fail("TOrbMoveData::Read: Too many points in orb movement data.");
        }
        // The path divides by the times and its catch-up loop needs them to
        // advance, so a time of 0 or less would hang or crash the orb.
        if (time <= 0) return Fail("TOrbMoveData::Read: Waypoint time must be more than 0 ms.");
        data.points[data.pointCount] = TOrbWaypoint{point.x, point.y, time};
        ++data.pointCount;
    }
    return Fail("TOrbMoveData::Read: File ends before [ENDORB].");
}

}  // namespace

bool TOrbMoveData::Read(FILE* file) {
    bool seen[OBLOCK_COUNT] = {};
    bool ok = true;
    const SCRIPT_BlockFormat format{OrbBlockStrings, OBLOCK_COUNT, "TOrbMoveData::Read: Block marker not found.", true};
    const SCRIPT_Stop stop = SCRIPT_ReadBlocks(file, format, [&](int block) {
        switch (block) {
        case OBLOCK_MOVE:
            if (seen[OBLOCK_MOVE]) ok = Fail("TOrbMoveData::Read: [MOVE] respecified.");
            if (ok && !ReadMovement(file, &movement)) {
                ok = Fail("TOrbMoveData::Read: Invalid movement specifier in [OBLOCK_MOVE]");
            }
            seen[OBLOCK_MOVE] = true;
            break;
        case OBLOCK_PATH:
            if (seen[OBLOCK_PATH]) ok = Fail("TOrbMoveData::Read: [PATH] respecified.");
            if (ok) ok = ReadPath(file, *this);
            seen[OBLOCK_PATH] = true;
            break;
        default:  // OBLOCK_ENDORB
            // Both kinds of orb start at waypoint 0.
            if (pointCount == 0) ok = Fail("TOrbMoveData::Read: No waypoints in orb movement data.");
            return ok ? SCRIPT_Block::Ended : SCRIPT_Block::Failed;
        }
        return ok ? SCRIPT_Block::Read : SCRIPT_Block::Failed;
    });
    if (stop == SCRIPT_Stop::EndOfFile) return Fail("TOrbMoveData::Read: File ends before [ENDORB].");
    return stop == SCRIPT_Stop::EndMarker;
}
