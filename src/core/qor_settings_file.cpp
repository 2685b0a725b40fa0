// The settings file "qorvand.ini" in the user directory: read once at start-up,
// written once at shut-down.
#include <cstdio>

#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/script_blocks.h"
#include "platform/plat_files.h"

namespace {

const char* const kIniName = "qorvand.ini";

}  // namespace

// [LOOK] came later: a file without it keeps the default look.
const char* const IniBlockStrings[INI_NUM_BLOCKS] = {"",      "[QORVAND]", "[INPUT]", "[DIFFICULTY]", "[END_QORVAND]",
                                                     "[LOOK]"};

bool QOR_SETTINGS_Read() {
    FILE* file = PLAT_OpenUser(kIniName, "r");
    if (file == nullptr) {
        DDErrorLog("Error: Failed to read ini file. Using defaults.\n");
        return false;
    }

    bool specified[INI_NUM_BLOCKS] = {};
    // Values read before an error stay in force: nothing is rolled back.
    auto handle = [&](int block) {
        switch (block) {
        case INI_QORVAND:
            if (specified[INI_QORVAND]) {
                DDErrorLog("QOR_SETTINGS_Read: [QORVAND] respecified.");
                return SCRIPT_Block::Failed;
            }
            specified[INI_QORVAND] = true;
            return SCRIPT_Block::Read;

        case INI_INPUT: {
            if (specified[INI_INPUT]) {
                DDErrorLog("QOR_SETTINGS_Read: [INPUT] respecified.");
                return SCRIPT_Block::Failed;
            }
            // A bad key does not stop the others being read; the read as a
            // whole still fails.
            bool keysRead = true;
            for (int& key : MoveKeys) {
                if (!SCRIPT_ReadInt(file, &key)) {
                    DDErrorLog("QOR_SETTINGS_Read: Invalid input key number");
                    keysRead = false;
                }
            }
            specified[INI_INPUT] = true;
            return keysRead ? SCRIPT_Block::Read : SCRIPT_Block::Failed;
        }

        case INI_DIFFICULTY: {
            if (specified[INI_DIFFICULTY]) {
                DDErrorLog("QOR_SETTINGS_Read: [DIFFICULTY] respecified.");
                return SCRIPT_Block::Failed;
            }
            int value = Difficulty;
            const bool valueRead = SCRIPT_ReadInt(file, &value);
            if (!valueRead) DDErrorLog("QOR_SETTINGS_Read: Invalid difficulty");
            if (value < EASY || value > HARD) {
                DDErrorLog("QOR_SETTINGS_Read: Invalid difficulty setting. Resettingto HARD");
                value = HARD;
            }
            Difficulty = static_cast<DifficultyType>(value);
            specified[INI_DIFFICULTY] = true;
            return valueRead ? SCRIPT_Block::Read : SCRIPT_Block::Failed;
        }

        case INI_LOOK: {
            if (specified[INI_LOOK]) {
                DDErrorLog("QOR_SETTINGS_Read: [LOOK] respecified.");
                return SCRIPT_Block::Failed;
            }
            int value = Look;
            const bool valueRead = SCRIPT_ReadInt(file, &value);
            if (!valueRead || value < LOOK_DETAILED || value > LOOK_CLASSIC) {
                DDErrorLog("QOR_SETTINGS_Read: Invalid look. Using DETAILED");
                value = LOOK_DETAILED;
            }
            Look = static_cast<LookType>(value);
            specified[INI_LOOK] = true;
            return valueRead ? SCRIPT_Block::Read : SCRIPT_Block::Failed;
        }

        default:  // INI_END_QORVAND
            return SCRIPT_Block::Ended;
        }
    };
    const SCRIPT_BlockFormat format{IniBlockStrings, INI_NUM_BLOCKS, "QOR_SETTINGS_Read: Block marker not found.",
                                    true};
    const SCRIPT_Stop stop = SCRIPT_ReadBlocks(file, format, handle);
    std::fclose(file);
    return stop != SCRIPT_Stop::Failed;
}

void QOR_SETTINGS_Save() {
    char text[256];
    int length = std::snprintf(text, sizeof text, "[QORVAND]\n[INPUT]\n");
    for (const int key : MoveKeys) length += std::snprintf(text + length, sizeof text - length, "%d\n", key);
    length += std::snprintf(text + length, sizeof text - length, "[DIFFICULTY]\n%d\n[LOOK]\n%d\n[END_QORVAND]\n",
                            static_cast<int>(Difficulty), static_cast<int>(Look));
    // Written beside the real file and moved over it only when complete, so a
    // crash or a full disk never leaves a broken or empty settings file behind.
    if (!PLAT_WriteUserFile(kIniName, text, static_cast<size_t>(length))) {
        DDErrorLog("Error: Could not write to ini file");
    }
}
