// The sprite definition file reader: well-formed files of every collision
// and handle kind, and every way a file can be refused, with its exact log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dd_sprites.h"
#include "engine/sprite_fixture.h"

namespace {

// The reader's last log line for a file it opened and then refused.
// RefusedFilesLogTheirMessageAndTheSummary appends it to the messages of each case, so the table
// lists only what comes before it. A file that cannot be opened logs two other lines instead.
const std::string kSummary = "ErrorLog: Error reading sprite frame definition";

// Builds the blocks that must come before the first [FRAME]. [HIT_TYPE] comes after
// [SPRITE_FRAMES] here, so a test that needs the other order writes its text out by hand. The
// values go in unchecked, which lets a test pass odd keywords, and the closing newline lets more
// blocks be appended directly.
std::string Header(const char* hitType, const char* handle, int frames) {
    return "[SPRITE_IMAGE]\n\"gfx\\robots.bmp\"\n[SPRITE_FRAMES]\n" + std::to_string(frames) + "\n[HIT_TYPE]\n" +
           hitType + "\n[HANDLE]\n" + handle + "\n";
}

// Opens a frame group and gives it an image rectangle. A [HIT_RECT], [HOTSPOT] or [HANDLE_POINT]
// appended straight after it belongs to this same group, which lasts until the next [FRAME] or the
// end.
std::string Frame(int index, const char* rect) {
    return "[FRAME]\n" + std::to_string(index) + "\n[IMAGE_RECT]\n" + rect + "\n";
}

// Compares the four edges as they are stored; `rr` is the right edge, since `r` is already the
// rectangle.
bool SameRect(const RECT& r, int l, int t, int rr, int b) {
    return r.left == l && r.top == t && r.right == rr && r.bottom == b;
}

// A test hands a whole file to Read, then checks both the returned log lines and `data`. The
// fixture owns the one definition held in `data`, so tests look at it but do not free it.
class SpriteReaderTest : public qt::DisplayTest {
protected:
    void SetUp() override { OpenDisplay(32); }
    void TearDown() override {
        // `data` is null here after a refused read, which the free function accepts. The
        // definition goes before the base class closes down.
        DDSPRITE_FreeFrameData(data);
        qt::DisplayTest::TearDown();
    }

    // Reads a file with this content; returns the log lines the read wrote.
    std::vector<std::string> Read(const std::string& content) {
        // Releases the result of an earlier call, because the assignment below would otherwise
        // lose the pointer. That is what lets a test call Read in a loop.
        DDSPRITE_FreeFrameData(data);
        // EXPECT rather than ASSERT: the fatal form returns without a value and does not compile
        // in a function that returns one.
        EXPECT_TRUE(qt::WriteFile(user_.file("sprite.txt"), content));
        // Taken just before the read, so lines from opening the display or from earlier reads are
        // left out of the result.
        const size_t before = qt::LogLines().size();
        data = DDSPRITE_ReadFrameData("sprite.txt");
        const auto lines = qt::LogLines();
        // With 5 lines before the read and 7 after it, the last 2 are returned. This relies on the
        // log only growing during the read; if it shrank, the start would lie past the end.
        return std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end());
    }

    DDSPRITE_FrameDataType* data = nullptr;
};

