// The room file reader: the top level, every room block with its messages,
// the map's characters, items, lifts and the orb block, checked against the
// exact log lines and the values read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/room_fixture.h"

namespace {

using qt::MapText;
using qt::RoomFile;
using Lines = std::vector<std::string>;

// Feeds small room files, written as strings, through the room reader and compares the return
// value, NumRooms, the exact log lines and the contents of Rooms with what the text should give.
// Blocks with many ways to fail are tested as tables of cases, run one after another on the same
// global Rooms table, so values left by one read can show up in the next. A read that fails still
// leaves NumRooms and the partly filled entry behind, and several tests look at them. The last two
// tests feed damaged and cut files, where the result does not matter and ExpectTableInBounds
// checks counts and indices against the array limits.
class RoomReadTest : public qt::RoomFileTest {};

// Writes no [END], so the caller can go on with more rooms, a stray marker or nothing. Names count
// from 0: RoomSet(3) holds "Room 0" to "Room 2".
std::string RoomSet(int count) {
    std::string text = "[QORVAND]\n";
    for (int i = 0; i < count; ++i) text += "[ROOM]\n[NAME]\nRoom " + std::to_string(i) + "\n[ENDROOM]\n";
    return text;
}

// The reader stops at the first error or at [END], and what follows has no effect: the good room
// after "Broken" is not counted, and the rubbish after [END] is not reported.
TEST_F(RoomReadTest, TopLevel) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        // NumRooms after the read, also when it fails: it counts the rooms finished before the
        // error, so the 33rd room leaves 32.
        int rooms;
        // The complete log of this read, in order. An empty list therefore demands that nothing
        // was logged, and an extra message fails the case too.
        Lines log;
    };
    // An error inside a room logs the reader's message and then the room's name, while the top
    // level quotes the offending line as it stands, leading blanks included ("  [FLOOR] 3"). The
    // end of the file is a valid end at this level, with or without [END], and even an empty file
    // reads as a set of no rooms.
    const Case cases[] = {
        {"[ROOM] first", "[ROOM]\n[ENDROOM]\n", false, 0, {"QOR_COMPLEX_Read: [ROOM] block found before [QORVAND]."}},
        {"32 rooms", RoomSet(32) + "[END]\n", true, 32, {}},
        {"33rd room", RoomSet(33), false, 32, {"QOR_COMPLEX_Read: Too many rooms specified."}},
        {"second [QORVAND]", RoomSet(2) + "[QORVAND]\n", false, 2, {"QOR_COMPLEX_Read: [QORVAND] respecified."}},
        {"no marker",
         "# rooms\n\n[QORVAND]\nrooms follow\n",
         false,
         0,
         {"QOR_COMPLEX_Read: Block marker not found.", "rooms follow"}},
        {"unknown marker",
         "[QORVAND]\n  [FLOOR] 3\n",
         false,
         0,
         {"QOR_COMPLEX_Read: Block marker not found.", "  [FLOOR] 3"}},
        {"nothing read after [END]", RoomSet(1) + "[END]\n[ROOM]\nrubbish\n", true, 1, {}},
        {"end of file ends the set", RoomSet(3), true, 3, {}},
        {"last room without [ENDROOM]", "[QORVAND]\n[ROOM]\n[NAME]\nA\n", true, 1, {}},
        {"a failing room keeps the ones before",
         RoomSet(2) + "[ROOM]\n[NAME]\nBroken\n[BACKGROUND]\nPINK\n" + "[ENDROOM]\n[ROOM]\n[ENDROOM]\n",
         false,
         2,
         {"TRoom::Read: Invalid colour specifier in [BACKGROUND]", "Broken"}},
        {"empty file", "", true, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadRooms(c.text), c.ok) << c.name;
        EXPECT_EQ(NumRooms, c.rooms) << c.name;
        EXPECT_EQ(Log(), c.log) << c.name;
    }
    ReadRooms(RoomSet(3));
    // The name is stored as the raw line, so its line end belongs to it. Code that shows or
    // compares names has to allow for that.
    EXPECT_STREQ(Rooms[2].name, "Room 2\n");
}

TEST_F(RoomReadTest, MissingFile) {
    NumRooms = 5;
    // QOR_COMPLEX_Read is called directly here, not through ReadRooms, so the log is closed and
    // reopened first: the exact comparison below has no place for lines written earlier.
    DDCloseErrorLog();
    DDOpenErrorLog();
    EXPECT_FALSE(QOR_COMPLEX_Read("no_rooms.txt"));
    EXPECT_EQ(Log(), (Lines{"Error: Failed to open room descriptions", "no_rooms.txt"}));
}

