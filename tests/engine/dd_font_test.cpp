// Tests of bitmap fonts: the metrics file, its errors, and drawing text.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/dd_bitmap.h"
#include "engine/dd_bitmap_internal.h"
#include "engine/surface_test_util.h"

namespace {

using qt::Logged;
using qt::LogSince;

// Closes the log whenever the metrics text is rejected, after the lines that give the reason.
// Files that cannot be opened at all end without it.
const char* const kSummary = "DDBITMAP_LoadFont: Error reading font specification.";

// Metrics for cells of 8 by 16 in a grid of 16 columns and 6 rows, with the blocks in an order the
// reader accepts: the size before the matrix, the matrix before the layout marker. The grid has 16
// * 6 = 96 places, just enough for codes 32 to 127.
std::string FixedFont(int first, int last, const char* layout) {
    return "[FONT]\n[FIXED]\n1\n[FIRST_CHAR]\n" + std::to_string(first) + "\n[LAST_CHAR]\n" + std::to_string(last) +
           "\n[SIZE]\n(8,16)\n[MATRIX]\n(16,6)\n" + layout + "\n[FONT_END]\n";
}

// The fixture writes the image once, and each test supplies its own metrics through Load, so a
// test is mostly a metrics text and what should come of it. Fonts are ordinary bitmaps with
// metrics attached: they sit in the same list and are released the same way.
class FontTest : public qt::DisplayTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        DDBitmap_SetClip(0, 0, 640, 480);
        // 128 by 96 is exactly the grid of FixedFont: 16 * 8 wide and 6 * 16 high.
        qt::WriteImage(user_.file("font.bmp"), 128, 96, qt::Pattern);
        // Counted after the display is open and before any font is loaded, so a failed load can be
        // checked for surfaces left behind.
        baseSurfaces_ = PLAT_LiveSurfaceCount();
    }
    void TearDown() override {
        // Also frees fonts that a test did not release itself, while the display is still open.
        DDBitmap_ReleaseAll();
        DDBitmap_SetClip(0, 0, 640, 480);
        qt::DisplayTest::TearDown();
    }
    // Loads font.bmp with these metrics; the log lines it wrote go to `log`.
    DDBitmap* Load(const std::string& metrics, std::vector<std::string>* log = nullptr) {
        // The file is overwritten on every call, so a loop can try many texts under one name. The
        // expectation catches a failed write, which would otherwise test the previous text again.
        EXPECT_TRUE(qt::WriteFile(user_.file("font.txt"), metrics));
        const size_t mark = qt::LogLines().size();
        DDBitmap* font = DDBITMAP_LoadFont("font.bmp", "font.txt");
        // Replaces what the vector held, so the caller sees the lines of this load alone.
        if (log) *log = LogSince(mark);
        return font;
    }
    int baseSurfaces_ = 0;
};

// A character code and the top left corner of its cell in the font image.
struct CellCase {
    int code;
    int x, y;
};

TEST_F(FontTest, GridLayouts) {
    struct Layout {
        const char* marker;
        std::vector<CellCase> cells;
    };
    // By rows, code 47 is the 16th character, 47 - 32 = 15, so it ends the first row at x 15 * 8 =
    // 120, and 48 opens the second at y 16. By columns, 37 is the sixth, so it ends the first
    // column at y 5 * 16 = 80, and 38 starts the next at x 8. Code 127 is in the last cell either
    // way.
    const Layout layouts[] = {
        {"[ROWS]", {{32, 0, 0}, {47, 120, 0}, {48, 0, 16}, {127, 120, 80}}},
        {"[COLUMNS]", {{32, 0, 0}, {37, 0, 80}, {38, 8, 0}, {127, 120, 80}}},
    };
    for (const Layout& layout : layouts) {
        std::vector<std::string> log;
        DDBitmap* font = Load(FixedFont(32, 127, layout.marker), &log);
        ASSERT_NE(font, nullptr) << layout.marker;
        EXPECT_TRUE(log.empty());
        const DDFontMetrics& m = *font->font;
        for (const CellCase& c : layout.cells) {
            EXPECT_TRUE(m.defined[c.code]);
            EXPECT_EQ(m.sourceX[c.code], c.x) << layout.marker << " code " << c.code;
            EXPECT_EQ(m.sourceY[c.code], c.y) << layout.marker << " code " << c.code;
        }
        // The tables cover all 256 codes. Those outside the first and last character must be
        // marked undefined and have no width, as drawing relies on that to pass over them.
        for (int code = 0; code < 256; ++code) {
            EXPECT_EQ(m.defined[code], code >= 32 && code <= 127);
            EXPECT_EQ(m.width[code], m.defined[code] ? 8 : 0);
        }
        EXPECT_EQ(m.height, 16);
        DDBitmap_Release(font);
    }
}

