// The score tables, their file, and the end-score and high-score screens'
// keys and arithmetic.
#include "screens/qor_scores.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/qor_game.h"
#include "app/qorvand.h"
#include "core/qor_game_world.h"
#include "core/qor_settings.h"
#include "platform/plat_events.h"
#include "platform/plat_files.h"
#include "platform/plat_keys.h"
#include "platform/plat_testing.h"
#include "screens/qor_state_end_score.h"
#include "screens/qor_state_highscores.h"
#include "support/test_support.h"

namespace {

struct Entry {
    int score;
    std::string name;
};

Entry At(DifficultyType d, int pos) {
    int score = 0;
    const char* name = nullptr;
    QOR_SCORES_GetScore(d, pos, score, name);
    return {score, name};
}

// The file's bytes for entries given as (score, 8-byte name field).
std::string FileBytes(const std::vector<std::pair<int32_t, std::string>>& entries) {
    std::string bytes;
    for (const auto& [score, name] : entries) {
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>(static_cast<uint32_t>(score) >> (8 * b)));
        std::string field = name;
        field.resize(8, '\0');
        bytes += field;
    }
    return bytes;
}

// Whether the log lines from `mark` on hold `lines` one after the other.
bool LoggedSince(size_t mark, const std::vector<std::string>& lines) {
    const std::vector<std::string> log = qt::LogLines();
    if (mark > log.size()) return false;
    return std::search(log.begin() + static_cast<long>(mark), log.end(), lines.begin(), lines.end()) != log.end();
}

class ScoresTest : public qt::DisplayTest {
protected:
    void SetUp() override {
        OpenDisplay(32);  // the log, in a user folder of the test's own
        QOR_SCORES_Initialise();
        Difficulty = MEDIUM;
    }
    void TearDown() override {
        Difficulty = EASY;
        qt::DisplayTest::TearDown();
    }
    std::string File(const char* name) const { return user_.file(name); }
};

TEST_F(ScoresTest, DefaultsAndInsertion) {
    EXPECT_EQ(At(HARD, 14).score, 0);
    EXPECT_EQ(At(HARD, 14).name, "_____");
    EXPECT_EQ(QOR_SCORES_Add(EASY, 1, "ONE"), 0);  // even 1 point enters a fresh table

    for (int i = 0; i < QOR_SCORES_ENTRIES; ++i) {
        ASSERT_EQ(QOR_SCORES_Add(MEDIUM, 1500 - 100 * i, ("P" + std::to_string(i)).c_str()), i);
    }
    // Inserting at 3 moves 3..13 down to 4..14 and drops the old 14.
    EXPECT_EQ(QOR_SCORES_Add(MEDIUM, 1250, "NEW"), 3);
    EXPECT_EQ(At(MEDIUM, 2).name, "P2");
    EXPECT_EQ(At(MEDIUM, 3).name, "NEW");
    EXPECT_EQ(At(MEDIUM, 4).name, "P3");
    EXPECT_EQ(At(MEDIUM, 14).name, "P13");
    // A name is at most five characters.
    QOR_SCORES_SetName(MEDIUM, 3, "ABCDEFG");
    EXPECT_EQ(At(MEDIUM, 3).name, "ABCDE");

    // A full table of equal scores keeps a tie out: the older entry stays above.
    for (int i = 0; i < QOR_SCORES_ENTRIES; ++i) QOR_SCORES_Add(HARD, 700, "OLD");
    EXPECT_EQ(QOR_SCORES_GetPos(HARD, 700), -1);
    EXPECT_EQ(QOR_SCORES_Add(HARD, 700, "TIE"), -1);
    EXPECT_EQ(QOR_SCORES_Add(HARD, 701, "TOP"), 0);

    // Out of range asks read nothing.
    EXPECT_EQ(At(MEDIUM, 15).name, "");
    EXPECT_EQ(QOR_SCORES_GetPos(static_cast<DifficultyType>(3), 5), -1);
}

