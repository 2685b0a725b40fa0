// Reachability of a room with the agent's own moves (the room checker): from each door, the
// agent is placed as the room screen places it and moved frame by frame by
// the game's agent code under the limits the room screen applies, trying
// every choice the controls give (runs of several lengths, somersaults from
// standing and from a run, lift rides stop by stop). What it finds: the
// items it can use, the doors it can leave by, and the places it can reach
// but never leave again.
#pragma once

#include <string>
#include <vector>

#include "core/qor_room_exit.h"

class TRoom;

struct TRoomReach {
    // By the door the agent comes in at, as a place: EXIT_TOP_LEFT is the
    // upper left door. Only doors the room has are filled in.
    struct Entry {
        bool tried = false;
        bool doors[4] = {};                 // doors it can leave by
        std::vector<bool> items;            // by item slot: can be searched or used
        std::vector<std::string> stranded;  // places it cannot leave again
        bool fellAtDoor = false;            // the door has no floor to stand on
    } entries[4];
    int states = 0;  // standing places explored (all entries together)
    int simulatedFrames = 0;
};

// The agent module must have its tables and poses (ResetTables and the pose
// file) before this is called. The room's lifts are put back to their start.
TRoomReach QOR_REACH_Explore(TRoom& room);

// Every fault as one line: items that cannot be searched, doors that cannot
// be reached, places that strand the agent, each with the door it came in at.
std::vector<std::string> QOR_REACH_Faults(const TRoom& room, const TRoomReach& reach);

// The name of a door as a place, e.g. "upper left".
const char* QOR_REACH_DoorName(QOR_ROOM_ExitType door);
