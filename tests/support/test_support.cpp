// Shared test helpers: temporary folders, the log, a headless display, the game executable.
#include "support/test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/dd.h"
#include "platform/plat_clock.h"
#include "platform/plat_display.h"
#include "platform/plat_files.h"

namespace qt {

// Gives tests their surroundings: a throwaway folder, files read and written whole, the game run
// as a child process and a headless display. LogLines and ReadTrace pass the text from ReadFile
// through SplitLines, so a file that cannot be opened yields an empty list and not an error.
// DisplayTest points the user and data folders at its own temporary folder before it opens the log
// there, and takes the display down only if open_ says it came up.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qortest.XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp writes the final name over the X's, so it needs a writable buffer that ends in a
    // zero byte.
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    path_ = made ? made : "/tmp";
}

std::vector<TraceFrame> ReadTrace(const std::string& path) {
    std::vector<TraceFrame> frames;
    for (const std::string& line : SplitLines(ReadFile(path))) {
        if (line.empty()) continue;
        TraceFrame values;
        std::istringstream in(line);
        std::string name;
        // Pairs are read until one fails: "room 3 x 120" gives two entries. A name without a
        // number ends the line, and a repeated name keeps its last value.
        long value = 0;
        while (in >> name >> value) values[name] = value;
        frames.push_back(values);
    }
    return frames;
}

std::string DataWithRooms(const TempDir& dir, const std::string& roomsFile) {
    namespace fs = std::filesystem;
    const fs::path data = dir.file("data");
    std::error_code ec;
    fs::create_directory(data, ec);
    if (ec) return "";
    for (const fs::directory_entry& entry : fs::directory_iterator(QOR_DATA_DIR_FOR_TESTS, ec)) {
        // The copy made below takes this place. A link of the same name would make copy_file fail,
        // as it does not overwrite by default.
        if (entry.path().filename() == "rooms.txt") continue;
        fs::create_symlink(entry.path(), data / entry.path().filename(), ec);
        if (ec) return "";
    }
    fs::copy_file(roomsFile, data / "rooms.txt", ec);
    return ec ? "" : data.string();
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken rights off the folder, which would keep its entries from being
    // removed. The error codes keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    return static_cast<bool>(out);
}

std::vector<std::string> NamesEndingIn(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string n = entry.path().filename().string();
        // The name must be longer than the suffix, so a file called just ".txt" is not listed as
        // an empty name.
        if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(n.substr(0, n.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A final newline adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives "a",
// "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    std::string line;
    while (std::getline(s, line)) lines.push_back(line);
    return lines;
}

std::vector<uint32_t> BmpPixels(const std::string& bytes, int w, int h) {
    std::vector<uint32_t> px;
    // Rows are padded to a multiple of four bytes: a width of 3 has 9 bytes of pixels and a stride
    // of 12.
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    if (bytes.size() < 54 + stride * h) return px;
    for (int y = 0; y < h; ++y) {
        const size_t row = 54 + stride * static_cast<size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + row + 3 * static_cast<size_t>(x));
            // The bytes are stored blue, green, red, so 1, 2, 3 become 0x00030201.
            px.push_back(uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]);
        }
    }
    return px;
}

std::vector<std::string> LogLines() { return SplitLines(ReadFile(PLAT_UserPath("dderrors.log"))); }

int RunGame(const std::vector<std::string>& args, std::string* output, int limitSeconds) {
    std::string command = "'" + std::string(QOR_GAME_EXE) + "'";
    if (limitSeconds > 0) command = "timeout -s KILL " + std::to_string(limitSeconds) + " " + command;
    // The quotes keep spaces inside an argument together in the shell; an argument must not
    // contain a single quote itself.
    for (const std::string& a : args) command += " '" + a + "'";
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    std::array<char, 4096> buffer;
    std::string text;
    // The output is read to its end even when the caller does not want it, since closing the pipe
    // early could end a game that is still writing.
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) text.append(buffer.data(), n);
    const int status = pclose(pipe);
    if (output) *output = text;
    if (!WIFEXITED(status)) return -1;
    // timeout(1) reports a game it killed as 128 + SIGKILL.
    return limitSeconds > 0 && WEXITSTATUS(status) == 128 + SIGKILL ? 124 : WEXITSTATUS(status);
}

// A process has only one alarm, so deadlines do not nest: a second one replaces the first, and the
// end of either cancels it.
Deadline::Deadline(unsigned seconds) { alarm(seconds); }
Deadline::~Deadline() { alarm(0); }

void DisplayTest::OpenDisplay(int bpp, bool rgb555) {
    PLAT_SetUserDir(user_.path());
    PLAT_SetDataDir(user_.path());
    PlatDisplayConfig config;
    config.headless = true;
    config.rgb555 = rgb555;
    ASSERT_TRUE(PLAT_Init(config));
    DDOpenErrorLog();
    ASSERT_TRUE(DDInit());
    ASSERT_TRUE(DDCreateSurfaces(640, 480, bpp));
    // Set last, because a failed ASSERT returns from this function and leaves the flag false.
    open_ = true;
}

void DisplayTest::TearDown() {
    if (open_) {
        DDClose();
        PLAT_Shutdown();
        open_ = false;
    }
    // Done even when no display was opened, so that a fixed step set by one test does not carry
    // over into the next.
    PLAT_SetFixedStep(0);
}

}  // namespace qt