// One room's body: whether it reads and what the log says.
TEST_F(RoomReadTest, RoomBlocks) {
    // A map without markers, for cases that just need some [MAP] first: [ITEMS] and [LIFTS] look
    // up their letters in the map, and the reader refuses them before it.
    const std::string map = MapText().Block();
    // Lift 1 at column 10 with stops A, B and C in rows 5, 10 and 15. The [LIFTS] cases name a
    // lift or stop that is missing from this map, such as L2A or L1D, or break the form of the
    // line.
    const std::string lift = MapText().Put(10, 5, "L1A").Put(10, 10, "L1B").Put(10, 15, "L1C").Block();
    struct Case {
        const char* name;
        std::string body;
        bool ok;
        Lines log;
    };
    // Not every message fails the room. An unknown item type, an item letter missing from the map,
    // a robot without a platform and a fifth robot are logged and the room still reads, while bad
    // markers, colours and lift lines end it. In "item letter given twice" both happen: the first
    // A is missing from the map, which is just logged, but it still uses up the letter, so the
    // second A fails the room.
    const Case cases[] = {
        {"defaults", "", true, {}},
        {"unknown marker", "[FLOOR]\n", false, {"TRoom::Read: Block marker not found.", "[FLOOR]"}},
        {"single colour in [PLATFORMS]",
         "[PLATFORMS]\nGREEN\n",
         false,
         {"TRoom::Read: Invalid colour specifier in [PLATFORMS]", "Test room"}},
        {"lower-case colour",
         "[BACKGROUND]\ngreen\n",
         false,
         {"TRoom::Read: Invalid colour specifier in [BACKGROUND]", "Test room"}},
        {"empty colour line",
         "[BACKGROUND]\n\n",
         false,
         {"TRoom::Read: Invalid colour specifier in [BACKGROUND]", "Test room"}},
        {"second [BACKGROUND]",
         "[BACKGROUND]\nRED\n[BACKGROUND]\nRED\n",
         false,
         {"TRoom::Read: [BACKGROUND] respecified in room", "Test room"}},
        {"second [PLATFORMS]",
         "[PLATFORMS]\nRED BLUE\n[PLATFORMS]\nRED BLUE\n",
         false,
         {"TRoom::Read: [PLATFORMS] respecified in room", "Test room"}},
        {"second [ROBO_COLOUR]",
         "[ROBO_COLOUR]\n1\n[ROBO_COLOUR]\n1\n",
         false,
         {"TRoom::Read: [RBLOCK_ROBO_COLOUR] respecified in room", "Test room"}},
        {"second [MAP]", map + map, false, {"TRoom::Read: [MAP] respecified in room", "Test room"}},
        {"second [ITEMS]",
         map + "[ITEMS]\nITEM_END\n[ITEMS]\nITEM_END\n",
         false,
         {"TRoom::Read: [ITEMS] respecified in room", "Test room"}},
        {"second [LIFTS]",
         map + "[LIFTS]\nLIFT_END\n[LIFTS]\nLIFT_END\n",
         false,
         {"TRoom::Read: [LIFTS] respecified in room", "Test room"}},
        {"second [ORB]",
         "[ORB]\n[PATH]\n[WAYPOINT]\n(1,1)\n10\nPATH_END\n[ENDORB]\n[ORB]\n[ENDORB]\n",
         false,
         {"TRoom::Read: [ORB] respecified in room", "Test room"}},
        {"map row without a quote", "[MAP]\n\"....\"\nno quote\n", false, {"TRoom::Read: [MAP] string not found"}},
        {"map cut short by the end of the file", "[MAP]\n\"#\"\n", false, {"TRoom::Read: [MAP] string not found"}},
        {"[ITEMS] before [MAP]",
         "[ITEMS]\nITEM_END\n" + map,
         false,
         {"TRoom::Read: [ITEMS] before [MAP] in room", "Test room"}},
        {"[LIFTS] before [MAP]",
         "[LIFTS]\nLIFT_END\n" + lift,
         false,
         {"TRoom::Read: [LIFTS] before [MAP] in room", "Test room"}},
        {"item letter outside A to Z",
         map + "[ITEMS]\na SOFA\nITEM_END\n",
         false,
         {"TRoom::Read: Invalid item specifier."}},
        {"item letter U",
         map + "[ITEMS]\nU SOFA\nITEM_END\n",
         false,
         {"TRoom::Read: Item letter beyond T in room", "Test room"}},
        {"item letter Z",
         map + "[ITEMS]\nZ SOFA\nITEM_END\n",
         false,
         {"TRoom::Read: Item letter beyond T in room", "Test room"}},
        {"unknown item type",
         map + "[ITEMS]\nA COUCH\nB\nITEM_END\n",
         true,
         {"TRoom::Read: Unknown item specifier.", "TRoom::Read: Unknown item specifier."}},
        {"item type in lower case",
         map + "[ITEMS]\nA sofa\nITEM_END\n",
         true,
         {"TRoom::Read: Unknown item specifier."}},
        {"item letter given twice",
         map + "[ITEMS]\nA SOFA\nA BED\nITEM_END\n",
         false,
         {"Error: Item location not marked on map", "TRoom::Read: Item letter respecified in room", "Test room"}},
        {"item letter only in column 0",
         MapText().Put(0, 5, "A").Block() + "[ITEMS]\nA SOFA\nITEM_END\n",
         true,
         {"Error: Item location not marked on map"}},
        {"lift line not starting with L",
         lift + "[LIFTS]\nM1A\nLIFT_END\n",
         false,
         {"TRoom::Read: Invalid lift specifier."}},
        {"lift digit 0 in [LIFTS]",
         lift + "[LIFTS]\nL0A\nLIFT_END\n",
         false,
         {"TRoom::Read: Lift digit not 1 to 9 in [LIFTS] of room", "Test room"}},
        {"stop letter I in [LIFTS]",
         lift + "[LIFTS]\nL1I\nLIFT_END\n",
         false,
         {"TRoom::Read: Stop letter not A to H in [LIFTS] of room", "Test room"}},
        {"lift not on the map",
         lift + "[LIFTS]\nL2A\nLIFT_END\n",
         false,
         {"TRoom::Read: Lift stop in [LIFTS] not marked on map of room", "Test room"}},
        {"stop not on the map",
         lift + "[LIFTS]\nL1D\nLIFT_END\n",
         false,
         {"TRoom::Read: Lift stop in [LIFTS] not marked on map of room", "Test room"}},
        {"lift digit 0 in the map",
         MapText().Put(4, 5, "L0A").Block(),
         false,
         {"TRoom::Read: Lift marker without a lift digit 1 to 9 in [MAP] of room", "Test room"}},
        {"stop letter I in the map",
         MapText().Put(4, 5, "L1I").Block(),
         false,
         {"TRoom::Read: Lift marker without a stop letter A to H in [MAP] of room", "Test room"}},
        {"L two columns from the right edge",
         MapText().Put(38, 5, "L1").Block(),
         false,
         {"TRoom::Read: Lift marker closer than three columns to the right edge in room", "Test room"}},
        {"L in the last column",
         MapText().Put(39, 5, "L").Block(),
         false,
         {"TRoom::Read: Lift marker closer than three columns to the right edge in room", "Test room"}},
        {"L three columns from the right edge", MapText().Put(37, 5, "L1A").Block(), true, {}},
        {"stop B left out",
         MapText().Put(4, 5, "L1A").Put(4, 9, "L1C").Block(),
         false,
         {"TRoom::Read: Lift stops do not run from A without gaps in [MAP] of room", "Test room"}},
        {"robot without a platform below",
         MapText().Put(3, 20, "R").Put(3, 19, "#").Block(),
         true,
         {"Error: Robot marker has no platform below it", "Test room"}},
        {"five robots",
         MapText().Put(2, 5, "R.R.R.R.R").Fill(0, 39, 6, '#').Block(),
         true,
         {"Error: Too many robots specified"}},
        {"missing [ENDROOM]", "", true, {}},
    };
    for (const Case& c : cases) {
        // RoomFile closes the room by itself, so the case without [ENDROOM] needs its own text. It
        // is picked by its name, which must stay the same here and in the table.
        const std::string text =
            std::string(c.name) == "missing [ENDROOM]" ? "[QORVAND]\n[ROOM]\n[NAME]\nTest room\n" : RoomFile(c.body);
        EXPECT_EQ(ReadRooms(text), c.ok) << c.name;
        // The file holds a single room, and a room that fails is not counted, so NumRooms is 1 or
        // 0.
        EXPECT_EQ(NumRooms, c.ok ? 1 : 0) << c.name;
        EXPECT_EQ(Log(), c.log) << c.name;
    }
}

