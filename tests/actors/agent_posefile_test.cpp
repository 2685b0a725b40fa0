// The key pose file: both kinds of entry in their spellings, every message of
// the reader with the token it names, where reading stops and where it goes
// on, files that are missing or have empty lines, and the canonical layout
// that a load and a save give back unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/agent_fixture.h"

using namespace qor_agent;

namespace {

// Each test hands the reader a small pose file, or fills the global AgentTree and saves it, then
// checks the tables, the log lines and the text written. Load is the common path: it writes the
// file into the user directory, runs the reader on it and returns what was logged. SetUp resets
// the tables before each test, so expected zeros and anchors are the defaults. A test that reads
// several files in one body has to clear what it checks between them, because AgentTree outlives a
// load.
class AgentPoseFileTest : public qt::DisplayTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        ResetTables();
        ResetFigure();
    }

    // Reads a file of this content; returns the log lines the read wrote.
    std::vector<std::string> Load(const std::string& content, bool* result = nullptr) {
        EXPECT_TRUE(qt::WriteFile(user_.file("poses.txt"), content));
        // The log keeps growing, so its length is taken before the read and only the lines past
        // that point are returned. Without it, lines from the set-up or an earlier load would
        // count against this file.
        const size_t before = qt::LogLines().size();
        const bool ok = QOR_AGENT_LoadPositionFile("poses.txt");
        if (result != nullptr) *result = ok;
        const auto lines = qt::LogLines();
        return std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end());
    }
};

using Lines = std::vector<std::string>;

TEST_F(AgentPoseFileTest, PartEntryLineSetsTheAngleInEverySpelling) {
    for (const char* line :
         {"STAND ROTATION 20", "  STAND ROTATION = 20", "STAND\tROTATION=20", "STAND=ROTATION 20 x"}) {
        // Cleared for each spelling; otherwise the 20 left by the one before would let a line that
        // was not understood pass.
        AgentTree.parts[TORSO].rotation[STAND_POS] = 0;
        bool ok = false;
        // An equals sign separates words just as blanks and tabs do, even between STAND and
        // ROTATION, and a word after the number is ignored without a log line.
        EXPECT_EQ(Load(std::string("TORSO\n") + line + "\nEND_PART\n", &ok), Lines{}) << line;
        EXPECT_TRUE(ok);
        EXPECT_EQ(AgentTree.parts[TORSO].rotation[STAND_POS], 20) << line;
    }
    // Only the named part and position change.
    EXPECT_EQ(AgentTree.parts[HEAD].rotation[STAND_POS], 0);
    EXPECT_EQ(AgentTree.parts[TORSO].rotation[SEARCH_POS], 0);
}

TEST_F(AgentPoseFileTest, PositionEntrySetsAnchorAngleAndOffset) {
    EXPECT_EQ(Load("RUN5\n  ROOT = FRONT_TOE\n  ROTATION = -15\n  DX = 12\n  DY=-3\nEND_POSITION\n"), Lines{});
    EXPECT_EQ(AgentTree.rootPart[RUN5], FRONT_TOE);
    EXPECT_EQ(AgentTree.rootRotation[RUN5], -15);
    EXPECT_EQ(AgentTree.rootDx[RUN5], 12);
    EXPECT_EQ(AgentTree.rootDy[RUN5], -3);
    // A keyword without its number stores 0.
    EXPECT_EQ(Load("RUN5\n  DX\nEND_POSITION\n"), Lines{});
    // The first load left 12 here, so the 0 proves a store and not an untouched field.
    EXPECT_EQ(AgentTree.rootDx[RUN5], 0);
}

TEST_F(AgentPoseFileTest, UnknownRootPartIsLoggedAndTheEntryGoesOn) {
    bool ok = true;
    EXPECT_EQ(Load("RUN3\n  ROOT = ELBOW\n  DX = 7\nEND_POSITION\nHEAD\n  RUN3 ROTATION 9\nEND_PART\n", &ok),
              (Lines{"ErrorLog: Error: Reading Agent Data: Unknown root part specified", "ErrorLog: ELBOW"}));
    // The unknown name leaves the anchor at its default, while the DX after it and the whole HEAD
    // entry are still read.
    EXPECT_EQ(AgentTree.rootPart[RUN3], BACK_TOE);
    EXPECT_EQ(AgentTree.rootDx[RUN3], 7);
    EXPECT_EQ(AgentTree.parts[HEAD].rotation[RUN3], 9);
}

