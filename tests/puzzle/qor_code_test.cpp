// Tests of the puzzle pieces: how one game's password is cut, how pieces fit,
// mirror, merge and complete, and how they are drawn.
#include "puzzle/qor_code.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>

#include "core/qor_random.h"
#include "engine/surface_test_util.h"
#include "platform/plat_files.h"
#include "platform/plat_testing.h"
#include "puzzle/puzzle_fixture.h"

namespace {

using PuzzlePieceTest = qt::PuzzleTest;
using Grid = std::array<std::array<uint8_t, QOR_CODE_PIECE_WIDTH>, QOR_CODE_PIECE_HEIGHT>;

// Returns a copy, so a snapshot stays as it was when the piece is later flipped or merged, and two
// snapshots compare with ==.
Grid GridOf(const TPuzzlePiece& p) {
    Grid g;
    for (int r = 0; r < QOR_CODE_PIECE_HEIGHT; ++r)
        for (int c = 0; c < QOR_CODE_PIECE_WIDTH; ++c) g[r][c] = p.pixels[r][c];
    return g;
}

// The piece brought back to the orientation it was cut in.
void Unmirror(TPuzzlePiece& p) {
    // Flipping twice on one axis restores the grid, so each flagged axis needs one more flip, and
    // the order of the two does not matter.
    if (p.mirroredVertically) p.FlipVertical();
    if (p.mirroredHorizontally) p.FlipHorizontal();
}

// Whether the inner cells of `g` are exactly the punch texture at some offset.
bool IsPunchTexture(const Grid& g) {
    // The piece is read as six strips of 16 columns, each taken 42 texture rows further down, and
    // the offset moves all of them by two rows a step. With offset 3, cell (10,35) lies in strip 2
    // and must equal texture row 10 + 84 + 6 = 100, column 3. Rows wrap at 256. Frame cells are
    // left out.
    for (int offset = 0; offset < 64; ++offset) {
        bool same = true;
        for (int r = QOR_CODE_INNER_TOP; same && r < QOR_CODE_INNER_BOTTOM; ++r)
            for (int c = QOR_CODE_INNER_LEFT; same && c < QOR_CODE_INNER_RIGHT; ++c)
                same = g[r][c] == PunchcardMask[(r + 42 * (c / 16) + 2 * offset) % 256][c % 16];
        if (same) return true;
    }
    return false;
}

// Whether the log has the line (after the log's own "ErrorLog: " prefix).
bool LogHas(const std::string& text) {
    // Whole lines are compared, so the expected text must be complete; part of a line does not
    // count.
    for (const std::string& l : qt::LogLines())
        if (l == text || l == "ErrorLog: " + text) return true;
    return false;
}

// Other tests index a word with letters 0 to 8 and pick words by number, so both the length and
// the order matter to them.
TEST(PasswordTable, TwentySixNineLetterWordsInAlphabeticalOrderOfFirstLetters) {
    for (int i = 0; i < QOR_CODE_NUM_PASSWORDS; ++i) {
        const std::string w = Passwords[i];
        ASSERT_EQ(w.size(), 9u) << w;
        EXPECT_EQ(w[0], 'A' + i) << w;
        for (char ch : w) EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << w;
    }
}

// Covers 3 seeds, 26 words, 9 letters, 4 mirrorings and 24 merge orders. The pieces are copied
// first, so merging leaves PuzzlePieces as generated.
TEST_F(PuzzlePieceTest, TheFourPiecesOfEveryLetterFitInAnyOrderAndFillThePunchCard) {
    const int permutation[4] = {0, 1, 2, 3};
    for (unsigned seed : {1u, 7u, 1234u}) {
        for (int index = 0; index < QOR_CODE_NUM_PASSWORDS; ++index) {
            QOR_RANDOM_Seed(seed + index);
            QOR_CODE_MakePuzzlePieces(index);
            for (int letter = 0; letter < 9; ++letter) {
                TPuzzlePiece base[4];
                for (int k = 0; k < 4; ++k) {
                    // Four pieces in a row belong to one letter: letter 2 owns pieces 8 to 11.
                    const TPuzzlePiece& p = PuzzlePieces[4 * letter + k];
                    ASSERT_EQ(p.GetLetter(), Passwords[index][letter]);
                    ASSERT_EQ(p.GetLetterPos(), letter);
                    ASSERT_EQ(p.correctColour, PuzzlePieces[4 * letter].correctColour);
                    base[k].CopyPiece(&p);
                    // Each piece is mirrored by its own draws, so all four must be brought to one
                    // orientation before their cells can be compared.
                    Unmirror(base[k]);
                }
                // Every mirroring applied alike to all four keeps them fitting.
                for (int mirror = 0; mirror < 4; ++mirror) {
                    TPuzzlePiece m[4];
                    for (int k = 0; k < 4; ++k) {
                        m[k].CopyPiece(&base[k]);
                        // Bit 0 stands for the vertical flip and bit 1 for the horizontal one, so
                        // 0 leaves the pieces upright and 3 flips them both ways.
                        if (mirror & 1) m[k].FlipVertical();
                        if (mirror & 2) m[k].FlipHorizontal();
                    }
                    int order[4];
                    // next_permutation returns false once it wraps to sorted order, so starting
                    // sorted is what makes the loop visit all 24 orders.
                    std::copy(permutation, permutation + 4, order);
                    do {
                        TPuzzlePiece whole;
                        whole.CopyPiece(&m[order[0]]);
                        for (int k = 1; k < 4; ++k) {
                            ASSERT_TRUE(whole.CanMerge(&m[order[k]])) << "seed " << seed << " letter " << letter;
                            // The fit must not depend on which piece is asked, also when one side
                            // is already a merged group.
                            ASSERT_TRUE(m[order[k]].CanMerge(&whole));
                            whole.Merge(&m[order[k]]);
                        }
                        // A mirrored whole has all its parts but does not count as complete. The
                        // texture is compared for the upright one alone, because IsPunchTexture
                        // knows no mirrored form.
                        EXPECT_EQ(whole.IsComplete(), mirror == 0);
                        if (mirror == 0) ASSERT_TRUE(IsPunchTexture(GridOf(whole))) << "letter " << letter;
                    } while (std::next_permutation(order, order + 4));
                }
            }
        }
    }
}

TEST_F(PuzzlePieceTest, PiecesSharingOnlyFrameCellsCanMerge) {
    TPuzzlePiece a;
    TPuzzlePiece b;
    for (TPuzzlePiece* p : {&a, &b})
        for (int r = 0; r < QOR_CODE_PIECE_HEIGHT; ++r)
            for (int c = 0; c < QOR_CODE_PIECE_WIDTH; ++c) p->pixels[r][c] = QOR_CODE_IsInner(r, c) ? 0 : 1;
    // Cell (39,91) is cell (2,4) mirrored both ways: 41 - 2 and 95 - 4. Each piece gets one inner
    // cell of its own while their frames overlap completely.
    a.pixels[2][4] = 1;
    b.pixels[39][91] = 1;
    EXPECT_TRUE(a.CanMerge(&b));
    // One inner cell set in both pieces is enough to refuse the merge.
    b.pixels[2][4] = 1;
    EXPECT_FALSE(a.CanMerge(&b));
}

TEST_F(PuzzlePieceTest, MergeRecordsThreeEntriesAndCompletesOnlyUnmirrored) {
    QOR_RANDOM_Seed(5);
    QOR_CODE_MakePuzzlePieces(3);
    TPuzzlePiece p[4];
    for (int k = 0; k < 4; ++k) {
        // Pieces 8 to 11 are those of letter 2; piece 12, used further down, is the first of
        // letter 3.
        p[k].CopyPiece(&PuzzlePieces[8 + k]);
        Unmirror(p[k]);
    }
    // A pair merged into a pair: the entries are the other's position, then its own record.
    TPuzzlePiece pair;
    pair.CopyPiece(&p[2]);
    pair.Merge(&p[3]);
    TPuzzlePiece whole;
    whole.CopyPiece(&p[0]);
    whole.Merge(&p[1]);
    EXPECT_EQ(whole.mergedCount, 1);
    EXPECT_FALSE(whole.IsComplete());  // fewer than three absorbed
    TPuzzlePiece threeOfFour;
    threeOfFour.CopyPiece(&whole);
    // Two pieces absorbed make a count of 2, one short of a complete letter.
    threeOfFour.Merge(&p[2]);
    EXPECT_FALSE(threeOfFour.IsComplete());
    whole.Merge(&pair);
    // The pair counts as itself plus what it had absorbed: 1 + 1 + 1 = 3.
    EXPECT_EQ(whole.mergedCount, 3);
    EXPECT_TRUE(whole.IsComplete());

    // The flips go vertical, horizontal, vertical, horizontal. After the third the piece is still
    // mirrored horizontally, so it becomes complete again only with the fourth, when the grid must
    // match the snapshot too.
    const Grid before = GridOf(whole);
    whole.FlipVertical();
    EXPECT_FALSE(whole.IsComplete());
    whole.FlipHorizontal();
    EXPECT_FALSE(whole.IsComplete());
    whole.FlipVertical();
    EXPECT_FALSE(whole.IsComplete());
    whole.FlipHorizontal();
    EXPECT_TRUE(whole.IsComplete());
    EXPECT_TRUE(GridOf(whole) == before);

    // Another letter's piece never completes this one, even with room to fit.
    TPuzzlePiece foreign;
    foreign.CopyPiece(&p[0]);
    TPuzzlePiece other;
    other.CopyPiece(&PuzzlePieces[12]);
    other.letterPos = 3;
    // Merge takes the piece without a CanMerge check here and still counts it. The total reaches
    // three absorbed pieces, so it must be the foreign letter that keeps IsComplete false.
    foreign.Merge(&other);
    foreign.Merge(&p[1]);
    foreign.Merge(&p[2]);
    EXPECT_EQ(foreign.mergedCount, 3);
    EXPECT_FALSE(foreign.IsComplete());
}

TEST_F(PuzzlePieceTest, CopyKeepsTheSlotsSurfaceCorrectedFlagAndCorrectColour) {
    QOR_RANDOM_Seed(11);
    QOR_CODE_MakePuzzlePieces(0);
    TPuzzlePiece& slot = WorkingPieces[0];
    // A working slot owns its surface. If CopyPiece took over the source's pointer, two pieces
    // would draw into one surface.
    DDSurface* const surface = slot.image;
    ASSERT_NE(surface, nullptr);
    slot.corrected = true;
    // Slot and source get different colours, so the checks below can tell a kept value from a
    // copied one.
    slot.correctColour = PASSWORD_YELLOW;
    TPuzzlePiece& source = PuzzlePieces[5];
    source.correctColour = PASSWORD_GREEN;
    source.SetColour(PASSWORD_CYAN);
    slot.CopyPiece(&source);
    EXPECT_EQ(slot.image, surface);
    EXPECT_TRUE(slot.corrected);
    EXPECT_EQ(slot.correctColour, PASSWORD_YELLOW);
    EXPECT_EQ(slot.colour, PASSWORD_CYAN);
    // Piece 5 belongs to letter 5 / 4 = 1.
    EXPECT_EQ(slot.GetLetterPos(), 1);
    EXPECT_TRUE(GridOf(slot) == GridOf(source));
    // The slot's own surface shows the copied grid.
    for (int r = 0; r < QOR_CODE_PIECE_HEIGHT; ++r)
        for (int c = 0; c < QOR_CODE_PIECE_WIDTH; ++c)
            ASSERT_EQ(qt::RawPixel(surface, c, r), source.pixels[r][c] ? 0x00FFFFu : 0u);
}

TEST_F(PuzzlePieceTest, CorrectPieceUndoesBothMirrorsAndTheWrongColour) {
    QOR_RANDOM_Seed(3);
    QOR_CODE_MakePuzzlePieces(7);
    TPuzzlePiece p;
    p.CopyPiece(&PuzzlePieces[0]);
    // Fixing the right colour as green and setting yellow below makes the colour wrong whatever
    // the seed drew.
    p.correctColour = PASSWORD_GREEN;
    Unmirror(p);
    const Grid cut = GridOf(p);
    p.FlipVertical();
    p.FlipHorizontal();
    p.SetColour(PASSWORD_YELLOW);
    p.CorrectPiece();
    EXPECT_FALSE(p.mirroredVertically);
    EXPECT_FALSE(p.mirroredHorizontally);
    EXPECT_EQ(p.colour, PASSWORD_GREEN);
    EXPECT_TRUE(p.IsCorrected());
    EXPECT_TRUE(GridOf(p) == cut);
    // Clearing the flag makes the second call run on an upright piece. Flipping without looking at
    // the mirror flags would spoil the grid here.
    p.corrected = false;
    p.CorrectPiece();  // already right: only the flag changes
    EXPECT_TRUE(p.IsCorrected());
    EXPECT_TRUE(GridOf(p) == cut);
    EXPECT_EQ(p.colour, PASSWORD_GREEN);
}

// The draws of one game, made again here in their documented order.
struct Draws {
    // Per-letter values are indexed 0 to 8, per-piece values by 4 * letter + k, as in
    // PuzzlePieces.
    int correctColour[9];
    int colour[36];
    bool flipV[36];
    bool flipH[36];
    int firstTemplate[9];
    int pair[9][2];
};

// Reseeds the shared generator and leaves it advanced, so a caller must seed again before making
// pieces. Every draw has to be taken in the same order as in QOR_CODE_MakePuzzlePieces, even one
// whose value is not kept.
Draws ExpectedDraws(unsigned seed) {
    Draws d{};
    QOR_RANDOM_Seed(seed);
    bool used[16] = {};
    bool pairUsed[16][16] = {};
    // Marking the diagonal as used lets the pair test below also refuse two equal templates.
    for (int t = 0; t < 16; ++t) pairUsed[t][t] = true;
    for (int l = 0; l < 9; ++l) {
        d.correctColour[l] = QOR_RANDOM_Next() % 3;
        // One draw, then a step to the next free template: with 15 taken, a draw of 15 goes on to
        // 0. Nine letters and 16 templates leave a free one each time.
        int ta = QOR_RANDOM_Next() % 16;
        while (used[ta]) ta = (ta + 1) % 16;
        used[ta] = true;
        int tb, tc;
        // A refused pair is drawn again in full, so the number of draws depends on the seed. Pairs
        // are ordered: (3,7) being used does not block (7,3).
        do {
            tb = QOR_RANDOM_Next() % 16;
            tc = QOR_RANDOM_Next() % 16;
        } while (pairUsed[tb][tc] || tb == ta || tc == ta);
        pairUsed[tb][tc] = true;
        d.firstTemplate[l] = ta;
        d.pair[l][0] = tb;
        d.pair[l][1] = tc;
        // These values are not compared, but skipping them would shift every colour and mirror
        // draw that follows.
        for (int i = 0; i < 4; ++i) QOR_RANDOM_Next();  // three mirror draws, the punch offset
        for (int k = 0; k < 4; ++k) {
            d.colour[4 * l + k] = QOR_RANDOM_Next() % 3;
            // An even draw means mirrored; the vertical draw comes before the horizontal one.
            d.flipV[4 * l + k] = QOR_RANDOM_Next() % 2 == 0;
            d.flipH[4 * l + k] = QOR_RANDOM_Next() % 2 == 0;
        }
    }
    return d;
}

TEST_F(PuzzlePieceTest, OneSeedGivesOneGameInTheDocumentedOrderOfDraws) {
    for (unsigned seed : {2u, 99u, 31337u}) {
        QOR_RANDOM_Seed(seed);
        QOR_CODE_MakePuzzlePieces(12);
        Grid first[36];
        for (int i = 0; i < 36; ++i) first[i] = GridOf(PuzzlePieces[i]);
        Draws d = ExpectedDraws(seed);
        // ExpectedDraws has moved the generator on, so the second game needs the seed set again to
        // repeat the first.
        QOR_RANDOM_Seed(seed);
        QOR_CODE_MakePuzzlePieces(12);
        for (int i = 0; i < 36; ++i) {
            const TPuzzlePiece& p = PuzzlePieces[i];
            EXPECT_TRUE(GridOf(p) == first[i]) << "piece " << i;
            EXPECT_EQ(p.correctColour, d.correctColour[i / 4]) << "piece " << i;
            EXPECT_EQ(p.colour, d.colour[i]) << "piece " << i;
            EXPECT_EQ(p.mirroredVertically, d.flipV[i]) << "piece " << i;
            EXPECT_EQ(p.mirroredHorizontally, d.flipH[i]) << "piece " << i;
            EXPECT_EQ(p.mergedCount, 0);
            EXPECT_FALSE(p.IsCorrected());
        }
        // Nine different first templates, no ordered pair twice.
        std::sort(std::begin(d.firstTemplate), std::end(d.firstTemplate));
        // After sorting, equal templates would stand next to each other, so comparing neighbours
        // is enough. The pairs stay in letter order and are compared each with all earlier ones.
        for (int l = 1; l < 9; ++l) {
            EXPECT_NE(d.firstTemplate[l], d.firstTemplate[l - 1]);
            for (int m = 0; m < l; ++m) EXPECT_FALSE(d.pair[l][0] == d.pair[m][0] && d.pair[l][1] == d.pair[m][1]);
        }
    }
}

TEST_F(PuzzlePieceTest, DeletingFromTheWorkingListClosesTheGap) {
    for (int i = 0; i < 3; ++i) QOR_CODE_AddToWorkingList(&PuzzlePieces[i]);
    // Deleting a piece that is not in the list must leave the count alone.
    QOR_CODE_DeleteFromWorkingList(&PuzzlePieces[20]);  // not listed
    EXPECT_EQ(QOR_CODE_WorkingCount, 3);
    QOR_CODE_DeleteFromWorkingList(&PuzzlePieces[0]);
    ASSERT_EQ(QOR_CODE_WorkingCount, 2);
    EXPECT_EQ(QOR_CODE_WorkingList[0], &PuzzlePieces[1]);
    EXPECT_EQ(QOR_CODE_WorkingList[1], &PuzzlePieces[2]);
    // The list holds pieces 1 and 2 when 40 more adds arrive, four of them for pieces already
    // added in this loop. The count must stop at 36, the number of pieces.
    for (int i = 0; i < 40; ++i) QOR_CODE_AddToWorkingList(&PuzzlePieces[i % 36]);
    EXPECT_EQ(QOR_CODE_WorkingCount, 36);
}

TEST_F(PuzzlePieceTest, DrawingIsClippedAndKeyedAndSurvivesALostSurface) {
    QOR_RANDOM_Seed(1);
    QOR_CODE_MakePuzzlePieces(0);
    TPuzzlePiece& p = PuzzlePieces[0];
    p.SetColour(PASSWORD_YELLOW);
    struct Case {
        // Left, top, right, bottom; the right and bottom edges lie just outside the clip.
        int clip[4];
        int x, y;
        bool lost;
    };
    const Case cases[] = {
        {{0, 0, 640, 480}, 100, 100, false}, {{120, 110, 170, 130}, 100, 100, false},
        {{0, 0, 640, 480}, -50, 460, false}, {{300, 300, 400, 400}, 100, 100, false},
        {{0, 0, 640, 480}, 10, 20, true},
    };
    // Neither yellow nor black, so an unset cell drawn as black would show up against it.
    const uint32_t ground = 0x123456;
    for (const Case& c : cases) {
        if (c.lost) {
            // All surfaces are lost but just the back buffer is restored here, so Draw itself has
            // to bring back the piece's image.
            PLAT_TestMarkAllSurfacesLost();
            g_pDDSBack->Restore();
        }
        DDFillSurface(g_pDDSBack, ground);
        QOR_CODE_SetClip(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
        p.Draw(g_pDDSBack, c.x, c.y);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // A piece covers 96 by 42 pixels. At (-50,460) what remains visible is its columns
                // 50 to 95 and rows 0 to 19.
                const bool inPiece = x >= c.x && x < c.x + 96 && y >= c.y && y < c.y + 42;
                const bool inClip = x >= c.clip[0] && x < c.clip[2] && y >= c.clip[1] && y < c.clip[3];
                const uint32_t want = inPiece && inClip && p.pixels[y - c.y][x - c.x] ? 0xFFFF00u : ground;
                ASSERT_EQ(qt::RawPixel(g_pDDSBack, x, y), want) << x << "," << y;
            }
    }
    // A piece built on its own has no surface; drawing it must log a line and return.
    TPuzzlePiece noImage;
    noImage.Draw(g_pDDSBack, 0, 0);
    EXPECT_TRUE(LogHas("Error: Attempt to code with draw null surface."));
}

TEST_F(PuzzlePieceTest, APieceWhoseImageCannotBeLockedKeepsItsPicture) {
    QOR_RANDOM_Seed(1);
    QOR_CODE_MakePuzzlePieces(0);
    TPuzzlePiece& p = PuzzlePieces[1];
    p.SetColour(PASSWORD_CYAN);
    const std::vector<uint32_t> before = qt::RawPixels(p.image);
    uint8_t* bits = nullptr;
    int pitch = 0;
    // Holding the lock makes the rebuild inside SetColour fail, so the picture stays old while the
    // colour field changes.
    ASSERT_EQ(p.image->Lock(&bits, &pitch), S_OK);
    p.SetColour(PASSWORD_GREEN);
    p.image->Unlock();
    EXPECT_EQ(qt::RawPixels(p.image), before);
    EXPECT_EQ(p.colour, PASSWORD_GREEN);  // the grid and colour are right for the next rebuild
    // With the lock released, the rebuild paints the green that was set earlier.
    p.RebuildImage();
    EXPECT_NE(qt::RawPixels(p.image), before);
}

TEST_F(PuzzlePieceTest, MissingOrBadMaskImagesLeaveTheMasksAloneWithALogLine) {
    // The masks filled by the fixture are kept as a reference; neither QOR_CODE_CleanUp nor a
    // failed read may change them.
    auto templatesBefore = std::make_unique<uint8_t[]>(sizeof TemplateMask);
    std::memcpy(templatesBefore.get(), TemplateMask, sizeof TemplateMask);
    QOR_CODE_CleanUp();
    // Too small a template image, no punch image at all.
    qt::WriteImage(PLAT_DataPath("gfx\\qor_puzzle.bmp"), 100, 40, [](int, int) { return 0xFFFFFFu; });
    QOR_CODE_Initialise();
    EXPECT_EQ(std::memcmp(templatesBefore.get(), TemplateMask, sizeof TemplateMask), 0);
    auto has = [](const std::string& l) { return LogHas(l); };
    EXPECT_TRUE(has("QOR_CODE_Initialise: The puzzle mask image is too small."));
    EXPECT_TRUE(has("QOR_CODE_Initialise: Failed to read the puzzle mask image."));
    EXPECT_TRUE(has("gfx\\qor_punch.bmp"));

    // Good images are read: template n is white where x is odd, the texture where y is.
    QOR_CODE_CleanUp();
    // The sheet is 4 by 4 templates of 96 by 42, hence 384 by 168. Template 5 starts at x = 96, y
    // = 42, and 96 + 5 is odd, so its column 0 is set and column 1 is not. The faint 0x010000
    // shows that a pixel need not be white to count as set.
    qt::WriteImage(PLAT_DataPath("gfx\\qor_puzzle.bmp"), 384, 168,
                   [](int x, int y) { return (x + (x / 96 + 4 * (y / 42))) % 2 ? 0x010000u : 0u; });
    qt::WriteImage(PLAT_DataPath("gfx\\qor_punch.bmp"), 16, 256, [](int, int y) { return y % 2 ? 0xFFFFFFu : 0u; });
    QOR_CODE_Initialise();
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(TemplateMask[n][5][0], n % 2) << n;
        EXPECT_EQ(TemplateMask[n][5][1], 1 - n % 2) << n;
    }
    EXPECT_EQ(PunchcardMask[0][3], 0);
    EXPECT_EQ(PunchcardMask[255][3], 1);
    // The earlier clean-up is followed by a new initialise, after which the last piece must have
    // an image again.
    EXPECT_NE(PuzzlePieces[35].image, nullptr);
}

}  // namespace
