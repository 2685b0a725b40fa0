// The room checker's rules of a single room, on small rooms read from text
// by the game's own reader: each case shows one fault, or the nearest room
// that has none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roomcheck/rules.h"
#include "world/room_fixture.h"

namespace {

using qt::MapText;

class RoomRulesTest : public qt::RoomFileTest {
protected:
    // The faults of the one room in the text that begin with the prefix.
    std::vector<std::string> Faults(const std::string& body, const std::string& prefix) {
        std::vector<std::string> out;
        EXPECT_TRUE(ReadRooms(qt::RoomFile(body)));
        EXPECT_EQ(NumRooms, 1);
        if (NumRooms != 1) return out;
        for (const std::string& fault : QOR_RULES_RoomFaults(Rooms[0], {}))
            if (fault.compare(0, prefix.size(), prefix) == 0) out.push_back(fault);
        return out;
    }
};

// The one fault a case expects, or none.
std::vector<std::string> Expected(const char* fault) {
    return fault ? std::vector<std::string>{fault} : std::vector<std::string>{};
}

struct LiftCase {
    const char* name;
    int columnA, columnB, columnC;
    const char* fault;  // null: none
};

TEST_F(RoomRulesTest, RefusesALiftWhoseStopsStandInDifferentColumns) {
    const LiftCase cases[] = {
        {"every stop in one column", 20, 20, 20, nullptr},
        {"the last stop one column right", 20, 20, 21, "lift 1's stops stand in different columns (A 20, B 20, C 21)"},
        {"the first stop one column left", 19, 20, 20, "lift 1's stops stand in different columns (A 19, B 20, C 20)"},
        {"the middle stop two columns right", 20, 22, 20,
         "lift 1's stops stand in different columns (A 20, B 22, C 20)"},
    };
    for (const LiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapText map;
        map.Fill(0, 39, 6, '#').Fill(0, 39, 12, '#').Fill(0, 39, 24, '#');
        map.Put(c.columnA, 6, "L1A").Put(c.columnB, 12, "L1B").Put(c.columnC, 24, "L1C");
        const std::vector<std::string> faults = Faults(map.Block() + "[LIFTS]\nL1C\nLIFT_END\n", "lift ");
        EXPECT_EQ(faults, Expected(c.fault));
    }
}

struct RobotCase {
    const char* name;
    int column;         // of the marker, above the floor of columns 5 to 14
    bool lowCeiling;    // a wall block two rows above the robot's floor
    const char* fault;  // null: none
};

TEST_F(RoomRulesTest, ReportsARobotThatStartsOutsideItsPatrol) {
    // The floor's cells 5 to 14 give the limits 96 and 224.
    const RobotCase cases[] = {
        {"on the floor's first cell", 5, false, "robot 1 starts at x 80, outside its patrol from 96 to 224"},
        {"on its second cell", 6, false, nullptr},
        {"on its last cell", 14, false, nullptr},
        {"under a block in its band", 10, true, "robot 1 starts at x 160, outside its patrol from 192 to 144"},
    };
    for (const RobotCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapText map;
        map.Fill(5, 14, 12, '#').Put(c.column, 11, "R");
        if (c.lowCeiling) map.Put(c.column, 9, "|");
        const std::vector<std::string> faults = Faults(map.Block(), "robot 1 starts");
        EXPECT_EQ(faults, Expected(c.fault));
    }
}

// The [ORB] block of an orb that follows a path or chases, its waypoints a
// second apart.
std::string OrbBlock(const char* movement, const std::vector<std::pair<int, int>>& points) {
    std::string out = std::string("[ORB]\n[MOVE]\n") + movement + "\n[PATH]\n";
    for (const auto& [x, y] : points)
        out += "[WAYPOINT]\n(" + std::to_string(x) + "," + std::to_string(y) + ")\n1000\n";
    return out + "PATH_END\n[ENDORB]\n";
}

struct OrbCase {
    const char* name;
    const char* movement;
    std::vector<std::pair<int, int>> points;
    const char* fault;  // null: none
};

TEST_F(RoomRulesTest, ReportsAnOrbWhoseBallMeetsAWallOrPlatform) {
    // A floor along row 6 (y 96 to 111) with a gap at columns 20 to 22 (x 320
    // to 367), one platform cell at column 10, row 16 (x 160 to 175, y 256 to
    // 271), and a lift in columns 30 to 32 (x 480 to 527) with stops at rows
    // 14 and 20, its platform resting at row 20.
    MapText map;
    map.Fill(0, 19, 6, '#').Fill(23, 39, 6, '#').Put(10, 16, "#").Put(30, 14, "L1A").Put(30, 20, "L1B");
    const std::string lifts = "[LIFTS]\nL1B\nLIFT_END\n";
    const OrbCase cases[] = {
        {"path clear of every cell", "FOLLOW_PATH", {{100, 150}, {500, 150}, {500, 200}}, nullptr},
        {"waypoint just below the floor", "FOLLOW_PATH", {{100, 136}, {500, 136}}, nullptr},
        {"waypoint one pixel into the floor",
         "FOLLOW_PATH",
         {{100, 150}, {200, 135}},
         "orb waypoint 2 (200,135) overlaps a wall or platform (column 12, row 6)"},
        {"cell at the corner of its square, outside its round", "FOLLOW_PATH", {{199, 295}, {300, 295}}, nullptr},
        {"path down through the floor",
         "FOLLOW_PATH",
         {{100, 50}, {100, 150}, {344, 150}, {344, 50}},
         "the orb's path from waypoint 1 to waypoint 2 passes through a wall or platform at (100,73) (column 6, row "
         "6)"},
        {"path up and down through the gap in the floor", "FOLLOW_PATH", {{344, 50}, {344, 150}}, nullptr},
        {"closing flight back through the floor",
         "FOLLOW_PATH",
         {{100, 150}, {344, 150}, {344, 50}},
         "the orb's path from waypoint 3 to waypoint 1 passes through a wall or platform at (288,73) (column 17, row "
         "6)"},
        {"path through the lift's platform", "FOLLOW_PATH", {{400, 330}, {560, 330}}, nullptr},
        {"chase from inside the floor",
         "FOLLOW_AGENT",
         {{320, 120}},
         "the chasing orb's start (320,120) overlaps a wall, platform or lift stop (column 18, row 6)"},
        {"chase from the lift's platform",
         "FOLLOW_AGENT",
         {{520, 330}},
         "the chasing orb's start (520,330) overlaps a wall, platform or lift stop (column 31, row 20)"},
        {"chase from the stop the lift's platform has left",
         "FOLLOW_AGENT",
         {{504, 230}},
         "the chasing orb's start (504,230) overlaps a wall, platform or lift stop (column 30, row 14)"},
        {"chase whose later waypoints are never flown", "FOLLOW_AGENT", {{320, 150}, {320, 100}}, nullptr},
    };
    for (const OrbCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> all = Faults(map.Block() + lifts + OrbBlock(c.movement, c.points), "");
        std::vector<std::string> faults;
        for (const std::string& f : all)
            if (f.find("orb") != std::string::npos) faults.push_back(f);
        EXPECT_EQ(faults, Expected(c.fault));
    }
}

}  // namespace
