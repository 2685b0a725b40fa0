// The game plays the same whether its frames are drawn or not. Every kept
// recording of the replay suite and every end-to-end route runs headless
// twice: drawing every frame (--draw-all), and drawing only the frames whose
// pictures are asked for. The traces must be identical line for line, and
// the pictures byte for byte; a frame drawn after hundreds that were not must
// look as it does after every one was drawn.

#include <algorithm>
#include <string>
#include <vector>

#include "app/end_to_end_routes.h"
#include "support/test_support.h"

namespace {

const std::string kReplayDir = std::string(QOR_TESTS_SOURCE_DIR) + "/replay";

struct Run {
    int exitCode = -1;
    std::string output;
    std::vector<std::string> traceLines;
    std::vector<std::string> pictures;  // in the order of the frames asked for
};

Run Play(std::vector<std::string> args, const std::vector<int>& shots, bool drawAll) {
    qt::TempDir dir;
    args.insert(args.end(), {"--headless", "--user-dir", dir.path(), "--trace", dir.file("trace.txt")});
    if (drawAll) args.push_back("--draw-all");
    for (const int frame : shots) {
        args.push_back("--screenshot");
        args.push_back(std::to_string(frame) + ":" + dir.file(std::to_string(frame) + ".bmp"));
    }
    Run run;
    run.exitCode = qt::RunGame(args, &run.output);
    run.traceLines = qt::SplitLines(qt::ReadFile(dir.file("trace.txt")));
    for (const int frame : shots) run.pictures.push_back(qt::ReadFile(dir.file(std::to_string(frame) + ".bmp")));
    return run;
}

void ExpectTheSameBothWays(const std::vector<std::string>& args, const std::vector<int>& shots) {
    const Run drawn = Play(args, shots, true);
    const Run undrawn = Play(args, shots, false);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    ASSERT_EQ(undrawn.exitCode, 0) << undrawn.output;
    ASSERT_FALSE(drawn.traceLines.empty());
    // The first frame that differs, rather than two whole traces.
    const auto differ = std::mismatch(drawn.traceLines.begin(), drawn.traceLines.end(), undrawn.traceLines.begin(),
                                      undrawn.traceLines.end());
    EXPECT_TRUE(differ.first == drawn.traceLines.end() && differ.second == undrawn.traceLines.end())
        << "drawn:   " << (differ.first == drawn.traceLines.end() ? "(ended)" : *differ.first) << "\n"
        << "undrawn: " << (differ.second == undrawn.traceLines.end() ? "(ended)" : *differ.second);
    for (size_t i = 0; i < shots.size(); ++i) {
        if (static_cast<size_t>(shots[i]) > drawn.traceLines.size()) continue;  // the run ended before it
        ASSERT_FALSE(drawn.pictures[i].empty()) << "frame " << shots[i];
        EXPECT_TRUE(drawn.pictures[i] == undrawn.pictures[i]) << "the pictures of frame " << shots[i] << " differ";
    }
}

// Every 150th frame of a run of `frames`, then the frame after each of them
// (a picture drawn when the one before it was drawn too).
std::vector<int> SpreadOver(int frames) {
    std::vector<int> shots;
    for (int f = 150; f < frames; f += 150) shots.insert(shots.end(), {f, f + 1});
    return shots;
}

std::vector<std::string> KeptRecordings() { return qt::NamesEndingIn(kReplayDir, ".rec"); }

class RecordingDrawnOrNot : public ::testing::TestWithParam<std::string> {};

// The recording's own checkpoints are pictured, and frames spread over it.
TEST_P(RecordingDrawnOrNot, PlaysTheSameAndShowsTheSamePictures) {
    const std::string base = kReplayDir + "/" + GetParam();
    std::vector<int> shots;
    for (const std::string& line : qt::SplitLines(qt::ReadFile(base + ".checkpoints")))
        if (line.rfind("frame ", 0) == 0) shots.push_back(std::stoi(line.substr(6)));
    ASSERT_FALSE(shots.empty());
    const std::vector<int> spread = SpreadOver(shots.back());
    shots.insert(shots.end(), spread.begin(), spread.end());
    ExpectTheSameBothWays({"--data", QOR_DATA_DIR_FOR_TESTS, "--replay", base + ".rec"}, shots);
}

INSTANTIATE_TEST_SUITE_P(Suite, RecordingDrawnOrNot, ::testing::ValuesIn(KeptRecordings()),
                         [](const auto& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RecordingDrawnOrNot);

class RouteDrawnOrNot : public ::testing::TestWithParam<qt::Route> {};

TEST_P(RouteDrawnOrNot, PlaysTheSameAndShowsTheSamePictures) {
    const qt::Route& route = GetParam();
    qt::TempDir dir;
    const std::string data = route.frozenRooms
                                 ? qt::DataWithRooms(dir, QOR_TESTS_SOURCE_DIR "/app/fixtures/play_rooms.txt")
                                 : std::string(QOR_DATA_DIR_FOR_TESTS);
    ASSERT_FALSE(data.empty());
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"), route.keys));
    std::vector<std::string> args = {"--fixed-step", "16", "--keys", dir.file("keys.txt"), "--data", data};
    args.insert(args.end(), route.args.begin(), route.args.end());
    const auto frames = std::find(route.args.begin(), route.args.end(), "--frames");
    ASSERT_NE(frames, route.args.end());
    ExpectTheSameBothWays(args, SpreadOver(std::stoi(*(frames + 1))));
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, RouteDrawnOrNot, ::testing::ValuesIn(qt::EndToEndRoutes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
