// The settings file "qorvand.ini" in the user directory: read once at start-up,
// written once at shut-down.
#include <cstdio>

#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/script_utils.h"
#include "platform/plat_files.h"

namespace {

const char* const kIniName = "qorvand.ini";
// Written beside the real file and moved over it only when complete, so a
// crash or a full disk never leaves a broken or empty settings file behind.
const char* const kIniTempName = "qorvand.ini.tmp";

}  // namespace

const char* const IniBlockStrings[INI_NUM_BLOCKS] = {"", "[QORVAND]", "[INPUT]", "[DIFFICULTY]", "[END_QORVAND]"};

bool QOR_SETTINGS_Read() {
    FILE* file = PLAT_OpenUser(kIniName, "r");
    if (file == nullptr) {
        DDErrorLog("Error: Failed to read ini file. Using defaults.\n");
        return false;
    }

    bool specified[INI_NUM_BLOCKS] = {};
    bool ended = false;
    bool failed = false;
    char line[SCRIPT_LINE_SIZE];

    while (!std::feof(file) && !ended && !failed) {
        if (!SCRIPT_ReadLine(file, line)) break;
        if (line[0] == '#' || SCRIPT_IsBlankLine(line)) continue;

        switch (SCRIPT_GetBlockMarker(line, IniBlockStrings, INI_NUM_BLOCKS)) {
        case INI_QORVAND:
            if (specified[INI_QORVAND]) {
                DDErrorLog("QOR_SETTINGS_Read: [QORVAND] respecified.");
                failed = true;
            } else {
                specified[INI_QORVAND] = true;
            }
            break;

        case INI_INPUT:
            if (specified[INI_INPUT]) {
                DDErrorLog("QOR_SETTINGS_Read: [INPUT] respecified.");
                failed = true;
                break;
            }
            // A bad key does not stop the others being read; the read as a
            // whole still fails.
            for (int& key : MoveKeys) {
                if (!SCRIPT_ReadInt(file, &key)) {
                    DDErrorLog("QOR_SETTINGS_Read: Invalid input key number");
                    failed = true;
                }
            }
            specified[INI_INPUT] = true;
            break;

        case INI_DIFFICULTY: {
            if (specified[INI_DIFFICULTY]) {
                DDErrorLog("QOR_SETTINGS_Read: [DIFFICULTY] respecified.");
                failed = true;
                break;
            }
            int value = Difficulty;
            if (!SCRIPT_ReadInt(file, &value)) {
                DDErrorLog("QOR_SETTINGS_Read: Invalid difficulty");
                failed = true;
            }
            if (value < EASY || value > HARD) {
                DDErrorLog("QOR_SETTINGS_Read: Invalid difficulty setting. Resettingto HARD");
                value = HARD;
            }
            Difficulty = static_cast<DifficultyType>(value);
            specified[INI_DIFFICULTY] = true;
            break;
        }

        case INI_END_QORVAND:
            ended = true;
            break;

        default:
            DDErrorLog("QOR_SETTINGS_Read: Block marker not found.");
            SCRIPT_LogLine(line);
            failed = true;
            break;
        }
    }

    std::fclose(file);
    return !failed;
}

void QOR_SETTINGS_Save() {
    FILE* file = PLAT_OpenUser(kIniTempName, "w");
    if (file == nullptr) {
        DDErrorLog("Error: Could not write to ini file");
        return;
    }

    bool ok = std::fprintf(file, "[QORVAND]\n[INPUT]\n") >= 0;
    for (const int key : MoveKeys) ok = ok && std::fprintf(file, "%d\n", key) >= 0;
    ok = ok && std::fprintf(file, "[DIFFICULTY]\n%d\n[END_QORVAND]\n", static_cast<int>(Difficulty)) >= 0;
    // Buffered data reaches the disk only here, so a full disk shows up in
    // the flush or the close rather than in the prints.
    ok = (std::fflush(file) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;

    if (!ok || !PLAT_ReplaceUserFile(kIniTempName, kIniName)) {
        PLAT_RemoveUserFile(kIniTempName);
        DDErrorLog("Error: Could not write to ini file");
    }
}