TEST_F(ScoresTest, TheFileRoundTripsInItsLayout) {
    QOR_SCORES_Add(EASY, 4200, "ZOE");
    QOR_SCORES_Add(HARD, 77, "AB   ");
    QOR_SCORES_CleanUp();
    const std::string bytes = qt::ReadFile(File("qor_scores.dat"));
    ASSERT_EQ(bytes.size(), 540u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x68\x10\0\0ZOE\0", 8));
    EXPECT_EQ(bytes.substr(12 * 30, 12), std::string("\x4d\0\0\0AB   \0\0\0", 12));
    EXPECT_EQ(bytes.substr(12 * 44 + 4, 8), std::string("_____\0\0\0", 8));
    EXPECT_FALSE(std::filesystem::exists(File("qor_scores.dat.tmp")));

    QOR_SCORES_Initialise();
    EXPECT_EQ(At(EASY, 0).score, 4200);
    EXPECT_EQ(At(EASY, 0).name, "ZOE");
    EXPECT_EQ(At(HARD, 0).name, "AB   ");
}

TEST_F(ScoresTest, MalformedFilesReadSafely) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Entry> easyTop;  // the first entries of the EASY table afterwards
        Entry hardLast;
    };
    const std::string full = FileBytes(std::vector<std::pair<int32_t, std::string>>(45, {5, "FULL"}));
    const Case cases[] = {
        {"short file: the rest keeps the defaults",
         FileBytes({{900, "AMY"}, {800, "BEN"}}) + "\x01\x02",
         {{900, "AMY"}, {800, "BEN"}, {0, "_____"}},
         {0, "_____"}},
        {"name without its NUL", FileBytes({{50, "ABCDEFGH"}}), {{50, "ABCDE"}, {0, "_____"}}, {0, "_____"}},
        {"unprintable name bytes", FileBytes({{50, std::string("A\x01\xff", 3)}}), {{50, "A  "}}, {0, "_____"}},
        {"scores out of order",
         FileBytes({{10, "LOW"}, {30, "HIGH"}, {20, "MID"}}),
         {{30, "HIGH"}, {20, "MID"}, {10, "LOW"}},
         {0, "_____"}},
        {"longer than a table", full + "trailing bytes", {{5, "FULL"}}, {5, "FULL"}},
        {"empty file", "", {{0, "_____"}}, {0, "_____"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(qt::WriteFile(File("qor_scores.dat"), c.bytes));
        QOR_SCORES_Initialise();
        for (size_t i = 0; i < c.easyTop.size(); ++i) {
            EXPECT_EQ(At(EASY, static_cast<int>(i)).score, c.easyTop[i].score) << c.what << " " << i;
            EXPECT_EQ(At(EASY, static_cast<int>(i)).name, c.easyTop[i].name) << c.what << " " << i;
        }
        EXPECT_EQ(At(HARD, 14).score, c.hardLast.score) << c.what;
        EXPECT_EQ(At(HARD, 14).name, c.hardLast.name) << c.what;
    }
    // A folder where the file should be is no table, and no crash.
    std::filesystem::remove(File("qor_scores.dat"));
    std::filesystem::create_directory(File("qor_scores.dat"));
    QOR_SCORES_Initialise();
    EXPECT_EQ(At(EASY, 0).name, "_____");
}

TEST_F(ScoresTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
    QOR_SCORES_Add(EASY, 123, "KEEP");
    QOR_SCORES_CleanUp();
    const std::string before = qt::ReadFile(File("qor_scores.dat"));
    // A folder in the temporary file's place makes the write fail, as a full
    // disk or a read-only folder would (root writes into read-only folders);
    // /dev/full fails every write as a full disk does.
    for (const bool diskFull : {false, true}) {
        SCOPED_TRACE(diskFull ? "disk full" : "a folder in the way");
        std::filesystem::remove_all(File("qor_scores.dat.tmp"));
        if (diskFull) std::filesystem::create_symlink("/dev/full", File("qor_scores.dat.tmp"));
        else std::filesystem::create_directory(File("qor_scores.dat.tmp"));
        QOR_SCORES_Initialise();
        QOR_SCORES_Add(EASY, 999, "LOST");
        QOR_SCORES_CleanUp();
        EXPECT_EQ(qt::ReadFile(File("qor_scores.dat")), before);
        const std::vector<std::string> log = qt::LogLines();
        EXPECT_NE(std::find(log.begin(), log.end(), "ErrorLog: Error: Failed to write scores."), log.end());
    }
}

// A table that is there but cannot be read is logged at start-up and never
// written over, not even when the run adds a score.
TEST_F(ScoresTest, ATableThatCannotBeReadIsLeftAsItIs) {
    const std::string table = FileBytes(std::vector<std::pair<int32_t, std::string>>(45, {700, "OLD"}));
    struct Case {
        const char* what;
        void (*make)(const std::string& path, const std::string& table);
    };
    const Case cases[] = {
        {"a read error part-way",
         [](const std::string& path, const std::string& table) {
             ASSERT_TRUE(qt::WriteFile(path, table));
             PLAT_TestFailReads("qor_scores.dat", 100);
         }},
        {"a FIFO", [](const std::string& path, const std::string&) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"a folder",
         [](const std::string& path, const std::string&) {
             std::filesystem::create_directory(path);
             ASSERT_TRUE(qt::WriteFile(path + "/keep", "x"));
         }},
    };
    const qt::Deadline deadline(60);  // reading a FIFO could wait for ever
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(File("qor_scores.dat"));
        c.make(File("qor_scores.dat"), table);
        struct stat before {};
        ASSERT_EQ(lstat(File("qor_scores.dat").c_str(), &before), 0);
        const size_t mark = qt::LogLines().size();
        QOR_SCORES_Initialise();
        EXPECT_TRUE(LoggedSince(
            mark, {"ErrorLog: Error: Failed to read scores. The file is left as it is.", "ErrorLog: qor_scores.dat"}));
        ASSERT_EQ(QOR_SCORES_Add(EASY, 5000, "NEW"), 0);
        QOR_SCORES_CleanUp();
        PLAT_TestFailReads("", 0);
        EXPECT_TRUE(LoggedSince(mark, {"ErrorLog: Error: Scores not saved, as the score table file could not be read.",
                                       "ErrorLog: qor_scores.dat"}));
        struct stat after {};
        ASSERT_EQ(lstat(File("qor_scores.dat").c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        if (S_ISREG(after.st_mode)) EXPECT_EQ(qt::ReadFile(File("qor_scores.dat")), table);
        EXPECT_FALSE(std::filesystem::exists(File("qor_scores.dat.tmp")));
    }
}

// The tables are written only when they changed: a run without a new score
// leaves the file as it found it (or missing), byte for byte.
TEST_F(ScoresTest, ARunWithoutANewScoreLeavesTheFileAlone) {
    // Out of order and short: the tables read from it differ from its bytes.
    const std::string odd = FileBytes({{10, "LOW"}, {30, "HIGH"}});
    ASSERT_TRUE(qt::WriteFile(File("qor_scores.dat"), odd));
    QOR_SCORES_Initialise();
    QOR_SCORES_CleanUp();
    EXPECT_EQ(qt::ReadFile(File("qor_scores.dat")), odd);

    std::filesystem::remove(File("qor_scores.dat"));
    QOR_SCORES_Initialise();
    QOR_SCORES_CleanUp();
    EXPECT_FALSE(std::filesystem::exists(File("qor_scores.dat")));
    QOR_SCORES_Add(HARD, 1, "ONE");
    QOR_SCORES_CleanUp();
    EXPECT_EQ(qt::ReadFile(File("qor_scores.dat")).size(), 540u);
}

// Two copies of the game: the one that shuts down last keeps the scores the
// other saved meanwhile, and adds its own.
TEST_F(ScoresTest, ScoresAnotherCopySavedMeanwhileAreKept) {
    ASSERT_TRUE(qt::WriteFile(File("qor_scores.dat"), FileBytes({{900, "AMY"}})));
    QOR_SCORES_Initialise();
    ASSERT_EQ(QOR_SCORES_Add(EASY, 850, "     "), 1);
    QOR_SCORES_SetName(EASY, 1, "MINE");
    // The other copy saves first.
    std::vector<std::pair<int32_t, std::string>> other(45, {0, "_____"});
    other[0] = {900, "AMY"};
    other[1] = {800, "BEN"};
    other[30] = {50, "HAL"};
    ASSERT_TRUE(qt::WriteFile(File("qor_scores.dat"), FileBytes(other)));
    QOR_SCORES_CleanUp();

    QOR_SCORES_Initialise();
    const std::vector<std::pair<int, std::string>> easy = {{900, "AMY"}, {850, "MINE"}, {800, "BEN"}, {0, "_____"}};
    for (size_t i = 0; i < easy.size(); ++i) {
        EXPECT_EQ(At(EASY, static_cast<int>(i)).score, easy[i].first) << i;
        EXPECT_EQ(At(EASY, static_cast<int>(i)).name, easy[i].second) << i;
    }
    EXPECT_EQ(At(HARD, 0).score, 50);
    EXPECT_EQ(At(HARD, 0).name, "HAL");
}

TEST_F(ScoresTest, TheEndScoreAddsUpEntersAndTakesAName) {
    NumPuzzlePiecesFound = 3;
    NumPasswordsFound = 2;
    MissionSuccessful = false;
    MissionTimeLeft = (37 * 60 + 30) * 1000 + 900;  // 37 minutes 30.9 seconds
    TEndScoreState screen;
    screen.Enter();
    EXPECT_EQ(QOR_END_TimeScore, 2250);
    EXPECT_EQ(QOR_END_TotalScore, 300 + 200 + 2250);
    ASSERT_EQ(QOR_END_ScorePos, 0);
    EXPECT_EQ(At(MEDIUM, 0).score, 2750);
    EXPECT_EQ(At(MEDIUM, 0).name, "     ");

    screen.HandleKey('A');  // ignored while the entry wipe runs
    EXPECT_EQ(QOR_END_NamePos, 0);
    QOR_END_PerformingEntryWipe = false;
    for (int key : {'Q', 'O', 'R', 'V', 'A', 'N'}) screen.HandleKey(key);
    EXPECT_EQ(std::string(QOR_END_Name), "QORVA");
    screen.HandleKey(VK_BACK);
    EXPECT_EQ(std::string(QOR_END_Name), "QORV ");
    EXPECT_EQ(QOR_END_NamePos, 4);
    screen.HandleKey(VK_RETURN);
    EXPECT_EQ(At(MEDIUM, 0).name, "QORV ");
    EXPECT_TRUE(QOR_END_PerformingExitWipe);

    // Two letters are stored with three spaces after them; the same score
    // again enters below the older one.
    TEndScoreState again;
    again.Enter();
    QOR_END_PerformingEntryWipe = false;
    again.HandleKey('A');
    again.HandleKey('B');
    again.HandleKey(VK_RETURN);
    EXPECT_EQ(QOR_END_ScorePos, 1);
    EXPECT_EQ(At(MEDIUM, 0).name, "QORV ");
    EXPECT_EQ(At(MEDIUM, 1).name, "AB   ");
}

// On a French keyboard the key in Q's place is labelled A, and types an A:
// keys pressed on the keyboard reach the name through the platform's event
// poll and the window procedure, as in the real window.
TEST_F(ScoresTest, TheNameTakesTheLettersThePlayersLayoutGivesTheKeys) {
    NumPuzzlePiecesFound = 1;
    NumPasswordsFound = 0;
    MissionSuccessful = false;
    MissionTimeLeft = 0;
    GameState = OldGameState = STATE_END_SCORE;  // the driver entered the screen
    GameStates[STATE_END_SCORE]->Enter();
    ASSERT_EQ(QOR_END_ScorePos, 0);
    QOR_END_PerformingEntryWipe = false;
    const std::pair<const char*, int> french[] = {{"Q", 'a'}, {"A", 'q'}, {";", 'm'}, {"M", ','}};
    for (const auto& [name, keycode] : french) ASSERT_TRUE(PLAT_TestSetLayoutKey(name, keycode));
    for (const char* key : {"Q", "A", ";", "M", "B", "Return"}) {
        ASSERT_TRUE(PLAT_TestPhysicalKey(key, true, false));
        ASSERT_TRUE(PLAT_TestPhysicalKey(key, false, false));
        PlatEvent event;
        while (PLAT_PollEvent(&event)) WindowProc(event);
    }
    PLAT_TestClearLayout();
    // M's place holds a comma there, which names no character.
    EXPECT_EQ(At(MEDIUM, 0).name, "AQMB ");
}

TEST_F(ScoresTest, TheHighScoreScreenStopsAtEasyAndHard) {
    Difficulty = EASY;
    THighScoresState screen;
    screen.Enter();
    EXPECT_EQ(DisplayDiff, EASY);
    QOR_HSCORES_PerformingEntryWipe = false;
    screen.HandleKey(VK_LEFT);
    EXPECT_EQ(DisplayDiff, EASY);
    for (int i = 0; i < 3; ++i) screen.HandleKey(VK_RIGHT);
    EXPECT_EQ(DisplayDiff, HARD);
    screen.HandleKey(VK_ESCAPE);
    EXPECT_TRUE(QOR_HSCORES_PerformingExitWipe);
}

}  // namespace
