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
        if (c.fault) {
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_EQ(faults[0], c.fault);
        } else {
            EXPECT_TRUE(faults.empty()) << faults[0];
        }
    }
}

}  // namespace
