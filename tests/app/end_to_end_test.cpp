// The real executable, headless on the virtual clock.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// Splits the log that the program writes to its user folder into lines. The file has to exist by
// then, so the tests call this once `RunGame` has returned.
std::vector<std::string> LogOf(const qt::TempDir& dir) {
    return qt::SplitLines(qt::ReadFile(dir.file("dderrors.log")));
}

// True when `expected` appears in `lines` in this order (other lines may stand between).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    // The search never goes back: each expected line is looked for from where the last match
    // ended, and has to equal a whole log line. An empty `expected` gives true.
    auto it = lines.begin();
    for (const std::string& e : expected) {
        it = std::find(it, lines.end(), e);
        if (it == lines.end()) return false;
        // Steps past the matched line, so that one log line can't satisfy two equal entries. The
        // start-up test lists the same refresh rate line twice and so needs two of them in the
        // log.
        ++it;
    }
    return true;
}

// The built content without the system font, in dir/data: the robots, the
// orb and the agent cannot start without their sprites, but a missing
// picture is only reported.
std::string DataWithoutFont(const qt::TempDir& dir) {
    namespace fs = std::filesystem;
    const fs::path data = dir.file("data");
    // Without this a second copy into the same folder would throw, as `copy_options::recursive`
    // alone doesn't allow existing files to be overwritten. The key script test below gets here,
    // since it builds its arguments twice for one folder.
    if (fs::exists(data)) return data.string();  // made by an earlier run in this folder
    fs::copy(QOR_DATA_DIR_FOR_TESTS, data, fs::copy_options::recursive);
    fs::remove(data / "gfx" / "sys_font.bmp");
    return data.string();
}

// The options shared by most tests here. The data folder has to stay the last element, because one
// test replaces it by position; further options are appended after the call.
std::vector<std::string> HeadlessArgs(const qt::TempDir& dir, int frames) {
    return {"--headless", "--fixed-step", "16",     "--frames",          std::to_string(frames),
            "--user-dir", dir.path(),     "--data", DataWithoutFont(dir)};
}

TEST(EndToEnd, AHeadlessRunStartsMeasuresAndShutsDownInOrder) {
    qt::TempDir dir;
    std::string out;
    // 180 frames of 16 ms are 2880 ms, enough for the two seconds of measuring to end and be
    // logged before the shut-down. A step of 16 ms gives 1000 / 16 = 62.5, which the log shows
    // rounded as 63 FPS.
    ASSERT_EQ(qt::RunGame(HeadlessArgs(dir, 180), &out), 0) << out;
    const std::vector<std::string> log = LogOf(dir);
    EXPECT_TRUE(InOrder(log, {"ErrorLog: Main window created",
                              "ErrorLog: Hwnd = 0",
                              "",
                              "ErrorLog: Main window shown",
                              "ErrorLog: Main window updated",
                              "ErrorLog: Main window set focus",
                              "ErrorLog: Main window shown and updated",
                              "ErrorLog: Initialised DirectDraw",
                              "ErrorLog: Direct Draw surfaces created",
                              "ErrorLog: FMod Sound System initialised",
                              "ErrorLog: Direct Input initialised",
                              "ErrorLog: Created blend work areas",
                              "ErrorLog: Initialising complex data.",
                              "ErrorLog: Initialising code data.",
                              "ErrorLog: Initialising state handler",
                              "ErrorLog: Creating robots.",
                              "ErrorLog: Creating orb.",
                              "ErrorLog: Creating agent.",
                              "ErrorLog: Setting Random number seed",
                              "ErrorLog: Initialisation complete",
                              "ErrorLog: Refresh rate determined: 63 FPS (16 ms)",
                              "ErrorLog: Refresh rate determined: 63 FPS (16 ms)",
                              "ErrorLog: Shutting down."}))
        << qt::ReadFile(dir.file("dderrors.log"));
    // `InOrder` accepts further lines after its last match, so the end of the log is checked on
    // its own.
    EXPECT_EQ(log.back(), "ErrorLog: Shut-down complete.");
    // The font is missing: it is reported, and nothing worse happens.
    EXPECT_TRUE(InOrder(log, {"ErrorLog: Couldn't open bitmap file", "ErrorLog: gfx\\sys_font.bmp",
                              "ErrorLog: Error: Failed to load font bitmap.", "ErrorLog: gfx\\sys_font.bmp"}));
}