TEST_F(FontTest, VariableFontDrawsEveryCharacterAtTheTallestHeight) {
    // 'A' is 5 by 12, 'B' 7 by 14; both are drawn 14 rows high.
    std::vector<std::string> log;
    // The blocks come in a different order here, [FIXED] after [FIRST_CHAR], and a comment line
    // precedes [FONT]; both are accepted. One rectangle follows for each code from 65 to 66.
    DDBitmap* font = Load(
        "# a small font\n[FONT]\n[FIRST_CHAR]\n65\n[FIXED]\n0\n[LAST_CHAR]\n66\n[CHAR_RECTS]\n(0,0)-(5,12)\n"
        "(10,20)-(17,34)\n[FONT_END]\n",
        &log);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(log.empty());
    // Right and bottom are exclusive: 'A' is 12 - 0 = 12 high and 'B' is 34 - 20 = 14, and the
    // larger one becomes the height of the font.
    EXPECT_EQ(font->font->height, 14);
    EXPECT_EQ(font->font->width['B'], 7);
    DDFillSurface(g_pDDSBack, 0);
    std::vector<uint32_t> expected = qt::RawPixels(g_pDDSBack);
    DDBitmap_DrawText(g_pDDSBack, font, "AB", 100, 50);
    // 'A' takes 14 rows from its own top, two more than its rectangle has, so whatever lies below
    // a short character in the image is drawn with it.
    expected = qt::ExpectCopy(expected, 640, font->surface, RECT{0, 0, 5, 14}, 100, 50);
    // 'B' starts at 100 + 5 = 105: the pen moves on by the width of each character, not by a fixed
    // cell.
    expected = qt::ExpectCopy(expected, 640, font->surface, RECT{10, 20, 17, 34}, 105, 50);
    EXPECT_TRUE(qt::RawPixels(g_pDDSBack) == expected);
}

TEST_F(FontTest, UndefinedCharactersAreSkippedWithoutAdvancing) {
    DDBitmap* font =
        Load("[FONT]\n[FIXED]\n0\n[FIRST_CHAR]\n65\n[LAST_CHAR]\n65\n[CHAR_RECTS]\n(8,4)-(14,10)\n[FONT_END]\n");
    ASSERT_NE(font, nullptr);
    DDFillSurface(g_pDDSBack, 0);
    const std::vector<uint32_t> blank = qt::RawPixels(g_pDDSBack);
    // Only 'A' is defined, 6 wide. 'B', 0xFF and the newline draw nothing and take no room, so the
    // second 'A' lands at 10 + 6 = 16 on the same row. Where char is signed 0xFF is negative, so
    // it has to be made unsigned before it can index the tables.
    DDBitmap_DrawText(g_pDDSBack, font, "AB\xff\nA", 10, 10);
    std::vector<uint32_t> expected = qt::ExpectCopy(blank, 640, font->surface, RECT{8, 4, 14, 10}, 10, 10);
    expected = qt::ExpectCopy(expected, 640, font->surface, RECT{8, 4, 14, 10}, 16, 10);
    EXPECT_TRUE(qt::RawPixels(g_pDDSBack) == expected);
    // Text runs off the clip edge without harm, however long it is.
    const std::string longText(100000, 'A');
    // The full text would be 100000 * 6 = 600000 pixels wide, nearly all of it past the right
    // edge.
    DDBitmap_DrawText(g_pDDSBack, font, longText.c_str(), 630, 470);
    // Just 647 pixels are left before the largest int, so the pen would pass it after 108
    // characters if it kept adding 6. This call and its neighbours have no expectation of their
    // own: they have to return.
    DDBitmap_DrawText(g_pDDSBack, font, longText.c_str(), 2147483000, 0);
    DDBitmap_DrawText(g_pDDSBack, font, nullptr, 0, 0);
}

