// The real program stopped and continued: a mission quit in the elevator, in
// a room half way through a search, after a piece was found, with a letter
// assembled and after a death comes back with the same mission record and pocket computer, and a
// mission continued in the elevator plays on exactly as one never stopped.
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/end_to_end_routes.h"
#include "support/test_support.h"

namespace {

using Trace = std::vector<qt::TraceFrame>;

// The mission record and the pocket computer, as the trace shows them.
const char* const kMissionFields[] = {"shaft", "pos",    "entry",     "entryx",  "entryy", "timeleft", "snoozes",
                                      "lifts", "pieces", "passwords", "success", "exit",   "palmcomp", "letters"};

// The key script's events from frame `from` on, moved `shift` frames earlier.
std::string ShiftedKeys(const std::string& keys, int from, int shift) {
    std::istringstream in(keys);
    std::ostringstream out;
    int frame = 0;
    std::string rest;
    while (in >> frame && std::getline(in, rest))
        if (frame > from) out << frame - shift << rest << "\n";
    return out.str();
}

class ContinueEndToEnd : public ::testing::Test {
protected:
    // One run in the test's user folder; its trace.
    Trace Run(const std::string& keys, std::vector<std::string> args, int frames, const char* name,
              const qt::TempDir* user = nullptr) {
        if (user == nullptr) user = &user_;
        const std::string keysFile = user->file(std::string(name) + ".keys");
        const std::string traceFile = user->file(std::string(name) + ".trace");
        EXPECT_TRUE(qt::WriteFile(keysFile, keys));
        args.insert(args.end(), {"--headless", "--fixed-step", "16", "--frames", std::to_string(frames), "--keys",
                                 keysFile, "--trace", traceFile, "--user-dir", user->path()});
        std::string out;
        EXPECT_EQ(qt::RunGame(args, &out), 0) << out;
        return qt::ReadTrace(traceFile);
    }
    std::vector<std::string> Data(bool frozenRooms) {
        if (!frozenRooms) return {"--data", QOR_DATA_DIR_FOR_TESTS};
        if (frozen_.empty())
            frozen_ = qt::DataWithRooms(data_, std::string(QOR_TESTS_SOURCE_DIR) + "/app/fixtures/play_rooms.txt");
        return {"--data", frozen_};
    }
    // Quits the route at `quit`, continues it, and requires the continued
    // game's first line to show what the stopped game's last one did.
    qt::TraceFrame QuitAndContinue(const qt::Route& route, int quit, long state) {
        SCOPED_TRACE(std::string(route.name) + " quit at " + std::to_string(quit));
        const std::vector<std::string> data = Data(route.frozenRooms);
        std::vector<std::string> args = data;
        args.insert(args.end(), {"--seed", route.args[1]});
        qt::TempDir user;
        const Trace stopped = Run(route.keys, args, quit, "stopped", &user);
        EXPECT_EQ(stopped.size(), static_cast<size_t>(quit));
        if (stopped.empty()) return {};
        EXPECT_EQ(stopped.back().at("state"), state);
        const Trace continued = Run("", {data[0], data[1], "--continue"}, 3, "continued", &user);
        EXPECT_EQ(continued.size(), 3u);
        if (continued.empty()) return {};
        EXPECT_EQ(continued.front().at("state"), state);
        for (const char* field : kMissionFields)
            EXPECT_EQ(continued.front().at(field), stopped.back().at(field)) << field;
        bool continuedLogged = false;
        for (const std::string& line : qt::SplitLines(qt::ReadFile(user.file("dderrors.log"))))
            continuedLogged = continuedLogged || line.find("Continue game") != std::string::npos;
        EXPECT_TRUE(continuedLogged);
        return stopped.back();
    }

