// The searchable furniture of the rooms, what it hides, and the item list that
// every room's items live in for the whole run. Three kinds are special: the
// numbered terminals, the code panels (items/qor_codepanel.h) and the control
// room console.
#pragma once

#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_enum.h"

// What an item hides. Puzzle piece n (0 to 35) is CODE_PUZZLE_PIECE + n.
enum QOR_CODE_CodeType : int {
    CODE_NONE = 0,
    CODE_ROBOT_SNOOZE = 1,
    CODE_LIFT_INIT = 2,
    CODE_PUZZLE_PIECE = 3,
};
constexpr int QOR_CODE_NUM_PUZZLE_PIECES = 36;
DDENUM_INCREMENT(QOR_CODE_CodeType)

// The kinds of furniture; QOR_ITEMS_ItemName holds the names the room file uses.
enum QOR_ITEMS_ItemType : int {
    ITEM_TERMINAL = 0,
    ITEM_CHAIR_LAMP,
    ITEM_BED,
    ITEM_LAMP,
    ITEM_SOFA,
    ITEM_DESK,
    ITEM_TOILET,
    ITEM_BASIN,
    ITEM_BATH,
    ITEM_WASTE,
    ITEM_DRAWERS,
    ITEM_BOOKCASE,
    ITEM_TAPEUNIT,
    ITEM_BIG_COMPUTER,
    ITEM_SIDE_COMPUTER,
    ITEM_PRINTER,
    ITEM_DISK,
    ITEM_FIREPLACE,
    ITEM_MICROWAVE,
    ITEM_FRIDGE,
    ITEM_SPEAKER,
    ITEM_STEREO,
    ITEM_CANDY,
    ITEM_CODEPANEL,
    ITEM_CONTROL_ROOM,
};
constexpr int QOR_ITEMS_NUM_TYPES = 25;
DDENUM_INCREMENT(QOR_ITEMS_ItemType)

extern const char* const QOR_ITEMS_ItemName[QOR_ITEMS_NUM_TYPES];

// Search times that mark the special kinds; a terminal's is minus its number.
constexpr int QOR_ITEMS_CODEPANEL_TIME = -100;
constexpr int QOR_ITEMS_CONTROL_ROOM_TIME = -200;
constexpr bool QOR_ITEMS_IsTerminalTime(int searchTime) { return searchTime >= -99 && searchTime <= -1; }

class TSaveWriter;
class TSaveReader;

class TItem {
public:
    TItem() = default;
    virtual ~TItem() = default;
    TItem(const TItem&) = delete;
    TItem& operator=(const TItem&) = delete;

    // Stores the hidden code; every kind also restores its full search time.
    virtual void Reset(QOR_CODE_CodeType code);
    // Whether the agent's torso at (x, y) is over the item's hit width and
    // less than 64 pixels above its floor line.
    virtual bool IsAtPosition(int x, int y) = 0;
    // Moves the item's animation (and the code panel's game) on by the
    // elapsed ms; the random draws of its lights are made here.
    virtual void Animate(int /*elapsed*/) {}
    // Draws the item as its animation stands; changes nothing.
    virtual void Draw(DDSurface* target) const = 0;
    // Whether the item is part of the back wall this frame: the room then
    // draws it before its platforms and lifts, so that those stand in front.
    virtual bool DrawsBehindRoom() const { return false; }

    // What a saved mission keeps of the item: its code and the search time
    // left (the special kinds' marks are checked to be unchanged).
    virtual void SaveMission(TSaveWriter& out) const;
    virtual bool LoadMission(TSaveReader& in);

    void SetBitmap(DDBitmap* bitmap) { this->bitmap = bitmap; }
    void SetLocation(int newX, int newY) {
        x = newX;
        y = newY;
    }
    int SearchTimeLeft() const { return searchTimeLeft; }
    // Subtracts, stopping at 0.
    void ReduceSearchTime(int ms);
    QOR_CODE_CodeType HiddenCode() const { return hiddenCode; }
    int GetX() const { return x; }
    int GetY() const { return y; }

protected:
    int searchTimeLeft = 0;
    int x = 0;
    int y = 0;
    QOR_CODE_CodeType hiddenCode = CODE_NONE;
    DDBitmap* bitmap = nullptr;
};

// Every item created, in creation order (entries may be null).
constexpr int QOR_ITEMS_MAX_ITEMS = 256;
extern TItem* QOR_ITEMS_ItemList[QOR_ITEMS_MAX_ITEMS];
extern int QOR_ITEMS_ItemCount;
// The number the next terminal gets; terminals are numbered 1, 2, 3 ... in file order.
extern int QOR_ITEMS_TerminalNumber;

// Loads the 25 item pictures and empties the item list.
bool QOR_ITEMS_Initialise();
void QOR_ITEMS_CleanUp();
// The item factory: creates an item of the kind, appends it to the item list
// and returns it; null when the list is full or the kind is not one of the 25.
TItem* QOR_ITEMS_Create(QOR_ITEMS_ItemType type);
// Every item's state in a saved mission; the item list must be the one the
// mission was saved with (the same room set), else the save is refused.
void QOR_ITEMS_SaveMission(TSaveWriter& out);
bool QOR_ITEMS_LoadMission(TSaveReader& in);
