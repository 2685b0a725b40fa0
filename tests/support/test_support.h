// Shared helpers for the tests: temporary folders, the log, a headless display
// at a chosen depth, and running the real game executable.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qt {

// A fresh folder removed again at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::string& content);
std::vector<std::string> SplitLines(const std::string& text);
// The names of the files in `dir` that end in `suffix`, without it, sorted.
std::vector<std::string> NamesEndingIn(const std::string& dir, const std::string& suffix);

// The lines of a --trace file, each as its name/value pairs.
using TraceFrame = std::map<std::string, long>;
std::vector<TraceFrame> ReadTrace(const std::string& path);

// A data folder inside `dir` that holds the built content with the room set
// `roomsFile` in place of the game's own (every other entry is a link to the
// built one); returns its path, or "" if it could not be made. Play tests
// that follow a route through particular rooms run on a frozen room set, so
// that tuning the game's rooms does not move them.
std::string DataWithRooms(const TempDir& dir, const std::string& roomsFile);

// 0x00RRGGBB pixels of a 24-bit bottom-up BMP as the game writes them, row
// by row from the top; empty when the file is too short.
std::vector<uint32_t> BmpPixels(const std::string& bytes, int w, int h);

// The lines of dderrors.log in the user folder currently set.
std::vector<std::string> LogLines();

// Runs the game executable with the given arguments; returns its exit status
// (or -1 if it did not exit normally). Output goes to `output` if given. With
// a time limit a game still running then is killed, and the status is 124.
int RunGame(const std::vector<std::string>& args, std::string* output = nullptr, int limitSeconds = 0);

// A test that could hang (a read that waits forever) ends the test process
// with SIGALRM once the seconds have passed, instead of waiting for CTest's
// own time limit.
class Deadline {
public:
    explicit Deadline(unsigned seconds);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

// A headless display with the log open in a temporary user folder: the
// engine's state as the game has it after start-up, at one depth.
class DisplayTest : public ::testing::Test {
protected:
    void OpenDisplay(int bpp, bool rgb555 = false);
    void TearDown() override;
    TempDir user_;
    bool open_ = false;
};

}  // namespace qt
