// Plain furniture: one picture standing on its anchor, reachable over its
// whole width.
#include "items/qor_items_internal.h"

TItemStatic::TItemStatic(int handleX, int handleY, int searchTime)
    : TItemPlaced(handleX, handleY, searchTime, QOR_ITEMS_IMAGE_WIDTH) {}

void TItemStatic::Draw(DDSurface* target) const {
    // A picture that failed to load was reported once at start-up; drawing
    // it would log again every frame.
    if (bitmap != nullptr) DDBitmap_Draw(target, bitmap, Left(), Top());
}
