// One puzzle piece: its one-byte-per-pixel grid is the truth, the surface only
// a drawn copy of it, so mirroring, merging and the overlap test are plain
// array loops and a lost surface is simply redrawn.
#include <cstring>
#include <utility>

#include "core/qor_random.h"
#include "puzzle/qor_code_internal.h"

namespace {

constexpr int kW = QOR_CODE_PIECE_WIDTH;
constexpr int kH = QOR_CODE_PIECE_HEIGHT;

bool IsFrame(int r, int c) { return !QOR_CODE_IsInner(r, c); }

// A piece's cell as the piece was cut, whatever mirrors it shows now.
bool CutCell(const TPuzzlePiece& p, int r, int c) {
    return p.pixels[p.mirroredVertically ? kH - 1 - r : r][p.mirroredHorizontally ? kW - 1 - c : c] != 0;
}

}  // namespace

void TPuzzlePiece::MakePiece(int letterPosition, char pieceLetter, int templateA, int templateB, int templateC,
                             int punchOffset, int pieceNumber, PasswordColourType pieceColour,
                             PasswordColourType letterColour) {
    corrected = false;
    correctColour = letterColour;
    letterPos = letterPosition;
    letter = pieceLetter;
    // Template A halves the card; B cuts the first half into pieces 0 and 1,
    // C the second into 2 and 3. All four read the texture at one offset.
    const uint8_t wantA = pieceNumber >= 2 ? 1 : 0;
    const uint8_t wantS = (pieceNumber == 0 || pieceNumber == 2) ? 1 : 0;
    const int templateS = pieceNumber < 2 ? templateB : templateC;
    for (int r = 0; r < kH; ++r)
        for (int c = 0; c < kW; ++c) {
            if (IsFrame(r, c)) {
                pixels[r][c] = 1;
                continue;
            }
            const int p = (r + 42 * (c / 16) + 2 * punchOffset) % QOR_CODE_PUNCH_ROWS;
            const bool in = (QOR_CODE_Template(templateA, r, c) != 0 ? 1 : 0) == wantA &&
                            (QOR_CODE_Template(templateS, r, c) != 0 ? 1 : 0) == wantS && PunchcardMask[p][c % 16] != 0;
            pixels[r][c] = in ? 1 : 0;
        }
    mirroredVertically = false;
    mirroredHorizontally = false;
    if (QOR_RANDOM_Next() % 2 == 0) FlipVertical();
    if (QOR_RANDOM_Next() % 2 == 0) FlipHorizontal();
    colour = pieceColour;
    mergedCount = 0;
    RebuildImage();
}

void TPuzzlePiece::CreateImage() {
    if (image != nullptr) return;
    image = DDCreateOffscreen(kW, kH, false);
    if (image == nullptr) {
        DDFailCheck(DDERR_OUTOFVIDEOMEMORY, "TPuzzlePiece::CreateImage: ");
        return;
    }
    image->SetColorKey(DDGDIColorMatch(image, MakeColorRef(0, 0, 0)));
}

void TPuzzlePiece::DestroyImage() { DDReleaseSurface(image); }

void TPuzzlePiece::CopyPiece(const TPuzzlePiece* source) {
    letterPos = source->letterPos;
    letter = source->letter;
    mirroredVertically = source->mirroredVertically;
    mirroredHorizontally = source->mirroredHorizontally;
    colour = source->colour;
    mergedCount = source->mergedCount;
    std::memcpy(mergedLetters, source->mergedLetters, sizeof mergedLetters);
    std::memcpy(pixels, source->pixels, sizeof pixels);
    RebuildImage();
}

void TPuzzlePiece::SetColour(PasswordColourType newColour) {
    colour = newColour;
    RebuildImage();
}

void TPuzzlePiece::FlipVertical() {
    for (int r = 0; r < kH / 2; ++r)
        for (int c = 0; c < kW; ++c) std::swap(pixels[r][c], pixels[kH - 1 - r][c]);
    mirroredVertically = !mirroredVertically;
    RebuildImage();
}

void TPuzzlePiece::FlipHorizontal() {
    for (int r = 0; r < kH; ++r)
        for (int c = 0; c < kW / 2; ++c) std::swap(pixels[r][c], pixels[r][kW - 1 - c]);
    mirroredHorizontally = !mirroredHorizontally;
    RebuildImage();
}

