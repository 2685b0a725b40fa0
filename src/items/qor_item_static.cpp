// Plain furniture: one picture standing on its anchor, reachable over its
// whole width.
#include "items/qor_items_internal.h"

TItemStatic::TItemStatic(int handleX, int handleY, int searchTime) : handle_{handleX, handleY, searchTime} {
    searchTimeLeft = searchTime;
}

void TItemStatic::Reset(QOR_CODE_CodeType code) {
    TItem::Reset(code);
    searchTimeLeft = handle_.fullSearchTime;
}

bool TItemStatic::IsAtPosition(int tx, int ty) {
    return QOR_ITEMS_HitTest(x, y, handle_, DDBitmap_Width(bitmap), tx, ty);
}

void TItemStatic::Draw(DDSurface* target, int) {
    // A picture that failed to load was reported once at start-up; drawing
    // it would log again every frame.
    if (bitmap != nullptr) DDBitmap_Draw(target, bitmap, x - handle_.x, y - handle_.y);
}
