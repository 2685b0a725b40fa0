// The whole game through its front end, played by the real program: the
// splash, the menu, the options (difficulty and a control key), the briefing,
// the credits' testing keys, a short mission that runs out of time, the name
// typed on the end-score screen, the high-score table, and the way out. A
// second run reads the settings and the table back.
#include <string>
#include <vector>

#include "app/end_to_end_routes.h"
#include "support/test_support.h"

namespace {

int RunWithKeys(const qt::TempDir& dir, const std::string& keys, const std::string& trace,
                const std::vector<std::string>& shots, std::string* out) {
    if (!qt::WriteFile(dir.file("keys.txt"), keys)) return -1;
    std::vector<std::string> args = {"--headless",
                                     "--fixed-step",
                                     "16",
                                     "--seed",
                                     "7",
                                     "--frames",
                                     "3300",
                                     "--keys",
                                     dir.file("keys.txt"),
                                     "--trace",
                                     dir.file(trace),
                                     "--user-dir",
                                     dir.path(),
                                     "--data",
                                     QOR_DATA_DIR_FOR_TESTS};
    for (const std::string& shot : shots) {
        args.push_back("--screenshot");
        args.push_back(shot);
    }
    return qt::RunGame(args, out);
}

}  // namespace

TEST(FrontEndEndToEnd, AWholeGameFromTheSplashToTheHighScoresKeepsItsSettingsAndScore) {
    qt::TempDir dir;
    std::string out;
    ASSERT_EQ(RunWithKeys(dir, qt::kRouteWholeGame, "trace1.txt",
                          {"289:" + dir.file("keys1.bmp"), "2775:" + dir.file("new_score.bmp"),
                           "2990:" + dir.file("scores1.bmp")},
                          &out),
              0)
        << out;
    const std::vector<qt::TraceFrame> frames = qt::ReadTrace(dir.file("trace1.txt"));
    ASSERT_FALSE(frames.empty());
    EXPECT_LT(frames.size(), 3300u) << "EXIT on the menu did not end the program";

    // The screens in the order they were visited.
    std::vector<int> visited;
    for (const qt::TraceFrame& f : frames)
        if (visited.empty() || visited.back() != f.at("state")) visited.push_back(static_cast<int>(f.at("state")));
    // The name kept, the table with the new line comes before the menu.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 3, 1, 2, 1, 5, 1, 6, 7, 9, 4, 1, 4, 1, 10}));

    // The search found a code; the clock ran out in the room.
    EXPECT_EQ(frames.back().at("passwords"), 1);
    EXPECT_LE(frames.back().at("timeleft"), 0);

    // The settings file keeps A for RUN LEFT and MEDIUM; the MEDIUM table
    // (the second of three, 15 entries of a 4-byte score and an 8-byte name)
    // starts with 100 points for BOND.
    const std::string ini = qt::ReadFile(dir.file("qorvand.ini"));
    EXPECT_NE(ini.find("[INPUT]\n65\n39\n38\n40\n17\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[DIFFICULTY]\n1\n"), std::string::npos) << ini;
    const std::string scores = qt::ReadFile(dir.file("qor_scores.dat"));
    ASSERT_EQ(scores.size(), 540u);
    const std::string medium = scores.substr(180, 12);
    EXPECT_EQ(medium, std::string("\x64\0\0\0BOND \0\0\0", 12));

    // A second run reads both back: its key page and high-score table are the
    // same pictures as the first run's.
    ASSERT_EQ(RunWithKeys(dir, std::string(qt::kRouteSecondRun) + "500 quit\n", "trace2.txt",
                          {"289:" + dir.file("keys2.bmp"), "462:" + dir.file("scores2.bmp")}, &out),
              0)
        << out;
    const std::string keys1 = qt::ReadFile(dir.file("keys1.bmp"));
    const std::string scores1 = qt::ReadFile(dir.file("scores1.bmp"));
    ASSERT_FALSE(keys1.empty());
    ASSERT_FALSE(scores1.empty());
    EXPECT_TRUE(keys1 == qt::ReadFile(dir.file("keys2.bmp"))) << "the key page differs after a restart";
    EXPECT_TRUE(scores1 == qt::ReadFile(dir.file("scores2.bmp"))) << "the high-score table differs after a restart";
    // The table shown straight after the name highlights the new line: only
    // that line differs from the same table seen from the menu.
    EXPECT_FALSE(qt::ReadFile(dir.file("new_score.bmp")) == scores1);
    EXPECT_EQ(qt::ReadFile(dir.file("dderrors.log")).find("Failed to read ini file"), std::string::npos);
}
