// The fireplace: five flame frames, eight a second.
#include "items/qor_items_internal.h"

namespace {
constexpr int kHitWidth = 144;
constexpr int kFramePeriod = 125;
constexpr int kFrames = 5;
}  // namespace

TItemFireplace::TItemFireplace(int handleX, int handleY, int searchTime) : handle_{handleX, handleY, searchTime} {
    searchTimeLeft = searchTime;
}

void TItemFireplace::Reset(QOR_CODE_CodeType code) {
    TItem::Reset(code);
    searchTimeLeft = handle_.fullSearchTime;
}

bool TItemFireplace::IsAtPosition(int tx, int ty) { return QOR_ITEMS_HitTest(x, y, handle_, kHitWidth, tx, ty); }

void TItemFireplace::Draw(DDSurface* target, int elapsed) {
    timer_ += elapsed;
    while (timer_ >= kFramePeriod) {
        frame_ = (frame_ + 1) % kFrames;
        timer_ -= kFramePeriod;
    }
    if (bitmap == nullptr) return;
    const int left = x - handle_.x;
    const int top = y - handle_.y;
    DDBitmap_DrawSub(target, bitmap, left, top, 0, 0, 144, 56);
    DDBitmap_DrawSub(target, bitmap, left + 48, top + 26, (frame_ % 3) * 48, (frame_ / 3) * 30 + 56, 48, 30);
}
