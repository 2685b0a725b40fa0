// The generated puzzle images as the game reads them: templates that cut the
// card into two connected parts which every other template cuts again, a
// punch texture with both holes and material, pieces that always show
// material, letters that only their own four pieces complete, and a panel
// large enough for every region the game draws from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/qor_random.h"
#include "engine/dd_bitmap.h"
#include "engine/surface_test_util.h"
#include "platform/plat_files.h"
#include "puzzle/qor_code_internal.h"
#include "support/test_support.h"

namespace {

class GeneratedPuzzle : public qt::DisplayTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        PLAT_SetDataDir(QOR_DATA_DIR_FOR_TESTS);
        std::memset(TemplateMask, 0, sizeof TemplateMask);
        std::memset(PunchcardMask, 0, sizeof PunchcardMask);
        QOR_CODE_Initialise();
    }
    void TearDown() override {
        QOR_CODE_CleanUp();
        qt::DisplayTest::TearDown();
    }
};

// The number of 4-connected regions of inner cells whose template value is `side`.
int Regions(int n, uint8_t side) {
    std::vector<uint8_t> seen(QOR_CODE_PIECE_HEIGHT * QOR_CODE_PIECE_WIDTH, 0);
    int regions = 0;
    std::vector<int> stack;
    for (int r = QOR_CODE_INNER_TOP; r < QOR_CODE_INNER_BOTTOM; ++r)
        for (int c = QOR_CODE_INNER_LEFT; c < QOR_CODE_INNER_RIGHT; ++c) {
            if (TemplateMask[n][r][c] != side || seen[r * QOR_CODE_PIECE_WIDTH + c]) continue;
            ++regions;
            stack.push_back(r * QOR_CODE_PIECE_WIDTH + c);
            seen[stack.back()] = 1;
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                const int rr = at / QOR_CODE_PIECE_WIDTH, cc = at % QOR_CODE_PIECE_WIDTH;
                const int next[4][2] = {{rr - 1, cc}, {rr + 1, cc}, {rr, cc - 1}, {rr, cc + 1}};
                for (const auto& p : next) {
                    if (!QOR_CODE_IsInner(p[0], p[1])) continue;
                    const int i = p[0] * QOR_CODE_PIECE_WIDTH + p[1];
                    if (seen[i] || TemplateMask[n][p[0]][p[1]] != side) continue;
                    seen[i] = 1;
                    stack.push_back(i);
                }
            }
        }
    return regions;
}

TEST_F(GeneratedPuzzle, EachTemplateCutsTheCardIntoTwoConnectedParts) {
    for (int n = 0; n < QOR_CODE_NUM_TEMPLATES; ++n) {
        EXPECT_EQ(Regions(n, 0), 1) << "template " << n;
        EXPECT_EQ(Regions(n, 1), 1) << "template " << n;
    }
}

TEST_F(GeneratedPuzzle, AnyTwoTemplatesInAnyMirroringLeaveFourNonEmptyQuarters) {
    for (int a = 0; a < 64; ++a)
        for (int s = 0; s < 64; ++s) {
            if ((a & 15) == (s & 15)) continue;
            int count[2][2] = {};
            for (int r = QOR_CODE_INNER_TOP; r < QOR_CODE_INNER_BOTTOM; ++r)
                for (int c = QOR_CODE_INNER_LEFT; c < QOR_CODE_INNER_RIGHT; ++c)
                    ++count[QOR_CODE_Template(a, r, c) ? 1 : 0][QOR_CODE_Template(s, r, c) ? 1 : 0];
            for (int i = 0; i < 4; ++i) ASSERT_GE(count[i / 2][i % 2], 40) << "codes " << a << ", " << s;
        }
}

TEST_F(GeneratedPuzzle, ThePunchCardHasHolesAndMostlyMaterial) {
    int material = 0;
    for (const auto& row : PunchcardMask)
        for (uint8_t v : row) material += v;
    const int all = QOR_CODE_PUNCH_ROWS * QOR_CODE_PUNCH_COLUMNS;
    EXPECT_GT(material, all / 2);
    EXPECT_LT(material, all * 19 / 20);
}

TEST_F(GeneratedPuzzle, EveryPieceOfEveryGameShowsMaterial) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u})
        for (int index = 0; index < QOR_CODE_NUM_PASSWORDS; ++index) {
            QOR_RANDOM_Seed(seed * 100 + index);
            QOR_CODE_MakePuzzlePieces(index);
            for (int i = 0; i < QOR_CODE_NUM_PIECES; ++i) {
                int inner = 0;
                for (int r = QOR_CODE_INNER_TOP; r < QOR_CODE_INNER_BOTTOM; ++r)
                    for (int c = QOR_CODE_INNER_LEFT; c < QOR_CODE_INNER_RIGHT; ++c)
                        inner += PuzzlePieces[i].pixels[r][c];
                ASSERT_GT(inner, 10) << "seed " << seed << " password " << index << " piece " << i;
            }
        }
}

// A copy of piece `p` turned to orientation `o` (bit 0 top to bottom, bit 1
// left to right) from the way it was cut.
TPuzzlePiece Turned(const TPuzzlePiece& p, int o) {
    TPuzzlePiece t;
    t.CopyPiece(&p);
    if (t.mirroredVertically != ((o & 1) != 0)) t.FlipVertical();
    if (t.mirroredHorizontally != ((o & 2) != 0)) t.FlipHorizontal();
    return t;
}

