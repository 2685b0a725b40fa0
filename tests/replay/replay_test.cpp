// Recorded games: a run recorded with --record replays exactly with --replay,
// a recording that does not fit is refused, and the kept recordings of
// tests/replay still reach the checkpoints recorded with them.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/qor_recording.h"
#include "platform/plat_keys.h"
#include "support/test_support.h"

namespace {

const std::string kReplayDir = std::string(QOR_TESTS_SOURCE_DIR) + "/replay";

// From the splash screen into a new game, out of the elevator into the first
// room and back.
// From the splash screen into a new game, out of the elevator into the first
// room, a jump there, and on. The keys come late enough for a real-time run,
// which measures the display for two seconds before the game takes keys.
const char* const kWalkKeys =
    "300 press RETURN\n302 release RETURN\n306 press RETURN\n308 release RETURN\n"
    "1000 press RIGHT\n1200 press CTRL\n1205 release CTRL\n1300 release RIGHT\n";

std::vector<std::string> Common(const qt::TempDir& dir) {
    return {"--headless", "--user-dir", dir.path(), "--data", QOR_DATA_DIR_FOR_TESTS};
}

std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct RecordCase {
    const char* name;
    std::vector<std::string> args;  // how the recorded run keeps time and seeds its complex
};

class RecordThenReplay : public ::testing::TestWithParam<RecordCase> {};

// The recorded run and its replay write the same trace and the same pictures
// byte for byte, whether the run kept a fixed step or the real clock (which
// then also seeds the complex).
TEST_P(RecordThenReplay, GivesTheSameTraceAndPictures) {
    qt::TempDir dir;
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"), kWalkKeys));
    const std::vector<std::string> shots = {"--screenshot", "400:" + dir.file("a1.bmp"),
                                            "--screenshot", "1100:" + dir.file("a2.bmp"),
                                            "--screenshot", "1400:" + dir.file("a3.bmp")};
    std::string out;
    ASSERT_EQ(qt::RunGame(Plus(Plus(Common(dir), GetParam().args),
                               Plus({"--frames", "1400", "--keys", dir.file("keys.txt"), "--record",
                                     dir.file("run.rec"), "--trace", dir.file("recorded.trace")},
                                    shots)),
                          &out),
              0)
        << out;
    qt::TempDir again;
    std::vector<std::string> replayShots = shots;
    for (std::string& s : replayShots) {
        const size_t at = s.find("/a");
        if (at != std::string::npos) s.replace(at, 2, "/b");
    }
    ASSERT_EQ(
        qt::RunGame(Plus(Plus(Common(again), {"--replay", dir.file("run.rec"), "--trace", dir.file("replayed.trace")}),
                         replayShots),
                    &out),
        0)
        << out;
    const std::string recorded = qt::ReadFile(dir.file("recorded.trace"));
    EXPECT_EQ(qt::SplitLines(recorded).size(), 1400u);
    EXPECT_EQ(qt::ReadFile(dir.file("replayed.trace")), recorded);
    for (const char* n : {"1", "2", "3"}) {
        const std::string a = qt::ReadFile(dir.file(std::string("a") + n + ".bmp"));
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == qt::ReadFile(dir.file(std::string("b") + n + ".bmp"))) << "picture " << n;
    }
    // The run went somewhere: the complex was built and the game played
    // (how far a real-time run gets depends on the machine's speed).
    EXPECT_NE(recorded.find(" state 6 "), std::string::npos);
    EXPECT_NE(qt::ReadFile(dir.file("run.rec")).find(" complex "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Replay, RecordThenReplay,
                         ::testing::Values(RecordCase{"FixedStepAndSeed", {"--fixed-step", "16", "--seed", "7"}},
                                           RecordCase{"RealClockAndClockSeed", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A short recording made once for the tests that follow.
class ReplayFile : public ::testing::Test {
protected:
    void SetUp() override {
        // A key at frame 1050 puts a line there, to cut the file after.
        ASSERT_TRUE(qt::WriteFile(dir_.file("keys.txt"), std::string(kWalkKeys) + "1050 press SPACE\n"));
        std::string out;
        ASSERT_EQ(qt::RunGame(Plus(Common(dir_), {"--fixed-step", "16", "--seed", "3", "--frames", "1100", "--keys",
                                                  dir_.file("keys.txt"), "--record", dir_.file("run.rec"), "--trace",
                                                  dir_.file("recorded.trace")}),
                              &out),
                  0)
            << out;
        text_ = qt::ReadFile(dir_.file("run.rec"));
        ASSERT_FALSE(text_.empty());
    }
    int Replay(const std::string& recording, std::string* out) {
        qt::TempDir user;
        return qt::RunGame(Plus(Common(user), {"--replay", recording, "--trace", dir_.file("replayed.trace")}), out);
    }
    qt::TempDir dir_;
    std::string text_;
};

struct Broken {
    const char* name;
    std::string (*change)(const std::string&);
    const char* message;
};

std::string ReplaceFirst(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

const Broken kBroken[] = {
    {"WrongVersion", [](const std::string& t) { return ReplaceFirst(t, "qorvand-recording 1", "qorvand-recording 9"); },
     "not a recording of this game"},
    {"CutMidLine", [](const std::string& t) { return t.substr(0, t.rfind(" time ") + 4); }, "middle of a line"},
    {"UnknownWord", [](const std::string& t) { return ReplaceFirst(t, " time +", " tame +"); }, "broken line"},
    {"BadKeyName", [](const std::string& t) { return ReplaceFirst(t, " key RETURN", " key NOSUCHKEY"); },
     "broken line"},
    {"BadHold", [](const std::string& t) { return ReplaceFirst(t, " hold right", " hold right left"); }, "broken line"},
    {"FrameGoesBack", [](const std::string& t) { return t + "3 time +1\n"; }, "frame numbers go back"},
    {"Empty", [](const std::string&) { return std::string(); }, "empty"},
    {"ScoresCut", [](const std::string& t) { return ReplaceFirst(t, "scores ", "scores 00"); }, "broken line"},
};

// A recording that does not fit the game is refused before anything starts,
// with a message naming the line and exit code 2.
TEST_F(ReplayFile, ThatDoesNotFitIsRefusedWithItsMessage) {
    for (const Broken& b : kBroken) {
        const std::string changed = b.change(text_);
        ASSERT_NE(changed, text_) << b.name;
        ASSERT_TRUE(qt::WriteFile(dir_.file("bad.rec"), changed));
        std::string out;
        EXPECT_EQ(Replay(dir_.file("bad.rec"), &out), 2) << b.name << "\n" << out;
        EXPECT_NE(out.find(b.message), std::string::npos) << b.name << "\n" << out;
    }
    std::string out;
    EXPECT_EQ(Replay(dir_.file("missing.rec"), &out), 2);
    EXPECT_NE(out.find("cannot open recording"), std::string::npos) << out;
}

// Recordings are shared: a file made to hurt is refused before anything
// starts, with exit code 2 and a message that names what is wrong, shows the
// file's bytes only escaped and never reads more than a line's worth at once.
struct Hostile {
    const char* name;
    std::string (*make)(const qt::TempDir& dir);  // the file's path
    std::string message;
};

const std::string kHead = "qorvand-recording 1\ndepth 32\n";

std::string Written(const qt::TempDir& dir, const std::string& text) {
    const std::string path = dir.file("hostile.rec");
    return qt::WriteFile(path, text) ? path : "";
}

const Hostile kHostile[] = {
    {"LongLine", [](const qt::TempDir& d) { return Written(d, kHead + "5 key " + std::string(4 << 20, 'A') + "\n"); },
     "hostile.rec:3: the line is longer than 4096 bytes"},
    {"LongComment", [](const qt::TempDir& d) { return Written(d, kHead + "# " + std::string(4 << 20, '#') + "\n"); },
     "hostile.rec:3: the line is longer than 4096 bytes"},
    {"Fifo",
     [](const qt::TempDir& d) {
         const std::string path = d.file("fifo.rec");
         return mkfifo(path.c_str(), 0600) == 0 ? path : "";
     },
     "fifo.rec is not a regular file"},
    {"LargerThanAnyRecording",
     [](const qt::TempDir& d) {
         // Sparse: the size is there without the disk space.
         const std::string path = Written(d, kHead);
         return truncate(path.c_str(), 129LL << 20) == 0 ? path : "";
     },
     "hostile.rec: the file is larger than 128 MB"},
    {"DevZero", [](const qt::TempDir&) { return std::string("/dev/zero"); }, "/dev/zero is not a regular file"},
    {"StillClockEndsAfterHours",
     [](const qt::TempDir& d) { return Written(d, "qorvand-recording 1\nfixed-step 0\n100000000 end\n"); },
     "hostile.rec:3: frame 100000000 is later than any game reaches (frame 4320000 at 10 ms a frame)"},
    {"EndBeyondTheMission",
     [](const qt::TempDir& d) {
         // A fixed-step clock that runs on by itself, to a frame past twelve hours.
         return Written(d, kHead + "fixed-step 16\n128 time 102032\n129 time +16\n2700001 end\n");
     },
     "hostile.rec:6: frame 2700001 is later than any game reaches (frame 2700000 at 16 ms a frame)"},
    {"StepOutOfRange", [](const qt::TempDir& d) { return Written(d, kHead + "fixed-step 1001\n"); },
     "hostile.rec:3: broken line: fixed-step 1001"},
    {"EscapeBytes", [](const qt::TempDir& d) { return Written(d, kHead + "\x1b]0;INJECTED-TITLE\x07\x1b[31mred\n"); },
     "hostile.rec:3: broken line: \\x1b]0;INJECTED-TITLE\\x07\\x1b[31mred"},
    {"Nul", [](const qt::TempDir& d) { return Written(d, kHead + "depth 3" + std::string(1, '\0') + "2 after\n"); },
     "hostile.rec:3: broken line: depth 3\\x002 after"},
    {"LongBrokenLineIsCut",
     [](const qt::TempDir& d) { return Written(d, kHead + "5 key " + std::string(4000, 'B') + "\n"); },
     "broken line: 5 key " + std::string(74, 'B') + "...\n"},
};

TEST(HostileRecording, IsRefusedWithItsMessageAndNoRawBytes) {
    for (const Hostile& h : kHostile) {
        qt::TempDir dir;
        const std::string path = h.make(dir);
        ASSERT_FALSE(path.empty()) << h.name;
        std::string out;
        // The limit only keeps a hang from stalling the suite.
        EXPECT_EQ(qt::RunGame(Plus(Common(dir), {"--replay", path}), &out, 60), 2) << h.name << "\n" << out;
        EXPECT_NE(out.find(h.message), std::string::npos) << h.name << "\n" << out;
        EXPECT_LT(out.size(), 1000u) << h.name;
        const bool raw = std::any_of(out.begin(), out.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return (byte < 0x20 && c != '\n') || byte >= 0x7F;
        });
        EXPECT_FALSE(raw) << h.name << "\n" << out;
    }
}

// A second replay in one run (the fuzz target plays one after another) starts
// from the beginning of its recording, not where the first one left it.
TEST(ReplayAgain, StartsFromTheBeginningOfItsRecording) {
    qt::TempDir dir;
    ASSERT_TRUE(
        qt::WriteFile(dir.file("a.rec"), "qorvand-recording 1\nfixed-step 16\n2 key RETURN\n3 time 1000\n5 end\n"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QOR_RecordedOptions options;
        std::string error;
        ASSERT_TRUE(QOR_REPLAY_Load(dir.file("a.rec").c_str(), &options, &error)) << error;
        EXPECT_FALSE(QOR_REPLAY_OutOfStep());
        PlatEvent event{};
        ASSERT_TRUE(QOR_REPLAY_BeginFrame(1));
        EXPECT_FALSE(QOR_REPLAY_TakeEvent(&event));
        ASSERT_TRUE(QOR_REPLAY_BeginFrame(2));
        ASSERT_TRUE(QOR_REPLAY_TakeEvent(&event));
        EXPECT_EQ(event.key, PLAT_KeyFromName("RETURN"));
        ASSERT_TRUE(QOR_REPLAY_BeginFrame(3));
        QOR_REPLAY_FrameTime(999);  // not the recorded 1000: the replay leaves its recording
        EXPECT_TRUE(QOR_REPLAY_OutOfStep());
        QOR_REPLAY_Stop();
    }
}

// The recording decides the seed and the input: a replay refuses options that
// would contradict it.
TEST_F(ReplayFile, RefusesASeedKeysOrARecordingBesideIt) {
    for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{
             {"--seed", "5"}, {"--keys", dir_.file("keys.txt")}, {"--record", dir_.file("again.rec")}}) {
        qt::TempDir user;
        std::string out;
        EXPECT_EQ(qt::RunGame(Plus(Plus(Common(user), {"--replay", dir_.file("run.rec")}), extra), &out), 2)
            << extra[0];
        EXPECT_NE(out.find("--replay takes its seed and input from the recording"), std::string::npos) << out;
    }
}

// A recording cut at a line boundary (as a crash leaves it) replays up to its
// end and then shuts down normally.
TEST_F(ReplayFile, RunningPastTheEndShutsDownNormally) {
    const size_t line = text_.find("\n1050 key SPACE\n");
    ASSERT_NE(line, std::string::npos);
    ASSERT_TRUE(qt::WriteFile(dir_.file("short.rec"), text_.substr(0, text_.find('\n', line + 1) + 1)));
    std::string out;
    ASSERT_EQ(Replay(dir_.file("short.rec"), &out), 0) << out;
    const std::vector<std::string> lines = qt::SplitLines(qt::ReadFile(dir_.file("replayed.trace")));
    const std::vector<std::string> recorded = qt::SplitLines(qt::ReadFile(dir_.file("recorded.trace")));
    ASSERT_EQ(lines.size(), 1050u);
    EXPECT_TRUE(std::equal(lines.begin(), lines.end(), recorded.begin()));
}

// A run that leaves its recording (here: a frame's game clock changed by
// hand) stops there with a message and exit code 3.
TEST_F(ReplayFile, ThatLeavesItsRecordingStopsWithExitCode3) {
    const size_t at = text_.find(" time +16\n");
    ASSERT_NE(at, std::string::npos);
    const size_t start = text_.rfind('\n', at) + 1;
    const std::string frame = text_.substr(start, at - start);
    std::string changed = text_;
    changed.replace(at, 9, " time +17");
    ASSERT_TRUE(qt::WriteFile(dir_.file("changed.rec"), changed));
    std::string out;
    EXPECT_EQ(Replay(dir_.file("changed.rec"), &out), 3) << out;
    EXPECT_NE(out.find("left its recording at frame " + frame + " "), std::string::npos) << out;
}

// A replay is not played: the player's settings and scores stay untouched.
TEST_F(ReplayFile, LeavesThePlayersFilesAlone) {
    qt::TempDir user;
    std::string out;
    ASSERT_EQ(qt::RunGame(Plus(Common(user), {"--replay", dir_.file("run.rec")}), &out), 0) << out;
    EXPECT_TRUE(qt::ReadFile(user.file("qorvand.ini")).empty());
    EXPECT_TRUE(qt::ReadFile(user.file("qor_scores.dat")).empty());
}

// The kept recordings: each replays to the trace lines recorded with it.
std::vector<std::string> KeptRecordings() { return qt::NamesEndingIn(kReplayDir, ".rec"); }

class KeptRecording : public ::testing::TestWithParam<std::string> {};

TEST_P(KeptRecording, ReachesItsCheckpoints) {
    const std::string base = kReplayDir + "/" + GetParam();
    const std::vector<std::string> checkpoints = qt::SplitLines(qt::ReadFile(base + ".checkpoints"));
    ASSERT_FALSE(checkpoints.empty()) << "no checkpoints for " << GetParam();
    qt::TempDir dir;
    std::string out;
    ASSERT_EQ(qt::RunGame(Plus(Common(dir), {"--replay", base + ".rec", "--trace", dir.file("trace.txt")}), &out), 0)
        << out;
    std::map<std::string, std::string> byFrame;  // "frame N" -> its line
    for (const std::string& line : qt::SplitLines(qt::ReadFile(dir.file("trace.txt")))) {
        const size_t second = line.find(' ', 6);
        byFrame[line.substr(0, second)] = line;
    }
    for (const std::string& expected : checkpoints) {
        if (expected.empty()) continue;
        const std::string key = expected.substr(0, expected.find(' ', 6));
        ASSERT_TRUE(byFrame.count(key)) << GetParam() << ": the replay ended before " << key;
        EXPECT_EQ(byFrame[key], expected) << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Suite, KeptRecording, ::testing::ValuesIn(KeptRecordings()),
                         [](const auto& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeptRecording);

}  // namespace