// The cases are read into the same Rooms[0], so their order matters: the last one follows a room
// with white, green, red and 3, and its expected defaults show that a read does not keep the
// colours of the room before.
TEST_F(RoomReadTest, ColoursAndRobotColour) {
    struct Case {
        std::string body;
        QOR_ROOMS_ColourType background, platform, trim;
        int robot;
    };
    // Colour words may have blanks before and between them, and further words on the line are
    // ignored. The robot colour takes hexadecimal, 0x1F being 31, and a word that is no number
    // gives 0 without failing the room.
    const Case cases[] = {
        {"", ROOM_RED, ROOM_WHITE, ROOM_BLUE, 0},
        {"[BACKGROUND]\n  ORANGE  trailing words\n[PLATFORMS]\n\tCYAN   YELLOW\n[ROBO_COLOUR]\n0x1F\n", ROOM_ORANGE,
         ROOM_CYAN, ROOM_YELLOW, 31},
        {"[BACKGROUND]\nWHITE\n[PLATFORMS]\nGREEN RED\n[ROBO_COLOUR]\n3\n", ROOM_WHITE, ROOM_GREEN, ROOM_RED, 3},
        {"[ROBO_COLOUR]\nblue\n", ROOM_RED, ROOM_WHITE, ROOM_BLUE, 0},
    };
    for (const Case& c : cases) {
        // ASSERT rather than EXPECT: after a failed read the values in Rooms[0] would say nothing
        // about this case.
        ASSERT_TRUE(ReadRooms(RoomFile(c.body))) << c.body;
        EXPECT_EQ(Rooms[0].background, c.background) << c.body;
        EXPECT_EQ(Rooms[0].platformColour, c.platform) << c.body;
        EXPECT_EQ(Rooms[0].trimColour, c.trim) << c.body;
        EXPECT_EQ(Rooms[0].roboColour, c.robot) << c.body;
    }
}