TEST_F(SpriteReaderTest, ReadsNoCollisionTopLeftWithCommentsAndHexColour) {
    // Frame 1 is described before frame 0, so the checks below prove that rectangles are stored by
    // frame number and not by file order. The # lines stand where a marker is expected, and the
    // empty log shows they are skipped.
    const auto log = Read("# robots\n" + Header("NONE", "TOPLEFT", 2) + "[TRANSPARENT]\n0x00FF00FF\n# frames\n" +
                          Frame(1, "(32,0)-(64,48)") + Frame(0, "(0,0)-(32,48)") + "[SPRITE_END]\n");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_STREQ(data->imageFile, "gfx\\robots.bmp");
    // An optional part that the file does not use comes back as a null pointer, here and for the
    // three arrays checked below, so users of the data must test before they index.
    EXPECT_EQ(data->hitMaskFile, nullptr);
    EXPECT_EQ(data->numFrames, 2);
    EXPECT_EQ(data->collisionType, COLLISION_NONE);
    EXPECT_EQ(data->handleType, HANDLE_TOPLEFT);
    EXPECT_EQ(data->transparentColour, 0x00FF00FF);
    EXPECT_TRUE(SameRect(data->imageRect[0], 0, 0, 32, 48));
    EXPECT_TRUE(SameRect(data->imageRect[1], 32, 0, 64, 48));
    EXPECT_EQ(data->hitRect, nullptr);
    EXPECT_EQ(data->hotSpot, nullptr);
    EXPECT_EQ(data->handlePoint, nullptr);
}

TEST_F(SpriteReaderTest, ReadsRectCollisionCentreHandle) {
    // [HIT_TYPE] after [SPRITE_FRAMES]: the hit rectangles come with it.
    Read(Header("RECT", "CENTRE", 2) + Frame(0, "(0,0)-(31,20)") + "[HIT_RECT]\n(2,3)-(29,18)\n" +
         Frame(1, "(31,0)-(62,20)") + "[HIT_RECT]\n(0,0)-(31,20)\n[SPRITE_END]\n");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->collisionType, COLLISION_RECT);
    EXPECT_EQ(data->handleType, HANDLE_CENTRE);
    // -1 means that no [TRANSPARENT] block was given. Zero could not serve for that, because it is
    // a colour a file may state.
    EXPECT_EQ(data->transparentColour, -1);
    ASSERT_NE(data->hitRect, nullptr);
    EXPECT_TRUE(SameRect(data->hitRect[0], 2, 3, 29, 18));
    EXPECT_TRUE(SameRect(data->hitRect[1], 0, 0, 31, 20));
    EXPECT_EQ(data->hotSpot, nullptr);
}

TEST_F(SpriteReaderTest, ReadsPixelCollisionPointHandleWithHitMask) {
    // Several freedoms of the format at once: text after the closing quote is ignored, the keyword
    // may stand inside other words, spaces are allowed within a point, and a handle point may be
    // negative. [HANDLE] also comes before [SPRITE_FRAMES], so the point array has to be made when
    // the count arrives.
    Read(
        "[SPRITE_IMAGE]\n\"orb.bmp\"\n[SPRITE_HIT_MASK]\n\"orb_hit.bmp\" the "
        "mask\n[HANDLE]\nPOINT\n[SPRITE_FRAMES]\n1\n"
        "[HIT_TYPE]\nhit by PIXEL\n[TRANSPARENT]\n16711935\n" +
        Frame(0, "(0,0)-(48,48)") + "[HANDLE_POINT]\n( 24 , -2 )\n[SPRITE_END]\n");
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->hitMaskFile, "orb_hit.bmp");
    EXPECT_EQ(data->collisionType, COLLISION_PIXEL);
    EXPECT_EQ(data->handleType, HANDLE_POINT);
    // The file gives the colour in decimal: 255 * 65536 + 255 = 16711935, which is 0xFF00FF. The
    // first test gives the same value in hexadecimal.
    EXPECT_EQ(data->transparentColour, 0xFF00FF);
    ASSERT_NE(data->handlePoint, nullptr);
    EXPECT_EQ(data->handlePoint[0].x, 24);
    EXPECT_EQ(data->handlePoint[0].y, -2);
    EXPECT_EQ(data->hitRect, nullptr);
}

