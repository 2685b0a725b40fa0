// The bitmap module's own state: the bitmap list, the clip rectangle and the
// markers of the font metrics file. Only the bitmap and font code and their
// tests include this.
#pragma once

#include "engine/dd_bitmap.h"
#include "engine/dd_enum.h"

// Every loaded bitmap, in load order.
extern DDBitmap* BitmapHead;
extern DDBitmap* BitmapTail;

// The clip rectangle of every bitmap drawing, right and bottom just outside;
// set with DDBitmap_SetClip.
extern int DDBitmap_ClipLeft;
extern int DDBitmap_ClipTop;
extern int DDBitmap_ClipRight;
extern int DDBitmap_ClipBottom;

void DDBitmap_AddToList(DDBitmap* bitmap);
void DDBitmap_RemoveFromList(DDBitmap* bitmap);

// The drawing operations whose null-bitmap message is logged once until
// DDBitmap_ArmNullDrawMessages.
enum DDBitmapDrawOpType : int {
    DDBITMAP_OP_DRAW = 0,
    DDBITMAP_OP_DRAW_SUB,
    DDBITMAP_OP_BLEND,
    DDBITMAP_OP_TEXT,
    DDBITMAP_OP_TEXT_NO_FONT,
    DDBITMAP_NUM_DRAW_OPS
};

// Logs `message` unless `op` has logged it since the messages were armed.
void DDBitmap_LogNullDraw(DDBitmapDrawOpType op, const char* message);

// The markers of a font metrics file.
enum FONT_BlockType : int {
    FONT_NONE = 0,
    FONT_FONT,
    FONT_FIXED,
    FONT_FIRST_CHAR,
    FONT_LAST_CHAR,
    FONT_CHAR_RECTS,
    FONT_SIZE,
    FONT_MATRIX,
    FONT_ROWS,
    FONT_COLUMNS,
    FONT_FONT_END,
    FONT_NUM_BLOCKS
};

DDENUM_INCREMENT(FONT_BlockType)

extern const char* const FontStrings[FONT_NUM_BLOCKS];

// The font marker on the line (which is cut after it), or FONT_NONE.
FONT_BlockType FONT_GetBlockMarker(char* line);
