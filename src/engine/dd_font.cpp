// Bitmap fonts: a bitmap plus metrics read from a font metrics file that say
// where each character lies in the image.
#include <cstdint>
#include <cstdio>
#include <new>

#include "engine/dd_bitmap.h"
#include "engine/dd_bitmap_internal.h"
#include "engine/script_blocks.h"
#include "platform/plat_files.h"

// Loads a bitmap font by reading a text file of bracketed markers into the metrics attached to a
// bitmap, then draws and measures text with those metrics. DDBITMAP_LoadFont loads the image,
// attaches empty metrics and lets a FontReader fill them; the reader gets one marker at a time and
// refuses blocks that are repeated or come too early. A variable width font lists a rectangle per
// character, while a fixed width font gives a cell size and a grid from which the positions are
// worked out. The strings below are indexed by FONT_BlockType, so both must keep the same order.
const char* const FontStrings[FONT_NUM_BLOCKS] = {
    "",       "[FONT]",   "[FIXED]", "[FIRST_CHAR]", "[LAST_CHAR]", "[CHAR_RECTS]",
    "[SIZE]", "[MATRIX]", "[ROWS]",  "[COLUMNS]",    "[FONT_END]",
};

// The marker's index in FontStrings is its enum value, which is why a cast is all the conversion
// needed.
FONT_BlockType FONT_GetBlockMarker(char* line) {
    return static_cast<FONT_BlockType>(SCRIPT_GetBlockMarker(line, FontStrings, FONT_NUM_BLOCKS));
}

namespace {

// No font image is larger than a surface can be; bounding cell sizes and
// character widths by it keeps every position sum far from overflowing.
constexpr int kMaxCharExtent = 16384;

// The state of one metrics file being read.
struct FontReader {
    // Borrowed: DDBITMAP_LoadFont opens and closes it, and the reader only moves through it.
    FILE* file = nullptr;
    // Owned by the bitmap and filled in place. A read that fails halfway leaves some characters
    // defined, which does no harm because the caller then releases the whole bitmap.
    DDFontMetrics* metrics = nullptr;
    // Which blocks have been read so far, indexed by marker. Both the "respecified" and the "found
    // before" checks rest on these flags.
    bool specified[FONT_NUM_BLOCKS] = {};
    bool fixed = false;
    // The range of characters includes both ends: 65 and 65 describe a font of one character.
    int first = 0;
    int last = 0;
    // The size of one cell in pixels, used by fixed width fonts only.
    POINT size;
    // The grid in cells: x is how many stand in a row, y how many in a column. [ROWS] uses x alone
    // and [COLUMNS] uses y alone.
    POINT matrix;

    // Logs the message and reports failure, so a handler can end with `return Fail(...)`.
    static bool Fail(const char* message) {
        DDErrorLog(message);
        return false;
    }

    // Shared by [FIRST_CHAR] and [LAST_CHAR]; `code` points at the reader's own `first` or `last`,
    // so the value is already in place when the two are compared below.
    bool ReadCharCode(FONT_BlockType block, int* code, const char* readError) {
        if (specified[block]) {
            return Fail(block == FONT_FIRST_CHAR ? "DDBITMAP_LoadFont: [FIRST_CHAR] respecified."
                                                 : "DDBITMAP_LoadFont: [LAST_CHAR] respecified.");
        }
        if (!specified[FONT_FONT]) {
            return Fail(block == FONT_FIRST_CHAR ? "DDBITMAP_LoadFont: [FIRST_CHAR] found before [FONT]."
                                                 : "DDBITMAP_LoadFont: [LAST_CHAR] found before [FONT].");
        }
        if (!SCRIPT_ReadInt(file, code)) return Fail(readError);
        // Codes index the 256-entry metrics, and a range running backwards
        // would define nothing; both are refused rather than guessed at.
        if (*code < 0 || *code > 255) {
            return Fail(block == FONT_FIRST_CHAR ? "DDBITMAP_LoadFont: [FIRST_CHAR] outside 0 to 255."
                                                 : "DDBITMAP_LoadFont: [LAST_CHAR] outside 0 to 255.");
        }
        specified[block] = true;
        // The two markers may come in either order, so the comparison waits until the second of
        // them has been read. Passing it guarantees that the loops from first to last run at least
        // once.
        if (specified[FONT_FIRST_CHAR] && specified[FONT_LAST_CHAR] && first > last) {
            return Fail("DDBITMAP_LoadFont: [FIRST_CHAR] above [LAST_CHAR].");
        }
        return true;
    }