TEST_F(RoomReadTest, NameKeepsFortyRawBytesAndALaterNameReplacesIt) {
    const std::string longName(50, 'n');
    // The invalid PINK is there on purpose: it makes the reader log the room's name. Comparing 40
    // bytes of the array cannot show where the name ends, but the logged line can: 40 letters of
    // the 50, with nothing after them.
    EXPECT_FALSE(ReadRooms("[QORVAND]\n[ROOM]\n[NAME]\nFirst\n[NAME]\n" + longName + "\n[BACKGROUND]\nPINK\n"));
    EXPECT_EQ(std::string(Rooms[0].name, 40), std::string(40, 'n'));
    EXPECT_EQ(Log(), (Lines{"TRoom::Read: Invalid colour specifier in [BACKGROUND]", std::string(40, 'n')}));
}

// The map is indexed column first, map[column][row], and MapText's Put takes its position in the
// same order.
TEST_F(RoomReadTest, MapCells) {
    MapText map;
    map.Row(1, "#");  // a 1-character row: the rest is empty
    // Characters without a meaning of their own, like the "x" at column 5, read as empty cells and
    // do not fail the room.
    map.Fill(0, 39, 6, '#').Put(0, 2, "|").Put(5, 3, "x.?");
    map.Put(12, 10, "L2A").Put(12, 16, "L2B");
    map.Fill(0, 29, 24, '|');
    std::string block = map.Block();
    // Row 20 holds only 30 characters before its line end.
    const std::string row20 = "\"" + std::string(29, '|') + "#\n";
    // Finds row 20 in the block's text. The first line end closes the [MAP] line, so the character
    // after it starts row 0, and 20 more line ends lead to the start of row 20. Replacing up to
    // and including that row's own line end keeps the 25 rows in step.
    const size_t at = block.find('\n', 0);
    size_t start = at + 1;
    for (int i = 0; i < 20; ++i) start = block.find('\n', start) + 1;
    const size_t end = block.find('\n', start) + 1;
    block.replace(start, end - start, row20);
    ASSERT_TRUE(ReadRooms(RoomFile(block)));
    const TRoom& room = Rooms[0];
    EXPECT_EQ(room.map[0][1], CELL_PLATFORM);
    EXPECT_EQ(room.map[1][1], CELL_EMPTY);
    EXPECT_EQ(room.map[0][2], CELL_WALL);
    EXPECT_EQ(room.map[5][3], CELL_EMPTY);
    EXPECT_EQ(room.map[39][6], CELL_PLATFORM);
    // The short row has walls in columns 0 to 28 and its "#" in column 29. Its missing closing
    // quote does no harm, and the cells from column 30 on must be cleared, not left over from an
    // earlier read.
    EXPECT_EQ(room.map[29][20], CELL_PLATFORM);
    for (int column = 30; column < 40; ++column) EXPECT_EQ(room.map[column][20], CELL_EMPTY) << column;
    // Lift 2 alone: lift 1 exists with no stops.
    EXPECT_EQ(room.numLifts, 2);
    EXPECT_EQ(room.lifts[0].numStops, 0);
    EXPECT_EQ(room.lifts[1].numStops, 2);
    EXPECT_EQ(room.lifts[1].column, 12);
    EXPECT_EQ(room.lifts[1].stopRow[0], 10);
    EXPECT_EQ(room.lifts[1].stopRow[1], 16);
    // A stop is three cells wide, one for each character of its marker, and its cells hold
    // CELL_LIFT plus the lift's index, which is its digit less 1.
    for (int k = 12; k < 15; ++k) EXPECT_EQ(room.map[k][16], CELL_LIFT + 1);
    EXPECT_EQ(room.map[15][16], CELL_EMPTY);
    EXPECT_FALSE(room.HasExit(EXIT_TOP_LEFT));  // (0, 1) holds "#"
    EXPECT_TRUE(room.HasExit(EXIT_TOP_RIGHT));
    // Bottom left counts as open although columns 0 to 29 of row 24 are wall.
    EXPECT_TRUE(room.HasExit(EXIT_BOTTOM_LEFT));
    EXPECT_TRUE(room.HasExit(EXIT_BOTTOM_RIGHT));
    // A value outside the four exits answers false instead of being used to look up a cell.
    EXPECT_FALSE(room.HasExit(static_cast<QOR_ROOM_ExitType>(4)));
    EXPECT_FALSE(room.HasExit(static_cast<QOR_ROOM_ExitType>(-1)));
}

TEST_F(RoomReadTest, RobotsStandOnTheFirstPlatformBelow) {
    MapText map;
    map.Put(3, 5, "R").Put(3, 6, "#");                                     // right above a platform
    map.Put(10, 2, "R").Put(10, 4, "|").Put(10, 9, "#").Put(10, 12, "#");  // a wall is passed through
    // Two robots side by side in the top row fall the whole height of the map, so the search has
    // to reach the last row, 24.
    map.Put(20, 0, "RR").Put(20, 24, "##");
    ASSERT_TRUE(ReadRooms(RoomFile(map.Block())));
    const TRoom& room = Rooms[0];
    ASSERT_EQ(room.numRobots, 4);
    // Scanned row by row, left to right.
    const int xs[] = {320, 336, 160, 48};
    // A robot's y is the top edge of the platform it lands on: row 24 gives 24 × 16 = 384, row 9
    // gives 144 and row 6 gives 96. For the robot in column 10 the nearer platform in row 9
    // counts, not the one in row 12.
    const int ys[] = {384, 384, 144, 96};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(room.robotX[i], xs[i]) << i;
        EXPECT_EQ(room.robotY[i], ys[i]) << i;
    }
}

