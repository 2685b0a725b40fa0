// The puzzle module: the two masks read at start-up, the cutting of one
// game's password into 36 pieces, and the working list of pieces found.
#include "puzzle/qor_code.h"

#include <cstring>
#include <initializer_list>

#include "core/qor_random.h"
#include "core/qor_save_data.h"
#include "engine/dd_bitmap.h"
#include "puzzle/qor_code_internal.h"

// Holds the puzzle's cards and turns random draws into one game's set. Start-up reads the two
// masks and gives every record an image; QOR_CODE_MakePuzzlePieces then fills PuzzlePieces four to
// a letter, so piece k of letter place p sits at index 4 * p + k. The working list holds pointers
// into that array, while the bench slots, the carried piece and the undo piece are separate
// records with their own pixels. Saving and loading walk the same records in the same order, so a
// change to one needs the same change in the other.
TPuzzlePiece PuzzlePieces[QOR_CODE_NUM_PIECES];
// Entries from QOR_CODE_WorkingCount on may be stale pointers from an earlier, longer list.
TPuzzlePiece* QOR_CODE_WorkingList[QOR_CODE_NUM_PIECES] = {};
int QOR_CODE_WorkingCount = 0;
TPuzzlePiece WorkingPieces[QOR_CODE_NUM_WORKING];
// A slot is emptied by clearing its flag alone; its record keeps the old card, so test the flag
// before using a slot.
bool WorkingPieceExists[QOR_CODE_NUM_WORKING] = {};
TPuzzlePiece DraggingPiece;
TPuzzlePiece UndoPiece;

uint8_t TemplateMask[QOR_CODE_NUM_TEMPLATES][QOR_CODE_PIECE_HEIGHT][QOR_CODE_PIECE_WIDTH] = {};
uint8_t PunchcardMask[QOR_CODE_PUNCH_ROWS][QOR_CODE_PUNCH_COLUMNS] = {};
int CodeColourVal[3] = {};
int QOR_CODE_ClipLeft = 0;
int QOR_CODE_ClipTop = 0;
int QOR_CODE_ClipRight = 640;
int QOR_CODE_ClipBottom = 480;

namespace {

const char* const TemplateBmpName = "gfx\\qor_puzzle.bmp";
const char* const PunchcardBmpName = "gfx\\qor_punch.bmp";
// Read the three arrays by column: index 0 is (0, 255, 255), 1 is (0, 255, 0) and 2 is (255, 255,
// 0), which is the order of PasswordColourType.
const int CodeColourRed[3] = {0, 0, 255};
const int CodeColourGreen[3] = {255, 255, 255};
const int CodeColourBlue[3] = {255, 0, 0};

// Every piece record the module owns, for creating and releasing images.
template <typename F>
void ForEachPiece(F f) {
    for (TPuzzlePiece& p : PuzzlePieces) f(p);
    for (TPuzzlePiece& p : WorkingPieces) f(p);
    f(DraggingPiece);
    f(UndoPiece);
}

// Reads a mask image into `store(x, y, bit)` over width x height pixels. A
// missing, too small or unlockable image leaves the mask as it was (all
// holes), so no piece is ever cut from garbage; the game goes on.
template <typename F>
bool ReadMask(const char* fileName, int width, int height, F store) {
    DDBitmap* bitmap = DDBITMAP_LoadSysMem(fileName);
    if (bitmap == nullptr) {
        DDErrorLog("QOR_CODE_Initialise: Failed to read the puzzle mask image.");
        DDErrorLog(fileName);
        return false;
    }
    bool ok = false;
    // A larger image is accepted; the loop then reads its top-left width x height pixels.
    if (bitmap->width < width || bitmap->height < height) {
        DDErrorLog("QOR_CODE_Initialise: The puzzle mask image is too small.");
        DDErrorLog(fileName);
    } else {
        // Starts as null because the pointer is what tells whether the lock worked.
        uint8_t* bits = nullptr;
        int pitch = 0;
        DDBitmap_LockSurface(bitmap, &bits, &pitch);
        if (bits == nullptr) {
            DDErrorLog("QOR_CODE_Initialise: Failed to lock the puzzle mask image.");
            DDErrorLog(fileName);
        } else {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    int value = 0;
                    DDget_pixel(bits, pitch, &value, x, y);
                    store(x, y, static_cast<uint8_t>(value != 0 ? 1 : 0));
                }
            DDBitmap_UnLockSurface(bitmap);
            ok = true;
        }
    }
    DDBitmap_Release(bitmap);
    return ok;
}

}  // namespace

