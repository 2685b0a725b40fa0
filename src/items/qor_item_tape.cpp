// The tape unit: 900 units of tape between two reels, run in random sections
// of playing, winding and rewinding. The reels turn with the tape and their
// filled rows follow how much tape each holds; a lamp shows the mode.

#include <algorithm>

#include "core/qor_random.h"
#include "items/qor_items_internal.h"

const int TapeRate[4] = {0, 30, 60, -60};
const int TapeChangePos[3] = {150, 350, 600};

namespace {
constexpr int kHitWidth = 48;
constexpr int kTapeLength = 900;
// Long enough to rewind the whole tape: 900 units at 60 a second.
constexpr int kRewindTime = 15000;

int RandomSection() { return 125 * (QOR_RANDOM_Next() % 16); }

// Where the tape stands after `ms` of the section, clamped to the tape; tells
// whether it stands at either end. Landing exactly on an end reaches it: a
// whole rewind stops on 0, and must not be taken for a stop in the middle.
int Wound(int start, int ms, int mode, bool& atEnd, bool& atStart) {
    const int p = start + ms * TapeRate[mode] / 1000;
    atEnd = p >= kTapeLength;
    atStart = p <= 0;
    return std::clamp(p, 0, kTapeLength);
}
}  // namespace

TItemTape::TItemTape(int handleX, int handleY, int searchTime) : TItemPlaced(handleX, handleY, searchTime, kHitWidth) {
    position_ = sectionStart_ = QOR_RANDOM_Next() % kTapeLength;
    mode_ = TAPE_PLAYING;
    sectionDuration_ = sectionTimeLeft_ = RandomSection();
}

void TItemTape::TestStartSection(int position, QOR_ITEMS_TapeModeType mode, int duration) {
    position_ = sectionStart_ = position;
    mode_ = mode;
    sectionDuration_ = sectionTimeLeft_ = duration;
}

void TItemTape::Advance(int elapsed) {
    bool atEnd = false;
    bool atStart = false;
    sectionTimeLeft_ -= elapsed;
    while (sectionTimeLeft_ < 0) {
        position_ = sectionStart_ = Wound(sectionStart_, sectionDuration_, mode_, atEnd, atStart);
        if (atEnd) {
            mode_ = TAPE_REWINDING;
            sectionDuration_ = kRewindTime;
        } else if (atStart) {
            mode_ = static_cast<QOR_ITEMS_TapeModeType>(QOR_RANDOM_Next() % 2 + 1);
            sectionDuration_ = RandomSection();
        } else {
            mode_ = static_cast<QOR_ITEMS_TapeModeType>(QOR_RANDOM_Next() % 4);
            sectionDuration_ = RandomSection();
        }
        sectionTimeLeft_ += sectionDuration_;
    }
    position_ = Wound(sectionStart_, sectionDuration_ - sectionTimeLeft_, mode_, atEnd, atStart);
    // A tape that runs into an end mid-section turns round at once rather than
    // pushing against the reel until the section is over. Only running into
    // it counts: a rewind from the end (or a play from the start) stays on it
    // for the first frames and must not start again every frame.
    atEnd = atEnd && TapeRate[mode_] > 0;
    atStart = atStart && TapeRate[mode_] < 0;
    if (atEnd) {
        mode_ = TAPE_REWINDING;
        sectionDuration_ = kRewindTime;
    } else if (atStart) {
        mode_ = static_cast<QOR_ITEMS_TapeModeType>(QOR_RANDOM_Next() % 2 + 1);
        sectionDuration_ = RandomSection();
    }
    if (atEnd || atStart) {
        sectionStart_ = position_;
        sectionTimeLeft_ = sectionDuration_;
    }
}

void TItemTape::Animate(int elapsed) {
    Advance(elapsed);
    // The playing lamp's flicker draws from the generator even without a
    // picture, so that a missing picture does not change the game's dice.
    flicker_ = mode_ == TAPE_PLAYING && (QOR_RANDOM_Next() & 1) != 0;
}

void TItemTape::Draw(DDSurface* target) const {
    int fill = 0;
    for (const int change : TapeChangePos)
        if (position_ > change) ++fill;
    // The reels' turn is worked out in single precision from the position, so
    // that it speeds up and slows down as a real reel's would with the tape
    // wound on it.
    const float p = static_cast<float>(position_);
    const int lower = static_cast<int>((p + 500.0f) * (p + 500.0f) * 0.0005f) % 6;
    const int upper = (1000000 - static_cast<int>((1400.0f - p) * (1400.0f - p) * 0.0005f)) % 6;
    if (bitmap == nullptr) return;
    const int left = Left();
    const int top = Top();
    DDBitmap_DrawSub(target, bitmap, left, top, 0, 0, 48, 56);
    DDBitmap_DrawSub(target, bitmap, left + 7, top + 21, 48 + 18 * lower, 18 * fill, 18, 18);
    DDBitmap_DrawSub(target, bitmap, left + 7, top + 4, 48 + 18 * upper, 18 * (3 - fill), 18, 18);
    auto lamp = [&](int dy) { DDBitmap_DrawSub(target, bitmap, left + 38, top + dy, 4, 56, 4, 4); };
    switch (mode_) {
    case TAPE_PLAYING:
        lamp(14);
        if (flicker_) lamp(32);
        break;
    case TAPE_FORWARD:
        lamp(14);
        lamp(20);
        break;
    case TAPE_REWINDING: lamp(26); break;
    case TAPE_STOPPED: break;
    }
}
