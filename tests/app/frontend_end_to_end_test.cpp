// The whole game through its front end, played by the real program: the
// splash, the menu, the options (difficulty and a control key), the briefing,
// the credits' testing keys, a short mission that runs out of time, the name
// typed on the end-score screen, the high-score table, and the way out. A
// second run reads the settings and the table back.
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// Frame by frame at 16 ms with seed 7: options at 170 (difficulty one step
// down to MEDIUM, RUN LEFT becomes A), briefing at 374, credits at 442 (F9
// switches the testing keys on), a new game at 606; in the first room the
// agent runs to the fireplace and searches it (a lift code), then T leaves
// ten seconds on the clock; the name BOND on the end-score screen, the
// high-score screen at 2742, and EXIT on the menu.
const char* const kWholeGame =
    "140 press RETURN\n141 release RETURN\n160 press DOWN\n161 release DOWN\n"
    "164 press DOWN\n165 release DOWN\n170 press RETURN\n171 release RETURN\n"
    "245 press LEFT\n246 release LEFT\n250 press DOWN\n251 release DOWN\n"
    "254 press DOWN\n255 release DOWN\n258 press RETURN\n259 release RETURN\n"
    "262 press RETURN\n263 release RETURN\n266 press A\n267 release A\n"
    "270 press DOWN\n271 release DOWN\n274 press DOWN\n275 release DOWN\n"
    "278 press DOWN\n279 release DOWN\n282 press DOWN\n283 release DOWN\n"
    "286 press DOWN\n287 release DOWN\n290 press RETURN\n291 release RETURN\n"
    "294 press DOWN\n295 release DOWN\n298 press RETURN\n299 release RETURN\n"
    "370 press UP\n371 release UP\n374 press RETURN\n375 release RETURN\n"
    "380 press RIGHT\n381 release RIGHT\n420 press ESCAPE\n421 release ESCAPE\n"
    "430 press DOWN\n431 release DOWN\n434 press DOWN\n435 release DOWN\n"
    "438 press DOWN\n439 release DOWN\n442 press RETURN\n443 release RETURN\n"
    "510 press F9\n511 release F9\n520 press ESCAPE\n521 release ESCAPE\n"
    "590 press UP\n591 release UP\n594 press UP\n595 release UP\n"
    "598 press UP\n599 release UP\n602 press UP\n603 release UP\n"
    "606 press RETURN\n607 release RETURN\n1020 press RIGHT\n1160 release RIGHT\n"
    "1290 press RIGHT\n1330 release RIGHT\n1340 press UP\n1720 release UP\n"
    "1730 press T\n1731 release T\n2620 press B\n2621 release B\n"
    "2624 press O\n2625 release O\n2628 press N\n2629 release N\n"
    "2632 press D\n2633 release D\n2640 press RETURN\n2641 release RETURN\n"
    "2730 press DOWN\n2731 release DOWN\n2734 press DOWN\n2735 release DOWN\n"
    "2738 press DOWN\n2739 release DOWN\n2742 press RETURN\n2743 release RETURN\n"
    "2840 press ESCAPE\n2841 release ESCAPE\n2920 press DOWN\n2921 release DOWN\n"
    "2924 press DOWN\n2925 release DOWN\n2928 press RETURN\n2929 release RETURN\n";

// The second run opens the key page the same way and then the high scores.
const char* const kSecondRun =
    "140 press RETURN\n141 release RETURN\n160 press DOWN\n161 release DOWN\n"
    "164 press DOWN\n165 release DOWN\n170 press RETURN\n171 release RETURN\n"
    "250 press DOWN\n251 release DOWN\n254 press DOWN\n255 release DOWN\n"
    "258 press RETURN\n259 release RETURN\n270 press DOWN\n271 release DOWN\n"
    "274 press DOWN\n275 release DOWN\n278 press DOWN\n279 release DOWN\n"
    "282 press DOWN\n283 release DOWN\n286 press DOWN\n287 release DOWN\n"
    "290 press RETURN\n291 release RETURN\n294 press DOWN\n295 release DOWN\n"
    "298 press RETURN\n299 release RETURN\n370 press DOWN\n371 release DOWN\n"
    "374 press RETURN\n375 release RETURN\n";

int RunWithKeys(const qt::TempDir& dir, const std::string& keys, const std::string& trace,
                const std::vector<std::string>& shots, std::string* out) {
    if (!qt::WriteFile(dir.file("keys.txt"), keys)) return -1;
    std::vector<std::string> args = {"--headless",
                                     "--fixed-step",
                                     "16",
                                     "--seed",
                                     "7",
                                     "--frames",
                                     "3100",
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
    ASSERT_EQ(RunWithKeys(dir, kWholeGame, "trace1.txt",
                          {"289:" + dir.file("keys1.bmp"), "2830:" + dir.file("scores1.bmp")}, &out),
              0)
        << out;
    const std::vector<qt::TraceFrame> frames = qt::ReadTrace(dir.file("trace1.txt"));
    ASSERT_FALSE(frames.empty());
    EXPECT_LT(frames.size(), 3100u) << "EXIT on the menu did not end the program";

    // The screens in the order they were visited.
    std::vector<int> visited;
    for (const qt::TraceFrame& f : frames)
        if (visited.empty() || visited.back() != f.at("state")) visited.push_back(static_cast<int>(f.at("state")));
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 3, 1, 2, 1, 5, 1, 6, 7, 9, 1, 4, 1, 10}));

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
    ASSERT_EQ(RunWithKeys(dir, std::string(kSecondRun) + "500 quit\n", "trace2.txt",
                          {"289:" + dir.file("keys2.bmp"), "462:" + dir.file("scores2.bmp")}, &out),
              0)
        << out;
    const std::string keys1 = qt::ReadFile(dir.file("keys1.bmp"));
    const std::string scores1 = qt::ReadFile(dir.file("scores1.bmp"));
    ASSERT_FALSE(keys1.empty());
    ASSERT_FALSE(scores1.empty());
    EXPECT_TRUE(keys1 == qt::ReadFile(dir.file("keys2.bmp"))) << "the key page differs after a restart";
    EXPECT_TRUE(scores1 == qt::ReadFile(dir.file("scores2.bmp"))) << "the high-score table differs after a restart";
    EXPECT_EQ(qt::ReadFile(dir.file("dderrors.log")).find("Failed to read ini file"), std::string::npos);
}
