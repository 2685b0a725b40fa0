// The hi-fi: its display steps through eight frames, four a second.
#include "items/qor_items_internal.h"

namespace {
constexpr int kHitWidth = 32;
constexpr int kFramePeriod = 250;
constexpr int kFrames = 8;
}  // namespace

TItemStereo::TItemStereo(int handleX, int handleY, int searchTime)
    : TItemPlaced(handleX, handleY, searchTime, kHitWidth) {}

// Eight steps of 250 ms bring the display round in two seconds; the remainder of a step waits in
// timer_.
void TItemStereo::Animate(int elapsed) { QOR_ITEMS_StepFrames(frame_, timer_, elapsed, kFramePeriod, kFrames); }

void TItemStereo::Draw(DDSurface* target) const {
    if (bitmap == nullptr) return;
    const int left = Left();
    const int top = Top();
    DDBitmap_DrawSub(target, bitmap, left, top, 0, 0, 32, 40);
    // The display's images lie four to a row from row 40: frame 6 is read at x 22, y 44.
    DDBitmap_DrawSub(target, bitmap, left + 6, top + 20, (frame_ % 4) * 11, (frame_ / 4) * 4 + 40, 11, 4);
}