    qt::TempDir user_;
    qt::TempDir data_;
    std::string frozen_;
};

qt::Route RouteNamed(const char* name) {
    for (const qt::Route& route : qt::EndToEndRoutes())
        if (std::string(route.name) == name) return route;
    ADD_FAILURE() << name;
    return {};
}

TEST_F(ContinueEndToEnd, InTheElevator) { QuitAndContinue(RouteNamed("IntoARoomAndBack"), 540, 6); }

// The drawers half searched, then the piece they hid found.
TEST_F(ContinueEndToEnd, InARoomHalfWayThroughASearchAndAfterAPieceWasFound) {
    const qt::TraceFrame searching = QuitAndContinue(RouteNamed("WholeVisit"), 1450, 7);
    EXPECT_EQ(searching.at("search"), 1);
    const qt::TraceFrame found = QuitAndContinue(RouteNamed("WholeVisit"), 1605, 7);
    EXPECT_GT(found.at("pieces"), searching.at("pieces"));
}

// Quit in a room with the pocket computer open on a letter just put together
// (the replay suite's key script): the letter, the pieces and the pocket
// computer's mode come back.
TEST_F(ContinueEndToEnd, WithALetterAssembledOnThePocketComputer) {
    const qt::Route route{"LetterAssembled",
                          qt::ReadFile(std::string(QOR_TESTS_SOURCE_DIR) + "/replay/letter_assembled.keys"),
                          {"--seed", "734"},
                          false};
    const qt::TraceFrame stopped = QuitAndContinue(route, 6760, 6);
    EXPECT_EQ(stopped.at("letters"), 1);
    EXPECT_EQ(stopped.at("pieces"), 4);
    EXPECT_NE(stopped.at("palmcomp"), 0);
}

TEST_F(ContinueEndToEnd, AfterADeath) { QuitAndContinue(RouteNamed("Death"), 3000, 7); }

// Stopped in the elevator after the greeting and continued, the route's
// later keys (moved to after the continued run's start and entry wipe) play the
// same game: every later line is the one of the run that never stopped, but
// for the frame, the clock and the mission time that the second entry wipe
// took (the same amount on every line).
TEST_F(ContinueEndToEnd, AContinuedMissionPlaysOnAsOneNeverStopped) {
    const qt::Route route = RouteNamed("IntoARoomAndBack");
    constexpr int kQuit = 540, kFrames = 1200;
    // The continued run measures the display first (two seconds), then
    // enters the elevator with its wipe; its keys start after both.
    constexpr int kWipeFrames = 200;
    constexpr int kShift = kQuit - kWipeFrames;
    qt::TempDir elsewhere;  // the run that never stops keeps a save of its own
    const Trace whole =
        Run(route.keys, {"--data", QOR_DATA_DIR_FOR_TESTS, "--seed", "7"}, kFrames, "whole", &elsewhere);
    ASSERT_EQ(whole.size(), static_cast<size_t>(kFrames));
    Run(route.keys, {"--data", QOR_DATA_DIR_FOR_TESTS, "--seed", "7"}, kQuit, "stopped");
    const Trace continued = Run(ShiftedKeys(route.keys, kQuit, kShift),
                                {"--data", QOR_DATA_DIR_FOR_TESTS, "--continue"}, kFrames - kShift, "continued");
    ASSERT_EQ(continued.size(), static_cast<size_t>(kFrames - kShift));
    const long wipeTime = whole[kQuit - 1].at("timeleft") - continued[kWipeFrames - 1].at("timeleft");
    EXPECT_GT(wipeTime, 0);
    bool visitedRoom = false;
    for (int f = kQuit; f < kFrames; ++f) {
        const qt::TraceFrame& a = whole[f];
        const qt::TraceFrame& b = continued[f - kShift];
        visitedRoom = visitedRoom || a.at("state") == 7;
        for (const auto& [name, value] : a) {
            if (name == "frame" || name == "time") continue;
            if (name == "timeleft") EXPECT_EQ(b.at(name), value - wipeTime) << "frame " << f + 1;
            else EXPECT_EQ(b.at(name), value) << name << " at frame " << f + 1;
        }
        if (HasFailure()) break;
    }
    EXPECT_TRUE(visitedRoom);
}

// A recording of a continued mission holds the save it started from (in
// lines short enough for any reader), so its replay plays the same run
// without the file, and leaves the folder's own save alone.
TEST_F(ContinueEndToEnd, ARecordingOfAContinuedMissionReplaysWithoutTheSave) {
    const qt::Route route = RouteNamed("IntoARoomAndBack");
    const std::vector<std::string> data = {"--data", QOR_DATA_DIR_FOR_TESTS};
    std::vector<std::string> seeded = data;
    seeded.insert(seeded.end(), {"--seed", "7"});
    Run(route.keys, seeded, 540, "stopped");
    std::vector<std::string> recording = data;
    recording.insert(recording.end(), {"--continue", "--record", user_.file("game.rec")});
    const Trace recorded = Run(ShiftedKeys(route.keys, 540, 340), recording, 800, "recorded");
    ASSERT_EQ(recorded.size(), 800u);

    int saveLines = 0;
    bool continueLine = false;
    for (const std::string& line : qt::SplitLines(qt::ReadFile(user_.file("game.rec")))) {
        if (line.rfind("save ", 0) == 0) {
            ++saveLines;
            EXPECT_LE(line.size(), 5u + 2048u);
        }
        continueLine = continueLine || line == "continue 1";
    }
    EXPECT_GT(saveLines, 1);
    EXPECT_TRUE(continueLine);

    std::filesystem::remove(user_.file("mission.sav"));
    std::string out;
    ASSERT_EQ(qt::RunGame({"--headless", "--replay", user_.file("game.rec"), "--trace", user_.file("replayed.trace"),
                           "--user-dir", user_.path(), "--data", QOR_DATA_DIR_FOR_TESTS},
                          &out),
              0)
        << out;
    EXPECT_EQ(qt::ReadFile(user_.file("replayed.trace")), qt::ReadFile(user_.file("recorded.trace")));
    EXPECT_FALSE(std::filesystem::exists(user_.file("mission.sav")));
}

}  // namespace
