// Reading the room set: the room file's header, its rooms in file order into
// the room table, and its end marker.
#include <cstdio>

#include "engine/dd.h"
#include "engine/script_blocks.h"
#include "platform/plat_files.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace {

// Each value is also the index of its marker in ComplexBlockStrings, so the two must keep the same
// order.
enum QOR_COMPLEX_BlockType : int { CBLOCK_NONE = 0, CBLOCK_QORVAND, CBLOCK_ROOM, CBLOCK_END, CBLOCK_COUNT };
DDENUM_INCREMENT(QOR_COMPLEX_BlockType)

const char* const ComplexBlockStrings[CBLOCK_COUNT] = {"", "[QORVAND]", "[ROOM]", "[END]"};

}  // namespace

bool QOR_COMPLEX_Read(const char* fileName) {
    FILE* file = fileName != nullptr ? PLAT_OpenData(fileName, "r") : nullptr;
    if (file == nullptr) {
        DDErrorLog("Error: Failed to open room descriptions");
        DDErrorLog(fileName != nullptr ? fileName : "(no file name)");
        return false;
    }
    // Reset only once the file is open: a failed open leaves the previous room count as it was.
    NumRooms = 0;
    bool seen[CBLOCK_COUNT] = {};
    const SCRIPT_BlockFormat format{ComplexBlockStrings, CBLOCK_COUNT, "QOR_COMPLEX_Read: Block marker not found.",
                                    true};
    // Rooms read before an error stay in the table and are counted.
    const SCRIPT_Stop stop = SCRIPT_ReadBlocks(file, format, [&](int block) {
        switch (block) {
        case CBLOCK_QORVAND:
            if (seen[CBLOCK_QORVAND]) {
                DDErrorLog("QOR_COMPLEX_Read: [QORVAND] respecified.");
                return SCRIPT_Block::Failed;
            }
            seen[CBLOCK_QORVAND] = true;
            return SCRIPT_Block::Read;
        case CBLOCK_ROOM:
            // The header has to come before the first room; a [ROOM] ahead of it fails the whole
            // read.
            if (!seen[CBLOCK_QORVAND]) {
                DDErrorLog("QOR_COMPLEX_Read: [ROOM] block found before [QORVAND].");
                return SCRIPT_Block::Failed;
            }
            // NumRooms is also the next free slot, so this check keeps the index below
            // QOR_MAX_ROOMS.
            if (NumRooms >= QOR_MAX_ROOMS) {
                DDErrorLog("QOR_COMPLEX_Read: Too many rooms specified.");
                return SCRIPT_Block::Failed;
            }
            // The room reads its own lines from the same file. It is counted only on success, so a
            // room that fails halfway stays outside NumRooms.
            if (!Rooms[NumRooms].Read(file)) return SCRIPT_Block::Failed;
            ++NumRooms;
            return SCRIPT_Block::Read;
        default:  // CBLOCK_END
            return SCRIPT_Block::Ended;
        }
    });
    // Errors inside the callback only end the block loop, so every path after a successful open
    // closes the file here.
    std::fclose(file);
    // Reaching the end of the file without [END] also gives true, whereas TOrbMoveData::Read
    // insists on its end marker.
    return stop != SCRIPT_Stop::Failed;
}
