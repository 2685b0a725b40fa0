// The mainframe: a screen of four frames and eight gauges whose needles swing
// up and back, each starting at its own random phase.

#include "core/qor_random.h"
#include "items/qor_items_internal.h"

const int BIGCOMP_GaugeFrameSeq[20] = {0, 0, 0, 1, 1, 2, 3, 4, 5, 5, 6, 6, 6, 5, 5, 4, 3, 2, 1, 1};
const int BIGCOMP_GaugeX[8] = {8, 16, 24, 32, 40, 48, 56, 64};

namespace {
constexpr int kHitWidth = 80;
constexpr int kScreenPeriod = 250;
constexpr int kGaugePeriod = 50;
}  // namespace

TItemBigComputer::TItemBigComputer(int handleX, int handleY, int searchTime) : handle_{handleX, handleY, searchTime} {
    searchTimeLeft = searchTime;
    for (int& p : gaugePhase_) p = QOR_RANDOM_Next() % 20;
}

void TItemBigComputer::Reset(QOR_CODE_CodeType code) {
    TItem::Reset(code);
    searchTimeLeft = handle_.fullSearchTime;
}

bool TItemBigComputer::IsAtPosition(int tx, int ty) { return QOR_ITEMS_HitTest(x, y, handle_, kHitWidth, tx, ty); }

void TItemBigComputer::Draw(DDSurface* target, int elapsed) {
    timer_ += elapsed;
    while (timer_ >= kScreenPeriod) {
        frame_ = (frame_ + 1) % 4;
        timer_ -= kScreenPeriod;
    }
    gaugeTimer_ += elapsed;
    while (gaugeTimer_ >= kGaugePeriod) {
        for (int& p : gaugePhase_) p = (p + 1) % 20;
        gaugeTimer_ -= kGaugePeriod;
    }
    if (bitmap == nullptr) return;
    const int left = x - handle_.x;
    const int top = y - handle_.y;
    DDBitmap_DrawSub(target, bitmap, left, top, 0, 0, 80, 64);
    DDBitmap_DrawSub(target, bitmap, left + 4, top + 8, 0, 72 + 20 * frame_, 65, 20);
    for (int i = 0; i < 8; ++i)
        DDBitmap_DrawSub(target, bitmap, left + BIGCOMP_GaugeX[i], top + 36, 4 * BIGCOMP_GaugeFrameSeq[gaugePhase_[i]],
                         64, 4, 8);
}