TEST_F(SpriteReaderTest, ReadsHotspotCollisionWithTypeBeforeCount) {
    // [HIT_TYPE] before [SPRITE_FRAMES]: the hotspots come with the count.
    Read("[HIT_TYPE]\nHOTSPOT\n[SPRITE_IMAGE]\n\"zap.bmp\"\n[HANDLE]\nTOPLEFT\n[SPRITE_FRAMES]\n2\n" +
         Frame(0, "(0,0)-(16,8)") + "[HOTSPOT]\n(8,4)\n" + Frame(1, "(16,0)-(32,8)") +
         "[HOTSPOT]\n(1,2)\n[SPRITE_END]\n");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->collisionType, COLLISION_HOTSPOT);
    // Guards the indexing below: if the array were made only when [HIT_TYPE] is read, the count
    // would not yet be known in this file and the pointer could be null.
    ASSERT_NE(data->hotSpot, nullptr);
    EXPECT_EQ(data->hotSpot[0].x, 8);
    EXPECT_EQ(data->hotSpot[1].y, 2);
}

TEST_F(SpriteReaderTest, KeywordsAreFoundAsSubstringsInTableOrder) {
    struct Case {
        const char* hitType;
        const char* handle;
        DDSPRITE_CollisionType collision;
        DDSPRITE_HandleType handleType;
    };
    // The order in which the reader tries its keywords decides, not their place in the text.
    // "PIXEL RECT" gives RECT although PIXEL stands first, and "HOTSPOTNONE" gives NONE. No word
    // boundary is needed either, as "xPOINTx" shows.
    const Case cases[] = {
        {"PIXEL RECT", "POINT CENTRE", COLLISION_RECT, HANDLE_CENTRE},
        {"HOTSPOTNONE", "POINTTOPLEFT", COLLISION_NONE, HANDLE_TOPLEFT},
        {"  HOTSPOT", "xPOINTx", COLLISION_HOTSPOT, HANDLE_POINT},
    };
    for (const Case& c : cases) {
        // Only the RECT case may carry a [HIT_RECT]; in the others the block would be refused as
        // belonging to a different collision type. The HOTSPOT and POINT case gives neither a
        // hotspot nor a handle point and is still accepted.
        const char* rectOrNot = c.collision == COLLISION_RECT ? "[HIT_RECT]\n(0,0)-(1,1)\n" : "";
        Read(Header(c.hitType, c.handle, 1) + Frame(0, "(0,0)-(4,4)") + rectOrNot + "[SPRITE_END]\n");
        // Stops the test on a refused file, since the checks below read through the pointer.
        ASSERT_NE(data, nullptr) << c.hitType;
        EXPECT_EQ(data->collisionType, c.collision) << c.hitType;
        EXPECT_EQ(data->handleType, c.handleType) << c.handle;
    }
}

TEST_F(SpriteReaderTest, FrameCounterCountsGroupsAndStopsAtTheEnd) {
    // Three groups for two frames is fine; what follows [SPRITE_END] is never read.
    const auto log = Read(Header("NONE", "TOPLEFT", 2) + Frame(0, "(0,0)-(1,1)") + Frame(1, "(1,0)-(2,1)") +
                          Frame(0, "(0,0)-(3,3)") + "[SPRITE_END]\nnot a marker\n");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(SameRect(data->imageRect[0], 0, 0, 3, 3));
}

