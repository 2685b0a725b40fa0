// The room checker's reachability with the agent's own moves, on small rooms
// read from text: a shelf one row up, an item behind a block too high to
// somersault onto, a gap too wide to somersault over, and a pit that keeps
// whoever falls in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/qor_agent.h"
#include "actors/qor_agent_internal.h"
#include "plan/qor_reach.h"
#include "world/room_fixture.h"

namespace {

using qt::MapText;

// Side walls from the top down to row 19: only the two lower doors open.
MapText LowerDoorsOnly() {
    MapText map;
    for (int row = 0; row < 20; ++row) map.Put(0, row, "|").Put(39, row, "|");
    return map;
}

struct ReachCase {
    const char* name;
    MapText map;
    bool itemFromLeft;
    bool itemFromRight;
    bool rightDoorFromLeft;
    bool leftDoorFromRight;
    bool strandedFromLeft;
};

ReachCase Shelf() {
    // A shelf one row up, the hi-fi on it: a somersault lands there.
    MapText map = LowerDoorsOnly();
    map.Fill(0, 39, 24, '#').Fill(18, 26, 23, '#').Put(22, 22, "A");
    return {"shelf one row up", map, true, true, true, true, false};
}

ReachCase HighStep() {
    // A block four rows high across the floor, the hi-fi beyond it.
    MapText map = LowerDoorsOnly();
    map.Fill(0, 39, 24, '#').Fill(24, 28, 20, '#').Put(34, 23, "A");
    for (int row = 21; row < 24; ++row) map.Fill(24, 28, row, '|');
    return {"block four rows high", map, false, true, false, false, false};
}

ReachCase WideGap() {
    // Eleven open cells between the two halves of the floor.
    MapText map = LowerDoorsOnly();
    map.Fill(0, 14, 24, '#').Fill(26, 39, 24, '#').Put(32, 23, "A");
    return {"gap of eleven cells", map, false, true, false, false, false};
}

ReachCase Pit() {
    // Upper doors only: a hole three cells wide in a thick upper floor opens
    // into a pit three rows deep, the hi-fi at its bottom. A somersault
    // clears the hole; whoever drops in stays there.
    MapText map;
    for (int row = 7; row < 25; ++row) map.Put(0, row, "|").Put(39, row, "|");
    for (int row = 6; row < 10; ++row) map.Fill(0, 17, row, '#').Fill(21, 39, row, '#');
    map.Fill(18, 20, 9, '#').Put(19, 8, "A");
    return {"pit three rows deep", map, true, true, true, true, true};
}

class RoomReachTest : public qt::RoomFileTest {
protected:
    void SetUp() override {
        RoomFileTest::SetUp();
        qor_agent::ResetTables();
        qor_agent::ResetFigure();
        namespace fs = std::filesystem;
        fs::copy_file(fs::path(QOR_TESTS_SOURCE_DIR) / ".." / "data" / "agent_pos.txt", dir_.file("agent_pos.txt"));
        ASSERT_TRUE(QOR_AGENT_LoadPositionFile("agent_pos.txt"));
    }
    void TearDown() override {
        qor_agent::ResetTables();
        qor_agent::ResetFigure();
        RoomFileTest::TearDown();
    }
};

TEST_F(RoomReachTest, FindsWhatTheAgentCanAndCannotReach) {
    for (const ReachCase& c : {Shelf(), HighStep(), WideGap(), Pit()}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ReadRooms(qt::RoomFile(c.map.Block() + "[ITEMS]\nA STEREO\nITEM_END\n")));
        ASSERT_EQ(NumRooms, 1);
        const TRoomReach reach = QOR_REACH_Explore(Rooms[0]);
        // Each room has its two doors on one level.
        const bool upper = reach.entries[EXIT_TOP_LEFT].tried;
        const TRoomReach::Entry& left = reach.entries[upper ? EXIT_TOP_LEFT : EXIT_BOTTOM_LEFT];
        const TRoomReach::Entry& right = reach.entries[upper ? EXIT_TOP_RIGHT : EXIT_BOTTOM_RIGHT];
        ASSERT_TRUE(left.tried);
        ASSERT_TRUE(right.tried);
        EXPECT_NE(reach.entries[EXIT_BOTTOM_LEFT].tried, upper);
        const QOR_ROOM_ExitType leftDoor = upper ? EXIT_TOP_LEFT : EXIT_BOTTOM_LEFT;
        const QOR_ROOM_ExitType rightDoor = upper ? EXIT_TOP_RIGHT : EXIT_BOTTOM_RIGHT;
        ASSERT_EQ(left.items.size(), 1u);
        EXPECT_EQ(left.items[0], c.itemFromLeft);
        EXPECT_EQ(right.items[0], c.itemFromRight);
        EXPECT_EQ(left.doors[rightDoor], c.rightDoorFromLeft);
        EXPECT_EQ(right.doors[leftDoor], c.leftDoorFromRight);
        EXPECT_EQ(!left.stranded.empty(), c.strandedFromLeft);
        // The report says the same in words, one line a fault.
        const std::vector<std::string> faults = QOR_REACH_Faults(Rooms[0], reach);
        const int expected = !c.itemFromLeft + !c.itemFromRight + !c.rightDoorFromLeft + !c.leftDoorFromRight +
                             static_cast<int>(left.stranded.size() + right.stranded.size());
        EXPECT_EQ(static_cast<int>(faults.size()), expected);
        // The room's lifts are back at their start and nothing is left moving.
        EXPECT_EQ(Rooms[0].MovingLiftId(), -1);
    }
}

TEST_F(RoomReachTest, NamesTheDoorAndTheItemItCannotReach) {
    const ReachCase c = WideGap();
    ASSERT_TRUE(ReadRooms(qt::RoomFile(c.map.Block() + "[ITEMS]\nA STEREO\nITEM_END\n")));
    const std::vector<std::string> faults = QOR_REACH_Faults(Rooms[0], QOR_REACH_Explore(Rooms[0]));
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], "the lower right door cannot be reached from the lower left door");
    EXPECT_EQ(faults[1].rfind("item A (x ", 0), 0u) << faults[1];
    EXPECT_NE(faults[1].find("cannot be reached from the lower left door"), std::string::npos) << faults[1];
    EXPECT_EQ(faults[2], "the lower left door cannot be reached from the lower right door");
}

}  // namespace
