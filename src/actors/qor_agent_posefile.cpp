// The key pose file "agent_pos.txt": position entries (anchor part, its angle
// and offset) and part entries (a part's angle in each position), read token
// by token, and written back in the one canonical layout so that a file read
// and saved again comes out the same.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "actors/qor_agent.h"
#include "actors/qor_agent_internal.h"
#include "engine/dd.h"
#include "engine/script_utils.h"
#include "platform/plat_files.h"

using namespace qor_agent;

namespace {

enum AgentKeywordType : int {
    KEY_ROTATION = 0,
    KEY_ROOT,
    KEY_DX,
    KEY_DY,
    KEY_END_POSITION,
    KEY_END_PART,
};
constexpr int kNumKeywords = 6;
const char* const AgentKeywords[kNumKeywords] = {"ROTATION", "ROOT", "DX", "DY", "END_POSITION", "END_PART"};

// "=" separates like a space, so "ROTATION = 20", "ROTATION=20" and
// "ROTATION 20" all read the same.
const char* const kSeparators = " \t\r\n=";

// A line and a cursor through its tokens.
struct TokenLine {
    char text[SCRIPT_LINE_SIZE];
    char* rest = nullptr;

    bool Read(FILE* file) {
        if (!SCRIPT_ReadLine(file, text)) return false;
        rest = text;
        return true;
    }
    // The next token, or null when the line has no more.
    const char* Next() { return strtok_r(rest, kSeparators, &rest); }
};

// Decimal, nothing after the digits matters; no number gives 0, and a number
// too large for an int stops at the int's limit.
int ToInt(const char* token) {
    if (token == nullptr) return 0;
    errno = 0;
    const long value = std::strtol(token, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void LogWithToken(const char* message, const char* token) {
    DDErrorLog(message);
    DDErrorLog(token != nullptr ? token : "");
}

// One position entry, after its name line. False when reading must stop.
bool ReadPositionEntry(FILE* file, int position) {
    TokenLine line;
    while (line.Read(file)) {
        const char* token = line.Next();
        if (token == nullptr) continue;  // an empty line
        switch (SCRIPT_IdentifyToken(token, AgentKeywords, kNumKeywords)) {
        case KEY_ROTATION: AgentTree.rootRotation[position] = ToInt(line.Next()); break;
        case KEY_DX: AgentTree.rootDx[position] = ToInt(line.Next()); break;
        case KEY_DY: AgentTree.rootDy[position] = ToInt(line.Next()); break;
        case KEY_ROOT: {
            const char* name = line.Next();
            const int part =
                name == nullptr ? QOR_AGENT_NUM_PARTS : SCRIPT_IdentifyToken(name, AgentPartNames, QOR_AGENT_NUM_PARTS);
            if (part < QOR_AGENT_NUM_PARTS) AgentTree.rootPart[position] = part;
            else LogWithToken("Error: Reading Agent Data: Unknown root part specified", name);
            break;
        }
        case KEY_END_POSITION: return true;
        default: LogWithToken("Error: Reading Agent Data: Unexpected keyword", token); return false;
        }
    }
    return true;  // the file ended inside the entry: what was read stays
}

// One part entry, after its name line. False when reading must stop.
bool ReadPartEntry(FILE* file, int part) {
    TokenLine line;
    for (;;) {
        if (!line.Read(file)) {
            DDErrorLog("Error: Reading Agent Data: Unexpected end of file");
            return false;
        }
        const char* token = line.Next();
        if (token == nullptr) continue;
        if (std::strcmp(token, AgentKeywords[KEY_END_PART]) == 0) return true;
        const int position = SCRIPT_IdentifyToken(token, AgentPositionNames, QOR_AGENT_NUM_POSITIONS);
        if (position >= QOR_AGENT_NUM_POSITIONS) {
            LogWithToken("Error: Reading Agent Data: Position name expected", token);
            return false;
        }
        const char* keyword = line.Next();
        if (keyword == nullptr || std::strcmp(keyword, AgentKeywords[KEY_ROTATION]) != 0) {
            LogWithToken("Error: Reading Agent Data: ROTATION keyword expected.\n", keyword);
            return false;
        }
        AgentTree.parts[part].rotation[position] = ToInt(line.Next());
    }
}

}  // namespace

bool QOR_AGENT_LoadPositionFile(const char* fileName) {
    FILE* file = PLAT_OpenData(fileName, "r");
    if (file == nullptr) {
        // The figure keeps the poses it has (the defaults at start-up).
        LogWithToken("Error: Reading Agent Data: Cannot open file", fileName);
        return false;
    }
    bool ok = true;
    bool stopped = false;
    TokenLine line;
    while (!stopped && line.Read(file)) {
        const char* token = line.Next();
        if (token == nullptr) continue;
        const int position = SCRIPT_IdentifyToken(token, AgentPositionNames, QOR_AGENT_NUM_POSITIONS);
        if (position < QOR_AGENT_NUM_POSITIONS) {
            stopped = !ReadPositionEntry(file, position);
            continue;
        }
        const int part = SCRIPT_IdentifyToken(token, AgentPartNames, QOR_AGENT_NUM_PARTS);
        if (part < QOR_AGENT_NUM_PARTS) {
            stopped = !ReadPartEntry(file, part);
            continue;
        }
        // A stray line is skipped; the entries after it still count.
        LogWithToken("Error: Reading Agent Data: Part or Position name expected", token);
        ok = false;
    }
    std::fclose(file);
    return ok && !stopped;
}

void QOR_AGENT_SavePositionFile(const char* fileName) {
    FILE* file = PLAT_OpenData(fileName, "w");
    if (file == nullptr) {
        LogWithToken("Error: Writing Agent Data: Cannot open file", fileName);
        return;
    }
    for (int pos = 0; pos < QOR_AGENT_NUM_POSITIONS; ++pos) {
        std::fprintf(file, "%s\n", AgentPositionNames[pos]);
        std::fprintf(file, "  ROOT = %s\n", AgentPartNames[AgentTree.rootPart[pos]]);
        std::fprintf(file, "  ROTATION = %d\n", AgentTree.rootRotation[pos]);
        std::fprintf(file, "  DX = %d\n", AgentTree.rootDx[pos]);
        std::fprintf(file, "  DY = %d\n", AgentTree.rootDy[pos]);
        std::fprintf(file, "END_POSITION\n");
    }
    for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p) {
        std::fprintf(file, "%s\n", AgentPartNames[p]);
        for (int pos = 0; pos < QOR_AGENT_NUM_POSITIONS; ++pos)
            std::fprintf(file, "  %s ROTATION = %d\n", AgentPositionNames[pos], AgentTree.parts[p].rotation[pos]);
        std::fprintf(file, "END_PART\n");
    }
    if (std::fclose(file) != 0) LogWithToken("Error: Writing Agent Data: Cannot write file", fileName);
}
