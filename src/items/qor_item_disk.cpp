// The disk unit, and the three blinking lamps it shares with the printer: each
// lamp toggles after a random multiple of 125 ms, so the row looks busy
// without ever repeating.

#include "core/qor_random.h"
#include "items/qor_items_internal.h"

namespace {
constexpr int kHitWidth = 32;
constexpr int kLampStep = 125;

int NextWait() { return kLampStep * (QOR_RANDOM_Next() % 8); }
}  // namespace

void QOR_ITEMS_BlinkLamps::Start() {
    for (int& c : countdown) c = NextWait();
}

void QOR_ITEMS_BlinkLamps::Advance(int elapsed) {
    for (int i = 0; i < 3; ++i) {
        countdown[i] -= elapsed;
        // A wait of 0 toggles the lamp again at once.
        while (countdown[i] < 0) {
            on[i] = !on[i];
            countdown[i] += NextWait();
        }
    }
}

TItemDisk::TItemDisk(int handleX, int handleY, int searchTime) : TItemPlaced(handleX, handleY, searchTime, kHitWidth) {
    lamps_.Start();
}

void TItemDisk::Animate(int elapsed) { lamps_.Advance(elapsed); }

void TItemDisk::Draw(DDSurface* target) const {
    if (bitmap == nullptr) return;
    const int left = Left();
    const int top = Top();
    DDBitmap_DrawSub(target, bitmap, left, top, 0, 0, 32, 48);
    for (int i = 0; i < 3; ++i) {
        const int sx = (i == 0 ? 0 : 8) + (lamps_.on[i] ? 0 : 4);
        DDBitmap_DrawSub(target, bitmap, left + 6 + 8 * i, top + 26, sx, 48, 4, 4);
    }
}