TEST_F(AgentPoseFileTest, PartEntryWithoutEndAtTheEndOfTheFile) {
    bool ok = true;
    EXPECT_EQ(Load("HEAD\n  STAND ROTATION 5\n\n", &ok),
              (Lines{"ErrorLog: Error: Reading Agent Data: Unexpected end of file"}));
    EXPECT_FALSE(ok);
    // An angle is stored as its line is read, not when END_PART arrives, so the 5 stays although
    // the load reports failure.
    EXPECT_EQ(AgentTree.parts[HEAD].rotation[STAND_POS], 5);
}

// One file that breaks off the reading: name labels a failed check, file is the faulty entry, to
// which the loop appends a good one, and log holds the exact lines expected.
struct StopCase {
    const char* name;
    const char* file;
    Lines log;
};

// Each of these stops the reading: what follows the bad line is not read.
TEST_F(AgentPoseFileTest, ErrorsThatStopTheReadingKeepWhatCameBefore) {
    // Both rotation cases expect an empty line between the message and the token. When the token
    // is missing altogether, the last line is the bare prefix.
    const StopCase cases[] = {
        {"keyword",
         "STAND\n  DX 4\n  ELBOW 3\nEND_POSITION\n",
         {"ErrorLog: Error: Reading Agent Data: Unexpected keyword", "ErrorLog: ELBOW"}},
        {"position",
         "HEAD\n  STAND ROTATION 4\n  RUN99 ROTATION 3\nEND_PART\n",
         {"ErrorLog: Error: Reading Agent Data: Position name expected", "ErrorLog: RUN99"}},
        {"rotation",
         "HEAD\n  STAND ROTATION 4\n  STAND ROT 3\nEND_PART\n",
         {"ErrorLog: Error: Reading Agent Data: ROTATION keyword expected.", "", "ErrorLog: ROT"}},
        {"rotation missing",
         "HEAD\n  STAND ROTATION 4\n  STAND\nEND_PART\n",
         {"ErrorLog: Error: Reading Agent Data: ROTATION keyword expected.", "", "ErrorLog: "}},
    };
    for (const StopCase& c : cases) {
        // Every case checks for the same 4, so one left over from the case before would hide an
        // entry that stored nothing.
        ResetTables();
        bool ok = true;
        EXPECT_EQ(Load(std::string(c.file) + "FALL1\n  DY = 14\nEND_POSITION\n", &ok), c.log) << c.name;
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(AgentTree.rootDy[FALL1], 0) << c.name;  // after the error: not read
        // Each file sets just one of these two values to 4 ahead of its bad line, DX in the first
        // case and the head's angle in the others, so the sum serves them all.
        EXPECT_EQ(AgentTree.rootDx[STAND_POS] + AgentTree.parts[HEAD].rotation[STAND_POS], 4) << c.name;
    }
}

TEST_F(AgentPoseFileTest, StrayLineIsLoggedAndReadingGoesOn) {
    bool ok = true;
    EXPECT_EQ(Load("ROTATION 5\nFALL1\n  DY = 14\nEND_POSITION\n", &ok),
              (Lines{"ErrorLog: Error: Reading Agent Data: Part or Position name expected", "ErrorLog: ROTATION"}));
    // One stray line outside an entry is enough to make the result false, even though the entry
    // after it is read in full.
    EXPECT_FALSE(ok);
    EXPECT_EQ(AgentTree.rootDy[FALL1], 14);
}

TEST_F(AgentPoseFileTest, EmptyLinesAndWhitespaceOnlyLinesAreSkipped) {
    // The blank lines stand before, between, inside and after the entries. Those inside must not
    // end an entry, and those at the end must not be taken for a new one.
    EXPECT_EQ(Load("\n   \nFALL1\n\n  DY = 14\n\t\nEND_POSITION\n\nHEAD\n\n  FALL1 ROTATION 7\n \nEND_PART\n\n"),
              Lines{});
    EXPECT_EQ(AgentTree.rootDy[FALL1], 14);
    EXPECT_EQ(AgentTree.parts[HEAD].rotation[FALL1], 7);
}

TEST_F(AgentPoseFileTest, MissingFileIsLoggedAndDefaultsStay) {
    const size_t before = qt::LogLines().size();
    EXPECT_FALSE(QOR_AGENT_LoadPositionFile("no_such_poses.txt"));
    const auto lines = qt::LogLines();
    // An assertion that ends the test, since the next checks index the two new lines directly.
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before], "ErrorLog: Error: Reading Agent Data: Cannot open file");
    EXPECT_EQ(lines[before + 1], "ErrorLog: no_such_poses.txt");
    EXPECT_EQ(AgentTree.rootPart[STAND_POS], BACK_TOE);
}

