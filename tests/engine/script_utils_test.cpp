// Tests of the script format's line readers.
#include "engine/script_utils.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/dd.h"
#include "platform/plat_files.h"
#include "support/test_support.h"

namespace {

// Feeds small script files to the line readers and checks the values, the return codes and the log
// lines they produce. OpenText writes the bytes to a temporary file and hands back a handle that
// closes itself; each reader then takes one line from it. ScriptTest keeps an open error log in
// its own folder, because failed reads are partly judged by what they log. Most tests walk a table
// of lines with expected results, while the ScriptText tests work on strings in memory and need
// neither file nor log.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// A real file holding exactly these bytes, opened for reading in text mode.
File OpenText(const qt::TempDir& dir, const std::string& bytes) {
    // The name is fixed, so a second call with the same directory overwrites the first file. The
    // loops below close one handle at the end of each pass before opening the next.
    const std::string path = dir.file("script.txt");
    EXPECT_TRUE(qt::WriteFile(path, bytes));
    // If the file can't be opened, the result is an empty File, which callers catch with
    // ASSERT_TRUE.
    return File(std::fopen(path.c_str(), "r"));
}

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closing first lets a test call SetUp again in mid-run to get an empty log, as
        // ReadPointCases does for each row.
        DDCloseErrorLog();
        PLAT_SetUserDir(dir_.path());
        DDOpenErrorLog();
    }
    void TearDown() override { DDCloseErrorLog(); }
    std::vector<std::string> Log() const { return qt::LogLines(); }
    qt::TempDir dir_;
};

// DDErrorLog puts this in front of its text, so expected messages are built from it.
const std::string kPrefix = "ErrorLog: ";

struct IntCase {
    const char* line;
    bool found;
    // Expected output even where found is false: a line without a number still stores 0.
    int value;
};