TEST_F(FontTest, TransparentBackgroundOfCells) {
    // Replaces the image from SetUp before Load reads it. In this checkerboard every other pixel
    // is white, the colour made transparent below.
    qt::WriteImage(user_.file("font.bmp"), 16, 16, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFu : 0x102030u; });
    // Codes 2 and 3 get cells at x 16 and 24, outside the image of 16 by 16. The load accepts
    // that, and the test does not draw them.
    DDBitmap* font = Load(FixedFont(0, 3, "[ROWS]"));
    ASSERT_NE(font, nullptr);
    DDBitmap_SetTransparent(font, 0xFFFFFF);
    DDFillSurface(g_pDDSBack, RGBToColourValue(0, 0, 64));
    const std::vector<uint32_t> before = qt::RawPixels(g_pDDSBack);
    // The text ends at its first byte, so nothing is drawn. For the same reason code 0 cannot
    // appear in a drawn text, even in a font that defines it.
    DDBitmap_DrawText(g_pDDSBack, font, std::string(1, '\0').c_str(), 0, 0);  // empty text
    const char text[] = {1, 0};
    DDBitmap_DrawText(g_pDDSBack, font, text, 0, 0);
    // Code 1 sits at (8,0), 8 wide and 16 high, inside the 16 by 16 image.
    EXPECT_TRUE(qt::RawPixels(g_pDDSBack) == qt::ExpectCopy(before, 640, font->surface, RECT{8, 0, 16, 16}, 0, 0, true,
                                                            static_cast<uint32_t>(font->colourKey)));
}

// One metrics text and the log it must cause. The name serves to tell the cases apart when one
// fails.
struct ErrorCase {
    const char* name;
    std::string metrics;
    std::vector<const char*> messages;  // before the summary line
};

