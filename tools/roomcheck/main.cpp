// qor_roomcheck: reads a room file with the game's own reader, checks the
// rules a playable room set keeps, and generates complexes from it.
//
//   qor_roomcheck [--complexes N] [--reach] [--poses POSEFILE] [--content DIR] FILE
//
// Reports every reader message, each rule that fails (a room's own rules are
// in rules.cpp, the set's here), with --reach what the agent cannot reach with
// its own moves from each door (poses from POSEFILE, by default
// "agent_pos.txt" beside FILE; furniture offers itself over the width of its
// picture, so the items are checked only when DIR holds the built content),
// and for N complexes (seeds 1 to N) any that gave up, the spread of doors per
// shaft, rooms that cannot be reached through the elevators, and the
// generation time. Exits with 1 on any failure, 2 on a usage error.
#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actors/qor_agent.h"
#include "actors/qor_agent_internal.h"
#include "engine/dd.h"
#include "items/qor_items.h"
#include "platform/plat_audio.h"
#include "platform/plat_display.h"
#include "platform/plat_files.h"
#include "plan/qor_reach.h"
#include "roomcheck/rules.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace {

int failures = 0;

void Fail(int room, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Fail(int room, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (room >= 0) {
        // The stored name is the raw line: up to 40 bytes, its line end included.
        const char* name = Rooms[room].name;
        const int length = static_cast<int>(strnlen(name, sizeof Rooms[room].name));
        const int shown = static_cast<int>(std::strcspn(std::string(name, length).c_str(), "\r\n"));
        std::printf("FAIL room %d (%.*s): %s\n", room, shown, name, text);
    } else std::printf("FAIL %s\n", text);
    ++failures;
}

// The item kinds of each room, in item-letter order, from the file's item
// lines (an item does not tell its kind once it is made).
std::vector<std::vector<std::string>> ReadItemKinds(const std::string& path) {
    std::vector<std::vector<std::string>> kinds;
    std::ifstream in(path);
    std::string line;
    bool inItems = false;
    while (std::getline(in, line)) {
        if (line.find("[ROOM]") != std::string::npos) kinds.emplace_back();
        if (line.find("[ITEMS]") != std::string::npos) {
            inItems = true;
            continue;
        }
        if (!inItems) continue;
        if (line.find("ITEM_END") != std::string::npos) {
            inItems = false;
            continue;
        }
        char kind[64] = {};
        if (!kinds.empty() && std::sscanf(line.c_str() + 1, "%63s", kind) == 1) kinds.back().push_back(kind);
    }
    return kinds;
}

bool IsSpecial(const std::string& kind) { return kind == "TERMINAL" || kind == "CODEPANEL" || kind == "CONTROL_ROOM"; }

// The agent's own moves from every door of the room.
void CheckReach(int r, const std::vector<std::string>& kinds, bool items, int& states, long long& frames) {
    const TRoomReach reach = QOR_REACH_Explore(Rooms[r]);
    states += reach.states;
    frames += reach.simulatedFrames;
    for (std::string fault : QOR_REACH_Faults(Rooms[r], reach)) {
        // Name the item's kind after its letter.
        const bool itemFault = fault.rfind("item ", 0) == 0;
        if (itemFault && !items) continue;
        if (itemFault && fault.size() > 6) {
            const int slot = fault[5] - 'A';
            if (slot >= 0 && slot < static_cast<int>(kinds.size())) fault.insert(6, " " + kinds[slot]);
        }
        Fail(r, "%s", fault.c_str());
    }
}

void CheckSet(const std::vector<std::vector<std::string>>& kinds) {
    int through = 0, noLeft = 0, noRight = 0, searchable = 0, terminals = 0, panelRooms = 0, consoles = 0;
    int pathOrbs = 0, chaseOrbs = 0, robotRooms = 0, liftRooms = 0;
    std::map<std::string, int> byKind;
    std::set<int> backgrounds;
    for (int r = 0; r < NumRooms; ++r) {
        const TRoom& room = Rooms[r];
        through += (room.HasExit(EXIT_TOP_LEFT) && room.HasExit(EXIT_TOP_RIGHT)) ||
                   (room.HasExit(EXIT_BOTTOM_LEFT) && room.HasExit(EXIT_BOTTOM_RIGHT));
        noLeft += !room.HasExit(EXIT_TOP_LEFT) && !room.HasExit(EXIT_BOTTOM_LEFT);
        noRight += !room.HasExit(EXIT_TOP_RIGHT) && !room.HasExit(EXIT_BOTTOM_RIGHT);
        backgrounds.insert(room.background);
        robotRooms += room.numRobots > 0;
        liftRooms += room.numLifts > 0;
        if (room.orbData) ++(room.orbData->movement == FOLLOW_AGENT ? chaseOrbs : pathOrbs);
        bool panel = false;
        if (r < static_cast<int>(kinds.size())) {
            for (const std::string& k : kinds[r]) {
                ++byKind[k];
                searchable += !IsSpecial(k);
                terminals += k == "TERMINAL";
                consoles += k == "CONTROL_ROOM";
                panel = panel || k == "CODEPANEL";
            }
        }
        panelRooms += panel;
    }
    std::printf("rooms %d: %d through, %d closed on the left, %d closed on the right\n", NumRooms, through, noLeft,
                noRight);
    std::printf("items: %d searchable, %d terminals, code panels in %d rooms, %d control room consoles\n", searchable,
                terminals, panelRooms, consoles);
    std::printf("robots in %d rooms, lifts in %d rooms, orbs in %d rooms (%d on paths, %d chasing), %zu backgrounds\n",
                robotRooms, liftRooms, pathOrbs + chaseOrbs, pathOrbs, chaseOrbs, backgrounds.size());
    if (NumRooms != QOR_MAX_ROOMS) Fail(-1, "%d rooms read, not %d", NumRooms, QOR_MAX_ROOMS);
    if (through < 10) Fail(-1, "%d through rooms, fewer than 10", through);
    if (noLeft < 2) Fail(-1, "%d rooms closed on the left, fewer than 2", noLeft);
    if (noRight < 2) Fail(-1, "%d rooms closed on the right, fewer than 2", noRight);
    if (searchable < 90) Fail(-1, "%d searchable items, fewer than 90", searchable);
    if (terminals > 99) Fail(-1, "%d terminals, more than 99", terminals);
    if (panelRooms < 3 || panelRooms > 5) Fail(-1, "code panels in %d rooms, not 3 to 5", panelRooms);
    if (consoles != 1) Fail(-1, "%d control room consoles, not exactly 1", consoles);
    if (pathOrbs + chaseOrbs < 6 || pathOrbs + chaseOrbs > 8)
        Fail(-1, "orbs in %d rooms, not 6 to 8", pathOrbs + chaseOrbs);
    if (pathOrbs == 0 || chaseOrbs == 0) Fail(-1, "orbs should both follow paths and chase");
    if (backgrounds.size() != QOR_ROOMS_NUM_COLOURS) Fail(-1, "%zu of the 7 backgrounds used", backgrounds.size());
    for (int k = 0; k < QOR_ITEMS_NUM_TYPES; ++k) {
        const std::string name = QOR_ITEMS_ItemName[k];
        if (!IsSpecial(name) && byKind[name] == 0) Fail(-1, "no %s in any room", name.c_str());
    }
}

// Every room reachable from the first ride's shaft (0), walking from room to
// shaft wherever a door opens. A room's doors are taken to be linked inside
// it; the agent's own moves through each room are a separate check.
int UnreachableRooms() {
    // Nodes: shafts 0 to 7, then places (column, floor).
    std::vector<bool> seen(QOR_COMPLEX_SHAFTS, false);
    std::vector<bool> placeSeen(QOR_COMPLEX_COLUMNS * QOR_COMPLEX_FLOORS, false);
    std::vector<int> shafts = {0};
    seen[0] = true;
    while (!shafts.empty()) {
        const int s = shafts.back();
        shafts.pop_back();
        for (int y = 0; y < QOR_COMPLEX_FLOORS; ++y) {
            const int cell = QOR_COMPLEX_Complex[2 * s + 1][y];
            if (cell < 2) continue;
            const int mask = cell - 2;
            const int sides[2][2] = {{s, mask & 5}, {s + 1, mask & 10}};
            for (const auto& side : sides) {
                if (!side[1] || placeSeen[side[0] * QOR_COMPLEX_FLOORS + y]) continue;
                placeSeen[side[0] * QOR_COMPLEX_FLOORS + y] = true;
                const TRoom& room = Rooms[QOR_COMPLEX_RoomMap[side[0]][y]];
                const int x = side[0];
                if (x > 0 && (room.HasExit(EXIT_TOP_LEFT) || room.HasExit(EXIT_BOTTOM_LEFT)) && !seen[x - 1]) {
                    seen[x - 1] = true;
                    shafts.push_back(x - 1);
                }
                if (x < QOR_COMPLEX_SHAFTS && (room.HasExit(EXIT_TOP_RIGHT) || room.HasExit(EXIT_BOTTOM_RIGHT)) &&
                    !seen[x]) {
                    seen[x] = true;
                    shafts.push_back(x);
                }
            }
        }
    }
    int unreachable = 0;
    for (int x = 0; x < QOR_COMPLEX_COLUMNS; ++x)
        for (int y = 0; y < QOR_COMPLEX_FLOORS; ++y)
            if (QOR_COMPLEX_RoomMap[x][y] >= 0 && !placeSeen[x * QOR_COMPLEX_FLOORS + y]) ++unreachable;
    return unreachable;
}

// A complex is whole when every room has its place and all 56 codes are hidden.
bool Complete() {
    std::vector<int> count(NumRooms, 0);
    for (auto& column : QOR_COMPLEX_RoomMap)
        for (int r : column)
            if (r >= 0 && r < NumRooms) ++count[r];
    for (int c : count)
        if (c != 1) return false;
    int codes = 0;
    for (int i = 0; i < QOR_ITEMS_ItemCount; ++i)
        codes += QOR_ITEMS_ItemList[i] && QOR_ITEMS_ItemList[i]->HiddenCode() != CODE_NONE;
    return codes == 56;
}

void GenerateComplexes(int count) {
    int gaveUp = 0, unreachableComplexes = 0;
    std::map<int, int> doorsPerShaft;
    std::vector<double> micros;
    for (int seed = 1; seed <= count; ++seed) {
        QOR_COMPLEX_SetSeed(static_cast<unsigned>(seed));
        const auto start = std::chrono::steady_clock::now();
        QOR_COMPLEX_Generate();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!Complete()) {
            if (gaveUp++ < 5) Fail(-1, "the complex of seed %d gave up (see the log)", seed);
            continue;
        }
        for (int s = 0; s < QOR_COMPLEX_SHAFTS; ++s) {
            int doors = 0;
            for (int y = 0; y < QOR_COMPLEX_FLOORS; ++y) {
                const int cell = QOR_COMPLEX_Complex[2 * s + 1][y];
                if (cell >= 2) doors += __builtin_popcount(static_cast<unsigned>(cell - 2));
            }
            ++doorsPerShaft[doors];
        }
        const int unreachable = UnreachableRooms();
        if (unreachable > 0 && unreachableComplexes++ < 5)
            Fail(-1, "the complex of seed %d has %d rooms the elevators do not reach", seed, unreachable);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("complexes %d: %d gave up, %d with rooms out of reach\n", count, gaveUp, unreachableComplexes);
    if (gaveUp > 5) Fail(-1, "%d complexes gave up in all", gaveUp);
    if (unreachableComplexes > 5) Fail(-1, "%d complexes left rooms out of reach in all", unreachableComplexes);
    std::printf("doors per shaft:");
    for (const auto& [doors, n] : doorsPerShaft) std::printf(" %d:%d", doors, n);
    std::printf("\n");
    if (!micros.empty())
        std::printf("generation time: median %.1f us, slowest %.1f us (log written)\n", micros[micros.size() / 2],
                    micros.back());
}

}  // namespace

