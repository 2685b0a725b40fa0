// Tests of the settings file: reading every case, writing, and failed writes.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/qor_settings.h"
#include "engine/dd.h"
#include "platform/plat_files.h"
#include "support/test_support.h"

namespace {

// Drives QOR_SETTINGS_Read and QOR_SETTINGS_Save through real files in a temporary user folder,
// then checks the return value, the error log and the globals Difficulty, Look and MoveKeys. The
// globals outlive a test, so the fixture sets them to the defaults before and after each of its
// tests. Tests that walk a table call SetUp again by hand for each case. This text is what a save
// of those defaults must give, byte for byte.
const std::string kDefaultFile = "[QORVAND]\n[INPUT]\n37\n39\n38\n40\n17\n[DIFFICULTY]\n2\n[LOOK]\n0\n[END_QORVAND]\n";

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Difficulty = HARD;
        Look = LOOK_DETAILED;
        const int keys[5] = {37, 39, 38, 40, 17};
        for (int i = 0; i < 5; ++i) MoveKeys[i] = keys[i];
        // The log is closed first because SetUp also runs in the middle of a test, and opened only
        // after the folder is set, so that it lands in dir_. The tests count on a reopened log
        // starting empty.
        DDCloseErrorLog();
        PLAT_SetUserDir(dir_.path());
        DDOpenErrorLog();
    }
    void TearDown() override {
        // Closed here while dir_ still exists; the folder goes only when the fixture object is
        // destroyed, after TearDown.
        DDCloseErrorLog();
        Difficulty = HARD;
        Look = LOOK_DETAILED;
        const int keys[5] = {37, 39, 38, 40, 17};
        for (int i = 0; i < 5; ++i) MoveKeys[i] = keys[i];
    }
    std::string Ini() const { return dir_.file("qorvand.ini"); }
    std::vector<int> Keys() const { return std::vector<int>(MoveKeys, MoveKeys + 5); }
    qt::TempDir dir_;
};

// The difficulty and keys are what the globals must hold after the read, also when ok is false: a
// failed read keeps what it had already stored.
struct ReadCase {
    const char* name;
    std::string content;
    bool ok;
    DifficultyType difficulty;
    std::vector<int> keys;
    std::vector<std::string> log;  // without the "ErrorLog: " prefix
};

