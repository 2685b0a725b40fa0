// Whole-pixel motion that carries each step's fraction of a pixel on.
#include "core/qor_motion.h"

#include <algorithm>

int TCarriedMotion::Step(int elapsed, int speed) {
    if (elapsed <= 0) return 0;
    const long long total = carried_ + static_cast<long long>(elapsed) * speed;
    // Both truncate towards zero, so the fraction keeps the motion's sign.
    carried_ = static_cast<int>(total % 1000);
    return static_cast<int>(total / 1000);
}

int TCarriedMotion::Steer(int position, int direction, int elapsed, int speed, int lo, int hi) {
    if (direction == 0) {
        Reset();
        return position;
    }
    const int moved = position + Step(elapsed, direction * speed);
    if (moved > lo && moved < hi) return moved;
    Reset();
    return std::clamp(moved, lo, hi);
}