// The map alone sets where the stops are; a line in [LIFTS] sets the platform flag of one stop,
// and stops without a line have none.
TEST_F(RoomReadTest, LiftLinesSetPlatformsOfTheirStops) {
    MapText map;
    map.Put(10, 5, "L1A").Put(10, 10, "L1B").Put(10, 15, "L1C");
    map.Put(30, 8, "L9A").Put(30, 20, "L9B");
    const std::string body = map.Block() + "[LIFTS]\nL1B\n# not a comment here\nLIFT_END\n";
    // Comment lines are not skipped inside [LIFTS]: the line is taken as a lift specifier, and
    // since it does not start with L the room fails.
    EXPECT_FALSE(ReadRooms(RoomFile(body)));
    EXPECT_EQ(Log(), (Lines{"TRoom::Read: Invalid lift specifier."}));

    ASSERT_TRUE(ReadRooms(RoomFile(map.Block() + "[LIFTS]\nL1B\nL9A   trailing\nL9B\nLIFT_END\n")));
    const TRoom& room = Rooms[0];
    // Just lifts 1 and 9 are on the map, but the count follows the highest digit.
    EXPECT_EQ(room.numLifts, 9);
    EXPECT_EQ(room.lifts[0].numStops, 3);
    EXPECT_FALSE(room.lifts[0].platform[0]);
    EXPECT_TRUE(room.lifts[0].platform[1]);
    EXPECT_FALSE(room.lifts[0].platform[2]);
    EXPECT_TRUE(room.lifts[8].platform[0]);
    EXPECT_TRUE(room.lifts[8].platform[1]);
    // L9B starts in column 30, so column 32 is the last of its three cells, and lift 9 has index
    // 8.
    EXPECT_EQ(room.map[32][20], CELL_LIFT + 8);
}

TEST_F(RoomReadTest, ItemLinesCountEvenWithoutAnItem) {
    // A stop marker's letter is no anchor: "A" must be found elsewhere.
    MapText map;
    // A letter straight after a digit is no anchor either: the B of "7B" in column 6 comes first
    // in row 3, yet the sofa is expected at column 15.
    map.Put(10, 5, "L1A").Put(20, 8, "A").Put(5, 3, "7B").Put(15, 3, "B");
    ASSERT_TRUE(ReadRooms(RoomFile(map.Block() + "[ITEMS]\nA TAPEUNIT\nB SOFA\nITEM_END\n")));
    EXPECT_EQ(Rooms[0].numItems, 2);
    EXPECT_EQ(Log(), Lines{});
    // Each item stands on the lower left corner of its anchor cell.
    ASSERT_NE(Rooms[0].items[0], nullptr);
    ASSERT_NE(Rooms[0].items[1], nullptr);
    EXPECT_EQ(Rooms[0].items[0]->GetX(), 20 * 16);
    // The item's y is the bottom edge of its cell: row 8 gives 8 × 16 + 16 = 144, the top of row
    // 9.
    EXPECT_EQ(Rooms[0].items[0]->GetY(), 8 * 16 + 16);
    EXPECT_EQ(Rooms[0].items[1]->GetX(), 15 * 16);
    EXPECT_EQ(Rooms[0].items[1]->GetY(), 3 * 16 + 16);
    EXPECT_EQ(QOR_ITEMS_ItemCount, 2);
    // The point lies 4 pixels right of the anchor and 16 above the item's base, so it falls on the
    // item's picture and not on its corner.
    EXPECT_EQ(Rooms[0].SearchItem(20 * 16 + 4, 8 * 16), Rooms[0].items[0]);
    // "B" alone: one item, in slot 1, which searching and drawing never reach.
    ASSERT_TRUE(ReadRooms(RoomFile(map.Block() + "[ITEMS]\nB SOFA\nITEM_END\n")));
    // The letter chooses the slot, B being 1, while numItems counts the item lines. The two agree
    // as long as the letters run from A without gaps.
    EXPECT_EQ(Rooms[0].numItems, 1);
    EXPECT_EQ(Rooms[0].items[0], nullptr);
    ASSERT_NE(Rooms[0].items[1], nullptr);
    EXPECT_EQ(Rooms[0].SearchItem(15 * 16 + 4, 3 * 16), nullptr);
    // "L" and "R" are markers, never anchors.
    ASSERT_TRUE(ReadRooms(RoomFile(MapText().Put(5, 5, "R").Put(6, 10, "#").Block() + "[ITEMS]\nR BED\nITEM_END\n")));
    EXPECT_EQ(Log(), (Lines{"Error: Robot marker has no platform below it", "Test room",
                            "Error: Item location not marked on map"}));
}