TEST_F(SettingsTest, ReadCases) {
    const std::vector<int> defaults = {37, 39, 38, 40, 17};
    // A number out of range is milder than a word: difficulty 7 or -1 gives HARD and the read
    // still succeeds, while "hard" leaves EASY and fails. A bad key becomes 0 and the keys after
    // it are still read, {65, 0, 87, 83, 32}, but the [DIFFICULTY] 1 that follows is not applied.
    // Keys missing at the end of the file keep their old values, with one message for each: two
    // given, three messages. A block given twice fails the read and keeps its first values.
    const ReadCase cases[] = {
        {"full file",
         "[QORVAND]\n[INPUT]\n65\n68\n87\n83\n32\n[DIFFICULTY]\n0\n[END_QORVAND]\n",
         true,
         EASY,
         {65, 68, 87, 83, 32},
         {}},
        {"comments and blank lines", "# settings\n\n[QORVAND]\n  \n[DIFFICULTY]\n1\n", true, MEDIUM, defaults, {}},
        {"difficulty 7 resets to HARD",
         "[DIFFICULTY]\n7\n",
         true,
         HARD,
         defaults,
         {"QOR_SETTINGS_Read: Invalid difficulty setting. Resettingto HARD"}},
        {"negative difficulty",
         "[DIFFICULTY]\n-1\n",
         true,
         HARD,
         defaults,
         {"QOR_SETTINGS_Read: Invalid difficulty setting. Resettingto HARD"}},
        {"non-numeric difficulty",
         "[DIFFICULTY]\nhard\n",
         false,
         EASY,
         defaults,
         {"QOR_SETTINGS_Read: Invalid difficulty"}},
        {"non-numeric key",
         "[INPUT]\n65\nleft\n87\n83\n32\n[DIFFICULTY]\n1\n",
         false,
         HARD,
         {65, 0, 87, 83, 32},
         {"QOR_SETTINGS_Read: Invalid input key number"}},
        {"keys cut short by end of file",
         "[INPUT]\n1\n2\n",
         false,
         HARD,
         {1, 2, 38, 40, 17},
         {"QOR_SETTINGS_Read: Invalid input key number", "QOR_SETTINGS_Read: Invalid input key number",
          "QOR_SETTINGS_Read: Invalid input key number"}},
        {"second [INPUT]",
         "[INPUT]\n1\n2\n3\n4\n5\n[INPUT]\n6\n7\n8\n9\n10\n[DIFFICULTY]\n0\n",
         false,
         HARD,
         {1, 2, 3, 4, 5},
         {"QOR_SETTINGS_Read: [INPUT] respecified."}},
        {"second [QORVAND]",
         "[QORVAND]\n[QORVAND]\n",
         false,
         HARD,
         defaults,
         {"QOR_SETTINGS_Read: [QORVAND] respecified."}},
        {"second [DIFFICULTY]",
         "[DIFFICULTY]\n1\n[DIFFICULTY]\n0\n",
         false,
         MEDIUM,
         defaults,
         {"QOR_SETTINGS_Read: [DIFFICULTY] respecified."}},
        {"lines after [END_QORVAND]",
         "[DIFFICULTY]\n1\n[END_QORVAND]\n[DIFFICULTY]\n0\nrubbish\n",
         true,
         MEDIUM,
         defaults,
         {}},
        {"unknown marker",
         "[QORVAND]\n[SOUND]  extra\n[DIFFICULTY]\n0\n",
         false,
         HARD,
         defaults,
         {"QOR_SETTINGS_Read: Block marker not found.", "[SOUND]  extra"}},
        {"no marker",
         "difficulty=0\r\n",
         false,
         HARD,
         defaults,
         {"QOR_SETTINGS_Read: Block marker not found.", "difficulty=0"}},
        {"empty file", "", true, HARD, defaults, {}},
        {"no final line end", "[DIFFICULTY]\n0", true, EASY, defaults, {}},
    };
    for (const ReadCase& c : cases) {
        // Without this, "unknown marker" would start with the MEDIUM that the case before it read,
        // and its expected HARD would fail.
        SetUp();
        ASSERT_TRUE(qt::WriteFile(Ini(), c.content));
        EXPECT_EQ(QOR_SETTINGS_Read(), c.ok) << c.name;
        EXPECT_EQ(Difficulty, c.difficulty) << c.name;
        EXPECT_EQ(Keys(), c.keys) << c.name;
        std::vector<std::string> expected;
        for (const std::string& line : c.log) expected.push_back("ErrorLog: " + line);
        // The whole log is compared, so an empty list also proves that the read logged nothing.
        EXPECT_EQ(qt::LogLines(), expected) << c.name;
    }
}

// The look came later than the other settings: a file from before it reads
// as before and keeps the default look; a bad value gives the default too.
TEST_F(SettingsTest, TheLookIsReadWithItsDefaultWhenMissingOrWrong) {
    struct Case {
        const char* name;
        std::string content;
        bool ok;
        LookType look;
        std::vector<std::string> log;
    };
    // 2 and "flat" give the same look and the same message; the return value alone tells them
    // apart, true for the number and false for the word.
    const Case cases[] = {
        {"a file from before the look",
         "[QORVAND]\n[INPUT]\n65\n68\n87\n83\n32\n[DIFFICULTY]\n0\n[END_QORVAND]\n",
         true,
         LOOK_DETAILED,
         {}},
        {"classic", "[DIFFICULTY]\n1\n[LOOK]\n1\n[END_QORVAND]\n", true, LOOK_CLASSIC, {}},
        {"detailed", "[LOOK]\n0\n", true, LOOK_DETAILED, {}},
        {"out of range", "[LOOK]\n2\n", true, LOOK_DETAILED, {"QOR_SETTINGS_Read: Invalid look. Using DETAILED"}},
        {"not a number", "[LOOK]\nflat\n", false, LOOK_DETAILED, {"QOR_SETTINGS_Read: Invalid look. Using DETAILED"}},
        {"second [LOOK]", "[LOOK]\n1\n[LOOK]\n0\n", false, LOOK_CLASSIC, {"QOR_SETTINGS_Read: [LOOK] respecified."}},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(qt::WriteFile(Ini(), c.content));
        EXPECT_EQ(QOR_SETTINGS_Read(), c.ok) << c.name;
        EXPECT_EQ(Look, c.look) << c.name;
        std::vector<std::string> expected;
        for (const std::string& line : c.log) expected.push_back("ErrorLog: " + line);
        EXPECT_EQ(qt::LogLines(), expected) << c.name;
    }
    // CLASSIC is kept through a save and a read.
    Look = LOOK_CLASSIC;
    // The save must also replace the last case's file, whose doubled [LOOK] would make the read
    // below fail.
    QOR_SETTINGS_Save();
    // Changed in memory so that CLASSIC can only come back from the file.
    Look = LOOK_DETAILED;
    ASSERT_TRUE(QOR_SETTINGS_Read());
    EXPECT_EQ(Look, LOOK_CLASSIC);
}

