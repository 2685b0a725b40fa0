// Tests of the command line: long options, depth options and their errors.
#include <string>
#include <vector>

#include "app/qor_options.h"
#include "engine/dd.h"
#include "platform/plat_files.h"
#include "support/test_support.h"

namespace {

// One command line text, the colour depth it must select and the log lines it must write, in order
// and without their prefix.
struct DepthCase {
    const char* text;
    int depth;
    std::vector<std::string> log;
};

// Each case gets its own temporary user folder, set before the log is opened, so the log read back
// holds that case's lines alone.
class DepthOptions : public ::testing::TestWithParam<DepthCase> {
protected:
    void SetUp() override {
        PLAT_SetUserDir(dir_.path());
        DDOpenErrorLog();
    }
    void TearDown() override { DDCloseErrorLog(); }
    qt::TempDir dir_;
};

TEST_P(DepthOptions, SelectsDepthAndLogsEachOption) {
    const DepthCase& c = GetParam();
    EXPECT_EQ(QOR_ParseDepthOptions(c.text), c.depth);
    std::vector<std::string> expected;
    for (const std::string& line : c.log) expected.push_back("ErrorLog: " + line);
    // Whole lists are compared, so an extra, missing or reordered line fails as well as a wrong
    // one.
    EXPECT_EQ(qt::LogLines(), expected);
}

// With nothing recognised the depth is 32, and of several options the last one read wins. Reading
// stops at the first thing that is not a depth option: "-2x -3" takes the -2, stops at the x and
// never reaches -3, and "-3 game -2" stays at 24.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, DepthOptions,
    ::testing::Values(DepthCase{"", 32, {}}, DepthCase{"-2 -3", 24, {"16 BPP mode selected", "24 BPP mode selected"}},
                      DepthCase{"-9", 32, {}}, DepthCase{"-2x -3", 16, {"16 BPP mode selected"}},
                      DepthCase{"-", 32, {}}, DepthCase{"-4 -2", 16, {"32 BPP mode selected", "16 BPP mode selected"}},
                      DepthCase{"-3 game -2", 24, {"24 BPP mode selected"}}),
    [](const ::testing::TestParamInfo<DepthCase>& info) { return "case" + std::to_string(info.index); });

// Makes a writable argv for the parser. The pointers lead into the strings of args, so args must
// outlive the result and must not be resized or changed meanwhile. No null entry ends the list;
// the count passed along is its only bound.
std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return argv;
}

TEST(CommandLine, LongOptionsAreTakenOutOfTheDepthText) {
    // Mixes "--name value" with "--name=value" and scatters the depth options between them, so the
    // parser has to pick out each value without swallowing a -2 or -3.
    std::vector<std::string> args = {
        "qorvand",  "--window",   "--scale",      "2",       "-2",           "--fixed-step=16",
        "--frames", "30",         "--screenshot", "5:a.bmp", "--screenshot", "9:b.bmp",
        "-3",       "--headless", "--data",       "/d",      "--user-dir",   "/u",
        "--keys",   "k.txt",      "--trace",      "t.txt"};
    auto argv = Argv(args);
    QOR_Options o;
    std::string error;
    ASSERT_TRUE(QOR_ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
    EXPECT_TRUE(o.window);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scale, 2);
    EXPECT_EQ(o.fixedStep, 16);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.userDir, "/u");
    EXPECT_EQ(o.keysFile, "k.txt");
    EXPECT_EQ(o.traceFile, "t.txt");
    // A repeated --screenshot adds an entry instead of replacing the last, in the order given;
    // "9:b.bmp" is split at the colon into 9 and the file name.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].first, 9);
    EXPECT_EQ(o.screenshots[1].second, "b.bmp");
    // What is left over is joined with single spaces, in its original order, as text of the kind
    // QOR_ParseDepthOptions reads.
    EXPECT_EQ(o.commandLine, "-2 -3");
}

TEST(CommandLine, SeedNamesTheFirstComplex) {
    struct Case {
        std::vector<std::string> args;
        bool hasSeed;
        unsigned seed;
    };
    // Seed 0 is a valid choice, so hasSeed is what tells it from no seed at all. 4294967295 is the
    // largest value 32 unsigned bits hold, and the -2 after it must not disturb it.
    const Case cases[] = {
        {{"qorvand"}, false, 0},
        {{"qorvand", "--seed", "0"}, true, 0},
        {{"qorvand", "--seed=12345"}, true, 12345},
        {{"qorvand", "--seed", "4294967295", "-2"}, true, 4294967295u},
    };
    for (const Case& c : cases) {
        // The cases are const, while Argv needs strings it can point into for writing, hence the
        // copy.
        auto args = c.args;
        auto argv = Argv(args);
        QOR_Options o;
        std::string error;
        ASSERT_TRUE(QOR_ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
        EXPECT_EQ(o.hasSeed, c.hasSeed) << args.back();
        EXPECT_EQ(o.seed, c.seed) << args.back();
    }
}

TEST(CommandLine, BadLongOptionsAreRefusedWithAReason) {
    // Covers an unknown name, missing values, a value with no colon, numbers below the allowed
    // range and text that is not wholly a number. 4294967296 is one past the largest seed and must
    // be refused, not wrapped to 0; " 5" must fail although the C number functions would skip the
    // space.
    const std::vector<std::vector<std::string>> cases = {{"qorvand", "--bogus"},
                                                         {"qorvand", "--scale", "0"},
                                                         {"qorvand", "--scale"},
                                                         {"qorvand", "--fixed-step=x"},
                                                         {"qorvand", "--screenshot", "12"},
                                                         {"qorvand", "--frames", "-4"},
                                                         {"qorvand", "--screenshot=0:a"},
                                                         {"qorvand", "--seed"},
                                                         {"qorvand", "--seed", "-1"},
                                                         {"qorvand", "--seed=4294967296"},
                                                         {"qorvand", "--seed", "12x"},
                                                         {"qorvand", "--seed", " 5"}};
    for (auto args : cases) {
        auto argv = Argv(args);
        QOR_Options o;
        std::string error;
        EXPECT_FALSE(QOR_ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << args[1];
        // A refusal must also fill in the reason, not just return false.
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
