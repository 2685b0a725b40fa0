// What every item shares: its hidden code, its search time running down while
// the agent searches, and the rule by which it is within the agent's reach;
// what the furniture placed by its handle shares, and the animations' clock.
#include "core/qor_save_data.h"
#include "items/qor_items_internal.h"

void TItem::Reset(QOR_CODE_CodeType code) { hiddenCode = code; }

void TItem::SaveMission(TSaveWriter& out) const {
    out.Int(hiddenCode);
    out.Int(searchTimeLeft);
}

bool TItem::LoadMission(TSaveReader& in) {
    // An hour is far beyond any search; a negative time marks a terminal, a
    // code panel or the console and never changes.
    constexpr int kLongestSearch = 3600000;
    int time = 0;
    if (!in.ReadEnum(hiddenCode, CODE_NONE, CODE_PUZZLE_PIECE + QOR_CODE_NUM_PUZZLE_PIECES - 1, "an item's code"))
        return false;
    if (searchTimeLeft < 0) return in.Int(time, searchTimeLeft, searchTimeLeft, "a special item's mark");
    return in.Read(searchTimeLeft, 0, kLongestSearch, "an item's search time");
}

void TItem::ReduceSearchTime(int ms) { searchTimeLeft = ms >= searchTimeLeft ? 0 : searchTimeLeft - ms; }

bool QOR_ITEMS_HitTest(int itemX, int itemY, const QOR_ITEMS_Handle& handle, int hitWidth, int torsoX, int torsoY) {
    const int left = itemX - handle.x;
    return torsoX >= left && torsoX < left + hitWidth && torsoY > itemY - 64 && torsoY < itemY;
}

TItemPlaced::TItemPlaced(int handleX, int handleY, int searchTime, int hitWidth)
    : handle_{handleX, handleY, searchTime}, hitWidth_(hitWidth) {
    searchTimeLeft = searchTime;
}

void TItemPlaced::Reset(QOR_CODE_CodeType code) {
    TItem::Reset(code);
    searchTimeLeft = handle_.fullSearchTime;
}

bool TItemPlaced::IsAtPosition(int tx, int ty) {
    const int width = hitWidth_ == QOR_ITEMS_IMAGE_WIDTH ? DDBitmap_Width(bitmap) : hitWidth_;
    return QOR_ITEMS_HitTest(x, y, handle_, width, tx, ty);
}

int QOR_ITEMS_StepFrames(int& frame, int& timer, int elapsed, int period, int frames) {
    timer += elapsed;
    int steps = 0;
    while (timer >= period) {
        frame = (frame + 1) % frames;
        timer -= period;
        ++steps;
    }
    return steps;
}
