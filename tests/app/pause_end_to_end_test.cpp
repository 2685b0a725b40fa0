// The pause played by the real program: P and a lost focus (a key script's
// focuslost, through the event queue) stop the mission clock, ESCAPE's panel
// abandons the mission to the end report; a recording of the run keeps the
// lost focus and replays to the same trace.
#include <string>
#include <vector>

#include "app/end_to_end_routes.h"
#include "support/test_support.h"

namespace {

constexpr long kRoom = 7, kEndScore = 9, kMenu = 1;

TEST(PauseEndToEnd, PAndALostFocusStopTheClockAndAbandoningEndsTheMissionAndItsSave) {
    qt::TempDir dir;
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"), qt::kRoutePauses));
    std::string out;
    ASSERT_EQ(qt::RunGame({"--headless", "--fixed-step", "16", "--seed", "7", "--frames", "1300", "--keys",
                           dir.file("keys.txt"), "--trace", dir.file("trace.txt"), "--record", dir.file("run.rec"),
                           "--user-dir", dir.path(), "--data", QOR_DATA_DIR_FOR_TESTS},
                          &out),
              0)
        << out;
    const std::vector<qt::TraceFrame> f = qt::ReadTrace(dir.file("trace.txt"));
    ASSERT_EQ(f.size(), 1300u);
    // Frame n is f[n - 1]. Paused from P at 800 to P at 860, and from the
    // lost focus at 900 to RETURN at 960: the clock stands still each time.
    for (const auto& [from, to] : {std::pair{800, 859}, std::pair{900, 959}}) {
        EXPECT_EQ(f[from - 1].at("state"), kRoom);
        EXPECT_EQ(f[from - 1].at("paused"), 1) << from;
        EXPECT_EQ(f[to - 1].at("paused"), 1) << to;
        EXPECT_EQ(f[from - 1].at("timeleft"), f[to - 1].at("timeleft")) << from;
        EXPECT_EQ(f[from - 1].at("agentx"), f[to - 1].at("agentx")) << from;
        EXPECT_EQ(f[to].at("paused"), 0) << to + 1;
    }
    EXPECT_LT(f[880].at("timeleft"), f[858].at("timeleft"));
    // Abandoned: the end report, then the menu; the saved mission is gone.
    EXPECT_EQ(f[1015].at("state"), kRoom);
    EXPECT_EQ(f[1150].at("state"), kEndScore);
    EXPECT_EQ(f.back().at("state"), kMenu);
    EXPECT_TRUE(qt::ReadFile(dir.file("mission.sav")).empty());
    EXPECT_NE(qt::ReadFile(dir.file("run.rec")).find("\n900 focuslost\n"), std::string::npos);

    // The recording gives the same run again, lost focus included.
    ASSERT_EQ(qt::RunGame({"--headless", "--replay", dir.file("run.rec"), "--trace", dir.file("replayed.txt"),
                           "--user-dir", dir.path(), "--data", QOR_DATA_DIR_FOR_TESTS},
                          &out),
              0)
        << out;
    EXPECT_EQ(qt::ReadFile(dir.file("replayed.txt")), qt::ReadFile(dir.file("trace.txt")));
}

}  // namespace