    // The checks shared by the two blocks that need the font's kind and range.
    bool CheckKindAndRange(const char* respecified, const char* beforeFixed, const char* beforeFirst,
                           const char* beforeLast, FONT_BlockType block) const {
        if (specified[block]) return Fail(respecified);
        // [FONT] needs no test of its own, since [FIXED] is refused until [FONT] has been seen.
        if (!specified[FONT_FIXED]) return Fail(beforeFixed);
        if (!specified[FONT_FIRST_CHAR]) return Fail(beforeFirst);
        if (!specified[FONT_LAST_CHAR]) return Fail(beforeLast);
        return true;
    }

    // Reads one rectangle for each code from first to last, in that order, so the file must hold
    // exactly as many as the range has characters. Right and bottom lie just outside: 10, 0, 18,
    // 12 gives a character 8 wide and 12 high.
    bool ReadCharRects() {
        if (!CheckKindAndRange("DDBITMAP_LoadFont: [CHAR_RECTS] respecified.",
                               "DDBITMAP_LoadFont: [CHAR_RECTS] found before [FIXED].",
                               "DDBITMAP_LoadFont: [CHAR_RECTS] found before [FIRST_CHAR].",
                               "DDBITMAP_LoadFont: [CHAR_RECTS] found before [LAST_CHAR].", FONT_CHAR_RECTS)) {
            return false;
        }
        if (fixed) return Fail("DDBITMAP_LoadFont: [CHAR_RECTS] must only be specified for variable width fonts.");
        metrics->height = 0;
        for (int code = first; code <= last; ++code) {
            RECT rect;
            if (!SCRIPT_ReadRect(file, &rect)) return Fail("DDBITMAP_LoadFont: Error reading [CHAR_RECTS]");
            // Subtracted in 64 bits because the file may hold extreme numbers: 2147483647 minus -1
            // does not fit in 32 bits.
            const int64_t width = static_cast<int64_t>(rect.right) - rect.left;
            const int64_t height = static_cast<int64_t>(rect.bottom) - rect.top;
            // A character that runs backwards would move the text backwards.
            if (width < 0 || height < 0 || width > kMaxCharExtent || height > kMaxCharExtent) {
                return Fail("DDBITMAP_LoadFont: Bad rectangle in [CHAR_RECTS].");
            }
            metrics->defined[code] = true;
            metrics->sourceX[code] = rect.left;
            metrics->sourceY[code] = rect.top;
            metrics->width[code] = static_cast<int>(width);
            // The font has one height, that of its tallest character. With rectangles 10 and 14
            // high, both characters are drawn 14 rows high from their own top.
            if (height > metrics->height) metrics->height = static_cast<int>(height);
        }
        specified[FONT_CHAR_RECTS] = true;
        return true;
    }

    bool ReadSize() {
        if (!CheckKindAndRange("DDBITMAP_LoadFont: [SIZE] respecified.",
                               "DDBITMAP_LoadFont: [SIZE] found before [FIXED].",
                               "DDBITMAP_LoadFont: [SIZE] found before [FIRST_CHAR].",
                               "DDBITMAP_LoadFont: [SIZE] found before [LAST_CHAR].", FONT_SIZE)) {
            return false;
        }
        if (!fixed) return Fail("DDBITMAP_LoadFont: [SIZE] must only be specified for fixed width fonts.");
        if (!SCRIPT_ReadPoint(file, &size)) return Fail("DDBITMAP_LoadFont: Error reading [SIZE].");
        // Zero is accepted. The upper bound is what lets LayOut add up cells without an overflow
        // check.
        if (size.x < 0 || size.y < 0 || size.x > kMaxCharExtent || size.y > kMaxCharExtent) {
            return Fail("DDBITMAP_LoadFont: [SIZE] out of range.");
        }
        specified[FONT_SIZE] = true;
        return true;
    }

    bool ReadMatrix() {
        if (specified[FONT_MATRIX]) return Fail("DDBITMAP_LoadFont: [MATRIX] respecified.");
        // [SIZE] is accepted only for a fixed width font with a known range, so requiring it here
        // covers those conditions too.
        if (!specified[FONT_SIZE]) return Fail("DDBITMAP_LoadFont: [MATRIX] found before [SIZE].");
        if (!SCRIPT_ReadPoint(file, &matrix)) return Fail("DDBITMAP_LoadFont: Error reading [MATRIX].");
        specified[FONT_MATRIX] = true;
        return true;
    }