int main(int argc, char** argv) {
    int complexes = 0;
    const char* file = nullptr;
    const char* poses = nullptr;
    const char* content = nullptr;
    bool reach = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--complexes") == 0 && i + 1 < argc) complexes = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--poses") == 0 && i + 1 < argc) poses = argv[++i];
        else if (std::strcmp(argv[i], "--reach") == 0) reach = true;
        else if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc) content = argv[++i];
        else if (argv[i][0] != '-' && !file) file = argv[i];
        else file = nullptr, complexes = -1;
    }
    if (!file || complexes < 0) {
        std::fprintf(stderr,
                     "usage: qor_roomcheck [--complexes N] [--reach] [--poses POSEFILE] [--content DIR] FILE\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path path = fs::absolute(file);
    // The reader's messages go to the game's log, kept in a folder of our own.
    char tempTemplate[] = "/tmp/qor_roomcheck_XXXXXX";
    const char* logDir = mkdtemp(tempTemplate);
    if (!logDir) {
        std::perror("qor_roomcheck");
        return 2;
    }
    PLAT_SetUserDir(logDir);
    DDOpenErrorLog();
    // The furniture's pictures give its reach, so they are loaded (on a
    // display without a window) before the rooms make their items.
    bool itemPictures = false;
    if (content) {
        PlatDisplayConfig display;
        display.headless = true;
        PLAT_SetDataDir(fs::absolute(content).string());
        itemPictures = PLAT_Init(display) && DDInit() && DDCreateSurfaces(640, 480, 32);
        PLAT_AUDIO_SetEnabled(false);
        itemPictures = itemPictures && QOR_ITEMS_Initialise();
    }
    PLAT_SetDataDir(path.parent_path().string());
    const bool read = QOR_COMPLEX_Read(path.filename().string().c_str());
    // The agent without its pictures: the skeleton, the action chains and
    // the poses are all its movement needs.
    const fs::path posePath = poses ? fs::absolute(poses) : path.parent_path() / "agent_pos.txt";
    PLAT_SetDataDir(posePath.parent_path().string());
    qor_agent::ResetTables();
    qor_agent::ResetFigure();
    const bool posesRead = reach && QOR_AGENT_LoadPositionFile(posePath.filename().string().c_str());
    DDCloseErrorLog();
    std::ifstream log(fs::path(logDir) / "dderrors.log");
    for (std::string line; std::getline(log, line);) {
        std::printf("reader: %s\n", line.c_str());
        ++failures;
    }
    if (!read) Fail(-1, "the room file could not be read");
    if (reach && !posesRead) Fail(-1, "the agent's pose file %s could not be read", posePath.string().c_str());

    const std::vector<std::vector<std::string>> kinds = ReadItemKinds(path.string());
    int reachStates = 0;
    long long reachFrames = 0;
    const auto reachStart = std::chrono::steady_clock::now();
    for (int r = 0; r < NumRooms; ++r) {
        const std::vector<std::string> roomKinds =
            r < static_cast<int>(kinds.size()) ? kinds[r] : std::vector<std::string>();
        for (const std::string& fault : QOR_RULES_RoomFaults(Rooms[r], roomKinds)) Fail(r, "%s", fault.c_str());
        if (posesRead) CheckReach(r, roomKinds, itemPictures, reachStates, reachFrames);
    }
    if (posesRead && !itemPictures) std::printf("agent moves: items not checked (no --content)\n");
    if (posesRead)
        std::printf("agent moves: %d standing places, %lld frames moved, %.1f s\n", reachStates, reachFrames,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - reachStart).count());
    CheckSet(kinds);

    if (complexes > 0) {
        // Generation logs its picture; that log goes to the scratch folder too.
        DDOpenErrorLog();
        GenerateComplexes(complexes);
        DDCloseErrorLog();
    }
    if (content) {
        DDClose();
        PLAT_Shutdown();
    }
    fs::remove_all(logDir);
    std::printf("%s: %d failures\n", path.filename().string().c_str(), failures);
    return failures ? 1 : 0;
}