TEST_F(SpriteReaderTest, FileWithoutEndMarkerIsAcceptedWithoutFrameCountCheck) {
    // One group for three frames would be refused as insufficient at [SPRITE_END]. Without that
    // marker the count is not compared, and numFrames keeps the stated 3.
    Read(Header("NONE", "TOPLEFT", 3) + Frame(0, "(0,0)-(8,8)"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->numFrames, 3);
    // The frames never described stay empty.
    EXPECT_TRUE(SameRect(data->imageRect[2], 0, 0, 0, 0));
}

// One file that must be refused. `content` is the complete text, `what` only labels a failing
// check, and `messages` must match the log line for line, in order, with the "ErrorLog: " prefix
// included.
struct RefusedCase {
    const char* what;
    std::string content;
    std::vector<std::string> messages;  // before the summary line
};

// Reading stops at the first fault, so a case may end right after its offending block. When a case
// has two possible faults, its expected message fixes which check runs first; reordering checks in
// the reader can therefore break cases here even though the file is still refused.
std::vector<RefusedCase> RefusedCases() {
    const std::string p = "ErrorLog: DDSPRITE_ReadFrameData: ";
    // The three shared headers differ only in hit type. Each announces two frames, so frame
    // numbers 0 and 1 are valid and 2 is the first one out of range.
    const std::string rect = Header("RECT", "TOPLEFT", 2);
    const std::string pixel = Header("PIXEL", "TOPLEFT", 2);
    const std::string plain = Header("NONE", "TOPLEFT", 2);
    const std::string end = "[SPRITE_END]\n";
    // A missing image rectangle is noticed only when its group closes, at the next [FRAME], at
    // [SPRITE_END] or at the end of the file, and after the marker's own checks. In a point, a
    // missing '(' or ',' adds a SCRIPT_GetPoint line before the reader's message, while a value
    // out of range gives the reader's message alone. An unknown marker logs a second line with the
    // offending text, which is empty for a blank line.
    return {
        {"hit rect with pixel collision",
         pixel + Frame(0, "(0,0)-(8,8)") + "[HIT_RECT]\n(0,0)-(8,8)\n" + end,
         {p + "[HIT_RECT] specified for different collision type."}},
        {"hotspot with rect collision",
         rect + Frame(0, "(0,0)-(8,8)") + "[HOTSPOT]\n(1,1)\n" + end,
         {p + "[HOTSPOT] specified for different collision type."}},
        {"handle point with topleft handle",
         plain + Frame(0, "(0,0)-(8,8)") + "[HANDLE_POINT]\n(1,1)\n" + end,
         {p + "[HANDLE_POINT] specified for different handle type."}},
        {"frame equal to the count",
         plain + Frame(0, "(0,0)-(8,8)") + Frame(2, "(0,0)-(8,8)") + end,
         {p + "[FRAME] specified is outside valid range."}},
        {"negative frame", plain + Frame(-1, "(0,0)-(8,8)") + end, {p + "[FRAME] specified is outside valid range."}},
        {"unreadable frame", plain + "[FRAME]\nfirst\n", {p + "Failed to read [FRAME]."}},
        {"fewer groups than frames", plain + Frame(1, "(0,0)-(8,8)") + end, {p + "Insufficient frames specified."}},
        {"enough groups but a frame left out",
         plain + Frame(0, "(0,0)-(8,8)") + Frame(0, "(0,0)-(8,8)") + end,
         {p + "[IMAGE_RECT] not specified for [FRAME] 1."}},
        {"group without image rect",
         plain + "[FRAME]\n0\n" + Frame(1, "(0,0)-(8,8)") + end,
         {p + "[IMAGE_RECT] not specified for [FRAME] 0."}},
        {"group without image rect at the end of the file",
         plain + Frame(0, "(0,0)-(8,8)") + "[FRAME]\n1\n",
         {p + "[IMAGE_RECT] not specified for [FRAME] 1."}},
        // The stated checks of [FRAME] and [SPRITE_END] come before the missing rectangle.
        {"group without image rect, then a bad frame",
         plain + "[FRAME]\n0\n[FRAME]\n2\n",
         {p + "[FRAME] specified is outside valid range."}},
        {"group without image rect, then an unreadable frame",
         plain + "[FRAME]\n0\n[FRAME]\nnext\n",
         {p + "Failed to read [FRAME]."}},
        {"group without image rect, too few groups",
         plain + "[FRAME]\n0\n" + end,
         {p + "Insufficient frames specified."}},
        {"enough groups, the last without image rect",
         plain + Frame(0, "(0,0)-(8,8)") + "[FRAME]\n1\n" + end,
         {p + "[IMAGE_RECT] not specified for [FRAME] 1."}},
        {"image rect before the first frame",
         plain + "[IMAGE_RECT]\n(0,0)-(8,8)\n" + Frame(0, "(0,0)-(8,8)"),
         {p + "[IMAGE_RECT] found before [FRAME]."}},
        {"hit rect before the first frame",
         rect + "[HIT_RECT]\n(0,0)-(8,8)\n",
         {p + "[HIT_RECT] found before [FRAME]."}},
        {"hotspot before the first frame",
         Header("HOTSPOT", "TOPLEFT", 1) + "[HOTSPOT]\n(0,0)\n",
         {p + "[HOTSPOT] found before [FRAME]."}},
        {"handle point before the first frame",
         Header("NONE", "POINT", 1) + "[HANDLE_POINT]\n(0,0)\n",
         {p + "[HANDLE_POINT] found before [FRAME]."}},
        // A block of the wrong kind is refused for its kind, frame or no frame.
        {"hit rect of the wrong kind before the first frame",
         pixel + "[HIT_RECT]\n(0,0)-(8,8)\n",
         {p + "[HIT_RECT] specified for different collision type."}},
        {"hotspot of the wrong kind before the first frame",
         rect + "[HOTSPOT]\n(1,1)\n",
         {p + "[HOTSPOT] specified for different collision type."}},
        {"handle point of the wrong kind before the first frame",
         plain + "[HANDLE_POINT]\n(1,1)\n",
         {p + "[HANDLE_POINT] specified for different handle type."}},
        {"hit rect before the hit type",
         "[HIT_RECT]\n(0,0)-(8,8)\n",
         {p + "[HIT_RECT] specified for different collision type."}},
        {"duplicate image", plain + "[SPRITE_IMAGE]\n\"b.bmp\"\n", {p + "[SPRITE_IMAGE] respecified."}},
        {"duplicate hit mask",
         "[SPRITE_HIT_MASK]\n\"a.bmp\"\n[SPRITE_HIT_MASK]\n\"a.bmp\"\n",
         {p + "[SPRITE_HIT_MASK] respecified."}},
        {"duplicate frame count", plain + "[SPRITE_FRAMES]\n2\n", {p + "[SPRITE_FRAMES] respecified."}},
        {"duplicate hit type", plain + "[HIT_TYPE]\nNONE\n", {p + "[HIT_TYPE] respecified."}},
        {"duplicate handle", plain + "[HANDLE]\nCENTRE\n", {p + "[HANDLE] respecified."}},
        {"duplicate transparent", "[TRANSPARENT]\n0\n[TRANSPARENT]\n0\n", {p + "[TRANSPARENT] respecified."}},
        {"duplicate image rect in a group",
         plain + Frame(0, "(0,0)-(8,8)") + "[IMAGE_RECT]\n(0,0)-(8,8)\n",
         {p + "[IMAGE_RECT] respecified."}},
        {"duplicate hit rect in a group",
         rect + Frame(0, "(0,0)-(8,8)") + "[HIT_RECT]\n(0,0)-(8,8)\n[HIT_RECT]\n(0,0)-(8,8)\n",
         {p + "[HIT_RECT] respecified."}},
        {"duplicate hotspot in a group",
         Header("HOTSPOT", "TOPLEFT", 1) + Frame(0, "(0,0)-(8,8)") + "[HOTSPOT]\n(0,0)\n[HOTSPOT]\n(0,0)\n",
         {p + "[HOTSPOT] respecified."}},
        {"duplicate handle point in a group",
         Header("NONE", "POINT", 1) + Frame(0, "(0,0)-(8,8)") + "[HANDLE_POINT]\n(0,0)\n[HANDLE_POINT]\n(0,0)\n",
         {p + "[HANDLE_POINT] respecified."}},
        {"frame before everything", "[FRAME]\n0\n", {p + "[SPRITE_IMAGE] must be specified before [FRAME]."}},
        {"frame before the count",
         "[SPRITE_IMAGE]\n\"a.bmp\"\n[FRAME]\n0\n",
         {p + "[SPRITE_FRAMES] must be specified before [FRAME]."}},
        {"frame before the hit type",
         "[SPRITE_IMAGE]\n\"a.bmp\"\n[SPRITE_FRAMES]\n1\n[HANDLE]\nCENTRE\n[FRAME]\n0\n",
         {p + "[HIT_TYPE] must be specified before [FRAME]."}},
        {"frame before the handle",
         "[SPRITE_IMAGE]\n\"a.bmp\"\n[SPRITE_FRAMES]\n1\n[HIT_TYPE]\nRECT\n[FRAME]\n0\n",
         {p + "[HANDLE] must be specified before [FRAME]."}},
        {"empty image name", "[SPRITE_IMAGE]\n\"\"\n", {p + "Failed to read [SPRITE_IMAGE]."}},
        {"unquoted hit mask", "[SPRITE_HIT_MASK]\nmask.bmp\n", {p + "Failed to read [SPRITE_HIT_MASK]."}},
        {"unreadable count", "[SPRITE_FRAMES]\nmany\n", {p + "Failed to read [SPRITE_FRAMES]."}},
        {"zero frames", "[SPRITE_FRAMES]\n0\n", {p + "[SPRITE_FRAMES] must be between 1 and 4096."}},
        {"negative frames", "[SPRITE_FRAMES]\n-5\n", {p + "[SPRITE_FRAMES] must be between 1 and 4096."}},
        {"huge frame count", "[SPRITE_FRAMES]\n0x7FFFFFFF\n", {p + "[SPRITE_FRAMES] must be between 1 and 4096."}},
        {"unknown hit type", "[HIT_TYPE]\nSQUARE\n", {p + "Failed to read [HIT_TYPE]."}},
        {"unknown handle", "[HANDLE]\ncenter\n", {p + "Failed to read [HANDLE]."}},
        {"unreadable transparent colour", "[TRANSPARENT]\nmagenta\n", {p + "Failed to read [TRANSPARENT]."}},
        {"value missing at the end of the file", "[TRANSPARENT]\n", {p + "Failed to read [TRANSPARENT]."}},
        {"unreadable image rect", plain + "[FRAME]\n0\n[IMAGE_RECT]\n(0,0)\n", {p + "Failed to read [IMAGE_RECT]."}},
        {"unreadable hit rect",
         rect + Frame(0, "(0,0)-(8,8)") + "[HIT_RECT]\nnone\n",
         {"ErrorLog: SCRIPT_GetPoint: Failed to find '(' reading point.", p + "Failed to read [HIT_RECT]."}},
        {"unreadable hotspot",
         Header("HOTSPOT", "TOPLEFT", 1) + Frame(0, "(0,0)-(8,8)") + "[HOTSPOT]\n(1 2)\n",
         {"ErrorLog: SCRIPT_GetPoint: Failed to find ',' reading point.", p + "Failed to read [HOTSPOT]."}},
        {"unreadable handle point",
         Header("NONE", "POINT", 1) + Frame(0, "(0,0)-(8,8)") + "[HANDLE_POINT]\n(,2)\n",
         {p + "Failed to read [HANDLE_POINT]."}},
        // Points and rectangles far outside any image are refused as they
        // are read, before any arithmetic could overflow on them.
        {"handle point out of range",
         Header("NONE", "POINT", 1) + Frame(0, "(0,0)-(8,8)") + "[HANDLE_POINT]\n(4444444441,2)\n",
         {p + "Failed to read [HANDLE_POINT]."}},
        {"image rect out of range",
         plain + Frame(0, "(-2147483648,0)-(2147483647,2)"),
         {p + "Failed to read [IMAGE_RECT]."}},
        {"hit rect out of range",
         rect + Frame(0, "(0,0)-(8,8)") + "[HIT_RECT]\n(0,0)-(65537,2)\n",
         {p + "Failed to read [HIT_RECT]."}},
        {"hotspot out of range",
         Header("HOTSPOT", "TOPLEFT", 1) + Frame(0, "(0,0)-(8,8)") + "[HOTSPOT]\n(1,-65537)\n",
         {p + "Failed to read [HOTSPOT]."}},
        {"blank line", plain + "\n", {p + "Block marker not found.", "ErrorLog: "}},
        {"unknown marker", "[SPRITE] and more\n", {p + "Block marker not found.", "ErrorLog: [SPRITE] and more"}},
        {"marker in lower case", "[sprite_end]\n", {p + "Block marker not found.", "ErrorLog: [sprite_end]"}},
    };
}

TEST_F(SpriteReaderTest, RefusedFilesLogTheirMessageAndTheSummary) {
    for (const RefusedCase& c : RefusedCases()) {
        std::vector<std::string> expected = c.messages;
        expected.push_back(kSummary);
        // Whole vectors are compared, so an extra or repeated log line fails as well as a missing
        // one. EXPECT keeps the loop going, and every failing case is reported under its label.
        EXPECT_EQ(Read(c.content), expected) << c.what;
        // Must follow the Read call above, which is what sets `data`. A refused file yields no
        // partly filled definition.
        EXPECT_EQ(data, nullptr) << c.what;
    }
}

TEST_F(SpriteReaderTest, MissingFileLogsItsName) {
    const size_t before = qt::LogLines().size();
    // Calls the reader directly, because Read would first create a file.
    EXPECT_EQ(DDSPRITE_ReadFrameData("gfx\\absent.txt"), nullptr);
    const auto lines = qt::LogLines();
    // Fatal on purpose: the two lookups below index past `before` and would run off the end if
    // fewer lines had been logged. Exactly two lines also means that the usual summary is not
    // written here.
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before], "ErrorLog: Failed to open sprite frame definition file");
    EXPECT_EQ(lines[before + 1], "ErrorLog: gfx\\absent.txt");
    // Freeing null must do nothing, as a caller may pass on the result of a failed read.
    DDSPRITE_FreeFrameData(nullptr);
}

