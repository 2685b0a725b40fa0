// The fireplace: five flame frames, eight a second.
#include "items/qor_items_internal.h"

namespace {
constexpr int kHitWidth = 144;
constexpr int kFramePeriod = 125;
constexpr int kFrames = 5;
}  // namespace

TItemFireplace::TItemFireplace(int handleX, int handleY, int searchTime)
    : TItemPlaced(handleX, handleY, searchTime, kHitWidth) {}

// The time left over stays in timer_ for the next call, so uneven frame times do not slow the
// flames.
void TItemFireplace::Animate(int elapsed) { QOR_ITEMS_StepFrames(frame_, timer_, elapsed, kFramePeriod, kFrames); }

void TItemFireplace::Draw(DDSurface* target) const {
    if (bitmap == nullptr) return;
    const int left = Left();
    const int top = Top();
    DDBitmap_DrawSub(target, bitmap, left, top, 0, 0, 144, 56);
    // The flames lie three to a row below the 56 rows of the hearth: frame 4 is read at x 48, y
    // 86.
    DDBitmap_DrawSub(target, bitmap, left + 48, top + 26, (frame_ % 3) * 48, (frame_ / 3) * 30 + 56, 48, 30);
}
