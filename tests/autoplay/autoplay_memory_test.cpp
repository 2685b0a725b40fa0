// What the autoplayer keeps from one visit to the next over a whole mission:
// deaths make the way in dear for good, even when everything else it learnt
// is forgotten, and a code panel is played for a few codes, not without end.
#include <gtest/gtest.h>

#include "autoplay/qor_autoplay_internal.h"
#include "core/qor_game_world.h"
#include "items/qor_items.h"
#include "support/whole_game.h"
#include "world/qor_rooms.h"

namespace {

using qor_autoplay::TDestination;
using qor_autoplay::TMission;
using qor_autoplay::TStop;

class AutoplayMemoryTest : public qt::WholeGameTest {
protected:
    void SetUp() override {
        WholeGameTest::SetUp();
        ASSERT_TRUE(EnterFirstRoom(7));
        mission_.Begin();
    }
    // The first stop of shaft 0 with a room behind one of its doors.
    bool StopWithRoom(TStop& stop, int& room, int& passage) const {
        for (int pos : mission_.Stops(0))
            for (bool rightwards : {false, true}) {
                stop = TStop{0, pos};
                room = mission_.RoomBeyond(stop, rightwards, &passage);
                if (room >= 0) return true;
            }
        return false;
    }
    TMission mission_;
};

TEST_F(AutoplayMemoryTest, DeathsMakeTheWayInDearForTheWholeMission) {
    TStop stop;
    int room = -1, passage = -1;
    ASSERT_TRUE(StopWithRoom(stop, room, passage));
    EXPECT_EQ(mission_.EntryRisk(room, passage), 0);
    mission_.NoteDeath(room, passage);
    mission_.NoteDeath(room, passage);
    const long risk = mission_.EntryRisk(room, passage);
    EXPECT_EQ(risk, 2L * 2 * QOR_GAMEWORLD_NewAgentCost());
    // Another way into the same room, and another room, cost nothing more.
    EXPECT_EQ(mission_.EntryRisk(room, passage ^ 1), 0);
    EXPECT_EQ(mission_.EntryRisk((room + 1) % NumRooms, passage), 0);

    // Everything else is forgotten once nothing is left at any bar; the
    // deaths are not.
    mission_.CrossingFailed(room, passage, passage);
    for (int raise = 0; raise < 20; ++raise) mission_.RaiseTolerance();
    EXPECT_EQ(mission_.CrossingFailures(room, passage, passage), 0);
    EXPECT_EQ(mission_.EntryRisk(room, passage), risk);

    // Bad arguments are no way in at all, never an index out of the tables.
    EXPECT_EQ(mission_.EntryRisk(-1, passage), 0);
    EXPECT_EQ(mission_.EntryRisk(room, 4), 0);
    mission_.NoteDeath(32, 0);
    mission_.NoteDeath(room, -1);
    EXPECT_EQ(mission_.EntryRisk(room, passage), risk);
}

TEST_F(AutoplayMemoryTest, TheWayInThatKilledIsPricedIntoTheChoiceOfWhereToGo) {
    // A stop whose nearest work is the room straight out of one of its doors.
    TDestination before;
    bool found = false;
    for (int shaft = 0; shaft < 8 && !found; ++shaft)
        for (int pos : mission_.Stops(shaft)) {
            before = mission_.FromStop(TStop{shaft, pos});
            int passage = -1;
            const bool rightwards = before.passage == EXIT_TOP_RIGHT || before.passage == EXIT_BOTTOM_RIGHT;
            if (before.kind == TDestination::ROOM &&
                mission_.RoomBeyond(before.stop, rightwards, &passage) == before.room && passage == before.passage) {
                found = true;
                break;
            }
        }
    ASSERT_TRUE(found) << "some stop has work straight out of its door";
    const TStop from = before.stop;
    for (int d = 0; d < 3; ++d) mission_.NoteDeath(before.room, before.passage);
    const TDestination after = mission_.FromStop(from);
    ASSERT_NE(after.kind, TDestination::NONE);
    // Either work elsewhere is now nearer, or the same way in costs the
    // deaths on top.
    const bool sameWay = after.room == before.room && after.passage == before.passage && after.stop == before.stop;
    if (sameWay) {
        EXPECT_EQ(after.cost, before.cost + mission_.EntryRisk(before.room, before.passage));
    }
    EXPECT_LE(after.cost, before.cost + mission_.EntryRisk(before.room, before.passage));
}

TEST_F(AutoplayMemoryTest, APanelIsPlayedForAFewCodesOnly) {
    int panelRoom = -1;
    for (int r = 0; r < NumRooms && panelRoom < 0; ++r)
        for (int slot = 0; slot < Rooms[r].numItems && slot < QOR_ROOM_MAX_ITEMS; ++slot)
            if (Rooms[r].items[slot] != nullptr && Rooms[r].items[slot]->SearchTimeLeft() == QOR_ITEMS_CODEPANEL_TIME)
                panelRoom = r;
    ASSERT_GE(panelRoom, 0) << "the room set has a code panel";
    NumRoboSnoozes = 0;
    EXPECT_TRUE(mission_.WantsCodesFrom(panelRoom));
    int codes = 0;
    while (mission_.WantsCodesFrom(panelRoom) && codes < 100) {
        mission_.NoteCode(panelRoom);
        ++codes;
    }
    EXPECT_GE(codes, 2);
    EXPECT_LE(codes, 8);
    // Codes won elsewhere do not use up this panel.
    TMission other;
    other.Begin();
    other.NoteCode((panelRoom + 1) % NumRooms);
    EXPECT_TRUE(other.WantsCodesFrom(panelRoom));
}

}  // namespace