// The orb block's own reading.
TEST_F(RoomReadTest, OrbBlock) {
    // Writes a complete [PATH] block with points (0,20), (1,20) and so on, all with the same time.
    // It leaves [ENDORB] to the caller, so that a case can put another block after the path.
    auto waypoints = [](int count, int time) {
        std::string text = "[PATH]\n";
        for (int i = 0; i < count; ++i)
            text += "[WAYPOINT]\n(" + std::to_string(i) + ",20)\n" + std::to_string(time) + "\n";
        return text + "PATH_END\n";
    };
    struct Case {
        const char* name;
        std::string orb;  // after "[ORB]"
        bool ok;
        Lines log;
        // Waypoints stored by the time reading stopped. A waypoint counts once both its point and
        // its time are accepted: with a time of 0 the point has been read, but the count stays 0,
        // and a 33rd waypoint leaves 32.
        int points;
        // The movement held when reading stopped: FOLLOW_PATH if no valid [MOVE] came before, and
        // the first one when a second [MOVE] is refused.
        OrbMovementType movement;
    };
    // Blank and comment lines are skipped between the blocks, as the "path" case shows, but inside
    // [PATH] they are invalid path data. That at least one waypoint exists is checked at [ENDORB],
    // so a missing path and an empty one give the same message.
    const Case cases[] = {
        {"path",
         "# the guard\n\n[MOVE]\nFOLLOW_PATH\n[PATH]\n[WAYPOINT]\n(320,200)\n2000\n[WAYPOINT]\n(100, "
         "50)\n0x10\nPATH_END\n[ENDORB]\n",
         true,
         {},
         2,
         FOLLOW_PATH},
        {"chase", "[MOVE]\n  FOLLOW_AGENT now\n" + waypoints(1, 500) + "[ENDORB]\n", true, {}, 1, FOLLOW_AGENT},
        {"no [MOVE] follows the path", waypoints(3, 100) + "[ENDORB]\n", true, {}, 3, FOLLOW_PATH},
        {"second [MOVE]",
         "[MOVE]\nFOLLOW_AGENT\n[MOVE]\nFOLLOW_PATH\n",
         false,
         {"TOrbMoveData::Read: [MOVE] respecified."},
         0,
         FOLLOW_AGENT},
        {"second [PATH]",
         waypoints(1, 100) + waypoints(1, 100),
         false,
         {"TOrbMoveData::Read: [PATH] respecified."},
         1,
         FOLLOW_PATH},
        {"unknown movement",
         "[MOVE]\nfollow_path\n",
         false,
         {"TOrbMoveData::Read: Invalid movement specifier in [OBLOCK_MOVE]"},
         0,
         FOLLOW_PATH},
        {"comment inside [PATH]",
         "[PATH]\n[WAYPOINT]\n(1,2)\n3\n# next\n",
         false,
         {"TOrbMoveData::Read: Invalid path data"},
         1,
         FOLLOW_PATH},
        {"blank line inside [PATH]", "[PATH]\n\n", false, {"TOrbMoveData::Read: Invalid path data"}, 0, FOLLOW_PATH},
        {"bad point",
         "[PATH]\n[WAYPOINT]\n320,200\n",
         false,
         {"SCRIPT_GetPoint: Failed to find '(' reading point.", "TOrbMoveData::Read: Invalid point specifier."},
         0,
         FOLLOW_PATH},
        {"bad time",
         "[PATH]\n[WAYPOINT]\n(1,2)\nsoon\n",
         false,
         {"TOrbMoveData::Read: Invalid time specifier."},
         0,
         FOLLOW_PATH},
        {"32 waypoints", waypoints(32, 100) + "[ENDORB]\n", true, {}, 32, FOLLOW_PATH},
        {"33 waypoints",
         waypoints(33, 100),
         false,
         {"TOrbMoveData::Read: Too many points in orb movement data."},
         32,
         FOLLOW_PATH},
        {"no waypoints",
         "[MOVE]\nFOLLOW_AGENT\n[ENDORB]\n",
         false,
         {"TOrbMoveData::Read: No waypoints in orb movement data."},
         0,
         FOLLOW_AGENT},
        {"empty path",
         "[PATH]\nPATH_END\n[ENDORB]\n",
         false,
         {"TOrbMoveData::Read: No waypoints in orb movement data."},
         0,
         FOLLOW_PATH},
        {"time 0",
         waypoints(2, 0),
         false,
         {"TOrbMoveData::Read: Waypoint time must be more than 0 ms."},
         0,
         FOLLOW_PATH},
        {"negative time",
         waypoints(1, -40),
         false,
         {"TOrbMoveData::Read: Waypoint time must be more than 0 ms."},
         0,
         FOLLOW_PATH},
        {"unknown marker",
         "[SPEED]\n",
         false,
         {"TOrbMoveData::Read: Block marker not found.", "[SPEED]"},
         0,
         FOLLOW_PATH},
        {"room marker inside the orb block",
         "[ENDROOM]\n",
         false,
         {"TOrbMoveData::Read: Block marker not found.", "[ENDROOM]"},
         0,
         FOLLOW_PATH},
    };
    for (const Case& c : cases) {
        // A case without [ENDORB] is one where the orb reader fails before it would get there, so
        // no end of the room is added for it.
        const bool closed = c.orb.find("[ENDORB]") != std::string::npos;
        // The room goes on after the orb block, so an orb that stops early
        // leaves the room's own lines to the room reader.
        EXPECT_EQ(ReadRooms("[QORVAND]\n[ROOM]\n[NAME]\nOrb room\n[ORB]\n" + c.orb + (closed ? "[ENDROOM]\n" : "")),
                  c.ok)
            << c.name;
        // These are the orb reader's lines alone: when the orb block fails, the room reader fails
        // as well but adds no message of its own.
        EXPECT_EQ(Log(), c.log) << c.name;
        // The orb data hangs on the room's entry even when the read failed, which is what lets the
        // count and the movement be checked for the refused cases.
        ASSERT_NE(Rooms[0].orbData, nullptr) << c.name;
        const TOrbMoveData& orb = *Rooms[0].orbData;
        EXPECT_EQ(orb.pointCount, c.points) << c.name;
        EXPECT_EQ(orb.movement, c.movement) << c.name;
    }
    ASSERT_TRUE(ReadRooms("[QORVAND]\n[ROOM]\n[ORB]\n" + waypoints(33, 7).substr(0, 0) +
                          "[PATH]\n[WAYPOINT]\n(320,200)\n2000\n[WAYPOINT]\n(-4,0x10)\n0x10\nPATH_END\n[ENDORB]\n"));
    const TOrbMoveData& orb = *Rooms[0].orbData;
    EXPECT_EQ(orb.points[0].x, 320);
    EXPECT_EQ(orb.points[0].y, 200);
    EXPECT_EQ(orb.points[0].time, 2000);
    // Coordinates may be negative, and numbers may be hexadecimal: the time 0x10 is 16 ms.
    EXPECT_EQ(orb.points[1].x, -4);
    EXPECT_EQ(orb.points[1].time, 16);
    // A room without an orb block has no orb data, even when its entry held one.
    ASSERT_TRUE(ReadRooms(RoomFile("")));
    EXPECT_EQ(Rooms[0].orbData, nullptr);
}

