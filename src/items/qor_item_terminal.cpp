// The numbered terminals, where found codes are spent. A terminal is never
// searched away: its search time carries minus its number through every game.
#include "items/qor_items_internal.h"

TItemTerminal::TItemTerminal(int handleX, int handleY, int searchTime) : handle_{handleX, handleY, searchTime} {
    searchTimeLeft = searchTime;
}

void TItemTerminal::Reset(QOR_CODE_CodeType code) {
    TItem::Reset(code);
    searchTimeLeft = handle_.fullSearchTime;
}

bool TItemTerminal::IsAtPosition(int tx, int ty) {
    return QOR_ITEMS_HitTest(x, y, handle_, DDBitmap_Width(bitmap), tx, ty);
}

void TItemTerminal::Draw(DDSurface* target, int) {
    if (bitmap != nullptr) DDBitmap_Draw(target, bitmap, x - handle_.x, y - handle_.y);
}
