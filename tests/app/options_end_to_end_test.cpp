// The real program through the options, the credits and the winning screen:
// a control key and the difficulty changed on the options screen, the testing
// keys switched on at the credits, a new game won at once with them, the
// winning animation run to the end score; the settings file keeps the
// changes and a second run reads them back.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/end_to_end_routes.h"
#include "support/test_support.h"

namespace {

// The state of every frame, from the trace.
std::vector<int> States(const std::string& trace) {
    std::vector<int> states;
    for (const std::string& line : qt::SplitLines(qt::ReadFile(trace))) {
        const size_t at = line.find(" state ");
        if (at != std::string::npos) states.push_back(std::stoi(line.substr(at + 7)));
    }
    return states;
}

TEST(OptionsEndToEnd, KeysAndDifficultyAreKeptTheTestingKeysWinAndTheAnimationLeadsToTheEndScore) {
    qt::TempDir dir;
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"), qt::RouteOptionsAndWin()));
    std::string out;
    ASSERT_EQ(qt::RunGame({"--headless", "--fixed-step", "16", "--seed", "7", "--frames", "1900", "--keys",
                           dir.file("keys.txt"), "--trace", dir.file("trace.txt"), "--user-dir", dir.path(), "--data",
                           QOR_DATA_DIR_FOR_TESTS},
                          &out),
              0)
        << out;

    // The screens in the order they were shown, and how long the win took.
    const std::vector<int> states = States(dir.file("trace.txt"));
    ASSERT_EQ(states.size(), 1900u);
    std::vector<int> order;
    int winFrames = 0;
    for (const int s : states) {
        if (order.empty() || order.back() != s) order.push_back(s);
        winFrames += s == 8;
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 1, 5, 1, 6, 7, 8, 9}));
    EXPECT_EQ(winFrames * 16, 1000 + 6400 + 1000);  // both wipes and the animation; keys cannot cut it short
    const std::string trace = qt::ReadFile(dir.file("trace.txt"));
    EXPECT_NE(trace.find("state 9 paused 0"), std::string::npos);
    EXPECT_NE(trace.rfind("success 1"), std::string::npos);

    const std::string kept = "[QORVAND]\n[INPUT]\n37\n39\n38\n40\n32\n[DIFFICULTY]\n1\n[LOOK]\n0\n[END_QORVAND]\n";
    EXPECT_EQ(qt::ReadFile(dir.file("qorvand.ini")), kept);

    // A second run reads them back (and writes them again unchanged).
    ASSERT_TRUE(qt::WriteFile(dir.file("none.txt"), ""));
    ASSERT_EQ(qt::RunGame({"--headless", "--fixed-step", "16", "--frames", "10", "--keys", dir.file("none.txt"),
                           "--user-dir", dir.path(), "--data", QOR_DATA_DIR_FOR_TESTS},
                          &out),
              0)
        << out;
    EXPECT_EQ(qt::ReadFile(dir.file("qorvand.ini")), kept);
    for (const std::string& line : qt::SplitLines(qt::ReadFile(dir.file("dderrors.log"))))
        EXPECT_EQ(line.find("Failed to read ini file"), std::string::npos) << line;
}

}  // namespace
