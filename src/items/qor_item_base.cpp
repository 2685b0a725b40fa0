// What every item shares: its hidden code, its search time running down while
// the agent searches, and the rule by which it is within the agent's reach.
#include "items/qor_items_internal.h"

void TItem::Reset(QOR_CODE_CodeType code) { hiddenCode = code; }

void TItem::ReduceSearchTime(int ms) { searchTimeLeft = ms >= searchTimeLeft ? 0 : searchTimeLeft - ms; }

bool QOR_ITEMS_HitTest(int itemX, int itemY, const QOR_ITEMS_Handle& handle, int hitWidth, int torsoX, int torsoY) {
    const int left = itemX - handle.x;
    return torsoX >= left && torsoX < left + hitWidth && torsoY > itemY - 64 && torsoY < itemY;
}
