// The complex: generation on small hand-made room sets, the shafts' doors and
// trimming, the hidden codes, the elevator queries, the log picture, seeds.
#include "world/qor_complex.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/dd.h"
#include "platform/plat_files.h"
#include "support/test_support.h"
#include "world/qor_complex_internal.h"
#include "world/qor_rooms.h"

namespace {

// A piece of furniture with a fixed full search time (0: searched, negative:
// a terminal, panel or console, which hides nothing).
class FixtureItem : public TItem {
public:
    explicit FixtureItem(int time) : time_(time) { searchTimeLeft = time; }
    // The time is written after the base reset, so whatever TItem::Reset leaves there, the fixture
    // ends with its own full time again and a terminal stays negative.
    void Reset(QOR_CODE_CodeType code) override {
        TItem::Reset(code);
        searchTimeLeft = time_;
    }
    bool IsAtPosition(int, int) override { return false; }
    void Draw(DDSurface*) const override {}

private:
    int time_;
};

// The order and the number of kinds matter: the larger room sets below cast r % 6 to this type to
// cycle through all six.
enum RoomKind { THROUGH_TOP, THROUGH_BOTTOM, LEFT_END, RIGHT_END, CROSSED, CLOSED };

// Sets all four flags, so nothing remains of the room's earlier kind. CROSSED has a door on each
// side but at different heights, which makes it neither an end room nor, by IsThrough, a through
// room.
void SetExits(TRoom& room, RoomKind kind) {
    bool* e = room.exits;
    e[EXIT_TOP_LEFT] = e[EXIT_TOP_RIGHT] = e[EXIT_BOTTOM_LEFT] = e[EXIT_BOTTOM_RIGHT] = false;
    switch (kind) {
    case THROUGH_TOP: e[EXIT_TOP_LEFT] = e[EXIT_TOP_RIGHT] = true; break;
    case THROUGH_BOTTOM: e[EXIT_BOTTOM_LEFT] = e[EXIT_BOTTOM_RIGHT] = e[EXIT_TOP_LEFT] = true; break;
    case LEFT_END: e[EXIT_TOP_RIGHT] = e[EXIT_BOTTOM_RIGHT] = true; break;  // no door on its left
    case RIGHT_END: e[EXIT_BOTTOM_LEFT] = true; break;                      // no door on its right
    case CROSSED: e[EXIT_TOP_LEFT] = e[EXIT_BOTTOM_RIGHT] = true; break;
    case CLOSED: break;
    }
}

// A through room has a left and a right door at the same height. THROUGH_BOTTOM counts by its
// bottom pair; its extra top left door has no partner.
bool IsThrough(const TRoom& r) {
    return (r.exits[EXIT_TOP_LEFT] && r.exits[EXIT_TOP_RIGHT]) ||
           (r.exits[EXIT_BOTTOM_LEFT] && r.exits[EXIT_BOTTOM_RIGHT]);
}

class ComplexTest : public ::testing::Test {
protected:
    // The item list, its count and the room count are globals, so they are saved here and put back
    // in TearDown. The log is closed before the user directory changes and opened again
    // afterwards, so that its lines go to this test's own directory. The fixed seed covers tests
    // that set none.
    void SetUp() override {
        std::copy(std::begin(QOR_ITEMS_ItemList), std::end(QOR_ITEMS_ItemList), savedItems_);
        savedItemCount_ = QOR_ITEMS_ItemCount;
        savedNumRooms_ = NumRooms;
        DDCloseErrorLog();
        PLAT_SetUserDir(dir_.path());
        DDOpenErrorLog();
        QOR_COMPLEX_SetSeed(1);
    }
    // Runs before the members are destroyed: the log is closed while dir_ still exists, and the
    // global list lets go of the fixtures while items_ still owns them. Room exits are not saved
    // but left closed.
    void TearDown() override {
        DDCloseErrorLog();
        for (TRoom& room : Rooms) SetExits(room, CLOSED);
        NumRooms = savedNumRooms_;
        std::copy(std::begin(savedItems_), std::end(savedItems_), QOR_ITEMS_ItemList);
        QOR_ITEMS_ItemCount = savedItemCount_;
        QOR_COMPLEX_SetClockSeed();
        ClearTables();
    }

