// The reading pattern every block-marker file of the game follows (settings,
// font metrics, sprite definitions, rooms, orb paths): read a line; skip it
// when it is a comment ("#" first) or, where the format allows, blank; find
// its marker among the format's; hand the marker to the reader, which reads
// the marker's value lines itself. Reading stops at the end of the file, at
// the format's end marker or at the first error.
#pragma once

#include <cstdio>
#include <cstring>

#include "engine/dd.h"
#include "engine/script_utils.h"

struct SCRIPT_BlockFormat {
    const char* const* markers;  // entry 0 is "" (no marker)
    int count;
    // Logged, with the whole line after it, for a line without a known marker.
    const char* markerNotFound;
    bool skipBlankLines;
};

// What a reader's handler makes of one marker.
enum class SCRIPT_Block { Read, Ended, Failed };

// How the reading stopped.
enum class SCRIPT_Stop { EndMarker, EndOfFile, Failed };

// Calls handle(block) for every marker line, block being 1 to count - 1; the
// handler logs its own errors. A line without a known marker is an error.
template <class Handler>
SCRIPT_Stop SCRIPT_ReadBlocks(FILE* file, const SCRIPT_BlockFormat& format, Handler&& handle) {
    char line[SCRIPT_LINE_SIZE];
    while (SCRIPT_ReadLine(file, line)) {
        if (line[0] == '#') continue;
        if (format.skipBlankLines && SCRIPT_IsBlankLine(line)) continue;
        // Finding the marker cuts the line after it; the log gets it whole.
        char whole[SCRIPT_LINE_SIZE];
        std::memcpy(whole, line, sizeof whole);
        const int block = SCRIPT_GetBlockMarker(line, format.markers, format.count);
        if (block <= 0 || block >= format.count) {
            DDErrorLog(format.markerNotFound);
            SCRIPT_LogLine(whole);
            return SCRIPT_Stop::Failed;
        }
        switch (handle(block)) {
        case SCRIPT_Block::Ended: return SCRIPT_Stop::EndMarker;
        case SCRIPT_Block::Failed: return SCRIPT_Stop::Failed;
        case SCRIPT_Block::Read: break;
        }
    }
    return SCRIPT_Stop::EndOfFile;
}