// Returns true even when a mask could not be read; the failure shows in the log and in a mask left
// as it was.
bool QOR_CODE_Initialise() {
    for (int i = 0; i < 3; ++i)
        CodeColourVal[i] = RGBToColourValue(CodeColourRed[i], CodeColourGreen[i], CodeColourBlue[i]);
    static uint8_t templates[QOR_CODE_NUM_TEMPLATES][QOR_CODE_PIECE_HEIGHT][QOR_CODE_PIECE_WIDTH];
    if (ReadMask(TemplateBmpName, 4 * QOR_CODE_PIECE_WIDTH, 4 * QOR_CODE_PIECE_HEIGHT, [](int x, int y, uint8_t bit) {
            // The image is a sheet of four by four templates. Pixel (100, 50) goes to template (50
            // / 42) * 4 + 100 / 96 = 5, at row 8, column 4.
            templates[(y / QOR_CODE_PIECE_HEIGHT) * 4 + x / QOR_CODE_PIECE_WIDTH][y % QOR_CODE_PIECE_HEIGHT]
                     [x % QOR_CODE_PIECE_WIDTH] = bit;
        }))
        std::memcpy(TemplateMask, templates, sizeof TemplateMask);
    static uint8_t punch[QOR_CODE_PUNCH_ROWS][QOR_CODE_PUNCH_COLUMNS];
    if (ReadMask(PunchcardBmpName, QOR_CODE_PUNCH_COLUMNS, QOR_CODE_PUNCH_ROWS,
                 [](int x, int y, uint8_t bit) { punch[y][x] = bit; }))
        std::memcpy(PunchcardMask, punch, sizeof PunchcardMask);
    ForEachPiece([](TPuzzlePiece& p) { p.CreateImage(); });
    return true;
}

void QOR_CODE_CleanUp() {
    ForEachPiece([](TPuzzlePiece& p) { p.DestroyImage(); });
}

void QOR_CODE_SetClip(int left, int top, int right, int bottom) {
    QOR_CODE_ClipLeft = left;
    QOR_CODE_ClipTop = top;
    QOR_CODE_ClipRight = right;
    QOR_CODE_ClipBottom = bottom;
}

void QOR_CODE_MakePuzzlePieces(int index) {
    // An index outside the table falls back to the first password.
    if (index < 0 || index >= QOR_CODE_NUM_PASSWORDS) index = 0;
    const char* password = Passwords[index];
    bool firstUsed[QOR_CODE_NUM_TEMPLATES] = {};
    bool pairUsed[QOR_CODE_NUM_TEMPLATES][QOR_CODE_NUM_TEMPLATES] = {};
    // Marking the diagonal keeps a letter's second and third template different. Pairs are
    // ordered, so (3, 5) does not block (5, 3).
    for (int t = 0; t < QOR_CODE_NUM_TEMPLATES; ++t) pairUsed[t][t] = true;
    // The order of the draws below makes a seed give one game; keep it.
    for (int letterPos = 0; letterPos < QOR_CODE_PASSWORD_LENGTH; ++letterPos) {
        const auto correctColour = static_cast<PasswordColourType>(QOR_RANDOM_Next() % 3);
        // A template already taken as a first one is stepped past, wrapping from 15 to 0. Nine
        // letters use nine of the sixteen, so the search ends.
        int ta = QOR_RANDOM_Next() % 16;
        while (firstUsed[ta]) ta = (ta + 1) % 16;
        firstUsed[ta] = true;
        int tb = 0;
        int tc = 0;
        // Neither template may equal the first. That leaves 15 * 14 = 210 ordered pairs, of which
        // earlier letters have used at most eight, so a free one exists.
        do {
            tb = QOR_RANDOM_Next() % 16;
            tc = QOR_RANDOM_Next() % 16;
        } while (pairUsed[tb][tc] || tb == ta || tc == ta);
        pairUsed[tb][tc] = true;
        // The mirror bits go on after the checks above, whose arrays are indexed by the plain 0 to
        // 15. Template 5 with a draw of 3 becomes 53, which QOR_CODE_Template reads as template 5
        // mirrored both ways.
        ta += 16 * (QOR_RANDOM_Next() % 4);
        tb += 16 * (QOR_RANDOM_Next() % 4);
        tc += 16 * (QOR_RANDOM_Next() % 4);
        const int punchOffset = QOR_RANDOM_Next() % 64;
        // The four pieces share templates, punch offset and correct colour; the starting colour is
        // drawn for each one.
        for (int k = 0; k < 4; ++k) {
            const auto colour = static_cast<PasswordColourType>(QOR_RANDOM_Next() % 3);
            PuzzlePieces[4 * letterPos + k].MakePiece(letterPos, password[letterPos], ta, tb, tc, punchOffset, k,
                                                      colour, correctColour);
        }
    }
}