    // The empty values differ: -1 in the room map, because 0 is a valid room number, and 0 in the
    // complex table.
    static void ClearTables() {
        for (auto& column : QOR_COMPLEX_RoomMap) std::fill(std::begin(column), std::end(column), -1);
        for (auto& column : QOR_COMPLEX_Complex) std::fill(std::begin(column), std::end(column), 0);
    }

    // Only the first kinds.size() rooms are changed; later ones keep their exits but lie beyond
    // NumRooms. An empty list gives zero rooms.
    void UseRooms(const std::vector<RoomKind>& kinds) {
        for (size_t r = 0; r < kinds.size(); ++r) SetExits(Rooms[r], kinds[r]);
        NumRooms = static_cast<int>(kinds.size());
    }
    // The item list holds exactly these items (null for a null entry).
    void UseItems(const std::vector<int>& times, const std::vector<int>& nullAt = {}) {
        // This frees the fixtures of the previous call, so from here on only the first
        // QOR_ITEMS_ItemCount entries of the list may be read. The caller must not pass more than
        // QOR_ITEMS_MAX_ITEMS times, as nothing here checks it.
        items_.clear();
        QOR_ITEMS_ItemCount = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            // nullAt holds positions in times. The time at such a position is ignored, but it must
            // be present, since it takes up the list entry.
            if (std::find(nullAt.begin(), nullAt.end(), static_cast<int>(i)) != nullAt.end()) {
                QOR_ITEMS_ItemList[QOR_ITEMS_ItemCount++] = nullptr;
                continue;
            }
            items_.push_back(std::make_unique<FixtureItem>(times[i]));
            QOR_ITEMS_ItemList[QOR_ITEMS_ItemCount++] = items_.back().get();
        }
    }
    void UseSearchableItems(int count) { UseItems(std::vector<int>(count, 3000)); }

    // The log without the channel prefix.
    static std::vector<std::string> Log() {
        std::vector<std::string> lines = qt::LogLines();
        for (std::string& line : lines)
            if (line.rfind("ErrorLog: ", 0) == 0) line.erase(0, 10);
        return lines;
    }
    // Callers take the log's size before an action and pass it here to get only the lines that
    // action added. The clamp turns a start past the end into an empty result.
    static std::vector<std::string> LogSince(size_t first) {
        std::vector<std::string> lines = Log();
        return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(first, lines.size())), lines.end());
    }

    qt::TempDir dir_;
    std::vector<std::unique_ptr<FixtureItem>> items_;
    TItem* savedItems_[QOR_ITEMS_MAX_ITEMS] = {};
    int savedItemCount_ = 0;
    int savedNumRooms_ = 0;
};

const std::vector<std::string> kSteps = {
    "Clearing Complex",
    "Marking all rooms as unplaced",
    "Placing through rooms",
    "Placing left complex end room",
    "Placing right complex end room",
    "Placing remaining rooms",
    "Building complex map",
    "Clearing unconnected elevator shafts",
    "Placing codes",
};

// Tests rely on the positions: room 1 is the left end and room 4 the right end. The other seven
// are through rooms, just enough for columns 1 to 7, so no room is left over.
std::vector<RoomKind> NineRooms() {
    return {THROUGH_TOP, LEFT_END,       THROUGH_BOTTOM, THROUGH_TOP,   RIGHT_END,
            THROUGH_TOP, THROUGH_BOTTOM, THROUGH_TOP,    THROUGH_BOTTOM};
}