bool TPuzzlePiece::CanMerge(const TPuzzlePiece* other) const {
    for (int r = QOR_CODE_INNER_TOP; r < QOR_CODE_INNER_BOTTOM; ++r)
        for (int c = QOR_CODE_INNER_LEFT; c < QOR_CODE_INNER_RIGHT; ++c)
            if (pixels[r][c] != 0 && other->pixels[r][c] != 0) return false;
    return true;
}

bool TPuzzlePiece::IsColourMatch(const TPuzzlePiece* other) const { return colour == other->colour; }

void TPuzzlePiece::Merge(const TPuzzlePiece* other) {
    for (int r = QOR_CODE_INNER_TOP; r < QOR_CODE_INNER_BOTTOM; ++r)
        for (int c = QOR_CODE_INNER_LEFT; c < QOR_CODE_INNER_RIGHT; ++c)
            if (other->pixels[r][c] != 0) pixels[r][c] = 1;
    // Only three entries fit; the fourth piece of a letter is this one.
    if (mergedCount < 3) mergedLetters[mergedCount++] = other->letterPos;
    for (int i = 0; i < other->mergedCount && mergedCount < 3; ++i)
        mergedLetters[mergedCount++] = other->mergedLetters[i];
    RebuildImage();
}

bool TPuzzlePiece::IsComplete() const {
    if (mergedCount < 3 || mirroredVertically || mirroredHorizontally) return false;
    for (int i = 0; i < 3; ++i)
        if (mergedLetters[i] != letterPos) return false;
    if (letterPos < 0 || letterPos >= QOR_CODE_PASSWORD_LENGTH) return false;
    // Three merges at the letter's place prove little: picking a piece never
    // uses it up, so mirrored copies of one found piece fit together too. The
    // card must be the letter's whole card, which is what this game's four
    // pieces of the letter make in the orientation they were cut in.
    const TPuzzlePiece* cut = &PuzzlePieces[4 * letterPos];
    for (int r = QOR_CODE_INNER_TOP; r < QOR_CODE_INNER_BOTTOM; ++r)
        for (int c = QOR_CODE_INNER_LEFT; c < QOR_CODE_INNER_RIGHT; ++c) {
            const bool whole =
                CutCell(cut[0], r, c) || CutCell(cut[1], r, c) || CutCell(cut[2], r, c) || CutCell(cut[3], r, c);
            if ((pixels[r][c] != 0) != whole) return false;
        }
    return true;
}

void TPuzzlePiece::CorrectPiece() {
    SetColour(correctColour);
    if (mirroredVertically) FlipVertical();
    if (mirroredHorizontally) FlipHorizontal();
    corrected = true;
}

void TPuzzlePiece::RebuildImage() {
    if (image == nullptr) return;
    uint8_t* bits = nullptr;
    int pitch = 0;
    // A surface that cannot be locked keeps its old picture; the grid stays
    // right and the next rebuild or restore draws it again.
    if (DDFailCheck(image->Lock(&bits, &pitch), "TPuzzlePiece::RebuildImage: ") || bits == nullptr) return;
    const int value = CodeColourVal[colour];
    for (int r = 0; r < kH; ++r)
        for (int c = 0; c < kW; ++c) DDplot(bits, pitch, pixels[r][c] != 0 ? value : 0, c, r);
    image->Unlock();
}

void TPuzzlePiece::Draw(DDSurface* target, int x, int y) {
    if (image == nullptr) {
        DDErrorLog("Error: Attempt to code with draw null surface.");
        return;
    }
    if (target == nullptr) return;
    RECT src{0, 0, kW, kH};
    int right = x + kW;
    int bottom = y + kH;
    if (x < QOR_CODE_ClipLeft) {
        src.left += QOR_CODE_ClipLeft - x;
        x = QOR_CODE_ClipLeft;
    }
    if (y < QOR_CODE_ClipTop) {
        src.top += QOR_CODE_ClipTop - y;
        y = QOR_CODE_ClipTop;
    }
    if (right > QOR_CODE_ClipRight) src.right -= right - QOR_CODE_ClipRight;
    if (bottom > QOR_CODE_ClipBottom) src.bottom -= bottom - QOR_CODE_ClipBottom;
    if (src.right <= src.left || src.bottom <= src.top) return;
    if (target->BltFast(x, y, image, src, true) == DDERR_SURFACELOST) {
        image->Restore();
        RebuildImage();
        DDFailCheck(target->BltFast(x, y, image, src, true), "TPuzzlePiece::Draw:");
    }
}
