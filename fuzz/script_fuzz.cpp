// Fuzz target: the script reader. A block-marker file whose blocks ask for
// each kind of value the readers take: numbers, strings, points, rectangles,
// keywords and lines to log.
#include <cstdio>

#include "engine/script_blocks.h"
#include "engine/script_utils.h"
#include "fuzz_support.h"

namespace {

// The switch in the callback goes by position in this table, "[INT]" being 1 and "[LINE]" 6, so a
// change of order here needs the same change in the case labels.
const char* const kBlocks[] = {"", "[INT]", "[STRING]", "[POINT]", "[RECT]", "[TOKEN]", "[LINE]", "[END]"};
const char* const kTokens[] = {"NONE", "RECT", "PIXEL", "HOTSPOT"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qfuzz::Start(qfuzz::Needs::Files);
    FILE* file = std::fopen(qfuzz::WriteInput(data, size, "script.txt").c_str(), "r");
    if (file == nullptr) return 0;
    // The low bit of the input's size sets the last field, so inputs reach both settings: 10 bytes
    // give false, 11 give true.
    const SCRIPT_BlockFormat format{kBlocks, 8, "Fuzz: Block marker not found.", (size & 1) != 0};
    SCRIPT_ReadBlocks(file, format, [file](int block) {
        char line[SCRIPT_LINE_SIZE];
        POINT point{};
        RECT rect{};
        int value = 0;
        bool ok = true;
        switch (block) {
        case 1: ok = SCRIPT_ReadInt(file, &value); break;
        case 2: {
            char* text = SCRIPT_ReadString(file);
            ok = text != nullptr;
            // The string belongs to the caller. Deleting null does nothing, so a failed read needs
            // no path of its own.
            delete[] text;
            break;
        }
        case 3: ok = SCRIPT_ReadPoint(file, &point); break;
        case 4: ok = SCRIPT_ReadRect(file, &rect); break;
        case 5:
            // The buffer starts uninitialised, so the line helpers look at it only once the read
            // has succeeded.
            ok = SCRIPT_ReadLine(file, line);
            if (ok) {
                SCRIPT_IdentifyToken(line, kTokens, 4);
                SCRIPT_IsBlankLine(line);
                SCRIPT_GetBlockMarker(line, kBlocks, 8);
            }
            break;
        case 6:
            ok = SCRIPT_ReadLine(file, line);
            if (ok) SCRIPT_LogLine(line);
            break;
        // Block 0, "[END]" (7) and any other number end the reading.
        default: return SCRIPT_Block::Ended;
        }
        return ok ? SCRIPT_Block::Read : SCRIPT_Block::Failed;
    });
    std::fclose(file);
    return 0;
}