TEST_F(ComplexTest, SevenThroughRoomsAndTwoEndsFillOneRoomPerColumn) {
    UseRooms(NineRooms());
    UseSearchableItems(60);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        QOR_COMPLEX_SetSeed(seed);
        const size_t before = Log().size();
        QOR_COMPLEX_Generate();
        const std::vector<std::string> log = LogSince(before);
        // One seed line, the nine steps, six lines of room numbers (one per floor) and 18 lines of
        // picture (three per floor) make 34.
        ASSERT_EQ(log.size(), 1 + kSteps.size() + 6 + 18) << seed;
        EXPECT_EQ(log[0], "Complex seed " + std::to_string(seed));
        EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.begin() + 1 + static_cast<long>(kSteps.size())),
                  kSteps);
        std::vector<int> seen;
        for (int x = 0; x < QOR_COMPLEX_COLUMNS; ++x) {
            int inColumn = 0;
            for (int y = 0; y < QOR_COMPLEX_FLOORS; ++y) {
                const int r = QOR_COMPLEX_RoomMap[x][y];
                if (r < 0) continue;
                ++inColumn;
                seen.push_back(r);
                if (x == 0) EXPECT_EQ(r, 1) << "the left end room goes to column 0";
                else if (x == 8) EXPECT_EQ(r, 4) << "the right end room goes to column 8";
                else EXPECT_TRUE(IsThrough(Rooms[r])) << "column " << x;
            }
            EXPECT_EQ(inColumn, 1) << "column " << x << " seed " << seed;
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    }
}

TEST_F(ComplexTest, EveryRoomOfALargerSetIsPlacedOnceWithClosedOuterSides) {
    std::vector<RoomKind> kinds = NineRooms();
    // Nine rooms and 23 more make 32. The additions bring further end rooms, crossed rooms and
    // closed rooms, which must find places beside the one room per column.
    for (int r = 0; r < 23; ++r) kinds.push_back(static_cast<RoomKind>(r % 6));
    UseRooms(kinds);
    UseSearchableItems(90);
    for (unsigned seed = 100; seed < 300; ++seed) {
        QOR_COMPLEX_SetSeed(seed);
        QOR_COMPLEX_Generate();
        std::map<int, int> count;
        for (int x = 0; x < QOR_COMPLEX_COLUMNS; ++x)
            for (int y = 0; y < QOR_COMPLEX_FLOORS; ++y) {
                const int r = QOR_COMPLEX_RoomMap[x][y];
                if (r < 0) continue;
                ++count[r];
                // The complex table alternates: index 2 * x is room column x, and index 2 * x + 1
                // is the shaft to its right. A cell of 1 marks a room.
                EXPECT_EQ(QOR_COMPLEX_Complex[2 * x][y], 1);
                if (x == 0) {
                    // There is no shaft outside the first and last columns, so a door on an outer
                    // side would lead nowhere.
                    EXPECT_FALSE(Rooms[r].exits[EXIT_TOP_LEFT] || Rooms[r].exits[EXIT_BOTTOM_LEFT]);
                }
                if (x == 8) {
                    EXPECT_FALSE(Rooms[r].exits[EXIT_TOP_RIGHT] || Rooms[r].exits[EXIT_BOTTOM_RIGHT]);
                }
            }
        // 32 different numbers, each counted once, mean that no room was dropped or placed twice.
        ASSERT_EQ(count.size(), 32u) << seed;
        for (const auto& [room, n] : count) EXPECT_EQ(n, 1) << "room " << room;
    }
}