TEST_F(ScriptTest, ReadIntConvertsDecimalAndLowerCaseHex) {
    const IntCase cases[] = {
        {"42 text\n", true, 42},
        {"0x00FF00FF\n", true, 16711935},
        {"x\n", false, 0},
        {"-0x10\n", true, 16},  // the sign stands before the prefix, so it is not part of the number
        {"0X10\n", true, 0},    // only "0x" selects hexadecimal: decimal 0 then text
        {"  -17\n", true, -17},
        {"value 0xff\n", true, 255},
        {"\n", false, 0},
        {"99999999999\n", true, 2147483647},  // saturates like a 32-bit conversion
        {"0xFFFFFFFF\n", true, 2147483647},
        {"12", true, 12},  // no line end at the end of the file
    };
    for (const IntCase& c : cases) {
        File f = OpenText(dir_, c.line);
        ASSERT_TRUE(f);
        // A start value that no row expects shows that the reader writes its output on every row,
        // failures included.
        int value = 12345;
        EXPECT_EQ(SCRIPT_ReadInt(f.get(), &value), c.found) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

TEST_F(ScriptTest, ReadIntAtEndOfFileFailsAndLeavesValue) {
    File f = OpenText(dir_, "5\n");
    int value = 0;
    EXPECT_TRUE(SCRIPT_ReadInt(f.get(), &value));
    // At the end of the file the output must stay untouched, unlike a line without a number, which
    // sets it to 0. The value 77 tells the two apart.
    value = 77;
    EXPECT_FALSE(SCRIPT_ReadInt(f.get(), &value));
    EXPECT_EQ(value, 77);
}

TEST_F(ScriptTest, EveryReadConsumesOneLine) {
    // One line for each reader in turn, with a number last: reading 7 proves that none of them
    // took too little or too much.
    File f = OpenText(dir_, "1\n\"name\"\n(1,2)\n(1,2)-(3,4)\n7\n");
    int value = 0;
    EXPECT_TRUE(SCRIPT_ReadInt(f.get(), &value));
    // The string comes from new[] and belongs to the caller, so the array form of unique_ptr must
    // free it.
    std::unique_ptr<char[]> s(SCRIPT_ReadString(f.get()));
    ASSERT_TRUE(s);
    POINT p;
    EXPECT_TRUE(SCRIPT_ReadPoint(f.get(), &p));
    RECT r;
    EXPECT_TRUE(SCRIPT_ReadRect(f.get(), &r));
    EXPECT_TRUE(SCRIPT_ReadInt(f.get(), &value));
    EXPECT_EQ(value, 7);
}

struct StringCase {
    const char* line;
    const char* expected;  // null: no string
};

// The outermost quotes count, so inner ones stay in the text. An empty pair of quotes gives null,
// the same as no quotes at all.
TEST_F(ScriptTest, ReadStringTakesTextBetweenFirstAndLastQuote) {
    const StringCase cases[] = {
        {"\"gfx\\sys_font.bmp\" the system font\n", "gfx\\sys_font.bmp"},
        {"  \"a \"quoted\" word\"\n", "a \"quoted\" word"},
        {"\"\"\n", nullptr},
        {"\"open only\n", nullptr},
        {"no quotes\n", nullptr},
        {"\n", nullptr},
        {"\"x\"", "x"},
    };
    for (const StringCase& c : cases) {
        File f = OpenText(dir_, c.line);
        std::unique_ptr<char[]> text(SCRIPT_ReadString(f.get()));
        if (c.expected == nullptr) {
            EXPECT_EQ(text.get(), nullptr) << c.line;
        } else {
            ASSERT_NE(text.get(), nullptr) << c.line;
            EXPECT_STREQ(text.get(), c.expected);
        }
    }
}

struct PointCase {
    const char* line;
    bool ok;
    int x, y;
    // Null does not imply success: a missing number, as in "(,4)", fails without a message, while
    // a missing bracket or comma is logged.
    const char* message;  // expected log line, or null for none
};

TEST_F(ScriptTest, ReadPointCases) {
    const PointCase cases[] = {
        {"(3,4)\n", true, 3, 4, nullptr},
        {"(  3 ,4 )\n", true, 3, 4, nullptr},
        {"( 10 , -20 )\n", true, 10, -20, nullptr},
        {"pos (5,6) rest\n", true, 5, 6, nullptr},
        {"(3 4)\n", false, 0, 0, "SCRIPT_GetPoint: Failed to find ',' reading point."},
        {"(,4)\n", false, 0, 0, nullptr},
        {"(3,)\n", false, 0, 0, nullptr},
        {"3,4\n", false, 0, 0, "SCRIPT_GetPoint: Failed to find '(' reading point."},
        {"(3,4\n", false, 0, 0, "SCRIPT_GetPoint: Failed to find ')' reading point."},
    };
    for (const PointCase& c : cases) {
        // Restarts the log so that the comparison below sees only the messages of this row.
        SetUp();
        File f = OpenText(dir_, c.line);
        POINT p;
        EXPECT_EQ(SCRIPT_ReadPoint(f.get(), &p), c.ok) << c.line;
        // The point is never initialised here, so it may be read only after a successful call.
        if (c.ok) {
            EXPECT_EQ(p.x, c.x) << c.line;
            EXPECT_EQ(p.y, c.y) << c.line;
        }
        const std::vector<std::string> log = Log();
        if (c.message) {
            // The whole log is compared, so a second message for the same fault would fail too.
            EXPECT_EQ(log, std::vector<std::string>{kPrefix + c.message}) << c.line;
        } else {
            EXPECT_TRUE(log.empty()) << c.line;
        }
    }
}

TEST_F(ScriptTest, GetPointLeavesCursorAfterParenthesis) {
    const char* text = "(1,2)(3,4)";
    const char* cursor = text;
    POINT p;
    ASSERT_TRUE(SCRIPT_GetPoint(&cursor, &p));
    // "(1,2)" is five characters long, so the cursor stands on the second parenthesis and the next
    // call can go straight on.
    EXPECT_EQ(cursor, text + 5);
    ASSERT_TRUE(SCRIPT_GetPoint(&cursor, &p));
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    EXPECT_EQ(*cursor, '\0');
}

struct RectCase {
    const char* line;
    bool ok;
    RECT rect;
};

TEST_F(ScriptTest, ReadRectCases) {
    // Corners are kept as written, not sorted: the first row has a bottom of -5 below its top of
    // 0. The dash between the points is required, though spaces may surround it.
    const RectCase cases[] = {
        {"(0,0)-(31,-5)\n", true, {0, 0, 31, -5}},
        {"(-2,-3) - (40,50) trailing\n", true, {-2, -3, 40, 50}},
        {"(0,0)(31,5)\n", false, {}},
        {"(0,0)-\n", false, {}},
    };
    for (const RectCase& c : cases) {
        File f = OpenText(dir_, c.line);
        RECT r;
        EXPECT_EQ(SCRIPT_ReadRect(f.get(), &r), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(r.left, c.rect.left);
            EXPECT_EQ(r.top, c.rect.top);
            EXPECT_EQ(r.right, c.rect.right);
            EXPECT_EQ(r.bottom, c.rect.bottom);
        }
    }
}

TEST_F(ScriptTest, ReadRectWithoutOutputLogsAndReadsNothing) {
    File f = OpenText(dir_, "(1,2)-(3,4)\n9\n");
    EXPECT_FALSE(SCRIPT_ReadRect(f.get(), nullptr));
    EXPECT_EQ(Log(), std::vector<std::string>{kPrefix + "SCRIPT_ReadRect: Null rect pointer"});
    RECT r;
    // The refused call must not use up a line: this read still gets the first line, with right 3,
    // and not the 9 after it.
    EXPECT_TRUE(SCRIPT_ReadRect(f.get(), &r));
    EXPECT_EQ(r.right, 3);
}

TEST(ScriptText, BlankLines) {
    EXPECT_TRUE(SCRIPT_IsBlankLine(""));
    EXPECT_TRUE(SCRIPT_IsBlankLine(" \t\r\n\v\f"));
    EXPECT_FALSE(SCRIPT_IsBlankLine("  #\n"));
    // The check covers the whole string and does not stop at the first line end.
    EXPECT_FALSE(SCRIPT_IsBlankLine("\n x"));
}

// Not found is reported as the count that was passed in, so callers must compare with that count.
// Matching respects case, and an empty token matches an empty entry.
TEST(ScriptText, IdentifyTokenReturnsFirstMatchOrCount) {
    const char* const table[] = {"", "HEAD", "TORSO", "HEAD"};
    EXPECT_EQ(SCRIPT_IdentifyToken("HEAD", table, 4), 1);
    EXPECT_EQ(SCRIPT_IdentifyToken("TORSO", table, 4), 2);
    EXPECT_EQ(SCRIPT_IdentifyToken("torso", table, 4), 4);
    EXPECT_EQ(SCRIPT_IdentifyToken("", table, 4), 0);
    // With a count of 2 the search ends before TORSO. The result 2 means not found here, although
    // it equals the index of that entry.
    EXPECT_EQ(SCRIPT_IdentifyToken("TORSO", table, 2), 2);
}

struct MarkerCase {
    const char* line;
    int index;
    const char* after;  // the line as left by the call
};

TEST(ScriptText, BlockMarkers) {
    // Index 0 also means no marker, so the table keeps an empty entry there and real markers start
    // at 1.
    const char* const table[] = {"", "[FONT]", "[SIZE]", "[FONT_END]"};
    // A line with a complete bracket pair is cut after the closing bracket even when the name is
    // unknown, as with [OTHER]. Without the pair it stays as it was, line end included.
    const MarkerCase cases[] = {
        {"[FONT]\n", 1, "[FONT]"},        {"[FONT] and more text\n", 1, "[FONT]"},
        {"  [SIZE]xyz\n", 2, "  [SIZE]"}, {"text [FONT_END]\n", 3, "text [FONT_END]"},
        {"[FONT\n", 0, "[FONT\n"},        {"FONT]\n", 0, "FONT]\n"},
        {"[font]\n", 0, "[font]"},        {"[]\n", 0, "[]"},
        {"[OTHER]\n", 0, "[OTHER]"},      {"\n", 0, "\n"},
    };
    for (const MarkerCase& c : cases) {
        // The call shortens the text in place, so each row needs a writable copy.
        char line[SCRIPT_LINE_SIZE];
        std::strcpy(line, c.line);
        EXPECT_EQ(SCRIPT_GetBlockMarker(line, table, 4), c.index) << c.line;
        EXPECT_STREQ(line, c.after);
    }
}

TEST_F(ScriptTest, LongLineArrivesIn255CharacterPieces) {
    const std::string line300(300, 'a');
    File f = OpenText(dir_, line300 + "\nnext\n");
    char line[SCRIPT_LINE_SIZE];
    ASSERT_TRUE(SCRIPT_ReadLine(f.get(), line));
    EXPECT_EQ(std::string(line), std::string(255, 'a'));
    ASSERT_TRUE(SCRIPT_ReadLine(f.get(), line));
    // The 300 characters split into 255 and 45, and only the last piece carries the line end. A
    // caller can thus tell an unfinished line by its absence.
    EXPECT_EQ(std::string(line), std::string(45, 'a') + "\n");
    ASSERT_TRUE(SCRIPT_ReadLine(f.get(), line));
    EXPECT_STREQ(line, "next\n");
    EXPECT_FALSE(SCRIPT_ReadLine(f.get(), line));
    // A failed read empties the buffer, so the previous line is not left in it.
    EXPECT_STREQ(line, "");
}

// Hostile files: every reader stays inside its buffers (the sanitizer build
// checks this) and reports failure rather than inventing values.
TEST_F(ScriptTest, HostileInputStaysInsideBuffers) {
    std::string binary;
    // Since 37 is odd, the low byte runs through all 256 values before repeating. The 600 bytes
    // therefore include zeros, line ends, quotes and brackets.
    for (int i = 0; i < 600; ++i) binary.push_back(static_cast<char>(i * 37 + 11));
    // The last two entries pass an explicit length, because a plain literal would end at the
    // embedded zero byte.
    const std::string inputs[] = {
        "",
        "(1,",
        "\"",
        std::string(1000, '('),
        std::string(1000, '"'),
        std::string(1000, '['),
        std::string(500, '0') + "x" + std::string(500, 'f'),
        binary,
        std::string("(1\0,2)\n", 7),
        std::string("\"ab\0cd\"\n", 8),
    };
    for (const std::string& input : inputs) {
        File f = OpenText(dir_, input);
        ASSERT_TRUE(f);
        // Eight rounds of five reads go well past the end of the longest input, 1001 characters or
        // four pieces, so reading after the end is exercised as well.
        for (int i = 0; i < 8; ++i) {
            int value;
            SCRIPT_ReadInt(f.get(), &value);
            // A null result is fine here, since delete[] ignores it.
            delete[] SCRIPT_ReadString(f.get());
            POINT p;
            SCRIPT_ReadPoint(f.get(), &p);
            RECT r;
            SCRIPT_ReadRect(f.get(), &r);
            char line[SCRIPT_LINE_SIZE];
            if (SCRIPT_ReadLine(f.get(), line)) {
                EXPECT_LT(std::strlen(line), static_cast<size_t>(SCRIPT_LINE_SIZE));
                const char* const table[] = {"", "[A]"};
                SCRIPT_IsBlankLine(line);
                SCRIPT_LogLine(line);
                // This comes last because it may cut the line that the calls above still read.
                SCRIPT_GetBlockMarker(line, table, 2);
            }
        }
    }
    File empty = OpenText(dir_, "");
    int value = 3;
    EXPECT_FALSE(SCRIPT_ReadInt(empty.get(), &value));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(SCRIPT_ReadString(empty.get()), nullptr);
}

TEST_F(ScriptTest, LogLineDropsLineEnd) {
    // Both characters of the line end go, so no empty line follows in the log.
    SCRIPT_LogLine("bad line\r\n");
    EXPECT_EQ(Log(), std::vector<std::string>{kPrefix + "bad line"});
}

}  // namespace
