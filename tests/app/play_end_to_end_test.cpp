// The real program played: from the menu into a new game, the elevator ride
// out into a room and back, a whole visit with its panels, somersault and
// death, with the built content and a fixed seed.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/end_to_end_routes.h"
#include "support/test_support.h"

namespace {

constexpr long kRoomState = 7;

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
    // splash screen and RETURN on the menu starts the game.
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"), qt::kRouteIntoARoomAndBack));
    std::string out;
    ASSERT_EQ(qt::RunGame({"--headless", "--fixed-step", "16", "--seed", "7", "--frames", "1200", "--keys",
                           dir.file("keys.txt"), "--trace", dir.file("trace.txt"), "--screenshot",
                           "540:" + dir.file("elevator.bmp"), "--screenshot", "800:" + dir.file("room.bmp"),
                           "--user-dir", dir.path(), "--data", QOR_DATA_DIR_FOR_TESTS},
                          &out),
              0)
        << out;
    const auto frames = qt::ReadTrace(dir.file("trace.txt"));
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

// Walking out of the elevator to the right enters a room at its left edge,
// to the left at its right edge: either way the whole figure stands inside
// the picture, clear of the edge it came through. The rooms are drawn in the
// classic look, so the wall beside the door is one flat colour.
TEST(PlayEndToEnd, TheAgentComesInWhollyInsideTheRoomAtEitherDoor) {
    struct Way {
        const char* key;
        int torsoX;
        int edge;  // the picture's column at the door
    };
    for (const Way way : {Way{"RIGHT", 16, 0}, Way{"LEFT", 624, 639}}) {
        SCOPED_TRACE(way.key);
        qt::TempDir dir;
        ASSERT_TRUE(qt::WriteFile(dir.file("qorvand.ini"), "[LOOK]\n1\n"));
        ASSERT_TRUE(
            qt::WriteFile(dir.file("keys.txt"), std::string("140 press RETURN\n142 release RETURN\n"
                                                            "146 press RETURN\n148 release RETURN\n560 press ") +
                                                    way.key + "\n700 release " + way.key + "\n"));
        std::string out;
        ASSERT_EQ(
            qt::RunGame({"--headless", "--fixed-step", "16", "--seed", "7", "--frames", "850", "--keys",
                         dir.file("keys.txt"), "--trace", dir.file("trace.txt"), "--screenshot",
                         "850:" + dir.file("room.bmp"), "--user-dir", dir.path(), "--data", QOR_DATA_DIR_FOR_TESTS},
                        &out),
            0)
            << out;
        const auto frames = qt::ReadTrace(dir.file("trace.txt"));
        ASSERT_EQ(frames.size(), 850u);
        const auto& last = frames.back();
        ASSERT_EQ(last.at("state"), kRoomState);
        EXPECT_EQ(last.at("agentx"), way.torsoX);
        const std::vector<uint32_t> px = qt::BmpPixels(qt::ReadFile(dir.file("room.bmp")), 640, 480);
        ASSERT_EQ(px.size(), 640u * 480u);
        const int torsoY = static_cast<int>(last.at("agenty"));
        const uint32_t wall = px[static_cast<size_t>(torsoY) * 640 + way.edge];
        int figure = 0;
        for (int y = torsoY - 36; y <= torsoY + 36; ++y) {  // between the door's floor and its lintel
            EXPECT_EQ(px[static_cast<size_t>(y) * 640 + way.edge], wall) << "the figure reaches the edge at y " << y;
            for (int x = way.torsoX - 14; x <= way.torsoX + 14; ++x)
                if (px[static_cast<size_t>(y) * 640 + x] != wall) ++figure;
        }
        EXPECT_GT(figure, 200);  // he is there, beside the edge
    }
}

// The screens' numbers and the agent's actions the trace shows.
constexpr long kElevator = 6, kRoom = 7;
constexpr long kRunRight = 2, kRunLeft = 3, kTumbleRight = 4, kLowTumbleLeft = 7, kDie = 9, kZapped = 10;

long CodesHeld(const std::map<std::string, long>& f) { return f.at("snoozes") + f.at("lifts") + f.at("pieces"); }

TEST(PlayEndToEnd, AWholeVisitRidesSearchesUsesATerminalTumblesAndPaysForADeath) {
    qt::TempDir dir;
    // A frozen room set: the route below depends on these rooms.
    const std::string data = qt::DataWithRooms(dir, QOR_TESTS_SOURCE_DIR "/app/fixtures/play_rooms.txt");
    ASSERT_FALSE(data.empty());
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"), qt::kRouteWholeVisit));
    std::string out;
    std::vector<std::string> args = {"--headless",
                                     "--fixed-step",
                                     "16",
                                     "--seed",
                                     "45",
                                     "--frames",
                                     "3000",
                                     "--keys",
                                     dir.file("keys.txt"),
                                     "--trace",
                                     dir.file("trace.txt"),
                                     "--user-dir",
                                     dir.path(),
                                     "--data",
                                     data};
    for (const char* shot : {"590:riding", "1080:room", "1200:terminal", "1630:tumble", "2680:zapped"}) {
        const std::string text = shot;
        args.push_back("--screenshot");
        args.push_back(text.substr(0, text.find(':') + 1) + dir.file(text.substr(text.find(':') + 1) + ".bmp"));
    }
    ASSERT_EQ(qt::RunGame(args, &out), 0) << out;
    const auto frames = qt::ReadTrace(dir.file("trace.txt"));
    ASSERT_EQ(frames.size(), 3000u);
    auto in = [](long state) { return [state](const auto& f) { return f.at("state") == state; }; };

    // The ride: down to the lower stop of the first floor and back up.
    const int elevator = FindFrame(frames, 0, in(kElevator));
    ASSERT_GE(elevator, 0);
    const int top = frames[elevator].at("pos");
    const int down = FindFrame(frames, elevator, [top](const auto& f) { return f.at("pos") == top + 272; });
    ASSERT_GT(down, elevator) << "the car never reached the lower stop";
    const int up = FindFrame(frames, down, [top](const auto& f) { return f.at("pos") == top; });
    ASSERT_GT(up, down) << "the car never came back up";

    // Into the room on the right, through its upper left door.
    const int room = FindFrame(frames, up, in(kRoom));
    ASSERT_GT(room, up);
    EXPECT_EQ(frames[room].at("exit"), 1);  // EXIT_TOP_RIGHT
    const long firstRoom = frames[room].at("entry");
    const int leaving = FindFrame(frames, room, in(kElevator));
    ASSERT_GT(leaving, room) << "never walked back out to the elevator";

    // Within the visit: the terminal opened and closed, a run, a somersault,
    // and a search held to the end that gave a code.
    const int terminal = FindFrame(frames, room, [](const auto& f) { return f.at("terminal") == 1; });
    ASSERT_GT(terminal, room);
    ASSERT_LT(terminal, leaving);
    const int loggedOff = FindFrame(frames, terminal, [](const auto& f) { return f.at("terminal") == 0; });
    ASSERT_GT(loggedOff, terminal);
    EXPECT_LT(loggedOff, leaving);
    const int run = FindFrame(frames, loggedOff,
                              [](const auto& f) { return f.at("action") == kRunRight || f.at("action") == kRunLeft; });
    EXPECT_GT(run, loggedOff);
    EXPECT_LT(run, leaving);
    const int found = FindFrame(frames, room, [&](const auto& f) { return CodesHeld(f) > CodesHeld(frames[room]); });
    ASSERT_GT(found, room) << "the search found nothing";
    EXPECT_LT(found, leaving);
    EXPECT_EQ(frames[found].at("search"), 1);
    EXPECT_EQ(frames[found].at("passwords") + frames[found].at("pieces"),
              frames[room].at("passwords") + frames[room].at("pieces") + 1);
    const int tumble = FindFrame(frames, found, [](const auto& f) {
        return f.at("action") >= kTumbleRight && f.at("action") <= kLowTumbleLeft;
    });
    ASSERT_GT(tumble, found);
    EXPECT_LT(tumble, leaving);
    // The somersault carries the agent off the floor and puts him down again.
    const int landed = FindFrame(
        frames, tumble, [](const auto& f) { return f.at("action") < kTumbleRight || f.at("action") > kLowTumbleLeft; });
    ASSERT_GT(landed, tumble);
    int highest = frames[tumble].at("agenty");
    for (int i = tumble; i < landed; ++i) highest = std::min<int>(highest, frames[i].at("agenty"));
    EXPECT_LT(highest, frames[tumble].at("agenty") - 10);
    EXPECT_NEAR(frames[landed].at("agenty"), frames[tumble].at("agenty"), 4);
    EXPECT_EQ(frames[leaving].at("exit"), 0);  // EXIT_TOP_LEFT, the door he came in by

    // Down past the lower stop to the next floor, and into the room there.
    const int floorBelow = FindFrame(frames, leaving, [top](const auto& f) { return f.at("pos") == top + 640; });
    ASSERT_GT(floorBelow, leaving);
    const int next = FindFrame(frames, floorBelow, in(kRoom));
    ASSERT_GT(next, floorBelow);
    EXPECT_NE(frames[next].at("entry"), firstRoom);
    EXPECT_EQ(frames[next].at("entryx"), 1);
    EXPECT_EQ(frames[next].at("entryy"), frames[room].at("entryy") + 1);
    EXPECT_EQ(frames[next].at("exit"), 1);

    // The robot zaps him; he dies, and the room starts again ten minutes
    // (HARD, the default) later.
    const int zapped = FindFrame(frames, next, [](const auto& f) { return f.at("action") == kZapped; });
    ASSERT_GT(zapped, next);
    const int dying = FindFrame(frames, zapped, [](const auto& f) { return f.at("action") == kDie; });
    ASSERT_GT(dying, zapped);
    int penalties = 0;
    for (int i = dying; i < static_cast<int>(frames.size()); ++i) {
        const long spent = frames[i - 1].at("timeleft") - frames[i].at("timeleft");
        if (spent <= 16) continue;
        EXPECT_EQ(spent, 600000 + 16) << "frame " << frames[i].at("frame");
        EXPECT_EQ(frames[i].at("state"), kRoom);
        EXPECT_EQ(frames[i].at("entry"), frames[next].at("entry"));
        ++penalties;
    }
    EXPECT_EQ(penalties, 1);
    EXPECT_EQ(frames.back().at("state"), kRoom);

    for (const char* shot : {"riding.bmp", "room.bmp", "terminal.bmp", "tumble.bmp", "zapped.bmp"})
        EXPECT_FALSE(qt::ReadFile(dir.file(shot)).empty()) << shot;
}

TEST(PlayEndToEnd, ADeathInARoomCostsTheReplacementTimeOfTheDifficulty) {
    qt::TempDir dir;
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"), qt::kRouteDeath));
    std::string out;
    ASSERT_EQ(qt::RunGame({"--headless", "--fixed-step", "16", "--seed", "7", "--frames", "3000", "--keys",
                           dir.file("keys.txt"), "--trace", dir.file("trace.txt"), "--user-dir", dir.path(), "--data",
                           QOR_DATA_DIR_FOR_TESTS},
                          &out),
              0)
        << out;
    const auto frames = qt::ReadTrace(dir.file("trace.txt"));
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

TEST(PlayEndToEnd, TheRobotsOfARoomPatrolTurnAndZapWhileItsOrbFliesUntilItHitsOne) {
    qt::TempDir dir;
    // A frozen room set: the route below depends on these rooms.
    const std::string data = qt::DataWithRooms(dir, QOR_TESTS_SOURCE_DIR "/app/fixtures/play_rooms.txt");
    ASSERT_FALSE(data.empty());
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"), qt::kRouteRobotsAndOrb));
    std::string out;
    ASSERT_EQ(qt::RunGame({"--headless",
                           "--fixed-step",
                           "16",
                           "--seed",
                           "5",
                           "--frames",
                           "1400",
                           "--keys",
                           dir.file("keys.txt"),
                           "--trace",
                           dir.file("trace.txt"),
                           "--screenshot",
                           "900:" + dir.file("a.bmp"),
                           "--screenshot",
                           "1000:" + dir.file("b.bmp"),
                           "--screenshot",
                           "1100:" + dir.file("c.bmp"),
                           "--user-dir",
                           dir.path(),
                           "--data",
                           data},
                          &out),
              0)
        << out;
    const auto frames = qt::ReadTrace(dir.file("trace.txt"));
    ASSERT_EQ(frames.size(), 1400u);
    const int room = FindFrame(frames, 0, [](const auto& f) { return f.at("state") == kRoom; });
    ASSERT_GE(room, 0);
    // Counted over the visit, from the end of the entry wipe.
    int zapping = 0, turns = 0, orbSteps = 0, orbGone = -1;
    long left = 640, right = 0;
    for (size_t i = room + 70; i < frames.size(); ++i) {
        const auto& f = frames[i];
        const auto& g = frames[i - 1];
        ASSERT_EQ(f.at("state"), kRoom);
        EXPECT_EQ(f.at("action"), 0) << "nothing reaches the agent at the door";
        zapping += f.at("zaps") > 0;
        for (const char* rot : {"rot0", "rot1", "rot2", "rot3"}) turns += f.at(rot) != g.at(rot);
        if (f.at("orb") == 0) {
            if (orbGone < 0) orbGone = static_cast<int>(i);
            continue;
        }
        EXPECT_LT(orbGone, 0) << "a destroyed orb came back";
        orbSteps += f.at("orbx") != g.at("orbx") || f.at("orby") != g.at("orby");
        left = std::min(left, f.at("orbx"));
        right = std::max(right, f.at("orbx"));
    }
    EXPECT_GT(zapping, 60) << "no robot zapped for a second";
    EXPECT_GE(turns, 12) << "no robot turned round";
    EXPECT_GT(orbSteps, 100);
    EXPECT_GT(right - left, 100) << "the orb kept to one spot";
    EXPECT_GT(orbGone, 0) << "the orb flew through the robot and its zaps";
    for (const char* shot : {"a.bmp", "b.bmp", "c.bmp"}) EXPECT_FALSE(qt::ReadFile(dir.file(shot)).empty()) << shot;
}

}  // namespace