// Each refusal ends generation at once: its message is the last line, and the
// tables stay as far as they were built.
TEST_F(ComplexTest, RefusalsEndGenerationAtOnce) {
    struct Case {
        const char* name;
        std::vector<RoomKind> rooms;
        int searchable;
        std::string lastStep;
        std::string message;
    };
    // Six of these eight rooms are through rooms, one fewer than columns 1 to 7 need.
    const std::vector<RoomKind> sixThrough = {THROUGH_TOP, THROUGH_TOP,    THROUGH_BOTTOM, THROUGH_TOP,
                                              LEFT_END,    THROUGH_BOTTOM, RIGHT_END,      THROUGH_TOP};
    std::vector<RoomKind> noLeftEnd = NineRooms();
    // CROSSED takes away the only room without a left door and leaves the seven through rooms
    // intact, so generation gets past the first placing step and stops at the left end. Room 4
    // does the same for the right end below.
    noLeftEnd[1] = CROSSED;
    std::vector<RoomKind> noRightEnd = NineRooms();
    noRightEnd[4] = CROSSED;
    const Case cases[] = {
        {"six through rooms", sixThrough, 60, "Placing through rooms",
         "Room definition error: Not enough through rooms defined"},
        {"no rooms at all", {}, 60, "Placing through rooms", "Room definition error: Not enough through rooms defined"},
        {"no room closed on the left", noLeftEnd, 60, "Placing left complex end room",
         "Room definition error: No right only connect rooms defined"},
        {"no room closed on the right", noRightEnd, 60, "Placing right complex end room",
         "Room definition error: No left only connect rooms defined"},
        {"55 searchable items", NineRooms(), 55, "Placing codes",
         "Room definition error: Not enough searchable items to hide every code"},
        {"no items at all", NineRooms(), 0, "Placing codes",
         "Room definition error: Not enough searchable items to hide every code"},
    };
    for (const Case& c : cases) {
        // UseRooms changes only the rooms it is given, so exits from the case before are closed
        // first.
        for (TRoom& room : Rooms) SetExits(room, CLOSED);
        UseRooms(c.rooms);
        UseSearchableItems(c.searchable);
        const size_t before = Log().size();
        QOR_COMPLEX_Generate();
        const std::vector<std::string> log = LogSince(before);
        ASSERT_GE(log.size(), 2u) << c.name;
        // The message directly follows the line of the step that failed, which shows that neither
        // a later step nor the final picture was logged.
        EXPECT_EQ(log[log.size() - 2], c.lastStep) << c.name;
        EXPECT_EQ(log.back(), c.message) << c.name;
    }
}

TEST_F(ComplexTest, SixThroughRoomsFailWhilePlacingColumnSeven) {
    UseRooms({THROUGH_TOP, THROUGH_TOP, THROUGH_BOTTOM, THROUGH_TOP, LEFT_END, THROUGH_BOTTOM, RIGHT_END, THROUGH_TOP});
    UseSearchableItems(60);
    QOR_COMPLEX_Generate();
    // Through rooms are placed from column 1 upwards, so six of them fill columns 1 to 6. The end
    // columns are still empty because their steps come later.
    for (int x = 1; x <= 6; ++x) {
        int inColumn = 0;
        for (int y = 0; y < QOR_COMPLEX_FLOORS; ++y) inColumn += QOR_COMPLEX_RoomMap[x][y] >= 0;
        EXPECT_EQ(inColumn, 1) << x;
    }
    for (int x : {0, 7, 8})
        for (int y = 0; y < QOR_COMPLEX_FLOORS; ++y) EXPECT_EQ(QOR_COMPLEX_RoomMap[x][y], -1) << x;
}

// A hand-made arrangement for the shaft steps: rooms by place.
void Arrange(const std::vector<std::pair<int, int>>& places) {
    // places[r] is the column and floor of room r. The exits of these rooms must be set before the
    // call, because the doors of the shafts are built from them, and trimming works on the map
    // just built.
    for (auto& column : QOR_COMPLEX_RoomMap) std::fill(std::begin(column), std::end(column), -1);
    for (size_t r = 0; r < places.size(); ++r)
        QOR_COMPLEX_RoomMap[places[r].first][places[r].second] = static_cast<int>(r);
    QOR_COMPLEX_BuildMap();
    QOR_COMPLEX_TrimShafts();
}