    // Lays the characters out over the grid of cells, row by row or column by column.
    bool LayOut(FONT_BlockType block) {
        const bool rows = block == FONT_ROWS;
        if (specified[block]) {
            return Fail(rows ? "DDBITMAP_LoadFont: [ROWS] respecified." : "DDBITMAP_LoadFont: [COLUMNS] respecified.");
        }
        if (!specified[FONT_MATRIX]) {
            return Fail(rows ? "DDBITMAP_LoadFont: [MATRIX] must be specified before [ROWS]."
                             : "DDBITMAP_LoadFont: [MATRIX] must be specified before [COLUMNS].");
        }
        // At most 256 cells of at most kMaxCharExtent each: no sum can overflow.
        int x = 0;
        int y = 0;
        int counter = 0;
        // With first 32, cells of 8 by 16 and a matrix of 16 by 6, rows put 32 at (0, 0), 33 at
        // (8, 0) and 48 at (0, 16). Columns put 33 at (0, 16) and 38 at (8, 0).
        for (int code = first; code <= last; ++code) {
            metrics->defined[code] = true;
            metrics->sourceX[code] = x;
            metrics->sourceY[code] = y;
            metrics->width[code] = size.x;
            metrics->height = size.y;
            // Counts the characters placed in the current row or column, this one included, so the
            // test below wraps right after the last cell is filled.
            ++counter;
            if (rows) {
                if (counter == matrix.x) {
                    x = 0;
                    y += size.y;
                    counter = 0;
                } else {
                    x += size.x;
                }
            } else {
                if (counter == matrix.y) {
                    x += size.x;
                    y = 0;
                    counter = 0;
                } else {
                    y += size.y;
                }
            }
        }
        specified[block] = true;
        return true;
    }

    // Without a [FIXED] block `fixed` is still false, so the file is judged as a variable width
    // font. It then fails for lack of [CHAR_RECTS], which itself could not have been read without
    // [FIXED] and the range.
    bool CheckComplete() const {
        if (fixed && !specified[FONT_ROWS] && !specified[FONT_COLUMNS]) {
            return Fail("DDBITMAP_LoadFont: [ROWS] or [COLUMNS] must be specified for a fixed width font.");
        }
        if (!fixed && !specified[FONT_CHAR_RECTS]) {
            return Fail("DDBITMAP_LoadFont: [CHAR_RECTS] must be specified for a variable width font.");
        }
        return true;
    }

    // Handles one marker; its value lines follow it in the file.
    SCRIPT_Block Handle(FONT_BlockType block) {
        bool ok = true;
        switch (block) {
        case FONT_FONT:
            if (specified[FONT_FONT]) return Failed("DDBITMAP_LoadFont: [FONT] respecified.");
            specified[FONT_FONT] = true;
            break;
        case FONT_FIXED: {
            if (specified[FONT_FIXED]) return Failed("DDBITMAP_LoadFont: [FIXED] respecified.");
            if (!specified[FONT_FONT]) return Failed("DDBITMAP_LoadFont: [FIXED] found before [FONT].");
            int value = 0;
            if (!SCRIPT_ReadInt(file, &value)) return Failed("DDBITMAP_LoadFont: Failed to read [FIXED].");
            // Only 1 means fixed width; any other number gives a variable width font.
            fixed = value == 1;
            specified[FONT_FIXED] = true;
            break;
        }
        case FONT_FIRST_CHAR:
            ok = ReadCharCode(FONT_FIRST_CHAR, &first, "DDBITMAP_LoadFont: Failed to read [FIRST_CHAR].");
            break;
        case FONT_LAST_CHAR:
            ok = ReadCharCode(FONT_LAST_CHAR, &last, "DDBITMAP_LoadFont: Failed to read [Last_CHAR].");
            break;
        case FONT_CHAR_RECTS: ok = ReadCharRects(); break;
        case FONT_SIZE: ok = ReadSize(); break;
        case FONT_MATRIX: ok = ReadMatrix(); break;
        case FONT_ROWS:
        case FONT_COLUMNS: ok = LayOut(block); break;
        default:  // FONT_FONT_END
            return CheckComplete() ? SCRIPT_Block::Ended : SCRIPT_Block::Failed;
        }
        return ok ? SCRIPT_Block::Read : SCRIPT_Block::Failed;
    }