TEST(EndToEnd, WithTheBuiltContentTheLogHoldsNoComplaint) {
    qt::TempDir dir;
    std::vector<std::string> args = HeadlessArgs(dir, 150);
    // Overwrites the folder without the font, the last element of `HeadlessArgs`, with the
    // complete built content.
    args[args.size() - 1] = QOR_DATA_DIR_FOR_TESTS;
    std::string out;
    // The first run finds no settings file and leaves one; the second finds it.
    ASSERT_EQ(qt::RunGame(args, &out), 0) << out;
    // Read between the two runs, so this is the file as the first run left it. The whole text is
    // compared: a changed default, a new section or another order fails here.
    EXPECT_EQ(qt::ReadFile(dir.file("qorvand.ini")),
              "[QORVAND]\n[INPUT]\n37\n39\n38\n40\n17\n[DIFFICULTY]\n2\n[LOOK]\n0\n[END_QORVAND]\n");
    ASSERT_EQ(qt::RunGame(args, &out), 0) << out;
    for (const std::string& line : LogOf(dir)) {
        // The prefix is 10 characters long and itself contains "Error", so without cutting it off
        // every prefixed line would count as a complaint. Both searches are case-sensitive.
        const std::string text = line.rfind("ErrorLog: ", 0) == 0 ? line.substr(10) : line;
        EXPECT_EQ(text.find("Error"), std::string::npos) << line;
        EXPECT_EQ(text.find("failed"), std::string::npos) << line;
    }
}

TEST(EndToEnd, AQuitEventMidRunTakesTheNormalShutDown) {
    qt::TempDir dir;
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"), "# quit early\n40 press SPACE\n41 release SPACE\n50 quit\n"));
    // The frame limit is far beyond frame 50, so a run that ignored the quit event would show in
    // the length of the trace. Frame 50 is at about 800 ms, while the display is still being
    // measured.
    std::vector<std::string> args = HeadlessArgs(dir, 100000);
    args.insert(args.end(), {"--keys", dir.file("keys.txt"), "--trace", dir.file("trace.txt")});
    std::string out;
    ASSERT_EQ(qt::RunGame(args, &out), 0) << out;
    const std::vector<std::string> trace = qt::SplitLines(qt::ReadFile(dir.file("trace.txt")));
    EXPECT_EQ(trace.size(), 50u) << "the frame that takes the quit event is the last";
    EXPECT_EQ(LogOf(dir).back(), "ErrorLog: Shut-down complete.");
}

TEST(EndToEnd, TwoIdenticalRunsGiveIdenticalTracesAndScreenshots) {
    qt::TempDir a, b;
    // Each run has a user folder of its own, so neither can pick up settings or a log left by the
    // other.
    for (const qt::TempDir* dir : {&a, &b}) {
        std::vector<std::string> args = HeadlessArgs(*dir, 150);
        args.insert(args.end(), {"--trace", dir->file("trace.txt"), "--screenshot", "20:" + dir->file("s20.bmp"),
                                 "--screenshot", "150:" + dir->file("s150.bmp"), "--test-pattern", "-2"});
        ASSERT_EQ(qt::RunGame(args), 0);
    }
    const std::string trace = qt::ReadFile(a.file("trace.txt"));
    EXPECT_EQ(qt::SplitLines(trace).size(), 150u);
    // Frames are numbered from 1, so the last of the 150 lines is frame 150.
    EXPECT_NE(trace.find("frame 150 time "), std::string::npos);
    EXPECT_EQ(trace, qt::ReadFile(b.file("trace.txt")));
    const std::string shot = qt::ReadFile(a.file("s150.bmp"));
    // A 24-bit bitmap: 54 bytes of headers and 640 * 480 * 3 = 921600 bytes of pixels. A row takes
    // 1920 bytes, a multiple of 4, so no padding is added.
    EXPECT_EQ(shot.size(), 54u + 640u * 480u * 3u);
    EXPECT_EQ(shot, qt::ReadFile(b.file("s150.bmp")));
    EXPECT_EQ(qt::ReadFile(a.file("s20.bmp")), qt::ReadFile(b.file("s20.bmp")));
}