TEST_F(ComplexTest, ShaftWithDoorsAtOneFloorOnly) {
    // Shaft 2 lies between columns 2 and 3; they hold rooms on floor 3 only.
    SetExits(Rooms[0], CLOSED);
    // A room's right door is a left door of the shaft beside it: this exit becomes the shaft's
    // upper left door, and room 1's bottom left exit its lower right door.
    Rooms[0].exits[EXIT_TOP_RIGHT] = true;
    SetExits(Rooms[1], CLOSED);
    Rooms[1].exits[EXIT_BOTTOM_LEFT] = true;
    Arrange({{2, 3}, {3, 3}});
    // 11 is 2 for shaft, 1 for the upper left door and 8 for the lower right door.
    EXPECT_EQ(QOR_COMPLEX_Complex[5][3], 11);
    for (int y : {0, 1, 2, 4, 5}) EXPECT_EQ(QOR_COMPLEX_Complex[5][y], 0) << y;
    EXPECT_EQ(QOR_COMPLEX_Complex[4][3], 1);
    EXPECT_EQ(QOR_COMPLEX_Complex[6][3], 1);
    // Floors are 640 apart and a floor's lower level lies 272 below its upper one: 3 * 640 = 1920,
    // and 1920 + 272 = 2192.
    EXPECT_EQ(QOR_COMPLEX_ElevatorTopPos(2), 1920);
    EXPECT_EQ(QOR_COMPLEX_ElevatorBottomPos(2), 2192);
    // A shaft without any door is gone.
    for (int y = 0; y < QOR_COMPLEX_FLOORS; ++y) EXPECT_EQ(QOR_COMPLEX_Complex[3][y], 0);
    // A shaft without cells reports a top below its bottom: 6 * 640 = 3840, one floor past the
    // last, and -640 + 272 = -368, one floor before the first.
    EXPECT_EQ(QOR_COMPLEX_ElevatorTopPos(1), 3840);
    EXPECT_EQ(QOR_COMPLEX_ElevatorBottomPos(1), -368);
}

TEST_F(ComplexTest, DoorlessCellsBetweenDoorsStayShaft) {
    SetExits(Rooms[0], LEFT_END);   // floor 1, left of shaft 4: upper and lower doors
    SetExits(Rooms[1], RIGHT_END);  // floor 4, right of shaft 4: a lower door
    SetExits(Rooms[2], CLOSED);     // floor 2, left of shaft 4: no door
    Arrange({{4, 1}, {5, 4}, {4, 2}});
    const int* shaft = QOR_COMPLEX_Complex[9];
    EXPECT_EQ(shaft[0], 0);
    EXPECT_EQ(shaft[1], 2 + 1 + 4);
    // Floors 2 and 3 have no doors but lie between floors that do, so they stay 2 for the car to
    // pass through. Floors 0 and 5, outside the outermost doors, are trimmed to 0.
    EXPECT_EQ(shaft[2], 2);
    EXPECT_EQ(shaft[3], 2);
    EXPECT_EQ(shaft[4], 2 + 8);
    EXPECT_EQ(shaft[5], 0);
    // The closed room's own side wall makes no door either.
    EXPECT_EQ(QOR_COMPLEX_Complex[7][2], 0);
}

