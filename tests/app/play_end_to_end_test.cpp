// The real program played: from the menu into a new game, the elevator ride
// out into a room and back, with the built content and a fixed seed.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// One trace line as its name/value pairs.
std::map<std::string, long> ParseTraceLine(const std::string& line) {
    std::map<std::string, long> values;
    std::istringstream in(line);
    std::string name;
    long value = 0;
    while (in >> name >> value) values[name] = value;
    return values;
}

std::vector<std::map<std::string, long>> ReadTrace(const std::string& path) {
    std::vector<std::map<std::string, long>> frames;
    for (const std::string& line : qt::SplitLines(qt::ReadFile(path)))
        if (!line.empty()) frames.push_back(ParseTraceLine(line));
    return frames;
}

// The index of the first frame from `from` on where `pred` holds, or -1.
template <typename Pred>
int FindFrame(const std::vector<std::map<std::string, long>>& frames, int from, Pred pred) {
    for (int i = from; i < static_cast<int>(frames.size()); ++i)
        if (pred(frames[i])) return i;
    return -1;
}

TEST(PlayEndToEnd, ANewGameRidesOutIntoARoomAndWalksBackToTheElevator) {
    qt::TempDir dir;
    // The first two seconds only measure the display; then RETURN leaves the
    // splash screen and RETURN on the menu starts the game. After the entry
    // wipe and the visitor's greeting (6 s) the agent walks right along the
    // corridor into the room, and later left through the same door.
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"),
                              "140 press RETURN\n142 release RETURN\n146 press RETURN\n148 release RETURN\n"
                              "560 press RIGHT\n700 release RIGHT\n900 press LEFT\n1000 release LEFT\n"));
    std::string out;
    ASSERT_EQ(qt::RunGame({"--headless", "--fixed-step", "16", "--seed", "7", "--frames", "1200", "--keys",
                           dir.file("keys.txt"), "--trace", dir.file("trace.txt"), "--screenshot",
                           "540:" + dir.file("elevator.bmp"), "--screenshot", "800:" + dir.file("room.bmp"),
                           "--user-dir", dir.path(), "--data", QOR_DATA_DIR_FOR_TESTS},
                          &out),
              0)
        << out;
    const auto frames = ReadTrace(dir.file("trace.txt"));
    ASSERT_EQ(frames.size(), 1200u);

    const int elevator = FindFrame(frames, 0, [](const auto& f) { return f.at("state") == 6; });
    ASSERT_GE(elevator, 0);
    EXPECT_EQ(frames[elevator].at("entry"), -1);
    const int room = FindFrame(frames, elevator, [](const auto& f) { return f.at("state") == 7; });
    ASSERT_GT(room, elevator) << "never walked out of the elevator";
    EXPECT_GE(frames[room].at("entry"), 0);
    EXPECT_EQ(frames[room].at("entryx"), 1);  // shaft 0's right-hand room
    EXPECT_EQ(frames[room].at("exit"), 1);    // EXIT_TOP_RIGHT
    const int back = FindFrame(frames, room, [](const auto& f) { return f.at("state") == 6; });
    ASSERT_GT(back, room) << "never walked back out of the room";
    EXPECT_EQ(frames[back].at("exit"), 0);  // EXIT_TOP_LEFT
    EXPECT_EQ(frames[back].at("shaft"), 0);
    // The mission clock runs on both screens, wipes included.
    EXPECT_NEAR(frames[room].at("timeleft") - frames.back().at("timeleft"),
                frames.back().at("time") - frames[room].at("time"), 64);

    for (const std::string& line : qt::SplitLines(qt::ReadFile(dir.file("dderrors.log")))) {
        const std::string text = line.rfind("ErrorLog: ", 0) == 0 ? line.substr(10) : line;
        if (text == "Error: Failed to read ini file. Using defaults.") continue;  // a first run has none
        EXPECT_EQ(text.find("Error"), std::string::npos) << line;
        EXPECT_EQ(text.find("Couldn't open"), std::string::npos) << line;
    }
    EXPECT_FALSE(qt::ReadFile(dir.file("elevator.bmp")).empty());
    EXPECT_FALSE(qt::ReadFile(dir.file("room.bmp")).empty());
}

TEST(PlayEndToEnd, ADeathInARoomCostsTheReplacementTimeOfTheDifficulty) {
    qt::TempDir dir;
    // Through the first room and the next shaft into the room beyond, where
    // the robot on the floor catches the agent walking into it.
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"),
                              "140 press RETURN\n142 release RETURN\n146 press RETURN\n148 release RETURN\n"
                              "560 press RIGHT\n700 release RIGHT\n900 press RIGHT\n1400 release RIGHT\n"
                              "1500 press SPACE\n1510 release SPACE\n1600 press LEFT\n3000 release LEFT\n"));
    std::string out;
    ASSERT_EQ(qt::RunGame({"--headless", "--fixed-step", "16", "--seed", "7", "--frames", "3000", "--keys",
                           dir.file("keys.txt"), "--trace", dir.file("trace.txt"), "--user-dir", dir.path(), "--data",
                           QOR_DATA_DIR_FOR_TESTS},
                          &out),
              0)
        << out;
    const auto frames = ReadTrace(dir.file("trace.txt"));
    ASSERT_EQ(frames.size(), 3000u);
    // The settings' default difficulty is HARD: ten minutes, plus the frame's own 16 ms.
    int deaths = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        const long spent = frames[i - 1].at("timeleft") - frames[i].at("timeleft");
        if (spent > 1000) {
            EXPECT_EQ(spent, 600000 + 16) << "frame " << frames[i].at("frame");
            EXPECT_EQ(frames[i].at("state"), 7);
            ++deaths;
        } else {
            EXPECT_LE(spent, 16);
        }
    }
    EXPECT_GE(deaths, 1);
}

}  // namespace