// Empties the list and the bench by count and flags; the pointers and cards themselves stay behind
// unread.
void QOR_CODE_ClearWorkingList() {
    QOR_CODE_WorkingCount = 0;
    for (bool& e : WorkingPieceExists) e = false;
}

// Appends at the end. A full list ignores the piece, and there is no test for one already listed.
void QOR_CODE_AddToWorkingList(TPuzzlePiece* piece) {
    if (QOR_CODE_WorkingCount < QOR_CODE_NUM_PIECES) QOR_CODE_WorkingList[QOR_CODE_WorkingCount++] = piece;
}

// Removes the first match and closes the gap, so the other pieces keep their order. A piece that
// is not listed changes nothing.
void QOR_CODE_DeleteFromWorkingList(TPuzzlePiece* piece) {
    for (int i = 0; i < QOR_CODE_WorkingCount; ++i)
        if (QOR_CODE_WorkingList[i] == piece) {
            for (int j = i + 1; j < QOR_CODE_WorkingCount; ++j) QOR_CODE_WorkingList[j - 1] = QOR_CODE_WorkingList[j];
            --QOR_CODE_WorkingCount;
            return;
        }
}

namespace {

// 42 * 96 / 8 = 504 bytes, with no bits left over.
constexpr int kCardBytes = QOR_CODE_PIECE_HEIGHT * QOR_CODE_PIECE_WIDTH / 8;

// A card's holes are one bit each.
void SavePiece(const TPuzzlePiece& piece, TSaveWriter& out) {
    // LoadPiece reads these values in this order. All three merged letters are written whatever
    // mergedCount says, which keeps the record's layout fixed.
    for (int value : {piece.letterPos, static_cast<int>(piece.letter), piece.mirroredVertically ? 1 : 0,
                      piece.mirroredHorizontally ? 1 : 0, piece.corrected ? 1 : 0,
                      static_cast<int>(piece.correctColour), static_cast<int>(piece.colour), piece.mergedCount,
                      piece.mergedLetters[0], piece.mergedLetters[1], piece.mergedLetters[2]})
        out.Int(value);
    uint8_t card[kCardBytes] = {};
    for (int r = 0; r < QOR_CODE_PIECE_HEIGHT; ++r)
        for (int c = 0; c < QOR_CODE_PIECE_WIDTH; ++c) {
            // Bits run row by row, lowest bit first: row 1, column 5 is bit 101, which is bit 5 of
            // byte 12. LoadPiece uses the same numbering.
            const int bit = r * QOR_CODE_PIECE_WIDTH + c;
            if (piece.pixels[r][c] != 0) card[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
        }
    out.Bytes(card, sizeof card);
}

bool LoadPiece(TPuzzlePiece& piece, TSaveReader& in) {
    int letter = 0;
    uint8_t card[kCardBytes];
    // The chain stops at the first value that cannot be read or is out of range. The letter goes
    // through a local because its range alone does not make it valid.
    const bool read =
        in.Read(piece.letterPos, 0, QOR_CODE_PASSWORD_LENGTH - 1, "a piece's letter place") &&
        in.Int(letter, 0, 'Z', "a piece's letter") && in.Read(piece.mirroredVertically, "a piece's turn") &&
        in.Read(piece.mirroredHorizontally, "a piece's turn") && in.Read(piece.corrected, "a piece's correction") &&
        in.ReadEnum(piece.correctColour, PASSWORD_CYAN, PASSWORD_YELLOW, "a piece's colour") &&
        in.ReadEnum(piece.colour, PASSWORD_CYAN, PASSWORD_YELLOW, "a piece's colour") &&
        in.Read(piece.mergedCount, 0, 3, "a piece's merges") &&
        in.Read(piece.mergedLetters[0], 0, QOR_CODE_PASSWORD_LENGTH - 1, "a merged letter") &&
        in.Read(piece.mergedLetters[1], 0, QOR_CODE_PASSWORD_LENGTH - 1, "a merged letter") &&
        in.Read(piece.mergedLetters[2], 0, QOR_CODE_PASSWORD_LENGTH - 1, "a merged letter") &&
        in.Bytes(card, sizeof card, "a piece's card");
    if (!read) return false;
    // A slot never used holds no letter at all.
    if (letter != 0 && letter < 'A') return in.Fail("a piece's letter is not a letter");
    // A pass that is not applying checks the record but leaves the letter, pixels and image alone.
    if (in.Applying()) {
        piece.letter = static_cast<char>(letter);
        for (int r = 0; r < QOR_CODE_PIECE_HEIGHT; ++r)
            for (int c = 0; c < QOR_CODE_PIECE_WIDTH; ++c) {
                const int bit = r * QOR_CODE_PIECE_WIDTH + c;
                piece.pixels[r][c] = (card[bit / 8] >> (bit % 8)) & 1u;
            }
        // The image is not part of the save, so it is made again once the pixels are in place.
        piece.RebuildImage();
    }
    return true;
}

}  // namespace

void QOR_CODE_SaveMission(TSaveWriter& out) {
    for (const TPuzzlePiece& piece : PuzzlePieces) SavePiece(piece, out);
    out.Int(QOR_CODE_WorkingCount);
    // Pointers mean nothing in a later run, so the list is saved as positions within PuzzlePieces.
    for (int i = 0; i < QOR_CODE_WorkingCount; ++i) out.Int(static_cast<int>(QOR_CODE_WorkingList[i] - PuzzlePieces));
    for (int s = 0; s < QOR_CODE_NUM_WORKING; ++s) {
        out.Bool(WorkingPieceExists[s]);
        SavePiece(WorkingPieces[s], out);
    }
    SavePiece(DraggingPiece, out);
    SavePiece(UndoPiece, out);
}

bool QOR_CODE_LoadMission(TSaveReader& in) {
    for (TPuzzlePiece& piece : PuzzlePieces)
        if (!LoadPiece(piece, in)) return false;
    int count = 0;
    // The count is checked before the loop, which keeps the list writes within its 36 entries.
    if (!in.Int(count, 0, QOR_CODE_NUM_PIECES, "the pieces in the list")) return false;
    for (int i = 0; i < count; ++i) {
        int piece = 0;
        if (!in.Int(piece, 0, QOR_CODE_NUM_PIECES - 1, "a piece of the list")) return false;
        if (in.Applying()) QOR_CODE_WorkingList[i] = &PuzzlePieces[piece];
    }
    // Set after the loop, when the entries it covers are in place.
    if (in.Applying()) QOR_CODE_WorkingCount = count;
    // An empty slot has a full card in the save too, so it is read whatever the flag says.
    for (int s = 0; s < QOR_CODE_NUM_WORKING; ++s)
        if (!in.Read(WorkingPieceExists[s], "a bench slot") || !LoadPiece(WorkingPieces[s], in)) return false;
    return LoadPiece(DraggingPiece, in) && LoadPiece(UndoPiece, in);
}