// Neither the return value nor the log is checked, only that the read comes back with Difficulty
// still in range. The globals carry over from one input to the next, which the range check allows.
TEST_F(SettingsTest, HostileFilesNeverCrash) {
    std::string binary;
    // A fixed formula instead of random bytes, so a failure repeats on the next run. The first
    // byte is already a NUL, since i = 0 gives 0.
    for (int i = 0; i < 2000; ++i) binary.push_back(static_cast<char>((i * 131) ^ (i >> 3)));
    // After the binary come a number far too big for an int, a long run of brackets that never
    // closes, and a valid value pushed 400 characters along its line.
    const std::string inputs[] = {binary, "[INPUT]\n" + std::string(5000, '9'), std::string(3000, '['),
                                  "[DIFFICULTY]\n" + std::string(400, ' ') + "1\n"};
    for (const std::string& input : inputs) {
        ASSERT_TRUE(qt::WriteFile(Ini(), input));
        QOR_SETTINGS_Read();
        EXPECT_GE(Difficulty, EASY);
        EXPECT_LE(Difficulty, HARD);
    }
}

TEST_F(SettingsTest, MissingFileKeepsDefaultsAndSaveWritesThem) {
    EXPECT_FALSE(QOR_SETTINGS_Read());
    EXPECT_EQ(Difficulty, HARD);
    EXPECT_EQ(Keys(), (std::vector<int>{37, 39, 38, 40, 17}));
    // The message carries its own line feed, so an empty line follows it.
    EXPECT_EQ(qt::ReadFile(dir_.file("dderrors.log")), "ErrorLog: Error: Failed to read ini file. Using defaults.\n\n");
    QOR_SETTINGS_Save();
    EXPECT_EQ(qt::ReadFile(Ini()), kDefaultFile);
    // The save works through this temporary file, and a successful one must not leave it behind.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("qorvand.ini.tmp")));
}

// A folder in the file's place cannot be read: it is the missing file, not an
// empty one, and the log says what stood there.
TEST_F(SettingsTest, FolderInPlaceOfTheFileIsAnOpenFailure) {
    ASSERT_TRUE(std::filesystem::create_directory(Ini()));
    // A value other than the default shows that a failed open changes nothing, although the
    // message speaks of using defaults.
    Difficulty = MEDIUM;
    EXPECT_FALSE(QOR_SETTINGS_Read());
    EXPECT_EQ(Difficulty, MEDIUM);
    EXPECT_EQ(qt::ReadFile(dir_.file("dderrors.log")),
              "ErrorLog: Error: Refused to read a file that is not a regular file.\nErrorLog: " + Ini() +
                  "\nErrorLog: Error: Failed to read ini file. Using defaults.\n\n");
}

TEST_F(SettingsTest, SaveThenReadRoundTrips) {
    Difficulty = MEDIUM;
    const int keys[5] = {65, 68, 87, 83, 32};
    for (int i = 0; i < 5; ++i) MoveKeys[i] = keys[i];
    QOR_SETTINGS_Save();
    EXPECT_EQ(qt::ReadFile(Ini()),
              "[QORVAND]\n[INPUT]\n65\n68\n87\n83\n32\n[DIFFICULTY]\n1\n[LOOK]\n0\n[END_QORVAND]\n");
    Difficulty = HARD;
    // Both settings are spoiled first, so values left in memory cannot pass for values read.
    for (int& k : MoveKeys) k = 0;
    EXPECT_TRUE(QOR_SETTINGS_Read());
    EXPECT_EQ(Difficulty, MEDIUM);
    EXPECT_EQ(Keys(), (std::vector<int>{65, 68, 87, 83, 32}));
    EXPECT_TRUE(qt::LogLines().empty());
}