TEST_F(ComplexTest, EveryCodeIsHiddenOnceInASearchableItem) {
    UseRooms(NineRooms());
    // Searchable items among a searched one, terminals, a panel, the console
    // and null entries.
    struct Case {
        const char* name;
        std::vector<int> times;
        std::vector<int> nullAt;
    };
    // With 56 searchable items for 56 codes, each of them must receive one. The eight items with
    // zero or negative times are spread around them, so a code placed in one of those would show
    // up below.
    std::vector<int> mixed(56, 2500);
    mixed.insert(mixed.begin() + 3, {0, -1, -2, -100, -200, 0});
    mixed.insert(mixed.end(), {-3, 0});
    const Case cases[] = {
        {"exactly 56 searchable among others", mixed, {10, 40}},
        {"90 searchable", std::vector<int>(90, 1000), {}},
    };
    for (const Case& c : cases) {
        std::vector<int> times = c.times;
        // Inserting in ascending order leaves each placeholder at its final index: adding one at
        // 40 does not move the one at 10. Its value does not matter, because UseItems stores null
        // there.
        for (int at : c.nullAt) times.insert(times.begin() + at, 1);
        UseItems(times, c.nullAt);
        for (unsigned seed : {3u, 4u, 5u}) {
            QOR_COMPLEX_SetSeed(seed);
            QOR_COMPLEX_Generate();
            std::map<int, int> hidden;
            int withCode = 0;
            for (int i = 0; i < QOR_ITEMS_ItemCount; ++i) {
                const TItem* item = QOR_ITEMS_ItemList[i];
                if (!item || item->HiddenCode() == CODE_NONE) continue;
                ++withCode;
                ++hidden[item->HiddenCode()];
                EXPECT_GT(item->SearchTimeLeft(), 0) << c.name << " item " << i;
            }
            // Ten snooze codes and ten lift codes leave 36 of the 56. The loop over the pieces
            // then checks that each puzzle piece has its own code and is hidden exactly once.
            EXPECT_EQ(withCode, 56) << c.name;
            EXPECT_EQ(hidden[CODE_ROBOT_SNOOZE], 10) << c.name;
            EXPECT_EQ(hidden[CODE_LIFT_INIT], 10) << c.name;
            for (int piece = 0; piece < QOR_CODE_NUM_PUZZLE_PIECES; ++piece)
                EXPECT_EQ(hidden[CODE_PUZZLE_PIECE + piece], 1) << c.name << " piece " << piece;
        }
    }
}

TEST_F(ComplexTest, ANewGameClearsTheCodesOfTheLastOne) {
    UseRooms(NineRooms());
    // 120 items are more than twice 56, so codes left over from the first game would have room to
    // remain beside the new ones and push the count above 56.
    UseSearchableItems(120);
    QOR_COMPLEX_Generate();
    QOR_COMPLEX_Generate();
    int withCode = 0;
    for (int i = 0; i < QOR_ITEMS_ItemCount; ++i) withCode += QOR_ITEMS_ItemList[i]->HiddenCode() != CODE_NONE;
    EXPECT_EQ(withCode, 56);
}

// Shaft 3 stops at 640 and 912 (floor 1) and 2560 (floor 4); floors 2 and 3
// are plain shaft.
void ShaftWithThreeStops() {
    // Shaft 3 is table index 2 * 3 + 1 = 7. On floor 1 the upper door gives the stop 640 and the
    // lower one 640 + 272 = 912; on floor 4 the upper door gives 4 * 640 = 2560.
    for (auto& column : QOR_COMPLEX_Complex) std::fill(std::begin(column), std::end(column), 0);
    int* shaft = QOR_COMPLEX_Complex[7];
    shaft[1] = 2 + QOR_DOOR_UPPER_LEFT + QOR_DOOR_LOWER_RIGHT;
    shaft[2] = 2;
    shaft[3] = 2;
    shaft[4] = 2 + QOR_DOOR_UPPER_RIGHT;
}

TEST_F(ComplexTest, ElevatorStops) {
    ShaftWithThreeStops();
    struct Case {
        bool up;
        int from;
        int stop;
    };
    // Positions grow downwards, so up looks for the nearest stop at or below the given number, and
    // a car already at a stop gets that stop back. Down from 913 passes the doorless floors 2 and
    // 3 and reaches 2560. Up from 100 finds no stop and yields 0.
    const Case cases[] = {
        {true, 800, 640},   {true, 640, 640},   {true, 912, 912},    {true, 1000, 912},
        {true, 2560, 2560}, {true, 100, 0},     {false, 800, 912},   {false, 100, 640},
        {false, 912, 912},  {false, 913, 2560}, {false, 2560, 2560}, {false, 640, 640},
    };
    for (const Case& c : cases) {
        const int stop = c.up ? QOR_COMPLEX_NextStopUp(3, c.from) : QOR_COMPLEX_NextStopDown(3, c.from);
        EXPECT_EQ(stop, c.stop) << (c.up ? "up from " : "down from ") << c.from;
    }
    EXPECT_EQ(QOR_COMPLEX_ElevatorTopPos(3), 640);
    // The bottom is the lower level of the last shaft floor, 2560 + 272, even though floor 4 has a
    // door only at its upper level. It is therefore not always a stop.
    EXPECT_EQ(QOR_COMPLEX_ElevatorBottomPos(3), 2832);
}