// A file may end before [ENDROOM], but not inside an open orb block.
TEST_F(RoomReadTest, FileEndingInsideTheOrbBlockFailsTheRoom) {
    const std::string orb = "[ORB]\n[MOVE]\nFOLLOW_PATH\n[PATH]\n[WAYPOINT]\n(1,2)\n3\nPATH_END\n[ENDORB]\n";
    // Cut the file after every line of the orb block but the last.
    size_t cut = orb.find('\n');
    // The last line end is the text's last character, so cut + 1 equals the size there and the
    // loop ends before trying the whole block. The complete block is read after the loop and must
    // succeed, still without [ENDROOM].
    while (cut + 1 < orb.size()) {
        const std::string text = "[QORVAND]\n[ROOM]\n" + orb.substr(0, cut + 1);
        EXPECT_FALSE(ReadRooms(text)) << text;
        EXPECT_EQ(NumRooms, 0) << text;
        // The wording is left open here; what counts is that a cut file does not fail silently.
        EXPECT_FALSE(Log().empty()) << text;
        cut = orb.find('\n', cut + 1);
    }
    EXPECT_TRUE(ReadRooms("[QORVAND]\n[ROOM]\n" + orb));
}

// Needs no file: Reset is called on a room built here. Many rounds are used because the programs
// are drawn at random. With even draws, and even if a reset drew just one program, the chance of
// missing a given one in 400 rounds is (25/26)^400, less than one in six million.
TEST_F(RoomReadTest, ResetDrawsRobotProgramsAndEndsTheSnooze) {
    TRoom room;
    room.snoozeActive = true;
    bool seen[26] = {};
    for (int i = 0; i < 400; ++i) {
        room.Reset();
        for (const int program : room.robotProgram) {
            // These checks must come before the line that marks the program: ASSERT leaves the
            // test, so a value out of range is not used as an index into seen.
            ASSERT_GE(program, 0);
            ASSERT_LT(program, 26);
            seen[program] = true;
        }
    }
    EXPECT_FALSE(room.snoozeActive);
    for (int p = 0; p < 26; ++p) EXPECT_TRUE(seen[p]) << p;
}

}  // namespace