// Every way the write can fail leaves the old file as it was and logs the message.
TEST_F(SettingsTest, FailedWriteKeepsOldFile) {
    const std::string old = "[DIFFICULTY]\n0\n";
    // Each way blocks a different step of the save: opening the temporary file, writing it, and
    // putting it in the place of the old one.
    enum Way { TEMP_IS_DIRECTORY, DISK_FULL, TARGET_IS_DIRECTORY };
    for (const Way way : {TEMP_IS_DIRECTORY, DISK_FULL, TARGET_IS_DIRECTORY}) {
        SetUp();
        std::filesystem::remove_all(Ini());
        // SetUp clears no files, and the folder left by the first way would make the symlink call
        // of the second fail. For a symlink, remove_all deletes the link and not its target.
        std::filesystem::remove_all(dir_.file("qorvand.ini.tmp"));
        switch (way) {
        case TEMP_IS_DIRECTORY:
            ASSERT_TRUE(qt::WriteFile(Ini(), old));
            ASSERT_EQ(mkdir(dir_.file("qorvand.ini.tmp").c_str(), 0755), 0);
            break;
        case DISK_FULL:
            // Every write to /dev/full fails with "no space left on device".
            ASSERT_TRUE(qt::WriteFile(Ini(), old));
            // Opening the link succeeds, so the save can notice the failure only when its bytes
            // are written or flushed.
            ASSERT_EQ(symlink("/dev/full", dir_.file("qorvand.ini.tmp").c_str()), 0);
            break;
        case TARGET_IS_DIRECTORY:
            ASSERT_EQ(mkdir(Ini().c_str(), 0755), 0);
            // Stands in for the old content, and keeps the folder from being removed as an empty
            // one.
            ASSERT_TRUE(qt::WriteFile(Ini() + "/keep", "x"));
            break;
        }
        QOR_SETTINGS_Save();
        EXPECT_EQ(qt::LogLines(), std::vector<std::string>{"ErrorLog: Error: Could not write to ini file"}) << way;
        if (way == TARGET_IS_DIRECTORY) {
            EXPECT_EQ(qt::ReadFile(Ini() + "/keep"), "x");
            // Here the temporary file was written in full before the last step failed, so the save
            // has to clean it up itself.
            EXPECT_FALSE(std::filesystem::exists(dir_.file("qorvand.ini.tmp")));
        } else {
            EXPECT_EQ(qt::ReadFile(Ini()), old) << way;
        }
    }
}

TEST_F(SettingsTest, MissingUserFolderLogsOnSave) {
    qt::TempDir log;
    DDCloseErrorLog();
    PLAT_SetUserDir(log.path());
    DDOpenErrorLog();
    // Set after the log is open: the log stays in its own folder while the save aims at one that
    // does not exist.
    PLAT_SetUserDir(dir_.file("no/such/folder"));
    QOR_SETTINGS_Save();
    // LogLines is given no path, so the user folder has to point at the log again before it is
    // called.
    PLAT_SetUserDir(log.path());
    EXPECT_EQ(qt::LogLines(), std::vector<std::string>{"ErrorLog: Error: Could not write to ini file"});
}

TEST(SettingsEnums, PostfixOperatorsStepByOne) {
    DifficultyType d = EASY;
    EXPECT_EQ(d++, EASY);
    EXPECT_EQ(d, MEDIUM);
    EXPECT_EQ(d--, MEDIUM);
    EXPECT_EQ(d, EASY);
    QOR_INI_BlockType b = INI_NONE;
    int steps = 0;
    for (; b < INI_NUM_BLOCKS; b++) ++steps;
    // INI_NONE counts as a step, with the markers [QORVAND], [INPUT], [DIFFICULTY], [LOOK] and
    // [END_QORVAND]. A new block changes this number and needs its string at the matching index of
    // IniBlockStrings.
    EXPECT_EQ(steps, 6);
    EXPECT_STREQ(IniBlockStrings[INI_END_QORVAND], "[END_QORVAND]");
    EXPECT_STREQ(IniBlockStrings[INI_LOOK], "[LOOK]");
}

}  // namespace
