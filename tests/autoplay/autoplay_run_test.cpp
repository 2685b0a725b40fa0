// The autoplayer seen from outside, through the real program: it acts only
// through the controls, so a recording of an autoplayed piece of a mission
// replays exactly without it, and the same seed plays the same again whether
// its frames are drawn or not; and a short autoplayed run ends as a run
// should (in the sanitizer build this is where a fault in its planning shows).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// The start of a MEDIUM mission: the elevator, two rooms, their robots.
constexpr const char* kSeed = "4";
constexpr const char* kFrames = "6000";
// The short run: the title, the menu, the elevator and into the first room
// (entered near frame 2,600).
constexpr const char* kShortFrames = "3000";

struct GameRun {
    int exitCode = -1;
    std::string output;
    std::vector<std::string> trace;
    std::vector<std::string> journal;
};

// A headless run with its own user folder `name` in `dir`, whose settings say
// MEDIUM (a replay takes the recorded ones instead), a trace and a journal.
GameRun Play(const qt::TempDir& dir, const std::string& name, std::vector<std::string> args) {
    const std::string user = dir.file(name);
    std::filesystem::create_directories(user);
    qt::WriteFile(user + "/qorvand.ini", "[QORVAND]\n[INPUT]\n37\n39\n38\n40\n17\n[DIFFICULTY]\n1\n[END_QORVAND]\n");
    const std::string trace = dir.file(name + ".trace"), journal = dir.file(name + ".journal");
    args.insert(args.end(), {"--headless", "--fixed-step", "16", "--user-dir", user, "--data", QOR_DATA_DIR_FOR_TESTS,
                             "--trace", trace});
    if (std::find(args.begin(), args.end(), "--autoplay") != args.end())
        args.insert(args.end(), {"--autoplay-log", journal});
    GameRun run;
    run.exitCode = qt::RunGame(args, &run.output, 900);
    run.trace = qt::SplitLines(qt::ReadFile(trace));
    run.journal = qt::SplitLines(qt::ReadFile(journal));
    return run;
}

// The journal's events of a kind ("enter room" gives "enter room 4"), or all
// of the mission's (the planning cost and the notes left out), with their
// frame and mission time when asked.
std::vector<std::string> Events(const GameRun& run, const std::string& kind, bool when = false) {
    std::vector<std::string> events;
    for (const std::string& line : run.journal) {
        const size_t second = line.find(' ', line.find(' ') + 1);
        if (second == std::string::npos) continue;
        const std::string event = line.substr(second + 1);
        if (kind.empty() ? event.rfind("cost ", 0) == 0 || event.rfind("note ", 0) == 0 : event.rfind(kind, 0) != 0)
            continue;
        events.push_back(when ? line : event);
    }
    return events;
}

// The first line where two traces part, or "" when they are the same.
std::string Parting(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (differ.first == a.end() && differ.second == b.end()) return "";
    return "\n  " + (differ.first == a.end() ? "(ended)" : *differ.first) + "\n  " +
           (differ.second == b.end() ? "(ended)" : *differ.second);
}

// What a sanitizer or the program says when something went wrong inside.
void ExpectNoFaultReported(const GameRun& run) {
    for (const char* sign : {"Sanitizer", "runtime error", "Segmentation", "Aborted"})
        EXPECT_EQ(run.output.find(sign), std::string::npos) << run.output;
}

TEST(AutoplayRecording, ReplaysWithoutTheAutoplayerAndTheSeedPlaysTheSameDrawnOrNot) {
    qt::TempDir dir;
    const GameRun played =
        Play(dir, "played", {"--autoplay", "--seed", kSeed, "--frames", kFrames, "--record", dir.file("mission.rec")});
    ExpectNoFaultReported(played);
    // Not won in a piece of a mission: exit 1, and the summary says so.
    ASSERT_EQ(played.exitCode, 1) << played.output;
    EXPECT_NE(played.output.find("autoplay: unfinished, seed 4, MEDIUM"), std::string::npos) << played.output;
    // ... with the mission time used so far (about a minute and a half).
    EXPECT_EQ(played.output.find(" 0:00:00 of mission time used"), std::string::npos) << played.output;
    ASSERT_EQ(played.trace.size(), 6000u);
    // The piece is worth comparing: the agent went out into the rooms.
    EXPECT_FALSE(Events(played, "enter room").empty());

    const GameRun replayed = Play(dir, "replayed", {"--replay", dir.file("mission.rec")});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    const std::string replayParted = Parting(played.trace, replayed.trace);
    EXPECT_TRUE(replayParted.empty()) << "the replay without the autoplayer left the recorded run:" << replayParted;

    const GameRun again = Play(dir, "again", {"--autoplay", "--seed", kSeed, "--frames", kFrames, "--draw-all"});
    EXPECT_EQ(again.exitCode, 1) << again.output;
    const std::string againParted = Parting(played.trace, again.trace);
    EXPECT_TRUE(againParted.empty()) << "the same seed, drawn, played otherwise:" << againParted;
    EXPECT_EQ(Events(played, "", true), Events(again, "", true));
}

TEST(AutoplayShortRun, EndsNormallyWithItsSummaryAndJournal) {
    qt::TempDir dir;
    const GameRun run = Play(dir, "short", {"--autoplay", "--seed", kSeed, "--frames", kShortFrames});
    ExpectNoFaultReported(run);
    ASSERT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("autoplay: unfinished, seed 4, MEDIUM"), std::string::npos) << run.output;
    EXPECT_EQ(run.trace.size(), 3000u);
    EXPECT_EQ(Events(run, "mission"), std::vector<std::string>{"mission seed 4 difficulty 1"});
    EXPECT_FALSE(Events(run, "enter room").empty()) << "never left the elevator";
    // The planning cost closes the journal.
    ASSERT_FALSE(run.journal.empty());
    EXPECT_NE(run.journal.back().find(" cost frames "), std::string::npos) << run.journal.back();
    // The run shut down through the normal way.
    const std::vector<std::string> log = qt::SplitLines(qt::ReadFile(dir.file("short/dderrors.log")));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "ErrorLog: Shut-down complete.");
}

}  // namespace