TEST_F(SpriteReaderTest, BlockMarkersAndEnumerationSteps) {
    // Leading blanks and trailing text are allowed around a marker, but its brackets are part of
    // it: the bare word below is no marker.
    char line[] = "  [HOTSPOT] trailing";
    EXPECT_EQ(DDSPRITE_GetBlockMarker(line), DDSPRITE_BLOCK_HOTSPOT);
    char none[] = "HOTSPOT";
    EXPECT_EQ(DDSPRITE_GetBlockMarker(none), DDSPRITE_BLOCK_NONE);
    char last[] = "[SPRITE_END]";
    EXPECT_EQ(DDSPRITE_GetBlockMarker(last), DDSPRITE_BLOCK_SPRITE_END);

    // Every walked enumeration steps by one in place, past its last value
    // too, so a loop up to the count ends.
    DDSPRITE_BlockType b = DDSPRITE_BLOCK_HOTSPOT;
    // The postfix form returns the value from before the step, so these two checks see HOTSPOT and
    // then SPRITE_END, while `b` itself ends on the count.
    EXPECT_EQ(b++, DDSPRITE_BLOCK_HOTSPOT);
    EXPECT_EQ(b++, DDSPRITE_BLOCK_SPRITE_END);
    EXPECT_EQ(b, DDSPRITE_NUM_BLOCK_TYPES);
    DDSPRITE_CollisionType c = COLLISION_PIXEL;
    c++;
    EXPECT_EQ(c, COLLISION_HOTSPOT);
    int walked = 0;
    // If the increment stuck at the last value, this loop would not end. The total equals the
    // count only if the values start at zero and each step is one.
    for (DDSPRITE_CollisionType t = COLLISION_NONE; t < DDSPRITE_NUM_COLLISION_TYPES; t++) ++walked;
    EXPECT_EQ(walked, DDSPRITE_NUM_COLLISION_TYPES);
    DDSPRITE_HandleType h = HANDLE_TOPLEFT;
    h++;
    EXPECT_EQ(h, HANDLE_CENTRE);
}

}  // namespace
