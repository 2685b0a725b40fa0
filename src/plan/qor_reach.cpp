// Reachability of a room for the room checker: the room's standing places
// explored from every door with the lifts at their start, then what each
// door's places reach (items, doors) and which of them can never be left.
#include "plan/qor_reach.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "actors/qor_agent_internal.h"
#include "plan/qor_room_graph.h"

namespace {

constexpr int kTile = 16;

// A door as a place (EXIT_TOP_LEFT: the upper left door) is passed inwards
// travelling the other way: the upper left door lets the agent in rightwards.
QOR_ROOM_ExitType InwardsThrough(int door) { return static_cast<QOR_ROOM_ExitType>(door ^ 1); }

}  // namespace

const char* QOR_REACH_DoorName(QOR_ROOM_ExitType door) {
    static const char* const names[4] = {"upper left", "upper right", "lower left", "lower right"};
    return door >= 0 && door < 4 ? names[door] : "unknown";
}

TRoomReach QOR_REACH_Explore(TRoom& room) {
    TRoomReach reach;
    // Everything the search moves (the agent, the lifts) is put back at the end.
    TPlanScope scope(room);
    qor_agent::ResetFigure();
    TRoomGraph graph(room);
    graph.SetWithLiftResets(true);
    int entryNode[4] = {-1, -1, -1, -1};
    bool entryDoors[4][4] = {};
    for (int door = 0; door < 4; ++door) {
        if (!room.HasExit(static_cast<QOR_ROOM_ExitType>(door))) continue;
        reach.entries[door].tried = true;
        room.LiftInit();
        int leftBy = -1;
        entryNode[door] = graph.AddDoor(InwardsThrough(door), &leftBy);
        if (entryNode[door] < 0) {
            if (leftBy >= 0) entryDoors[door][leftBy] = true;
            else reach.entries[door].fellAtDoor = true;
        }
        graph.Explore(1L << 40);
    }

    // Which places can still get out through some door.
    const std::vector<TRoomGraph::Node>& nodes = graph.Nodes();
    const int count = static_cast<int>(nodes.size());
    std::vector<bool> canLeave(count, false);
    for (bool changed = true; changed;) {
        changed = false;
        for (int n = 0; n < count; ++n) {
            if (canLeave[n]) continue;
            bool out = false;
            for (const TRoomGraph::Edge& e : nodes[n].edges) out = out || e.door >= 0 || (e.to >= 0 && canLeave[e.to]);
            if (nodes[n].reset >= 0) out = out || canLeave[nodes[n].reset];
            if (out) canLeave[n] = changed = true;
        }
    }

    for (int door = 0; door < 4; ++door) {
        TRoomReach::Entry& entry = reach.entries[door];
        if (!entry.tried) continue;
        entry.items.assign(std::max(0, room.numItems), false);
        for (int d = 0; d < 4; ++d) entry.doors[d] = entryDoors[door][d];
        if (entryNode[door] < 0) continue;
        std::vector<bool> seen(count, false);
        std::vector<int> stack = {entryNode[door]};
        seen[entryNode[door]] = true;
        // Stranded places, grouped by the row the feet are in: row -> x range.
        std::map<int, std::pair<int, int>> stranded;
        while (!stack.empty()) {
            const int n = stack.back();
            stack.pop_back();
            const TRoomGraph::Node& node = nodes[n];
            // What the room would offer for up here: the first item with time
            // left; searched furniture vanishes, so the next one under it
            // follows, but terminals and panels never vanish.
            for (int slot : node.items) {
                const TItem* item = room.items[slot];
                if (item->SearchTimeLeft() == 0) continue;
                entry.items[slot] = true;
                if (item->SearchTimeLeft() < 0) break;
            }
            if (!canLeave[n]) {
                const int x = node.place.agent.fixedX;
                auto [it, added] = stranded.emplace(node.place.agent.fixedY / kTile, std::make_pair(x, x));
                if (!added) {
                    it->second.first = std::min(it->second.first, x);
                    it->second.second = std::max(it->second.second, x);
                }
            }
            for (const TRoomGraph::Edge& e : node.edges) {
                if (e.door >= 0) entry.doors[e.door] = true;
                if (e.to >= 0 && !seen[e.to]) {
                    seen[e.to] = true;
                    stack.push_back(e.to);
                }
            }
        }
        for (const auto& [row, xs] : stranded) {
            char text[96];
            std::snprintf(text, sizeof text, "feet at x %d to %d on row %d", xs.first, xs.second, row);
            entry.stranded.push_back(text);
        }
    }
    room.LiftInit();
    reach.states = count;
    reach.simulatedFrames = static_cast<int>(graph.SimulatedFrames());
    return reach;
}

std::vector<std::string> QOR_REACH_Faults(const TRoom& room, const TRoomReach& reach) {
    std::vector<std::string> faults;
    char text[256];
    for (int door = 0; door < 4; ++door) {
        const TRoomReach::Entry& entry = reach.entries[door];
        if (!entry.tried) continue;
        const char* from = QOR_REACH_DoorName(static_cast<QOR_ROOM_ExitType>(door));
        if (entry.fellAtDoor) {
            std::snprintf(text, sizeof text, "the agent falls out of the room at the %s door", from);
            faults.push_back(text);
            continue;
        }
        for (int other = 0; other < 4; ++other) {
            if (other == door || !room.HasExit(static_cast<QOR_ROOM_ExitType>(other)) || entry.doors[other]) continue;
            std::snprintf(text, sizeof text, "the %s door cannot be reached from the %s door",
                          QOR_REACH_DoorName(static_cast<QOR_ROOM_ExitType>(other)), from);
            faults.push_back(text);
        }
        for (int slot = 0; slot < static_cast<int>(entry.items.size()); ++slot) {
            const TItem* item = room.items[slot];
            if (entry.items[slot] || item == nullptr || item->SearchTimeLeft() == 0) continue;
            std::snprintf(text, sizeof text, "item %c (x %d, y %d) cannot be reached from the %s door", 'A' + slot,
                          item->GetX(), item->GetY(), from);
            faults.push_back(text);
        }
        for (const std::string& place : entry.stranded) {
            std::snprintf(text, sizeof text, "entering by the %s door, the agent can be stranded with its %s", from,
                          place.c_str());
            faults.push_back(text);
        }
    }
    return faults;
}