// At the last level of the scan the stop before it comes back: up from the
// lowest stop of the complex, down from the highest.
TEST_F(ComplexTest, ElevatorStopsAtTheLastLevel) {
    for (auto& column : QOR_COMPLEX_Complex) std::fill(std::begin(column), std::end(column), 0);
    // Floor 0 stops at 0 and 272, floor 4 at 4 * 640 + 272 = 2832 and floor 5 at 5 * 640 + 272 =
    // 3472.
    QOR_COMPLEX_Complex[1][0] = 2 + QOR_DOOR_UPPER_LEFT + QOR_DOOR_LOWER_LEFT;
    QOR_COMPLEX_Complex[1][4] = 2 + QOR_DOOR_LOWER_RIGHT;
    QOR_COMPLEX_Complex[1][5] = 2 + QOR_DOOR_LOWER_LEFT;
    // 3472 is a stop itself, yet the result is 2832, unlike the usual case where a car at a stop
    // gets its own position. Down from 0 likewise gives 272, while down from 272 stays at 272.
    EXPECT_EQ(QOR_COMPLEX_NextStopUp(0, 3472), 2832);
    EXPECT_EQ(QOR_COMPLEX_NextStopDown(0, 0), 272);
    EXPECT_EQ(QOR_COMPLEX_NextStopUp(0, 3000), 2832);
    EXPECT_EQ(QOR_COMPLEX_NextStopDown(0, 272), 272);
}

TEST_F(ComplexTest, ElevatorDoors) {
    ShaftWithThreeStops();
    struct Case {
        int shaft;
        int position;
        bool upper, left, right;
    };
    // The upper flag follows from the position alone: it is true at multiples of 640, even at
    // -640, in the empty shaft 2 or at shaft 9, which lies past the last one. Doors are reported
    // only at the exact level that has them, so 740, between two levels, gives three false values.
    const Case cases[] = {
        {3, 640, true, true, false},    {3, 912, false, false, true},   {3, 2560, true, false, true},
        {3, 2832, false, false, false}, {3, 1280, true, false, false},  {3, 740, false, false, false},
        {3, 100, false, false, false},  {2, 640, true, false, false},   {9, 640, true, false, false},
        {3, -640, true, false, false},  {3, -100, false, false, false},
    };
    for (const Case& c : cases) {
        // All three start as true, so a false result proves that the call wrote to them.
        bool upper = true, left = true, right = true;
        QOR_COMPLEX_ElevatorExits(c.shaft, c.position, &upper, &left, &right);
        EXPECT_EQ(upper, c.upper) << c.shaft << " at " << c.position;
        EXPECT_EQ(left, c.left) << c.shaft << " at " << c.position;
        EXPECT_EQ(right, c.right) << c.shaft << " at " << c.position;
    }
}