TEST_F(AgentPoseFileTest, NumbersOutsideTheIntRangeStopAtItsLimits) {
    EXPECT_EQ(Load("STAND\n  DX = 99999999999\n  DY = -99999999999\nEND_POSITION\n"), Lines{});
    EXPECT_EQ(AgentTree.rootDx[STAND_POS], 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would have
    // a wider type.
    EXPECT_EQ(AgentTree.rootDy[STAND_POS], -2147483647 - 1);
}

TEST_F(AgentPoseFileTest, SaveWritesTheCanonicalLayout) {
    AgentTree.rootPart[STAND_POS] = FRONT_TOE;
    AgentTree.rootDx[STAND_POS] = -4;
    AgentTree.parts[TORSO].rotation[STAND_POS] = 20;
    QOR_AGENT_SavePositionFile("saved.txt");
    const auto lines = qt::SplitLines(qt::ReadFile(user_.file("saved.txt")));
    // A position takes 6 lines: its name, four values and the end word. A part takes 48: its name,
    // one angle for each of the 46 positions and the end word. That gives 276 + 768 = 1044 lines,
    // and adding a position or a part changes these numbers.
    ASSERT_EQ(lines.size(), 46u * 6 + 16u * 48);
    EXPECT_EQ(lines[0], "STAND");
    EXPECT_EQ(lines[1], "  ROOT = FRONT_TOE");
    EXPECT_EQ(lines[2], "  ROTATION = 0");
    EXPECT_EQ(lines[3], "  DX = -4");
    EXPECT_EQ(lines[4], "  DY = 0");
    EXPECT_EQ(lines[5], "END_POSITION");
    EXPECT_EQ(lines[46 * 6], "TORSO");
    EXPECT_EQ(lines[46 * 6 + 1], "  STAND ROTATION = 20");
    EXPECT_EQ(lines[46 * 6 + 46], "  DIE3 ROTATION = 0");
    EXPECT_EQ(lines[46 * 6 + 47], "END_PART");
    EXPECT_EQ(lines.back(), "END_PART");
}

TEST_F(AgentPoseFileTest, LoadThenSaveGivesTheSameFileBack) {
    // Some values in every table, then through the file twice.
    for (int pos = 0; pos < QOR_AGENT_NUM_POSITIONS; ++pos) {
        // 7 shares no factor with the 16 parts, so the anchors run through all of them: 0, 7, 14,
        // 5 and so on.
        AgentTree.rootPart[pos] = (pos * 7) % QOR_AGENT_NUM_PARTS;
        // Runs from -200 to 385, so the file holds negative angles and some beyond a full turn.
        AgentTree.rootRotation[pos] = pos * 13 - 200;
        AgentTree.rootDx[pos] = pos - 20;
        AgentTree.rootDy[pos] = 3 - pos;
        for (int p = 0; p < QOR_AGENT_NUM_PARTS; ++p)
            AgentTree.parts[p].rotation[pos] = (pos * 31 + p * 17) % 400 - 180;
    }
    QOR_AGENT_SavePositionFile("first.txt");
    // Puts the defaults back, so the values in the second file can only come from reading the
    // first.
    ResetTables();
    EXPECT_TRUE(QOR_AGENT_LoadPositionFile("first.txt"));
    QOR_AGENT_SavePositionFile("second.txt");
    const std::string first = qt::ReadFile(user_.file("first.txt"));
    // Two empty files would also compare equal, so the first must have content.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, qt::ReadFile(user_.file("second.txt")));
}

TEST_F(AgentPoseFileTest, ShippedPoseFileReadsCleanAndIsCanonical) {
    const std::string shipped = qt::ReadFile(std::string(QOR_TESTS_SOURCE_DIR) + "/../data/agent_pos.txt");
    if (shipped.empty()) GTEST_SKIP() << "no pose file in data/ yet";
    bool ok = false;
    // The shipped text goes through a copy in the user directory, so the file in data/ is only
    // read.
    EXPECT_EQ(Load(shipped, &ok), Lines{});
    EXPECT_TRUE(ok);
    QOR_AGENT_SavePositionFile("saved.txt");
    // The whole text is compared. Saving writes every position and part in a fixed order, so a
    // hand edit that drops an entry, reorders lines or changes the spacing fails here even if it
    // loads without a message.
    EXPECT_EQ(qt::ReadFile(user_.file("saved.txt")), shipped);
}

}  // namespace