TEST_F(FontTest, MalformedMetricsFailWithTheirMessage) {
    // The start of a fixed font, codes 32 to 127, to which the cases add the blocks that go wrong.
    const std::string head = "[FONT]\n[FIXED]\n1\n[FIRST_CHAR]\n32\n[LAST_CHAR]\n127\n";
    // The start of a variable font with codes 65 and 66, so a complete [CHAR_RECTS] needs exactly
    // two rectangles.
    const std::string varHead = "[FONT]\n[FIXED]\n0\n[FIRST_CHAR]\n65\n[LAST_CHAR]\n66\n";
    // Reading stops at the first error, so each case expects the messages of one fault. An unknown
    // marker is followed by the offending line itself, which is why the blank line expects an
    // empty message. A text that runs out before [FONT_END] gives the summary alone. The huge
    // rectangle has a width that does not fit an int, so it must be refused without subtracting in
    // int. A lone [FONT_END] gets the message for variable fonts, since a font counts as variable
    // until [FIXED] says 1.
    const ErrorCase cases[] = {
        {"no [FONT_END]", "[FONT]\n[FIXED]\n1\n[FIRST_CHAR]\n32\n[LAST_CHAR]\n127\n[SIZE]\n(8,16)\n", {}},
        {"empty file", "", {}},
        {"[SIZE] in a variable font",
         varHead + "[SIZE]\n(8,16)\n[FONT_END]\n",
         {"DDBITMAP_LoadFont: [SIZE] must only be specified for fixed width fonts."}},
        {"[CHAR_RECTS] in a fixed font",
         head + "[CHAR_RECTS]\n(0,0)-(1,1)\n",
         {"DDBITMAP_LoadFont: [CHAR_RECTS] must only be specified for variable width fonts."}},
        {"blank line", "[FONT]\n\n", {"DDBITMAP_LoadFont: Block marker not found.", ""}},
        {"unknown marker", "[FONT]\n[BOLD] yes\n", {"DDBITMAP_LoadFont: Block marker not found.", "[BOLD] yes"}},
        {"lower case", "[font]\n", {"DDBITMAP_LoadFont: Block marker not found.", "[font]"}},
        {"[FONT] twice", "[FONT]\n[FONT]\n", {"DDBITMAP_LoadFont: [FONT] respecified."}},
        {"[FIXED] first", "[FIXED]\n1\n", {"DDBITMAP_LoadFont: [FIXED] found before [FONT]."}},
        {"[FIXED] twice", "[FONT]\n[FIXED]\n1\n[FIXED]\n1\n", {"DDBITMAP_LoadFont: [FIXED] respecified."}},
        {"[FIXED] unreadable", "[FONT]\n[FIXED]\nyes\n", {"DDBITMAP_LoadFont: Failed to read [FIXED]."}},
        {"[FIRST_CHAR] first", "[FIRST_CHAR]\n32\n", {"DDBITMAP_LoadFont: [FIRST_CHAR] found before [FONT]."}},
        {"[FIRST_CHAR] twice",
         "[FONT]\n[FIRST_CHAR]\n32\n[FIRST_CHAR]\n33\n",
         {"DDBITMAP_LoadFont: [FIRST_CHAR] respecified."}},
        {"[FIRST_CHAR] unreadable", "[FONT]\n[FIRST_CHAR]\n", {"DDBITMAP_LoadFont: Failed to read [FIRST_CHAR]."}},
        {"[LAST_CHAR] first", "[LAST_CHAR]\n32\n", {"DDBITMAP_LoadFont: [LAST_CHAR] found before [FONT]."}},
        {"[LAST_CHAR] twice",
         "[FONT]\n[LAST_CHAR]\n32\n[LAST_CHAR]\n33\n",
         {"DDBITMAP_LoadFont: [LAST_CHAR] respecified."}},
        {"[LAST_CHAR] unreadable", "[FONT]\n[LAST_CHAR]\nz\n", {"DDBITMAP_LoadFont: Failed to read [Last_CHAR]."}},
        {"first below 0", "[FONT]\n[FIRST_CHAR]\n-1\n", {"DDBITMAP_LoadFont: [FIRST_CHAR] outside 0 to 255."}},
        {"last above 255", "[FONT]\n[LAST_CHAR]\n256\n", {"DDBITMAP_LoadFont: [LAST_CHAR] outside 0 to 255."}},
        {"first above last",
         "[FONT]\n[LAST_CHAR]\n40\n[FIRST_CHAR]\n41\n",
         {"DDBITMAP_LoadFont: [FIRST_CHAR] above [LAST_CHAR]."}},
        {"[CHAR_RECTS] before [FIXED]",
         "[FONT]\n[FIRST_CHAR]\n1\n[LAST_CHAR]\n1\n[CHAR_RECTS]\n",
         {"DDBITMAP_LoadFont: [CHAR_RECTS] found before [FIXED]."}},
        {"[CHAR_RECTS] before [FIRST_CHAR]",
         "[FONT]\n[FIXED]\n0\n[CHAR_RECTS]\n",
         {"DDBITMAP_LoadFont: [CHAR_RECTS] found before [FIRST_CHAR]."}},
        {"[CHAR_RECTS] before [LAST_CHAR]",
         "[FONT]\n[FIXED]\n0\n[FIRST_CHAR]\n1\n[CHAR_RECTS]\n",
         {"DDBITMAP_LoadFont: [CHAR_RECTS] found before [LAST_CHAR]."}},
        {"too few rectangles",
         varHead + "[CHAR_RECTS]\n(0,0)-(5,12)\n",
         {"DDBITMAP_LoadFont: Error reading [CHAR_RECTS]"}},
        {"bad rectangle",
         varHead + "[CHAR_RECTS]\n(0,0)-(5,12)\n(0,0)(5,12)\n",
         {"DDBITMAP_LoadFont: Error reading [CHAR_RECTS]"}},
        {"backwards rectangle",
         varHead + "[CHAR_RECTS]\n(0,0)-(5,12)\n(10,0)-(5,12)\n",
         {"DDBITMAP_LoadFont: Bad rectangle in [CHAR_RECTS]."}},
        {"huge rectangle",
         varHead + "[CHAR_RECTS]\n(-2147483648,0)-(2147483647,12)\n",
         {"DDBITMAP_LoadFont: Bad rectangle in [CHAR_RECTS]."}},
        {"[CHAR_RECTS] twice",
         varHead + "[CHAR_RECTS]\n(0,0)-(5,12)\n(5,0)-(9,12)\n[CHAR_RECTS]\n",
         {"DDBITMAP_LoadFont: [CHAR_RECTS] respecified."}},
        {"[SIZE] before [FIXED]", "[FONT]\n[SIZE]\n(8,8)\n", {"DDBITMAP_LoadFont: [SIZE] found before [FIXED]."}},
        {"[SIZE] before [FIRST_CHAR]",
         "[FONT]\n[FIXED]\n1\n[SIZE]\n",
         {"DDBITMAP_LoadFont: [SIZE] found before [FIRST_CHAR]."}},
        {"[SIZE] before [LAST_CHAR]",
         "[FONT]\n[FIXED]\n1\n[FIRST_CHAR]\n1\n[SIZE]\n",
         {"DDBITMAP_LoadFont: [SIZE] found before [LAST_CHAR]."}},
        {"[SIZE] unreadable",
         head + "[SIZE]\n8,16\n",
         {"SCRIPT_GetPoint: Failed to find '(' reading point.", "DDBITMAP_LoadFont: Error reading [SIZE]."}},
        {"[SIZE] negative", head + "[SIZE]\n(-8,16)\n", {"DDBITMAP_LoadFont: [SIZE] out of range."}},
        {"[SIZE] twice", head + "[SIZE]\n(8,16)\n[SIZE]\n(8,16)\n", {"DDBITMAP_LoadFont: [SIZE] respecified."}},
        {"[MATRIX] before [SIZE]", head + "[MATRIX]\n(1,1)\n", {"DDBITMAP_LoadFont: [MATRIX] found before [SIZE]."}},
        {"[MATRIX] unreadable",
         head + "[SIZE]\n(8,16)\n[MATRIX]\n(,)\n",
         {"DDBITMAP_LoadFont: Error reading [MATRIX]."}},
        {"[MATRIX] twice",
         head + "[SIZE]\n(8,16)\n[MATRIX]\n(1,1)\n[MATRIX]\n(1,1)\n",
         {"DDBITMAP_LoadFont: [MATRIX] respecified."}},
        {"[ROWS] before [MATRIX]",
         head + "[SIZE]\n(8,16)\n[ROWS]\n",
         {"DDBITMAP_LoadFont: [MATRIX] must be specified before [ROWS]."}},
        {"[COLUMNS] before [MATRIX]",
         head + "[COLUMNS]\n",
         {"DDBITMAP_LoadFont: [MATRIX] must be specified before [COLUMNS]."}},
        {"[ROWS] twice",
         head + "[SIZE]\n(8,16)\n[MATRIX]\n(16,6)\n[ROWS]\n[ROWS]\n",
         {"DDBITMAP_LoadFont: [ROWS] respecified."}},
        {"[COLUMNS] twice",
         head + "[SIZE]\n(8,16)\n[MATRIX]\n(16,6)\n[COLUMNS]\n[COLUMNS]\n",
         {"DDBITMAP_LoadFont: [COLUMNS] respecified."}},
        {"fixed without layout",
         head + "[SIZE]\n(8,16)\n[MATRIX]\n(16,6)\n[FONT_END]\n",
         {"DDBITMAP_LoadFont: [ROWS] or [COLUMNS] must be specified for a fixed width font."}},
        {"variable without rectangles",
         varHead + "[FONT_END]\n",
         {"DDBITMAP_LoadFont: [CHAR_RECTS] must be specified for a variable width font."}},
        {"only [FONT_END]",
         "[FONT_END]\n",
         {"DDBITMAP_LoadFont: [CHAR_RECTS] must be specified for a variable width font."}},
    };
    for (const ErrorCase& c : cases) {
        std::vector<std::string> log;
        EXPECT_EQ(Load(c.metrics, &log), nullptr) << c.name;
        // The whole log is compared: the reason, if there is one, then the summary, and no line
        // besides.
        std::vector<std::string> expected;
        for (const char* m : c.messages) expected.push_back(std::string("ErrorLog: ") + m);
        expected.push_back(std::string("ErrorLog: ") + kSummary);
        EXPECT_EQ(log, expected) << c.name;
        // A failed font leaves no bitmap behind.
        EXPECT_EQ(BitmapHead, nullptr) << c.name;
        // The image's surface must be gone as well as its list entry, even though the fault lay in
        // the metrics alone.
        EXPECT_EQ(PLAT_LiveSurfaceCount(), baseSurfaces_) << c.name;
    }
}

