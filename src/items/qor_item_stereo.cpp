// The hi-fi: its display steps through eight frames, four a second.
#include "items/qor_items_internal.h"

namespace {
constexpr int kHitWidth = 32;
constexpr int kFramePeriod = 250;
constexpr int kFrames = 8;
}  // namespace

TItemStereo::TItemStereo(int handleX, int handleY, int searchTime) : handle_{handleX, handleY, searchTime} {
    searchTimeLeft = searchTime;
}

void TItemStereo::Reset(QOR_CODE_CodeType code) {
    TItem::Reset(code);
    searchTimeLeft = handle_.fullSearchTime;
}

bool TItemStereo::IsAtPosition(int tx, int ty) { return QOR_ITEMS_HitTest(x, y, handle_, kHitWidth, tx, ty); }

void TItemStereo::Draw(DDSurface* target, int elapsed) {
    timer_ += elapsed;
    while (timer_ >= kFramePeriod) {
        frame_ = (frame_ + 1) % kFrames;
        timer_ -= kFramePeriod;
    }
    if (bitmap == nullptr) return;
    const int left = x - handle_.x;
    const int top = y - handle_.y;
    DDBitmap_DrawSub(target, bitmap, left, top, 0, 0, 32, 40);
    DDBitmap_DrawSub(target, bitmap, left + 6, top + 20, (frame_ % 4) * 11, (frame_ / 4) * 4 + 40, 11, 4);
}
