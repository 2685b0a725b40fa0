// The item kind tables, the loaded item pictures, the item list that every
// room's furniture lives in for the whole run, and the factory that the room
// reader calls for each item line.
#include "items/qor_items.h"

#include "core/qor_save_data.h"
#include "items/qor_codepanel.h"
#include "items/qor_items_internal.h"

// Turns a kind of furniture into a live item: the tables are indexed by QOR_ITEMS_ItemType,
// QOR_ITEMS_Initialise loads one picture a kind, and QOR_ITEMS_Create joins table entries and
// picture into an object at the end of the list. Initialise has to run before the first Create,
// since an item takes its picture pointer when it is made. Saving and loading walk the list by
// position, so the order of creation is part of the save format.
const char* const QOR_ITEMS_ItemName[QOR_ITEMS_NUM_TYPES] = {
    "TERMINAL",      "CHAIR_LAMP", "BED",       "LAMP",         "SOFA",      "DESK",     "TOILET",
    "BASIN",         "BATH",       "WASTE",     "DRAWERS",      "BOOKCASE",  "TAPEUNIT", "BIG_COMPUTER",
    "SIDE_COMPUTER", "PRINTER",    "DISK",      "FIREPLACE",    "MICROWAVE", "FRIDGE",   "SPEAKER",
    "STEREO",        "CANDY",      "CODEPANEL", "CONTROL_ROOM",
};

// In the order of the enum, as are the tables below; a new kind needs an entry at the same place
// in each.
const char* const ItemBitmapFilenames[QOR_ITEMS_NUM_TYPES] = {
    "gfx\\qor_item_terminal.bmp",   "gfx\\qor_item_chairlamp.bmp",   "gfx\\qor_item_bed.bmp",
    "gfx\\qor_item_lamp.bmp",       "gfx\\qor_item_sofa.bmp",        "gfx\\qor_item_desk.bmp",
    "gfx\\qor_item_toilet.bmp",     "gfx\\qor_item_basin.bmp",       "gfx\\qor_item_bath.bmp",
    "gfx\\qor_item_waste.bmp",      "gfx\\qor_item_drawers.bmp",     "gfx\\qor_item_bookcase.bmp",
    "gfx\\qor_item_tape.bmp",       "gfx\\qor_item_bigcomputer.bmp", "gfx\\qor_item_sidecomputer.bmp",
    "gfx\\qor_item_printer.bmp",    "gfx\\qor_item_disk.bmp",        "gfx\\qor_item_fireplace.bmp",
    "gfx\\qor_item_microwave.bmp",  "gfx\\qor_item_fridge.bmp",      "gfx\\qor_item_speaker.bmp",
    "gfx\\qor_item_stereo.bmp",     "gfx\\qor_item_candy.bmp",       "gfx\\qor_item_codepanel.bmp",
    "gfx\\qor_item_stronghold.bmp",
};

// A terminal's entry is multiplied by its number.
const int SearchTime[QOR_ITEMS_NUM_TYPES] = {
    -1,
    2400,
    3000,
    1000,
    3000,
    5000,
    1200,
    3400,
    600,
    1500,
    4000,
    4600,
    1800,
    800,
    1500,
    2000,
    1200,
    4400,
    4600,
    3600,
    800,
    1500,
    2400,
    QOR_ITEMS_CODEPANEL_TIME,
    QOR_ITEMS_CONTROL_ROOM_TIME,
};

const int OffsetX[QOR_ITEMS_NUM_TYPES] = {};

// The handle's height above the item's y. For the kinds drawn from pieces, such as the mainframe
// with 64 and the disk unit with 48, it equals the height of the cabinet, which therefore stands
// on y.
const int OffsetY[QOR_ITEMS_NUM_TYPES] = {
    48, 64, 32, 48, 32, 48, 32, 72, 64, 8, 48, 80, 56, 64, 48, 40, 48, 56, 48, 72, 32, 40, 64, 32, 80,
};

constexpr int kImage = QOR_ITEMS_IMAGE_WIDTH;
const int HitWidth[QOR_ITEMS_NUM_TYPES] = {
    kImage, kImage, kImage, kImage, kImage, kImage, kImage, kImage, kImage, kImage, kImage, kImage, 48,
    80,     kImage, 48,     32,     144,    kImage, kImage, kImage, 32,     kImage, 96,     kImage,
};

// One picture serves all items of its kind; an entry stays null when its file fails to load.
DDBitmap* ItemBitmap[QOR_ITEMS_NUM_TYPES] = {};

// The list owns its items: they are deleted from here, and the pointers handed out by
// QOR_ITEMS_Create are only borrowed.
TItem* QOR_ITEMS_ItemList[QOR_ITEMS_MAX_ITEMS] = {};
int QOR_ITEMS_ItemCount = 0;
int QOR_ITEMS_TerminalNumber = 1;

