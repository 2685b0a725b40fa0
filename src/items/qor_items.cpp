// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place, and the other modules link against it.
#include "items/qor_items.h"

#include "items/qor_codepanel.h"

const char* const QOR_ITEMS_ItemName[QOR_ITEMS_NUM_TYPES] = {
    "TERMINAL",      "CHAIR_LAMP", "BED",       "LAMP",         "SOFA",      "DESK",     "TOILET",
    "BASIN",         "BATH",       "WASTE",     "DRAWERS",      "BOOKCASE",  "TAPEUNIT", "BIG_COMPUTER",
    "SIDE_COMPUTER", "PRINTER",    "DISK",      "FIREPLACE",    "MICROWAVE", "FRIDGE",   "SPEAKER",
    "STEREO",        "CANDY",      "CODEPANEL", "CONTROL_ROOM",
};

TItem* QOR_ITEMS_ItemList[QOR_ITEMS_MAX_ITEMS] = {};
int QOR_ITEMS_ItemCount = 0;
int QOR_ITEMS_TerminalNumber = 1;

void TItem::Reset(QOR_CODE_CodeType code) { hiddenCode = code; }

void TItem::ReduceSearchTime(int ms) { searchTimeLeft = ms >= searchTimeLeft ? 0 : searchTimeLeft - ms; }

bool QOR_ITEMS_Initialise() {
    QOR_ITEMS_ItemCount = 0;
    QOR_ITEMS_TerminalNumber = 1;
    return true;
}

void QOR_ITEMS_CleanUp() {}

TItem* QOR_ITEMS_Create(QOR_ITEMS_ItemType) { return nullptr; }

TItemCodePanel::TItemCodePanel(int, int, int searchTime) { searchTimeLeft = searchTime; }
void TItemCodePanel::Reset(QOR_CODE_CodeType code) { TItem::Reset(code); }
bool TItemCodePanel::IsAtPosition(int, int) { return false; }
void TItemCodePanel::Draw(DDSurface*, int) {}
void TItemCodePanel::SetActive(int) {}
void TItemCodePanel::PollInput(int) {}
bool TItemCodePanel::IsActive() const { return false; }
