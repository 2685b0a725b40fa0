// The mainframe: a screen of four frames and eight gauges whose needles swing
// up and back, each starting at its own random phase.

#include "core/qor_random.h"
#include "items/qor_items_internal.h"

// The gauge frames of one swing, 0 up to 6 and back in 20 steps of 50 ms, so one second. All eight
// gauges share gaugeStep_, which Animate advances and Draw reads; they differ only by the phase
// the constructor draws for each.
const int BIGCOMP_GaugeFrameSeq[20] = {0, 0, 0, 1, 1, 2, 3, 4, 5, 5, 6, 6, 6, 5, 5, 4, 3, 2, 1, 1};
const int BIGCOMP_GaugeX[8] = {8, 16, 24, 32, 40, 48, 56, 64};

namespace {
constexpr int kHitWidth = 80;
constexpr int kScreenPeriod = 250;
constexpr int kGaugePeriod = 50;
}  // namespace

TItemBigComputer::TItemBigComputer(int handleX, int handleY, int searchTime)
    : TItemPlaced(handleX, handleY, searchTime, kHitWidth) {
    for (int& p : gaugePhase_) p = QOR_RANDOM_Next() % 20;
}

void TItemBigComputer::Animate(int elapsed) {
    QOR_ITEMS_StepFrames(frame_, timer_, elapsed, kScreenPeriod, 4);
    QOR_ITEMS_StepFrames(gaugeStep_, gaugeTimer_, elapsed, kGaugePeriod, 20);
}

void TItemBigComputer::Draw(DDSurface* target) const {
    if (bitmap == nullptr) return;
    const int left = Left();
    const int top = Top();
    DDBitmap_DrawSub(target, bitmap, left, top, 0, 0, 80, 64);
    // The four screen frames lie one below another under the cabinet: frame 2 is read from row
    // 112.
    DDBitmap_DrawSub(target, bitmap, left + 4, top + 8, 0, 72 + 20 * frame_, 65, 20);
    // Phase 18 at step 5 wraps to entry 3, which is frame 1, read 4 pixels in.
    for (int i = 0; i < 8; ++i)
        DDBitmap_DrawSub(target, bitmap, left + BIGCOMP_GaugeX[i], top + 36,
                         4 * BIGCOMP_GaugeFrameSeq[(gaugePhase_[i] + gaugeStep_) % 20], 64, 4, 8);
}