TEST_F(ComplexTest, PrintDrawsRoomNumbersAndDoors) {
    for (auto& column : QOR_COMPLEX_RoomMap) std::fill(std::begin(column), std::end(column), -1);
    for (auto& column : QOR_COMPLEX_Complex) std::fill(std::begin(column), std::end(column), 0);
    QOR_COMPLEX_RoomMap[0][0] = 12;
    QOR_COMPLEX_RoomMap[1][0] = 3;
    QOR_COMPLEX_RoomMap[8][5] = 31;
    QOR_COMPLEX_Complex[0][0] = 1;
    // The doors are added to the 2 that marks a shaft, so a cell cannot be read bit by bit. This
    // one is 11; the next shaft's 2 + 2 + 4 = 8 means upper right and lower left, not a lower
    // right door.
    QOR_COMPLEX_Complex[1][0] = 2 + 1 + 8;  // upper left, lower right
    QOR_COMPLEX_Complex[2][0] = 1;
    QOR_COMPLEX_Complex[3][0] = 2 + 2 + 4;  // upper right, lower left
    QOR_COMPLEX_Complex[3][1] = 2;
    QOR_COMPLEX_Complex[3][2] = 2 + 15;
    QOR_COMPLEX_Complex[16][5] = 1;
    const size_t before = Log().size();
    QOR_COMPLEX_Print();
    // 17 table columns of three characters make 51. Each floor takes three lines: upper doors,
    // lower doors and plain shaft, with a room drawn as ### on the first two. The room at table
    // column 16 therefore starts after 16 * 3 = 48 blanks.
    const std::string blank(51, ' ');
    const std::vector<std::string> expected = {
        " 12   3  -1  -1  -1  -1  -1  -1  -1",
        " -1  -1  -1  -1  -1  -1  -1  -1  -1",
        " -1  -1  -1  -1  -1  -1  -1  -1  -1",
        " -1  -1  -1  -1  -1  -1  -1  -1  -1",
        " -1  -1  -1  -1  -1  -1  -1  -1  -1",
        " -1  -1  -1  -1  -1  -1  -1  -1  31",
        "###-| ### |-" + std::string(39, ' '),
        "### |-###-| " + std::string(39, ' '),
        "    |     | " + std::string(39, ' '),
        "          | " + std::string(39, ' '),
        "          | " + std::string(39, ' '),
        "          | " + std::string(39, ' '),
        "         -|-" + std::string(39, ' '),
        "         -|-" + std::string(39, ' '),
        "          | " + std::string(39, ' '),
        blank,
        blank,
        blank,
        blank,
        blank,
        blank,
        std::string(48, ' ') + "###",
        std::string(48, ' ') + "###",
        blank,
    };
    EXPECT_EQ(LogSince(before), expected);
}

TEST_F(ComplexTest, TheSameSeedMakesTheSameComplex) {
    std::vector<RoomKind> kinds = NineRooms();
    for (int r = 0; r < 15; ++r) kinds.push_back(static_cast<RoomKind>(r % 6));
    UseRooms(kinds);
    UseSearchableItems(80);
    auto picture = [&](unsigned seed) {
        // The seed is set again for each picture because every generation moves on to the next
        // one. The hidden codes are added to the log lines because the log does not show where
        // they went.
        QOR_COMPLEX_SetSeed(seed);
        const size_t before = Log().size();
        QOR_COMPLEX_Generate();
        std::string codes;
        for (int i = 0; i < QOR_ITEMS_ItemCount; ++i)
            codes += std::to_string(QOR_ITEMS_ItemList[i]->HiddenCode()) + ",";
        std::vector<std::string> log = LogSince(before);
        log.push_back(codes);
        return log;
    };
    const auto first = picture(4242);
    EXPECT_EQ(picture(4242), first);
    EXPECT_NE(picture(4243), first);
    EXPECT_NE(picture(99), first);
}

TEST_F(ComplexTest, LaterGamesOfARunTakeTheFollowingSeeds) {
    UseRooms(NineRooms());
    UseSearchableItems(60);
    QOR_COMPLEX_SetSeed(500);
    QOR_COMPLEX_Generate();
    EXPECT_EQ(QOR_COMPLEX_LastSeed(), 500u);
    QOR_COMPLEX_Generate();
    EXPECT_EQ(QOR_COMPLEX_LastSeed(), 501u);
    QOR_COMPLEX_SetClockSeed();
    // A clock seed cannot be known beforehand, so the check compares the seed in the log with the
    // one reported.
    QOR_COMPLEX_Generate();
    // The last generation wrote 34 lines: nine steps and 25 others, namely the seed line, six of
    // room numbers and 18 of picture. Counting back that many from the end lands on its seed line.
    // A change to the printed picture must change the 25 too.
    EXPECT_EQ(Log().at(Log().size() - 25 - kSteps.size()), "Complex seed " + std::to_string(QOR_COMPLEX_LastSeed()));
}

}  // namespace