// Whether some cards made of the copies `c` complete their letter on the
// bench. A merge adds the other card's cells and records at most one merge per
// piece it holds, so what a slot ends with depends only on which copies went
// in (four at least, for three recorded merges) and on the first one, whose
// mirrors the slot keeps until its buttons turn it; flipping a card made
// elsewhere before dropping it gives the same as merging copies turned alike.
bool SomeCardCompletes(const std::vector<TPuzzlePiece>& c) {
    const int n = static_cast<int>(c.size());
    std::vector<std::vector<bool>> fits(n, std::vector<bool>(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) fits[i][j] = c[i].CanMerge(&c[j]);
    for (unsigned set = 0; set < (1u << n); ++set) {
        std::vector<int> in;
        for (int i = 0; i < n; ++i)
            if (set & (1u << i)) in.push_back(i);
        if (in.size() < 4) continue;
        bool apart = true;
        for (size_t i = 0; apart && i < in.size(); ++i)
            for (size_t j = i + 1; apart && j < in.size(); ++j) apart = fits[in[i]][in[j]];
        if (!apart) continue;
        for (int first : in) {
            TPuzzlePiece slot;
            slot.CopyPiece(&c[first]);
            for (int other : in)
                if (other != first) slot.Merge(&c[other]);
            if (slot.mirroredVertically) slot.FlipVertical();
            if (slot.mirroredHorizontally) slot.FlipHorizontal();
            if (slot.IsComplete()) return true;
        }
    }
    return false;
}

// Taking a piece from the list never uses it up, so mirrored copies of one
// found piece can be merged with each other; they must never reveal a letter,
// nor may copies of two pieces. The four pieces themselves always do.
TEST_F(GeneratedPuzzle, CopiesOfOneOrTwoPiecesNeverCompleteALetter) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        const int password = static_cast<int>(seed % QOR_CODE_NUM_PASSWORDS);
        QOR_RANDOM_Seed(seed);
        QOR_CODE_MakePuzzlePieces(password);
        for (int letter = 0; letter < QOR_CODE_PASSWORD_LENGTH; ++letter) {
            const TPuzzlePiece* cut = &PuzzlePieces[4 * letter];
            for (int a = 0; a < 4; ++a)
                for (int b = a; b < 4; ++b) {
                    std::vector<TPuzzlePiece> copies;
                    for (int o = 0; o < 4; ++o) {
                        copies.push_back(Turned(cut[a], o));
                        if (b != a) copies.push_back(Turned(cut[b], o));
                    }
                    ASSERT_FALSE(SomeCardCompletes(copies))
                        << "seed " << seed << " letter " << letter << " pieces " << a << ", " << b;
                }
            TPuzzlePiece whole = Turned(cut[3], 0);
            for (int k = 0; k < 3; ++k) {
                const TPuzzlePiece part = Turned(cut[k], 0);
                whole.Merge(&part);
            }
            ASSERT_TRUE(whole.IsComplete()) << "seed " << seed << " letter " << letter;
        }
    }
}

TEST_F(GeneratedPuzzle, ThePanelImageHoldsEveryRegion) {
    DDBitmap* panel = DDBITMAP_Load("gfx\\comp_palm.bmp");
    ASSERT_NE(panel, nullptr);
    EXPECT_GE(panel->width, 640);
    EXPECT_GE(panel->height, 929);
    // Read straight from the surface: the engine's pixel reader stops at the screen's edge.
    const DDSurface* surface = panel->surface;
    ASSERT_NE(surface, nullptr);
    const uint32_t magenta = static_cast<uint32_t>(RGBToColourValue(255, 0, 255));
    // Keyed pixels in a rectangle, and how many distinct values it holds (up to 3).
    auto look = [&](int x0, int y0, int w, int h, int& keyed, int& distinct) {
        keyed = 0;
        std::vector<uint32_t> seen;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const uint32_t v = qt::RawPixel(surface, x, y);
                keyed += v == magenta;
                if (seen.size() < 3 && std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
            }
        distinct = static_cast<int>(seen.size());
    };
    struct Region {
        const char* name;
        int x, y, w, h;
        bool mayBeKeyed;
    };
    std::vector<Region> regions = {{"background", 0, 0, 640, 187, false},
                                   {"puzzle screen", 276, 188, 364, 136, false},
                                   {"map screen", 276, 326, 364, 136, false},
                                   {"modem screen", 276, 464, 364, 136, false},
                                   {"hand", 212, 218, 48, 38, true}};
    for (int id = 0; id < 8; ++id) regions.push_back({"message", 276, 601 + 41 * id, 364, 40, false});
    for (const Region& r : regions) {
        int keyed = 0, distinct = 0;
        look(r.x, r.y, r.w, r.h, keyed, distinct);
        EXPECT_GE(distinct, 3) << r.name << " at " << r.y;  // a picture, not a plain fill
        if (!r.mayBeKeyed) EXPECT_EQ(keyed, 0) << r.name << " at " << r.y;
        if (r.mayBeKeyed) EXPECT_GT(keyed, 0) << r.name;
    }
    DDBitmap_Release(panel);
}

}  // namespace
