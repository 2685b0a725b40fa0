// The asset generator writes the same bytes on every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

#include "asset_checks.hpp"

namespace qor::test {
namespace {

namespace fs = std::filesystem;

// Keys are paths relative to root with forward slashes, so trees under different roots can be
// compared by name. Directories get no entry of their own, and a root that does not exist makes
// the iterator throw.
std::map<std::string, std::string> read_tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = read_text(e.path());
    return files;
}

// The arguments go through the shell as they stand, so callers quote their paths and may add
// redirections of their own. The result is the raw status of std::system, which the tests compare
// only with zero.
int run_generator(const std::string& args) {
    const std::string cmd = std::string("\"") + QOR_ASSETGEN_EXE + "\" " + args + " > /dev/null";
    return std::system(cmd.c_str());
}

class TempDir {
public:
    // The process id keeps test processes running at the same time apart. The directory is only
    // cleared here, not created: that is left to the generator.
    explicit TempDir(const std::string& name)
        : path_(fs::temp_directory_path() / (name + "." + std::to_string(::getpid()))) {
        fs::remove_all(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(Generator, TwoRunsWriteTheSameBytes) {
    TempDir a("qor_assets_a"), b("qor_assets_b"), preview("qor_assets_preview");
    ASSERT_EQ(run_generator("--out \"" + a.path().string() + "\""), 0);
    // The second run also asks for a preview, so the comparison shows too that this option leaves
    // the assets unchanged.
    ASSERT_EQ(run_generator("--out \"" + b.path().string() + "\" --preview \"" + preview.path().string() + "\""), 0);
    const auto first = read_tree(a.path()), second = read_tree(b.path()), built = read_tree(data_dir());
    ASSERT_FALSE(first.empty());
    // Equal sizes, plus each name of the first tree found in the second, prove the same set of
    // names. The built tree has no size check and may hold further files.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(second.count(name)) << name;
        EXPECT_TRUE(bytes == second.at(name)) << name << " differs between runs";
        // And the build's own copy is the same content.
        ASSERT_TRUE(built.count(name)) << name << " missing from the data directory";
        EXPECT_TRUE(bytes == built.at(name)) << name << " differs from the built data";
    }
    // The preview is a set of PNG contact sheets.
    const auto sheets = read_tree(preview.path());
    ASSERT_FALSE(sheets.empty());
    // A PNG file begins with one non-text byte followed by the letters PNG, hence the offset of 1.
    for (const auto& [name, bytes] : sheets) EXPECT_EQ(bytes.substr(1, 3), "PNG") << name;
}

TEST(Generator, WritesEveryFileTheGameLoads) {
    const char* files[] = {
        "gfx/sys_font.bmp",
        "gfx/sys_font.txt",
        "gfx/palmcomp_font.bmp",
        "gfx/palmcomp_font2.bmp",
        "gfx/palmcomp_font.txt",
        "snd/qortune.ogg",
        "snd/note.wav",
        "snd/elv_start.wav",
        "snd/elv_stop.wav",
        "snd/beep1.wav",
        "snd/beep2.wav",
        "snd/beep3.wav",
        "snd/beep4.wav",
        "snd/beep_group.wav",
        "snd/evil_visitor.wav",
        "snd/evil_destroy.wav",
        "snd/evil_laugh.wav",
        "snd/evil_no.wav",
        "snd/agent.wav",
        "snd/foot.wav",
        "snd/robot.wav",
        "snd/robo_turn.wav",
        "snd/electro.wav",
        "snd/dialtone.wav",
        "snd/dial_seq1.wav",
        "snd/dial_seq2.wav",
        "snd/modem_ring.wav",
        "snd/modem_connect.wav",
        "snd/computer_accomplished.wav",
        "snd/computer_failed.wav",
        "snd/agent_zap.wav",
    };
    for (const char* f : files) {
        std::error_code ec;
        EXPECT_GT(fs::file_size(data_dir() / f, ec), 0u) << f;
    }
}

TEST(Generator, RefusesBadArguments) {
    // The shell consumes the redirection, so the generator itself receives no arguments at all.
    EXPECT_NE(run_generator("2>/dev/null"), 0);
    EXPECT_NE(run_generator("--bogus x 2>/dev/null"), 0);
}

}  // namespace
}  // namespace qor::test
