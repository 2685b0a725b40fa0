// The item kinds behind the factory, the kind tables and the loaded pictures:
// shared by the item modules, their tests and the preview sheets, never by the
// rest of the game, which sees only TItem.
#pragma once

#include "items/qor_items.h"

// Where each kind's picture stands on its anchor, how long it takes to search,
// and the file it is drawn from. A hit width of QOR_ITEMS_IMAGE_WIDTH means
// the width of the loaded picture (0 when it failed to load).
constexpr int QOR_ITEMS_IMAGE_WIDTH = -1;
extern const char* const ItemBitmapFilenames[QOR_ITEMS_NUM_TYPES];
extern const int SearchTime[QOR_ITEMS_NUM_TYPES];
extern const int OffsetX[QOR_ITEMS_NUM_TYPES];
extern const int OffsetY[QOR_ITEMS_NUM_TYPES];
extern const int HitWidth[QOR_ITEMS_NUM_TYPES];
extern DDBitmap* ItemBitmap[QOR_ITEMS_NUM_TYPES];

// What every kind adds to TItem: the handle (the picture's point that stands
// on the anchor) and the search time a new game gives back.
struct QOR_ITEMS_Handle {
    int x = 0;
    int y = 0;
    int fullSearchTime = 0;
};

// The rule every kind uses to offer itself: the torso over the hit width and
// less than 64 pixels above the floor line.
bool QOR_ITEMS_HitTest(int itemX, int itemY, const QOR_ITEMS_Handle& handle, int hitWidth, int torsoX, int torsoY);

// The animated kinds' clock: the elapsed ms are counted in whole periods (the
// rest waits for the next call, so nothing drifts), and the frame steps on
// once a period, wrapping after `frames`. Returns the periods counted.
int QOR_ITEMS_StepFrames(int& frame, int& timer, int elapsed, int period, int frames);

// Furniture placed by its handle (every kind but the code panel): a new game
// gives back its full search time, and it offers itself over its hit width,
// QOR_ITEMS_IMAGE_WIDTH meaning the width of its picture.
class TItemPlaced : public TItem {
public:
    void Reset(QOR_CODE_CodeType code) override;
    bool IsAtPosition(int x, int y) override;

protected:
    TItemPlaced(int handleX, int handleY, int searchTime, int hitWidth);
    // The picture's top left corner.
    int Left() const { return x - handle_.x; }
    int Top() const { return y - handle_.y; }

private:
    QOR_ITEMS_Handle handle_;
    int hitWidth_;
};

// Plain furniture: one picture, no animation.
class TItemStatic : public TItemPlaced {
public:
    TItemStatic(int handleX, int handleY, int searchTime);
    void Draw(DDSurface* target) const override;
};

// A numbered terminal: its search time is minus its number, for good.
class TItemTerminal : public TItemPlaced {
public:
    TItemTerminal(int handleX, int handleY, int searchTime);
    void Draw(DDSurface* target) const override;
};

// The hi-fi: a display that walks through eight frames, four a second.
class TItemStereo : public TItemPlaced {
public:
    TItemStereo(int handleX, int handleY, int searchTime);
    void Animate(int elapsed) override;
    void Draw(DDSurface* target) const override;

private:
    int frame_ = 0;
    int timer_ = 0;
};

// The fireplace: five flame frames, eight a second.
class TItemFireplace : public TItemPlaced {
public:
    TItemFireplace(int handleX, int handleY, int searchTime);
    void Animate(int elapsed) override;
    void Draw(DDSurface* target) const override;

private:
    int frame_ = 0;
    int timer_ = 0;
};

// Three lamps that each toggle after a random multiple of 125 ms; the disk
// unit and the printer differ only in where the lamps sit and their size.
struct QOR_ITEMS_BlinkLamps {
    bool on[3] = {true, false, true};
    int countdown[3] = {};
    void Start();
    void Advance(int elapsed);
};

class TItemDisk : public TItemPlaced {
public:
    TItemDisk(int handleX, int handleY, int searchTime);
    void Animate(int elapsed) override;
    void Draw(DDSurface* target) const override;

private:
    QOR_ITEMS_BlinkLamps lamps_;
};

class TItemPrinter : public TItemPlaced {
public:
    TItemPrinter(int handleX, int handleY, int searchTime);
    void Animate(int elapsed) override;
    void Draw(DDSurface* target) const override;

private:
    QOR_ITEMS_BlinkLamps lamps_;
};

// The mainframe: a four-frame screen and eight swinging gauges.
extern const int BIGCOMP_GaugeFrameSeq[20];
extern const int BIGCOMP_GaugeX[8];

class TItemBigComputer : public TItemPlaced {
public:
    TItemBigComputer(int handleX, int handleY, int searchTime);
    void Animate(int elapsed) override;
    void Draw(DDSurface* target) const override;

private:
    int frame_ = 0;
    int timer_ = 0;
    int gaugePhase_[8] = {};  // each gauge's own start in the swing
    int gaugeStep_ = 0;       // the swing's steps since, shared by all eight
    int gaugeTimer_ = 0;
};

// The control room console: a light running through ten frames.
class TItemControlRoom : public TItemPlaced {
public:
    TItemControlRoom(int handleX, int handleY, int searchTime);
    void Animate(int elapsed) override;
    void Draw(DDSurface* target) const override;

private:
    int frame_ = 0;
    int countdown_ = 250;
};

// The tape unit: 900 units of tape between two reels, played, wound and
// rewound in random sections.
enum QOR_ITEMS_TapeModeType : int { TAPE_STOPPED = 0, TAPE_PLAYING, TAPE_FORWARD, TAPE_REWINDING };
extern const int TapeRate[4];
extern const int TapeChangePos[3];

class TItemTape : public TItemPlaced {
public:
    TItemTape(int handleX, int handleY, int searchTime);
    void Animate(int elapsed) override;
    void Draw(DDSurface* target) const override;

    int Position() const { return position_; }
    QOR_ITEMS_TapeModeType Mode() const { return mode_; }
    // Test hook: starts a section of `duration` ms in `mode` at `position`.
    void TestStartSection(int position, QOR_ITEMS_TapeModeType mode, int duration);

private:
    void Advance(int elapsed);
    bool flicker_ = false;  // the playing lamp's flicker in this frame
    int position_ = 0;
    QOR_ITEMS_TapeModeType mode_ = TAPE_PLAYING;
    int sectionDuration_ = 0;
    int sectionTimeLeft_ = 0;
    int sectionStart_ = 0;
};