namespace {

// What every room in the table must hold, whatever its file said.
void ExpectRoomInBounds(const TRoom& room, const std::string& what) {
    // The counts are checked before the loops that use them as limits. ASSERT returns from this
    // function alone, so the caller carries on unless it asks for the failure itself.
    ASSERT_GE(room.numLifts, 0) << what;
    ASSERT_LE(room.numLifts, QOR_ROOM_MAX_LIFTS) << what;
    for (int lift = 0; lift < room.numLifts; ++lift) {
        const TRoomLift& record = room.lifts[lift];
        ASSERT_GE(record.numStops, 0) << what;
        ASSERT_LE(record.numStops, QOR_ROOM_MAX_STOPS) << what;
        ASSERT_GE(record.column, 0) << what;
        // A lift covers its column and the two to the right, so in a map of 40 columns the last
        // possible one is 37.
        ASSERT_LE(record.column, QOR_ROOM_COLUMNS - 3) << what;
        for (int stop = 0; stop < record.numStops; ++stop) {
            ASSERT_GE(record.stopRow[stop], 0) << what;
            ASSERT_LT(record.stopRow[stop], QOR_ROOM_ROWS) << what;
        }
    }
    ASSERT_GE(room.numItems, 0) << what;
    ASSERT_LE(room.numItems, QOR_ROOM_MAX_ITEMS) << what;
    ASSERT_GE(room.numRobots, 0) << what;
    ASSERT_LE(room.numRobots, QOR_ROOM_MAX_ROBOTS) << what;
    for (const auto& column : room.map)
        for (const int cell : column) {
            ASSERT_GE(cell, CELL_EMPTY) << what;
            // A lift cell holds CELL_LIFT plus the lift's index, so with 9 lifts the highest value
            // allowed is CELL_LIFT + 8. A larger one would lead past the lifts in use.
            ASSERT_LT(cell, CELL_LIFT + room.numLifts + (room.numLifts == 0 ? 1 : 0)) << what;
        }
    if (room.orbData != nullptr) {
        ASSERT_GE(room.orbData->pointCount, 0) << what;
        ASSERT_LE(room.orbData->pointCount, QOR_ORB_MAX_POINTS) << what;
    }
}

// Looks at the counted rooms alone; the entry of a room that failed lies at NumRooms or beyond and
// may be half filled. NumRooms is checked first because it limits the index into Rooms.
void ExpectTableInBounds(const std::string& what) {
    ASSERT_GE(NumRooms, 0) << what;
    ASSERT_LE(NumRooms, QOR_MAX_ROOMS) << what;
    for (int r = 0; r < NumRooms; ++r) ExpectRoomInBounds(Rooms[r], what);
}

TEST_F(RoomReadTest, HostileFilesStayInsideTheTables) {
    std::string binary = "[QORVAND]\n[ROOM]\n[MAP]\n";
    // Computed, not random, so a failure can be repeated with the same bytes. The cast keeps the
    // low byte: i = 0 gives 0x5A and i = 1 gives 0xD9, a value that is negative where char is
    // signed.
    for (int i = 0; i < 6000; ++i) binary.push_back(static_cast<char>((i * 131) ^ (i >> 3) ^ 0x5A));
    std::string wide = "[QORVAND]\n[ROOM]\n[MAP]\n";
    for (int row = 0; row < 30; ++row) {
        std::string line = "\"";
        // The pattern has 15 characters and moves on by one in each row, so good and bad lift
        // markers meet the right edge of the map at different places. The rows are far wider than
        // 40 columns, and there are 30 of them where the map takes 25.
        for (int i = 0; i < 300; ++i) line += "L9H|#R.ZL0AL1IL"[(i + row) % 15];
        wide += line + "\n";
    }
    wide += "[ITEMS]\n" + std::string(300, 'T') + "\nA " + std::string(300, 'X') + "\nITEM_END\n";
    wide += "[LIFTS]\n" + std::string(300, 'L') + "\n";
    std::string items = "[QORVAND]\n[ROOM]\n" + MapText().Block() + "[ITEMS]\n";
    for (int i = 0; i < 300; ++i) items += std::string(1, static_cast<char>('A' + i % 26)) + " SOFA\n";
    // The other texts stretch one thing at a time: a line of 3000 characters without a line end, a
    // long point that has no number, a lift marker whose L falls in column 39 so that its digit
    // and letter lie outside the map, and a row made of quotes.
    const std::string inputs[] = {
        binary,
        wide,
        items,
        std::string(3000, '['),
        "[QORVAND]\n[ROOM]\n[ORB]\n[PATH]\n" + std::string(5000, '(') + "\n",
        "[QORVAND]\n[ROOM]\n[MAP]\n\"" + std::string(39, '.') + "L1A\n",
        "[QORVAND]\n[ROOM]\n[MAP]\n" + std::string(25 * 3, '"') + "\n",
    };
    for (const std::string& input : inputs) {
        // The result is ignored, since a damaged file may read or fail. The read has to come back
        // and leave the table within its limits.
        ReadRooms(input);
        ExpectTableInBounds(input.substr(0, 40));
    }
}

TEST_F(RoomReadTest, FileEndingInEveryBlock) {
    std::string text = qt::ReadFile(std::string(QOR_TESTS_SOURCE_DIR) + "/../data/sample_rooms.txt");
    ASSERT_FALSE(text.empty());
    // The uncut file must read without a message first; otherwise the cuts below might stop at the
    // same early error and never reach the later blocks.
    ASSERT_TRUE(ReadRooms(text));
    EXPECT_EQ(NumRooms, 3);
    EXPECT_EQ(Log(), Lines{});
    // Every cut at a line end, and one in the middle of each line.
    for (size_t end = 0; end < text.size(); end = text.find('\n', end + 1)) {
        if (end == std::string::npos) break;
        // With line ends at 10 and 30 the cuts are 11, just after the first, and 11 + 20 / 2 = 21,
        // inside the next line. After the last line end find gives npos, which makes the second
        // cut larger than the text, and the size check drops it.
        for (const size_t cut : {end + 1, end + 1 + (text.find('\n', end + 1) - end) / 2}) {
            if (cut > text.size()) continue;
            ReadRooms(text.substr(0, cut));
            ExpectTableInBounds("cut at " + std::to_string(cut));
            // The ASSERTs in the helpers do not leave this test, so it is ended here at the first
            // bad cut and does not report the same fault for the cuts that follow.
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
