// The mouse in the real program: key-script mouse lines go through SDL's own
// event queue to the elevator screen's pocket computer, and a recording keeps
// them so that its replay plays the same.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/end_to_end_routes.h"
#include "support/test_support.h"

namespace {

std::vector<std::string> Args(const std::string& user, std::vector<std::string> more) {
    std::vector<std::string> args = {
        "--headless", "--fixed-step",         "16",         "--seed", "7", "--frames", "700",
        "--data",     QOR_DATA_DIR_FOR_TESTS, "--user-dir", user};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(MouseEndToEnd, AClickOpensTheBenchAnotherPressesPauseAndTheReplayPlaysTheSame) {
    qt::TempDir dir;
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"), qt::kRouteMouseOnTheBench));
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    std::string out;
    ASSERT_EQ(
        qt::RunGame(Args(dir.file("a"), {"--keys", dir.file("keys.txt"), "--trace", dir.file("live.txt"), "--record",
                                         dir.file("game.rec"), "--screenshot", "590:" + dir.file("bench.bmp")}),
                    &out),
        0)
        << out;
    const auto frames = qt::ReadTrace(dir.file("live.txt"));
    ASSERT_EQ(frames.size(), 700u);
    EXPECT_EQ(frames[555].at("state"), 6);
    EXPECT_EQ(frames[555].at("palmcomp"), 0);  // the map
    EXPECT_EQ(frames[570].at("palmcomp"), 1);  // the click opened the bench
    EXPECT_EQ(frames[570].at("paused"), 0);
    EXPECT_EQ(frames[620].at("paused"), 1);  // PAUSE clicked
    EXPECT_EQ(frames[650].at("timeleft"), frames[699].at("timeleft"));

    const std::string recording = qt::ReadFile(dir.file("game.rec"));
    EXPECT_NE(recording.find("\n562 mouse down 300 400\n"), std::string::npos);
    EXPECT_NE(recording.find("\n608 mouse up 594 386\n"), std::string::npos);
    ASSERT_EQ(qt::RunGame({"--headless", "--data", QOR_DATA_DIR_FOR_TESTS, "--user-dir", dir.file("b"), "--replay",
                           dir.file("game.rec"), "--trace", dir.file("replay.txt")},
                          &out),
              0)
        << out;
    EXPECT_EQ(qt::ReadFile(dir.file("replay.txt")), qt::ReadFile(dir.file("live.txt")));
}

}  // namespace
