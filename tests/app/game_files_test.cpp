// Every file the game reads may be something other than a file: a FIFO (or
// a device) would make the reading wait or run forever. Each reader refuses
// it at once with a log line naming the file, and the game still starts.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "actors/qor_agent.h"
#include "app/qor_recording.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_sprites.h"
#include "engine/sprite_fixture.h"
#include "platform/plat_files.h"
#include "platform/plat_keyscript.h"
#include "platform/plat_soundfile.h"
#include "screens/qor_scores.h"
#include "support/test_support.h"
#include "world/qor_complex.h"

namespace {

class GameFiles : public qt::DisplayTest {
protected:
    void SetUp() override { OpenDisplay(32); }
};

// The readers, each with the file it reads (inside the folder that both the
// data and the user directory are here) and whether it read something.
struct Reader {
    const char* file;
    std::function<bool(const std::string& path)> read;
};

TEST_F(GameFiles, EveryReaderRefusesAFifoAtOnceAndSaysSo) {
    const Reader readers[] = {
        {"qorvand.ini", [](const std::string&) { return QOR_SETTINGS_Read(); }},
        {"rooms.txt", [](const std::string&) { return QOR_COMPLEX_Read("rooms.txt"); }},
        {"agent_pos.txt", [](const std::string&) { return QOR_AGENT_LoadPositionFile("agent_pos.txt"); }},
        {"robots.txt", [](const std::string&) { return DDSPRITE_ReadFrameData("robots.txt") != nullptr; }},
        {"picture.bmp", [](const std::string&) { return DDBITMAP_Load("picture.bmp") != nullptr; }},
        {"font.txt",
         [](const std::string&) {
             EXPECT_TRUE(qt::WriteDataImage("font.bmp", 16, 16, [](int, int) { return 0xFFFFFFu; }));
             return DDBITMAP_LoadFont("font.bmp", "font.txt") != nullptr;
         }},
        {"effect.wav",
         [](const std::string& path) {
             PlatSoundData sound;
             return PLAT_ReadSoundFile(path.c_str(), &sound);
         }},
        {"keys.txt",
         [](const std::string& path) {
             std::string error;
             const bool read = PLAT_LoadKeyScript(path.c_str(), &error);
             EXPECT_EQ(error, "key script " + path + " is not a regular file");
             return read;
         }},
        {"game.rec",
         [](const std::string& path) {
             std::string error;
             QOR_RecordedOptions options;
             const bool read = QOR_REPLAY_Load(path.c_str(), &options, &error);
             EXPECT_EQ(error, "recording " + path + " is not a regular file");
             return read;
         }},
    };
    const qt::Deadline deadline(60);  // a reader that waits on its FIFO never returns
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.file);
        const std::string path = user_.file(r.file);
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        const size_t mark = qt::LogLines().size();
        EXPECT_FALSE(r.read(path));
        const std::vector<std::string> log = qt::LogLines();
        const std::vector<std::string> refusal = {"ErrorLog: Error: Refused to read a file that is not a regular file.",
                                                  "ErrorLog: " + path};
        EXPECT_NE(std::search(log.begin() + static_cast<long>(mark), log.end(), refusal.begin(), refusal.end()),
                  log.end());
    }
}

// A device reads forever (/dev/zero) and a folder not at all: neither is a
// file to read, while writing to a device does what the device does.
TEST_F(GameFiles, OnlyRegularFilesAreReadAndNeitherFoldersNorFifosWritten) {
    const qt::Deadline deadline(60);
    PlatOpenError error = PlatOpenError::None;
    EXPECT_EQ(PLAT_OpenPath("/dev/zero", "r", &error), nullptr);
    EXPECT_EQ(error, PlatOpenError::NotRegular);
    EXPECT_EQ(PLAT_OpenUser("absent.txt", "r", &error), nullptr);
    EXPECT_EQ(error, PlatOpenError::Missing);
    std::filesystem::create_directory(user_.file("folder"));
    EXPECT_EQ(PLAT_OpenUser("folder", "r", &error), nullptr);
    EXPECT_EQ(error, PlatOpenError::Folder);
    EXPECT_EQ(PLAT_OpenUser("folder", "w", &error), nullptr);
    EXPECT_EQ(error, PlatOpenError::Folder);
    ASSERT_EQ(mkfifo(user_.file("fifo").c_str(), 0644), 0);
    EXPECT_EQ(PLAT_OpenUser("fifo", "w", &error), nullptr);
    EXPECT_EQ(error, PlatOpenError::NotRegular);
    FILE* null = PLAT_OpenPath("/dev/null", "w", &error);
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(error, PlatOpenError::None);
    std::fclose(null);
    // A regular file is written from its start, as fopen's "w" does.
    ASSERT_TRUE(qt::WriteFile(user_.file("text.txt"), "a longer old text"));
    FILE* file = PLAT_OpenUser("text.txt", "w", &error);
    ASSERT_NE(file, nullptr);
    std::fputs("new", file);
    std::fclose(file);
    EXPECT_EQ(qt::ReadFile(user_.file("text.txt")), "new");
}

