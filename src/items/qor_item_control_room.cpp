// The control room console, where the complete password ends the mission; a
// light runs round its panel so that it stands apart from the furniture.
#include "items/qor_items_internal.h"

namespace {
constexpr int kFramePeriod = 250;
constexpr int kFrames = 10;
}  // namespace

TItemControlRoom::TItemControlRoom(int handleX, int handleY, int searchTime)
    : TItemPlaced(handleX, handleY, searchTime, QOR_ITEMS_IMAGE_WIDTH) {}

void TItemControlRoom::Animate(int elapsed) {
    countdown_ -= elapsed;
    while (countdown_ < 0) {
        frame_ = (frame_ + 1) % kFrames;
        countdown_ += kFramePeriod;
    }
}

void TItemControlRoom::Draw(DDSurface* target) const {
    if (bitmap == nullptr) return;
    const int left = Left();
    const int top = Top();
    DDBitmap_DrawSub(target, bitmap, left, top, 0, 0, 88, 80);
    DDBitmap_DrawSub(target, bitmap, left + 52, top + 31, (frame_ % 5) * 16, (frame_ / 5) * 16 + 80, 16, 16);
}
