// The rules each room of a playable set keeps, checked on the room as the
// game's reader made it: doors, items, robots, lifts and the orb. Every fault
// is one line in words; the room checker prints them with the room's name.
#pragma once

#include <string>
#include <vector>

class TRoom;

// kinds: the room's item kinds in item-letter order, from the file's item
// lines (an item does not tell its kind once it is made).
std::vector<std::string> QOR_RULES_RoomFaults(const TRoom& room, const std::vector<std::string>& kinds);