// FIFOs in place of the settings, the scores, the room set, the agent's
// poses, the system font's picture and the pocket computer's font metrics: the real program still starts, runs and
// shuts down, and its log names each refused file.
TEST(GameFilesEndToEnd, FifosDoNotHangTheStartUp) {
    namespace fs = std::filesystem;
    qt::TempDir dir;
    const fs::path data = dir.file("data");
    const fs::path user = dir.file("user");
    fs::create_directories(data / "gfx");
    fs::create_directories(user);
    const std::vector<std::string> fifos = {"rooms.txt", "agent_pos.txt", "gfx/palmcomp_font.txt", "gfx/sys_font.bmp"};
    for (const fs::directory_entry& entry : fs::directory_iterator(QOR_DATA_DIR_FOR_TESTS)) {
        const std::string name = entry.path().filename().string();
        if (name != "gfx" && name != "rooms.txt" && name != "agent_pos.txt") fs::create_symlink(entry, data / name);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QOR_DATA_DIR_FOR_TESTS) / "gfx")) {
        const std::string name = "gfx/" + entry.path().filename().string();
        if (name != "gfx/palmcomp_font.txt" && name != "gfx/sys_font.bmp") fs::create_symlink(entry, data / name);
    }
    for (const std::string& name : fifos) ASSERT_EQ(mkfifo((data / name).c_str(), 0644), 0) << name;
    for (const char* name : {"qorvand.ini", "qor_scores.dat"}) ASSERT_EQ(mkfifo((user / name).c_str(), 0644), 0);

    std::string out;
    ASSERT_EQ(qt::RunGame({"--headless", "--fixed-step", "16", "--frames", "200", "--data", data.string(), "--user-dir",
                           user.string()},
                          &out, 120),
              0)
        << out;
    const std::vector<std::string> log = qt::SplitLines(qt::ReadFile((user / "dderrors.log").string()));
    auto refused = [&log](const fs::path& path) {
        const std::vector<std::string> lines = {"ErrorLog: Error: Refused to read a file that is not a regular file.",
                                                "ErrorLog: " + path.string()};
        return std::search(log.begin(), log.end(), lines.begin(), lines.end()) != log.end();
    };
    for (const std::string& name : fifos) EXPECT_TRUE(refused(data / name)) << name;
    for (const char* name : {"qorvand.ini", "qor_scores.dat"}) EXPECT_TRUE(refused(user / name)) << name;
    // The scores' FIFO was not written over.
    struct stat info {};
    ASSERT_EQ(lstat((user / "qor_scores.dat").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A key script's message quotes the line it could not read, its control
// bytes escaped: the message goes to a terminal.
TEST(KeyScriptMessage, ShowsTheLineEscaped) {
    qt::TempDir dir;
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"), "10 press RETURN\n20 press \x1b[31mRED\x07\n"));
    std::string error;
    EXPECT_FALSE(PLAT_LoadKeyScript(dir.file("keys.txt").c_str(), &error));
    EXPECT_EQ(error, dir.file("keys.txt") +
                         ":2: expected '<frame> press|release <key>', '<frame> mouse move|down|up <x> <y>', "
                         "'<frame> quit' or '<frame> focuslost', not \"20 press \\x1b[31mRED\\x07\"");
    PLAT_ClearKeyScript();
}

}  // namespace
