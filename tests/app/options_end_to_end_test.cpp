// The real program through the options, the credits and the winning screen:
// a control key and the difficulty changed on the options screen, the testing
// keys switched on at the credits, a new game won at once with them, the
// winning animation run to the end score; the settings file keeps the
// changes and a second run reads them back.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace {

struct Tap {
    int frame;
    const char* key;
};

// Each key pressed for two frames.
std::string KeyScript(const std::vector<Tap>& taps, const std::vector<std::pair<int, int>>& rightHeld) {
    std::ostringstream s;
    for (const Tap& t : taps) s << t.frame << " press " << t.key << "\n" << t.frame + 2 << " release " << t.key << "\n";
    for (const auto& [from, to] : rightHeld) s << from << " press RIGHT\n" << to << " release RIGHT\n";
    return s.str();
}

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
    // Splash, menu down twice to the options; difficulty one step easier;
    // the key page, jump redefined as SPACE; back out, down to the credits,
    // F9; back, up to a new game; out of the elevator into the room (as the
    // play test walks), then E wins.
    const std::vector<Tap> taps = {
        {140, "RETURN"}, {150, "DOWN"},   {154, "DOWN"},   {158, "RETURN"}, {230, "LEFT"},   {250, "DOWN"},
        {254, "DOWN"},   {258, "RETURN"}, {262, "DOWN"},   {266, "DOWN"},   {270, "DOWN"},   {274, "DOWN"},
        {278, "RETURN"}, {290, "SPACE"},  {296, "DOWN"},   {300, "RETURN"}, {304, "DOWN"},   {308, "RETURN"},
        {390, "DOWN"},   {394, "DOWN"},   {398, "RETURN"}, {480, "F9"},     {500, "ESCAPE"}, {580, "UP"},
        {584, "UP"},     {588, "UP"},     {592, "UP"},     {596, "RETURN"}, {1260, "E"},
    };
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"), KeyScript(taps, {{1010, 1150}})));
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

    const std::string kept = "[QORVAND]\n[INPUT]\n37\n39\n38\n40\n32\n[DIFFICULTY]\n1\n[END_QORVAND]\n";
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