// The first two seconds measure the display before the splash screen is
// entered; they show the title picture already, not a black window.
TEST(EndToEnd, TheTitleShowsFromTheFirstFrame) {
    qt::TempDir dir;
    std::vector<std::string> args = HeadlessArgs(dir, 150);
    args.insert(args.end(), {"--screenshot", "1:" + dir.file("s1.bmp"), "--screenshot", "60:" + dir.file("s60.bmp"),
                             "--screenshot", "150:" + dir.file("s150.bmp")});
    ASSERT_EQ(qt::RunGame(args), 0);
    const std::vector<std::string> log = LogOf(dir);
    // Guards the choice of frames: if measuring took longer than 150 frames, the reference picture
    // would not come from after it and the comparisons below would prove little.
    ASSERT_EQ(
        std::count_if(log.begin(), log.end(),
                      [](const std::string& l) { return l.find("Refresh rate determined") != std::string::npos; }),
        2);  // frame 150 is past the measuring, frame 60 within it
    const std::string title = qt::ReadFile(dir.file("s150.bmp"));
    const std::vector<uint32_t> px = qt::BmpPixels(title, 640, 480);
    ASSERT_EQ(px.size(), 640u * 480u);
    // More than a quarter of the pixels, 76800, must not be black. Three black pictures would
    // equal each other too, so equality alone isn't enough.
    EXPECT_GT(std::count_if(px.begin(), px.end(), [](uint32_t p) { return p != 0; }), 640 * 480 / 4);
    EXPECT_EQ(qt::ReadFile(dir.file("s1.bmp")), title);
    EXPECT_EQ(qt::ReadFile(dir.file("s60.bmp")), title);
}

TEST(EndToEnd, HelpVersionAndBadOptions) {
    std::string out;
    EXPECT_EQ(qt::RunGame({"--help"}, &out), 0);
    for (const char* option :
         {"--window", "--scale", "--headless", "--fixed-step", "--frames", "--keys", "--screenshot", "--trace",
          "--data", "--user-dir", "--rgb555", "--no-sound", "--test-pattern", "-2"}) {
        EXPECT_NE(out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(qt::RunGame({"--version"}, &out), 0);
    EXPECT_EQ(out.rfind("Qorvand ", 0), 0u);
    // `--frames` without its number: a bad command line ends with exit code 2, not 0.
    EXPECT_EQ(qt::RunGame({"--frames"}, &out), 2);
    qt::TempDir dir;
    // "push" is not an event word, the scripts use "press" and "release". The message has to name
    // the script and the number of the bad line, here 1.
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"), "12 push SPACE\n"));
    EXPECT_EQ(qt::RunGame({"--headless", "--keys", dir.file("keys.txt")}, &out), 2);
    EXPECT_NE(out.find("keys.txt:1"), std::string::npos) << out;
}

// A key script that is a folder or cannot be opened is refused like a bad
// option, before anything starts: a folder is never taken as an empty script.
TEST(EndToEnd, KeyScriptThatCannotBeReadIsRefused) {
    qt::TempDir dir;
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {dir.path(), "qorvand: key script " + dir.path() + " is a folder"},
        {dir.file("absent.txt"), "qorvand: cannot open key script " + dir.file("absent.txt")},
    };
    for (const auto& c : cases) {
        std::string out;
        // With only 5 frames, a script wrongly accepted still ends the run quickly.
        std::vector<std::string> args = HeadlessArgs(dir, 5);
        args.insert(args.end(), {"--keys", c.path});
        EXPECT_EQ(qt::RunGame(args, &out), 2) << c.path;
        // The whole output is compared, so anything printed besides the one message fails the
        // test.
        EXPECT_EQ(out, c.message + "\n") << c.path;
    }
}

}  // namespace