TEST_F(FontTest, AcceptedVariations) {
    struct Case {
        const char* name;
        std::string metrics;
    };
    // In the first case 0x41 is 65, so hexadecimal is read and the last character may come before
    // the first; the second [FONT] would be an error if reading went on past [FONT_END]. An empty
    // rectangle is accepted, unlike a backwards one. The full range needs 16 * 16 = 256 rows of
    // pixels while the image has 96, so cells beyond the image do not stop a load.
    const Case cases[] = {
        {"comments and text after markers",
         "# font\n[FONT] begin\n#\n[FIXED]\n1 fixed\n[LAST_CHAR]\n0x41\n[FIRST_CHAR]\n65\n[SIZE]\n(8,8)\n[MATRIX]\n"
         "(1,1)\n[ROWS]\n[FONT_END] rest\n[FONT]\nnot read\n"},
        {"any [FIXED] value but 1 is variable",
         "[FONT]\n[FIXED]\n2\n[FIRST_CHAR]\n0\n[LAST_CHAR]\n0\n[CHAR_RECTS]\n"
         "(0,0)-(0,0)\n[FONT_END]\n"},
        {"full range",
         "[FONT]\n[FIXED]\n1\n[FIRST_CHAR]\n0\n[LAST_CHAR]\n255\n[SIZE]\n(8,16)\n[MATRIX]\n(16,16)\n"
         "[COLUMNS]\n[FONT_END]\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        DDBitmap* font = Load(c.metrics, &log);
        EXPECT_NE(font, nullptr) << c.name;
        // Accepted means silent as well: a font that loads but logs a complaint fails here.
        EXPECT_TRUE(log.empty()) << c.name;
        DDBitmap_Release(font);
    }
}

TEST_F(FontTest, MissingFilesAndNullFonts) {
    size_t mark = qt::LogLines().size();
    // This test does not write font.txt either, yet only the image is reported: a failed image
    // ends the load there. Its name is logged twice, once by the bitmap loader and once by the
    // font loader.
    EXPECT_EQ(DDBITMAP_LoadFont("gfx\\nofont.bmp", "font.txt"), nullptr);
    EXPECT_EQ(LogSince(mark), Logged({"Couldn't open bitmap file", "gfx\\nofont.bmp",
                                      "Error: Failed to load font bitmap.", "gfx\\nofont.bmp"}));
    mark = qt::LogLines().size();
    EXPECT_EQ(DDBITMAP_LoadFont("font.bmp", "gfx\\nofont.txt"), nullptr);
    // The image was loaded by then and has to be released again, which the list and surface checks
    // further down confirm.
    EXPECT_EQ(LogSince(mark), Logged({"Error: Failed to open font metrics"}));
    // A folder under the name of a metrics file can be found but not read as one, so the refusal
    // comes first, with the full path, and then the usual failure to open.
    std::filesystem::create_directory(user_.file("folder.txt"));
    mark = qt::LogLines().size();
    EXPECT_EQ(DDBITMAP_LoadFont("font.bmp", "folder.txt"), nullptr);
    const std::string folder = user_.file("folder.txt");
    EXPECT_EQ(LogSince(mark), Logged({"Error: Refused to read a file that is not a regular file.", folder.c_str(),
                                      "Error: Failed to open font metrics"}));
    EXPECT_EQ(BitmapHead, nullptr);
    EXPECT_EQ(PLAT_LiveSurfaceCount(), baseSurfaces_);

    // Loaded as a plain bitmap, the same image has no metrics, so drawing text with it is an error
    // with its own message.
    DDBitmap* plain = DDBITMAP_Load("font.bmp");
    mark = qt::LogLines().size();
    DDBitmap_DrawText(g_pDDSBack, nullptr, "x", 0, 0);
    DDBitmap_DrawText(g_pDDSBack, plain, "x", 0, 0);
    EXPECT_EQ(LogSince(mark), Logged({"Error: Attempt to draw text for null bitmap",
                                      "Error: Attempt to draw text for bitmap with no font data"}));
}

// Nothing is expected of the result or the log: a load may fail or succeed, and the test is passed
// by getting to the end.
TEST_F(FontTest, HostileMetricsNeverCrash) {
    std::string binary;
    // A fixed formula rather than random bytes, so a failure comes back on every run.
    for (int i = 0; i < 3000; ++i) binary.push_back(static_cast<char>((i * 97) ^ (i >> 2)));
    // Besides the binary text these are lines of 1000, 600 and 300 repeated characters, a number
    // far beyond int, and a grid of zero columns, by which a layout in rows must not divide. The
    // last one gives its length, 15, because the constructor would otherwise stop at the zero byte
    // in the middle.
    const std::string inputs[] = {
        binary,
        "[FONT]\n" + std::string(1000, '['),
        "[FONT]\n[FIXED]\n1\n[FIRST_CHAR]\n" + std::string(600, '9') + "\n",
        "[FONT]\n[FIXED]\n0\n[FIRST_CHAR]\n0\n[LAST_CHAR]\n255\n[CHAR_RECTS]\n" + std::string(300, '('),
        "[FONT]\n[FIXED]\n1\n[FIRST_CHAR]\n0\n[LAST_CHAR]\n255\n[SIZE]\n(16384,16384)\n[MATRIX]\n(0,-1)\n[ROWS]\n"
        "[FONT_END]",
        std::string("[FONT]\0[FIXED]\n", 15),
    };
    for (const std::string& input : inputs) {
        DDBitmap* font = Load(input);
        // Whatever does load is also drawn, since odd metrics may do no harm until they are used.
        if (font != nullptr) {
            std::string all;
            // Starts at 1, as a zero byte would end the text before any other code was reached.
            for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
            // Both coordinates are negative, so the top left clipping is exercised along with the
            // metrics.
            DDBitmap_DrawText(g_pDDSBack, font, all.c_str(), -5, -5);
            DDBitmap_Release(font);
        }
    }
}

// Needs no display, so it does without the fixture and checks the marker table and its lookup
// directly.
TEST(FontMarkers, TableAndMarkerLookup) {
    int count = 0;
    for (FONT_BlockType b = FONT_NONE; b < FONT_NUM_BLOCKS; b++) ++count;
    // Ten markers and FONT_NONE. FontStrings is indexed by these values, so a new block needs its
    // string at the matching place and a new count here.
    EXPECT_EQ(count, 11);
    EXPECT_STREQ(FontStrings[FONT_FONT_END], "[FONT_END]");
    // An array rather than a string literal, because the lookup cuts the line off after the
    // marker, in place, as the comparison below shows.
    char line[] = "[MATRIX] (16,6)\n";
    EXPECT_EQ(FONT_GetBlockMarker(line), FONT_MATRIX);
    EXPECT_STREQ(line, "[MATRIX]");
    // Without the brackets the word is not a marker.
    char none[] = "MATRIX\n";
    EXPECT_EQ(FONT_GetBlockMarker(none), FONT_NONE);
}

}  // namespace