    // The counterpart of Fail for Handle, whose result is a SCRIPT_Block rather than a bool.
    static SCRIPT_Block Failed(const char* message) {
        DDErrorLog(message);
        return SCRIPT_Block::Failed;
    }

    // True when the file held a complete font: a file that ends before
    // [FONT_END] is as bad as an error.
    bool Read() {
        const SCRIPT_BlockFormat format{FontStrings, FONT_NUM_BLOCKS, "DDBITMAP_LoadFont: Block marker not found.",
                                        false};
        return SCRIPT_ReadBlocks(file, format, [this](int block) {
                   return Handle(static_cast<FONT_BlockType>(block));
               }) == SCRIPT_Stop::EndMarker;
    }
};

}  // namespace

// Returns null on any failure, with the reason logged and nothing left for the caller to free. On
// success the caller holds a bitmap that also carries its metrics.
DDBitmap* DDBITMAP_LoadFont(const char* imageFile, const char* metricsFile) {
    DDBitmap* font = DDBITMAP_Load(imageFile);
    if (font == nullptr) {
        DDErrorLog("Error: Failed to load font bitmap.");
        DDErrorLog(imageFile ? imageFile : "(null)");
        return nullptr;
    }
    // The metrics belong to the bitmap from here on, so releasing the bitmap
    // frees them on every path.
    font->font = new (std::nothrow) DDFontMetrics;
    if (font->font == nullptr) {
        DDErrorLog("Error: Failed to allocate font metrics.");
        DDBitmap_Release(font);
        return nullptr;
    }
    // A null file name is treated like a file that cannot be opened.
    FILE* file = metricsFile ? PLAT_OpenData(metricsFile, "r") : nullptr;
    if (file == nullptr) {
        DDErrorLog("Error: Failed to open font metrics");
        DDBitmap_Release(font);
        return nullptr;
    }
    FontReader reader;
    reader.file = file;
    reader.metrics = font->font;
    const bool ok = reader.Read();
    // Closed before the result is looked at, so success and failure both give the file back.
    std::fclose(file);
    if (!ok) {
        DDErrorLog("DDBITMAP_LoadFont: Error reading font specification.");
        DDBitmap_Release(font);
        return nullptr;
    }
    return font;
}

// Draws on one line, each character starting where the previous one ended: with widths 8 and 6 and
// x at 100, the second character starts at 108 and the pen ends at 114.
void DDBitmap_DrawText(DDSurface* target, DDBitmap* font, const char* text, int x, int y) {
    if (font == nullptr) {
        DDBitmap_LogNullDraw(DDBITMAP_OP_TEXT, "Error: Attempt to draw text for null bitmap");
        return;
    }
    if (font->font == nullptr) {
        DDBitmap_LogNullDraw(DDBITMAP_OP_TEXT_NO_FONT, "Error: Attempt to draw text for bitmap with no font data");
        return;
    }
    if (text == nullptr) return;
    const DDFontMetrics& metrics = *font->font;
    // Widths are never negative, so once the pen passes the clip's right edge
    // nothing further can show; stopping there also keeps the pen from
    // overflowing on very long texts.
    int64_t pen = x;
    for (const char* c = text; *c != '\0' && pen < DDBitmap_ClipRight; ++c) {
        // Plain char may be signed; without the cast a byte such as 0xE9 would index the tables at
        // -23 instead of 233.
        const unsigned char code = static_cast<unsigned char>(*c);
        // A character the font lacks leaves no gap. DDBitmap_TextWidth skips it too, and the two
        // must agree or measured text would not line up with drawn text.
        if (!metrics.defined[code]) continue;
        // The loop condition keeps the pen below an int clip edge, so narrowing it loses nothing.
        DDBitmap_DrawSub(target, font, static_cast<int>(pen), y, metrics.sourceX[code], metrics.sourceY[code],
                         metrics.width[code], metrics.height);
        pen += metrics.width[code];
    }
}

// Ignores the clip rectangle, so the full width is returned even where DDBitmap_DrawText would
// stop early.
int DDBitmap_TextWidth(const DDBitmap* font, const char* text) {
    if (font == nullptr || font->font == nullptr || text == nullptr) return 0;
    const DDFontMetrics& metrics = *font->font;
    int width = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        const unsigned char code = static_cast<unsigned char>(*c);
        if (metrics.defined[code]) width += metrics.width[code];
    }
    return width;
}
