// What the piece maker and the pieces share inside the puzzle module, and
// what the tests look at: the two masks the pieces are cut from, the colour
// values of the three piece colours and the drawing clip.
#pragma once

#include <cstdint>

#include "puzzle/qor_code.h"

constexpr int QOR_CODE_NUM_TEMPLATES = 16;
constexpr int QOR_CODE_PUNCH_ROWS = 256;
constexpr int QOR_CODE_PUNCH_COLUMNS = 16;
// The inner area of a piece; the rest is the frame every piece shares.
constexpr int QOR_CODE_INNER_LEFT = 4;
constexpr int QOR_CODE_INNER_RIGHT = 92;  // exclusive
constexpr int QOR_CODE_INNER_TOP = 2;
constexpr int QOR_CODE_INNER_BOTTOM = 40;  // exclusive

extern uint8_t TemplateMask[QOR_CODE_NUM_TEMPLATES][QOR_CODE_PIECE_HEIGHT][QOR_CODE_PIECE_WIDTH];
extern uint8_t PunchcardMask[QOR_CODE_PUNCH_ROWS][QOR_CODE_PUNCH_COLUMNS];
extern int CodeColourVal[3];
extern int QOR_CODE_ClipLeft;
extern int QOR_CODE_ClipTop;
extern int QOR_CODE_ClipRight;
extern int QOR_CODE_ClipBottom;

inline bool QOR_CODE_IsInner(int row, int column) {
    return row >= QOR_CODE_INNER_TOP && row < QOR_CODE_INNER_BOTTOM && column >= QOR_CODE_INNER_LEFT &&
           column < QOR_CODE_INNER_RIGHT;
}

// The template value of a template code (bits 0-3 the template, bit 4 mirror
// left to right, bit 5 top to bottom) at row r, column c.
inline uint8_t QOR_CODE_Template(int code, int r, int c) {
    if (code & 16) c = QOR_CODE_PIECE_WIDTH - 1 - c;
    if (code & 32) r = QOR_CODE_PIECE_HEIGHT - 1 - r;
    return TemplateMask[code & 15][r][c];
}
