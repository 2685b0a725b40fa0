// Putting letters together on the pocket computer as a player does: the
// hand moved with the directions and the jump control as its button, each
// piece of a letter carried from the list to a working slot, turned the
// right way round with the mirror buttons, given the first piece's colour,
// and dropped onto the first piece; leftover copies discarded.
//
// The autoplayer reads which letter a piece belongs to and how it is turned
// from the piece itself, where a player matches the pictures by eye.
#include <cstdlib>

#include "autoplay/qor_autoplay_internal.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "puzzle/qor_palmcomp_internal.h"

namespace qor_autoplay {

namespace {

constexpr int kAccumulator = 0;  // the slot a letter is gathered in
constexpr int kMargin = 4;       // the hand stops this far inside a target
constexpr int kSettle = 3;       // frames to let a click take effect
constexpr int kStuck = 600;      // frames without a click: start the letter again
constexpr PasswordColourType kColour = PASSWORD_GREEN;

TPalmcompDriver::Target ButtonTarget(QOR_PALMCOMP_ButtonType b) {
    const RECT& r = PALMCOMP_ButtonPos[b];
    return {r.left, r.top + PALMCOMP_TOP, r.right, r.bottom + PALMCOMP_TOP};
}

TPalmcompDriver::Target AreaTarget(int area) {
    const RECT& r = PieceRect[area];
    return {r.left, r.top + PALMCOMP_TOP, r.right, r.bottom + PALMCOMP_TOP};
}

int ListIndex(const TPuzzlePiece* piece) {
    for (int i = 0; i < QOR_CODE_WorkingCount; ++i)
        if (QOR_CODE_WorkingList[i] == piece) return i;
    return -1;
}

bool Occupied(int slot) { return WorkingPieceExists[slot]; }

}  // namespace

void TPalmcompDriver::Reset() { *this = TPalmcompDriver{}; }

bool TPalmcompDriver::Busy(const std::vector<int>& letters) const {
    return !letters.empty() || QOR_PALMCOMP_GetMode() != PALMCOMP_MODE_MAP;
}

// The click that brings the bench one step on, from what it shows and the
// driver's note of which piece each slot holds.
bool TPalmcompDriver::NextClick(const std::vector<int>& letters, Target& target) {
    if (PalmcompShowMsg) {
        // Any release dismisses a message; the hand stays where it is.
        target = {PalmcompHandX, PalmcompHandY, PalmcompHandX + 1, PalmcompHandY + 1};
        return true;
    }
    if (QOR_PALMCOMP_GetMode() == PALMCOMP_MODE_MODEM) {
        const RECT& r = PALMCOMP_ModemButtonPos[MODEM_HANG_UP];
        target = {r.left, r.top + PALMCOMP_TOP, r.right, r.bottom + PALMCOMP_TOP};
        return true;
    }
    const int selected = PalmcompWorkingPiece;
    if (PalmcompState == PALMCOMP_CARRYING) {
        // Carried from the list: into the first free slot past the
        // accumulator (into the accumulator when it is free). From a slot:
        // onto the accumulator.
        if (PalmcompDraggingPiece >= 0) {
            for (int s = Occupied(kAccumulator) ? 1 : 0; s < QOR_CODE_NUM_WORKING; ++s)
                if (!Occupied(s)) {
                    target = AreaTarget(2 + s);
                    slotPiece_[s] = QOR_CODE_WorkingList[PalmcompDraggingPiece];
                    return true;
                }
            // No room: put it back where it came from.
            target = AreaTarget(PalmcompDraggingPiece - PALMCOMP_TopPieceIdx);
            return true;
        }
        target = AreaTarget(2 + kAccumulator);
        return true;
    }

    if (letters.empty()) {
        // Leftovers go; then back to the map.
        for (int s = 0; s < QOR_CODE_NUM_WORKING; ++s)
            if (Occupied(s)) {
                target = selected == s ? ButtonTarget(BUTTON_DISCARD) : AreaTarget(2 + s);
                if (selected == s) slotPiece_[s] = nullptr;
                return true;
            }
        target = ButtonTarget(BUTTON_MAP);
        return true;
    }

    const int letter = letters.front();
    if (letter != letter_) {
        letter_ = letter;
        merged_ = 0;
    }
    // Slots that hold something this letter does not need are cleared.
    for (int s = 0; s < QOR_CODE_NUM_WORKING; ++s) {
        if (!Occupied(s)) {
            slotPiece_[s] = nullptr;
            continue;
        }
        const bool ours = WorkingPieces[s].GetLetterPos() == letter &&
                          (s == kAccumulator ? WorkingPieces[s].mergedCount == merged_
                                             : slotPiece_[s] != nullptr && ListIndex(slotPiece_[s]) >= 0);
        if (!ours) {
            target = selected == s ? ButtonTarget(BUTTON_DISCARD) : AreaTarget(2 + s);
            if (selected == s) {
                slotPiece_[s] = nullptr;
                if (s == kAccumulator) merged_ = 0;
            }
            return true;
        }
    }

    // The slot to prepare: the accumulator until it holds the first piece,
    // then the slot holding the next piece.
    int prepare = -1;
    if (!Occupied(kAccumulator)) {
        prepare = -1;
    } else {
        const TPuzzlePiece& a = WorkingPieces[kAccumulator];
        if (a.mirroredVertically || a.mirroredHorizontally || a.GetColour() != kColour) prepare = kAccumulator;
    }
    if (prepare < 0 && Occupied(kAccumulator)) {
        for (int s = 1; s < QOR_CODE_NUM_WORKING; ++s)
            if (Occupied(s)) {
                prepare = s;
                break;
            }
    }
    if (prepare >= 0) {
        const TPuzzlePiece& p = WorkingPieces[prepare];
        if (selected != prepare) {
            target = AreaTarget(2 + prepare);
            return true;
        }
        if (p.mirroredVertically) {
            target = ButtonTarget(BUTTON_FLIP_VERTICAL);
            return true;
        }
        if (p.mirroredHorizontally) {
            target = ButtonTarget(BUTTON_FLIP_HORIZONTAL);
            return true;
        }
        if (p.GetColour() != kColour) {
            target = ButtonTarget(BUTTON_GREEN);
            return true;
        }
        if (prepare != kAccumulator) {
            // Ready: picked up (it is selected) and dropped on the accumulator.
            target = AreaTarget(2 + prepare);
            ++merged_;
            slotPiece_[prepare] = nullptr;  // the copy left behind is cleared next
            return true;
        }
    }

    // The next piece of the letter from the list, in list order, skipping
    // those already gathered (the accumulator's first and merged pieces are
    // the first 1 + merged_ in list order).
    int wanted = Occupied(kAccumulator) ? 1 + merged_ : 0;
    const TPuzzlePiece* next = nullptr;
    for (int i = 0; i < QOR_CODE_WorkingCount && next == nullptr; ++i) {
        if (QOR_CODE_WorkingList[i]->GetLetterPos() != letter) continue;
        if (wanted-- == 0) next = QOR_CODE_WorkingList[i];
    }
    if (next == nullptr) return false;
    const int index = ListIndex(next);
    const int top = PALMCOMP_TopPieceIdx;
    if (index < top) {
        target = ButtonTarget(BUTTON_SCROLL_BACK);
    } else if (index > top + 1) {
        target = ButtonTarget(BUTTON_SCROLL_FORWARD);
    } else {
        target = AreaTarget(index - top);
    }
    return true;
}

TInput TPalmcompDriver::Frame(const std::vector<int>& letters) {
    TInput in;
    if (QOR_PALMCOMP_GetMode() == PALMCOMP_MODE_MAP) {
        // Jump with no direction opens the bench; let go in between.
        if (letters.empty()) return in;
        in.controls.jump = !opening_;
        opening_ = !opening_;
        return in;
    }
    opening_ = false;
    if (PalmcompState == PALMCOMP_SCROLL_FORWARD || PalmcompState == PALMCOMP_SCROLL_BACK ||
        PalmcompState == PALMCOMP_CALL_CHECK || PalmcompState == PALMCOMP_CALL_CORRECT)
        return in;
    if (++stuckFrames_ > kStuck) {
        // Something did not go as planned: gather the letter afresh.
        stuckFrames_ = 0;
        merged_ = 0;
        letter_ = -1;
        for (auto& p : slotPiece_) p = nullptr;
    }
    switch (phase_) {
    case CHOOSE:
        if (!NextClick(letters, target_)) return in;
        phase_ = MOVE;
        [[fallthrough]];
    case MOVE: {
        const bool messageUp = PalmcompShowMsg;
        const int left = target_.left + kMargin, right = target_.right - 1 - kMargin;
        const int top = target_.top + kMargin, bottom = target_.bottom - 1 - kMargin;
        const int hx = PalmcompHandX, hy = PalmcompHandY;
        if (!messageUp && (hx < left || hx > right || hy < top || hy > bottom)) {
            in.controls.dirX = hx < left ? 1 : hx > right ? -1 : 0;
            in.controls.dirY = hy < top ? 1 : hy > bottom ? -1 : 0;
            return in;
        }
        phase_ = PRESS;
        in.controls.jump = true;
        return in;
    }
    case PRESS: phase_ = RELEASE; return in;  // let go: the click
    case RELEASE:
        phase_ = WAIT;
        waitFrames_ = kSettle;
        stuckFrames_ = 0;
        return in;
    case WAIT:
        if (--waitFrames_ <= 0) phase_ = CHOOSE;
        return in;
    }
    return in;
}

}  // namespace qor_autoplay