namespace {
// 0xff00ff as a GDI colour: the same bytes either way round.
constexpr COLORREF kMagenta = MakeColorRef(0xff, 0x00, 0xff);
constexpr int kMaxTerminals = 99;

// Kinds without a class of their own become plain furniture, so a kind that needs animation must
// be given a case here.
TItem* NewItem(QOR_ITEMS_ItemType type, int handleX, int handleY, int searchTime) {
    switch (type) {
    case ITEM_TERMINAL: return new TItemTerminal(handleX, handleY, searchTime);
    case ITEM_TAPEUNIT: return new TItemTape(handleX, handleY, searchTime);
    case ITEM_BIG_COMPUTER: return new TItemBigComputer(handleX, handleY, searchTime);
    case ITEM_PRINTER: return new TItemPrinter(handleX, handleY, searchTime);
    case ITEM_DISK: return new TItemDisk(handleX, handleY, searchTime);
    case ITEM_FIREPLACE: return new TItemFireplace(handleX, handleY, searchTime);
    case ITEM_STEREO: return new TItemStereo(handleX, handleY, searchTime);
    case ITEM_CODEPANEL: return new TItemCodePanel(handleX, handleY, searchTime);
    case ITEM_CONTROL_ROOM: return new TItemControlRoom(handleX, handleY, searchTime);
    default: return new TItemStatic(handleX, handleY, searchTime);
    }
}
}  // namespace

bool QOR_ITEMS_Initialise() {
    // A missing picture does not stop the start-up: the item's Draw leaves out what it would take
    // from a null picture, and the result is true all the same.
    for (QOR_ITEMS_ItemType t = ITEM_TERMINAL; t < QOR_ITEMS_NUM_TYPES; t++) {
        ItemBitmap[t] = DDBITMAP_Load(ItemBitmapFilenames[t]);
        if (ItemBitmap[t] == nullptr) {
            DDErrorLog("Failed to open item bitmap");
            continue;
        }
        DDBitmap_SetTransparent(ItemBitmap[t], kMagenta);
    }
    // Items are never deleted during a run; a second start-up in the same
    // process (the tests bring the game up many times) frees the first one's.
    for (TItem*& item : QOR_ITEMS_ItemList) {
        delete item;
        item = nullptr;
    }
    // The numbering starts again together with the list; otherwise the terminals of a second
    // start-up would carry on from the first one's numbers.
    QOR_ITEMS_ItemCount = 0;
    QOR_ITEMS_TerminalNumber = 1;
    return true;
}

// Frees nothing: the items stay in the list until the next QOR_ITEMS_Initialise deletes them.
void QOR_ITEMS_CleanUp() {}

// A flag of 1 or 0 goes before each entry, so that an empty place keeps its position and loading
// can compare it.
void QOR_ITEMS_SaveMission(TSaveWriter& out) {
    out.Int(QOR_ITEMS_ItemCount);
    for (int i = 0; i < QOR_ITEMS_ItemCount; ++i) {
        out.Int(QOR_ITEMS_ItemList[i] != nullptr ? 1 : 0);
        if (QOR_ITEMS_ItemList[i] != nullptr) QOR_ITEMS_ItemList[i]->SaveMission(out);
    }
}

bool QOR_ITEMS_LoadMission(TSaveReader& in) {
    int count = 0;
    // Lower and upper bound are the same, so just one value passes: with 40 items in the list, a
    // save of 39 or 41 is refused.
    if (!in.Int(count, QOR_ITEMS_ItemCount, QOR_ITEMS_ItemCount, "the number of items")) return false;
    for (int i = 0; i < count; ++i) {
        TItem* item = QOR_ITEMS_ItemList[i];
        int present = 0;
        if (!in.Int(present, item != nullptr ? 1 : 0, item != nullptr ? 1 : 0, "an item's presence")) return false;
        // A refusal part way does not put back the items already read, so after false the list may
        // hold a mixture of old and saved state.
        if (item != nullptr && !item->LoadMission(in)) return false;
    }
    return true;
}

TItem* QOR_ITEMS_Create(QOR_ITEMS_ItemType type) {
    // The kind is checked before it is used as an index into the tables.
    if (QOR_ITEMS_ItemCount >= QOR_ITEMS_MAX_ITEMS || type < ITEM_TERMINAL || type >= QOR_ITEMS_NUM_TYPES)
        return nullptr;
    int searchTime = SearchTime[type];
    if (type == ITEM_TERMINAL) {
        // A 100th terminal's search time would read as a code panel's, and
        // the terminal screen shows two digits.
        if (QOR_ITEMS_TerminalNumber > kMaxTerminals) {
            DDErrorLog("Error: More than 99 terminals.");
            return nullptr;
        }
        // The third terminal gets -1 times 3, so -3, and the counter moves on to 4; a terminal
        // refused above uses up no number.
        searchTime *= QOR_ITEMS_TerminalNumber++;
    }
    // The new item stands at 0, 0 with nothing hidden in it until the caller gives it a location
    // and a code.
    TItem* item = NewItem(type, OffsetX[type], OffsetY[type], searchTime);
    item->SetBitmap(ItemBitmap[type]);
    QOR_ITEMS_ItemList[QOR_ITEMS_ItemCount++] = item;
    return item;
}
