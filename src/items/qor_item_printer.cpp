// The printer: the disk unit's three blinking lamps, flatter, on its front.
#include "items/qor_items_internal.h"

namespace {
constexpr int kHitWidth = 48;
}  // namespace

TItemPrinter::TItemPrinter(int handleX, int handleY, int searchTime) : handle_{handleX, handleY, searchTime} {
    searchTimeLeft = searchTime;
    lamps_.Start();
}

void TItemPrinter::Reset(QOR_CODE_CodeType code) {
    TItem::Reset(code);
    searchTimeLeft = handle_.fullSearchTime;
}

bool TItemPrinter::IsAtPosition(int tx, int ty) { return QOR_ITEMS_HitTest(x, y, handle_, kHitWidth, tx, ty); }

void TItemPrinter::Draw(DDSurface* target, int elapsed) {
    lamps_.Advance(elapsed);
    if (bitmap == nullptr) return;
    const int left = x - handle_.x;
    const int top = y - handle_.y;
    DDBitmap_DrawSub(target, bitmap, left, top, 0, 0, 48, 40);
    for (int i = 0; i < 3; ++i) {
        const int sx = (i == 0 ? 0 : 8) + (lamps_.on[i] ? 0 : 4);
        DDBitmap_DrawSub(target, bitmap, left + 20 + 8 * i, top + 20, sx, 40, 4, 2);
    }
}
