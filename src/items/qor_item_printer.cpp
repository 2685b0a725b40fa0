// The printer: the disk unit's three blinking lamps, flatter, on its front.
#include "items/qor_items_internal.h"

namespace {
constexpr int kHitWidth = 48;
}  // namespace

TItemPrinter::TItemPrinter(int handleX, int handleY, int searchTime)
    : TItemPlaced(handleX, handleY, searchTime, kHitWidth) {
    // Each lamp draws its own first wait, 0 to 875 ms, before Animate begins to count it down.
    lamps_.Start();
}

void TItemPrinter::Animate(int elapsed) { lamps_.Advance(elapsed); }

void TItemPrinter::Draw(DDSurface* target) const {
    if (bitmap == nullptr) return;
    const int left = Left();
    const int top = Top();
    DDBitmap_DrawSub(target, bitmap, left, top, 0, 0, 48, 40);
    for (int i = 0; i < 3; ++i) {
        // Lamp 0 has its own pair of images and the other two share the next; the unlit one lies 4
        // to the right, so lamp 2 unlit is read at x 12.
        const int sx = (i == 0 ? 0 : 8) + (lamps_.on[i] ? 0 : 4);
        DDBitmap_DrawSub(target, bitmap, left + 20 + 8 * i, top + 20, sx, 40, 4, 2);
    }
}
