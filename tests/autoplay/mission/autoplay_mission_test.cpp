// One whole autoplayed mission through the real program, from the title to
// the high-score table, and won. It plays for minutes, so it is an executable
// of its own that only the normal build makes (never the sanitizer build);
// `ctest -L mission` runs it alone.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace {

// The mission the autoplayer must win: a seed and a difficulty, chosen
// together (the difficulty as the settings file gives it, and its name).
constexpr const char* kMissionSeed = "1";
constexpr int kMissionDifficulty = 0;
constexpr const char* kMissionDifficultyName = "EASY";

// Real seconds the mission may take before the game is stopped (CTest's own
// limit for this test is a little longer).
constexpr int kRealSecondsAllowed = 1700;

constexpr long kStateHighScores = 4, kStateWin = 8, kStateEndScore = 9;

// The value of `name` on a trace line, or -1.
long Value(const std::string& line, const std::string& name) {
    const std::string key = " " + name + " ";
    const size_t at = line.find(key);
    return at == std::string::npos ? -1 : std::strtol(line.c_str() + at + key.size(), nullptr, 10);
}

// What a whole mission's trace shows, read as the game writes it (it runs to
// a few hundred megabytes, so it goes through a pipe and is never kept): how
// many frames, the mission record on the first frame of the winning screen,
// and the screens from there to the end.
struct TraceSeen {
    long frames = 0;
    long successOnWinningScreen = -1;
    std::vector<long> screensFromTheWin;  // each screen once, in order
};

TraceSeen Watch(const std::string& pipe) {
    TraceSeen seen;
    FILE* in = std::fopen(pipe.c_str(), "r");
    if (in == nullptr) return seen;
    char* buffer = nullptr;
    size_t size = 0;
    while (getline(&buffer, &size, in) > 0) {
        const std::string line = buffer;
        ++seen.frames;
        const long state = Value(line, "state");
        if (seen.screensFromTheWin.empty() && state == kStateWin) seen.successOnWinningScreen = Value(line, "success");
        if (!seen.screensFromTheWin.empty() || state == kStateWin)
            if (seen.screensFromTheWin.empty() || seen.screensFromTheWin.back() != state)
                seen.screensFromTheWin.push_back(state);
    }
    std::free(buffer);
    std::fclose(in);
    return seen;
}

TEST(AutoplayMission, IsWonFromTheTitleToTheHighScoreTable) {
    qt::TempDir dir;
    const std::string user = dir.file("user");
    std::filesystem::create_directories(user);
    ASSERT_TRUE(qt::WriteFile(user + "/qorvand.ini", "[QORVAND]\n[INPUT]\n37\n39\n38\n40\n17\n[DIFFICULTY]\n" +
                                                         std::to_string(kMissionDifficulty) + "\n[END_QORVAND]\n"));
    const std::string pipe = dir.file("trace.pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    TraceSeen seen;
    std::thread watcher([&] { seen = Watch(pipe); });
    std::string out;
    const int exitCode =
        qt::RunGame({"--headless", "--fixed-step", "16", "--seed", kMissionSeed, "--autoplay", "--autoplay-log",
                     dir.file("journal.txt"), "--trace", pipe, "--user-dir", user, "--data", QOR_DATA_DIR_FOR_TESTS},
                    &out, kRealSecondsAllowed);
    // A game that never opened the pipe leaves the watcher waiting for a writer.
    const int unblock = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (unblock >= 0) close(unblock);
    watcher.join();

    ASSERT_NE(exitCode, 124) << "the mission was still being played after " << kRealSecondsAllowed << " s";
    EXPECT_EQ(exitCode, 0) << out;
    const std::string summary = std::string("autoplay: won, seed ") + kMissionSeed + ", " + kMissionDifficultyName;
    EXPECT_NE(out.find(summary), std::string::npos) << out;
    ASSERT_GT(seen.frames, 0);
    EXPECT_EQ(seen.successOnWinningScreen, 1);
    // The winning screen, the end score with the name typed, the score table.
    ASSERT_GE(seen.screensFromTheWin.size(), 3u);
    EXPECT_EQ(seen.screensFromTheWin[0], kStateWin);
    EXPECT_EQ(seen.screensFromTheWin[1], kStateEndScore);
    EXPECT_EQ(seen.screensFromTheWin[2], kStateHighScores);
    // The journal ends the mission won, and the name is on the score table
    // (its first five letters: all a name there holds).
    bool over = false;
    for (const std::string& line : qt::SplitLines(qt::ReadFile(dir.file("journal.txt"))))
        over = over || line.find(" over won ") != std::string::npos;
    EXPECT_TRUE(over);
    EXPECT_NE(qt::ReadFile(user + "/qor_scores.dat").find("AUTOP"), std::string::npos);
}

}  // namespace
