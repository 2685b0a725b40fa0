// Tests of the item list, the factory, terminal numbers, searching and the
// reach of an item.
#include "items/qor_items.h"

#include <algorithm>
#include <string>
#include <vector>

#include "items/item_fixture.h"

namespace {

using ItemListTest = qt::ItemTest;

// A terminal's number is read back through SearchTimeLeft as a negative value, where a searchable
// item gives its remaining time. The n-th terminal yields -n whatever is created in between, so
// terminals at positions 0, 2 and 4 read -1, -2 and -3, while the desk reads 5000 and the code
// panel -100.
TEST_F(ItemListTest, TerminalsAreNumberedInCreationOrderAndKeepTheirNumberThroughReset) {
    Start(32);
    const QOR_ITEMS_ItemType kinds[] = {ITEM_TERMINAL, ITEM_DESK, ITEM_TERMINAL, ITEM_CODEPANEL, ITEM_TERMINAL};
    std::vector<TItem*> items;
    for (QOR_ITEMS_ItemType k : kinds) items.push_back(QOR_ITEMS_Create(k));
    ASSERT_EQ(QOR_ITEMS_ItemCount, 5);
    const int expected[] = {-1, 5000, -2, -100, -3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(QOR_ITEMS_ItemList[i], items[static_cast<size_t>(i)]);
        EXPECT_EQ(items[static_cast<size_t>(i)]->SearchTimeLeft(), expected[i]) << i;
    }
    // The counter holds the next number to give, so three terminals leave it at 4.
    EXPECT_EQ(QOR_ITEMS_TerminalNumber, 4);
    for (TItem* item : items) item->Reset(CODE_LIFT_INIT);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(items[static_cast<size_t>(i)]->SearchTimeLeft(), expected[i]) << i;
    EXPECT_EQ(items[1]->HiddenCode(), CODE_LIFT_INIT);
}

TEST_F(ItemListTest, EveryKindStartsWithItsSearchTimeAndResetBringsItBack) {
    Start(16);
    // Indexed by item type, so the order must follow the enum. The first entry is -1 because the
    // loop creates a single terminal, which takes number 1.
    const int times[QOR_ITEMS_NUM_TYPES] = {-1,  2400, 3000, 1000, 3000, 5000, 1200, 3400, 600,  1500, 4000, 4600, 1800,
                                            800, 1500, 2000, 1200, 4400, 4600, 3600, 800,  1500, 2400, -100, -200};
    for (QOR_ITEMS_ItemType t = ITEM_TERMINAL; t < QOR_ITEMS_NUM_TYPES; t++) {
        TItem* item = QOR_ITEMS_Create(t);
        ASSERT_NE(item, nullptr) << QOR_ITEMS_ItemName[t];
        EXPECT_EQ(item->SearchTimeLeft(), times[t]) << QOR_ITEMS_ItemName[t];
        // A negative value is a mark and not time that can be searched away, so those kinds stop
        // after the creation check.
        if (times[t] <= 0) continue;
        item->ReduceSearchTime(times[t]);
        ASSERT_EQ(item->SearchTimeLeft(), 0);
        item->Reset(static_cast<QOR_CODE_CodeType>(CODE_PUZZLE_PIECE + 35));
        EXPECT_EQ(item->SearchTimeLeft(), times[t]) << QOR_ITEMS_ItemName[t];
        EXPECT_EQ(item->HiddenCode(), CODE_PUZZLE_PIECE + 35);
    }
}

TEST_F(ItemListTest, TheListHolds256ItemsAndThe257thIsNotCreated) {
    Start(32);
    // Every fourth item, from i = 0 to 252, is a terminal: 64 in all, which makes the next number
    // 65. That stays under the limit of 99 terminals, so only the list's own limit can refuse an
    // item here.
    for (int i = 0; i < 256; ++i) ASSERT_NE(QOR_ITEMS_Create(i % 4 ? ITEM_BED : ITEM_TERMINAL), nullptr) << i;
    EXPECT_EQ(QOR_ITEMS_ItemCount, 256);
    EXPECT_EQ(QOR_ITEMS_TerminalNumber, 65);
    EXPECT_EQ(QOR_ITEMS_Create(ITEM_BED), nullptr);
    EXPECT_EQ(QOR_ITEMS_Create(ITEM_TERMINAL), nullptr);
    EXPECT_EQ(QOR_ITEMS_ItemCount, 256);
    EXPECT_EQ(QOR_ITEMS_TerminalNumber, 65);  // the refused terminal took no number
}

TEST_F(ItemListTest, A100thTerminalIsRefusedSoThatItCannotPassForACodePanel) {
    Start(32);
    // Number 99 reads -99; one more would read -100, the value a code panel gives.
    for (int i = 1; i <= 99; ++i) ASSERT_EQ(QOR_ITEMS_Create(ITEM_TERMINAL)->SearchTimeLeft(), -i);
    const size_t mark = qt::LogLines().size();
    EXPECT_EQ(QOR_ITEMS_Create(ITEM_TERMINAL), nullptr);
    EXPECT_EQ(QOR_ITEMS_ItemCount, 99);
    EXPECT_EQ(qt::LogSince(mark), qt::Logged({"Error: More than 99 terminals."}));
    EXPECT_NE(QOR_ITEMS_Create(ITEM_DESK), nullptr);  // other kinds still come
}

TEST_F(ItemListTest, APictureThatFailsToLoadIsLoggedAndItsItemCannotBeUsedNorDrawn) {
    Start(32, ITEM_DESK);
    const std::vector<std::string> log = qt::LogLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "ErrorLog: Failed to open item bitmap"), 1);
    TItem* desk = QOR_ITEMS_Create(ITEM_DESK);
    TItem* bed = QOR_ITEMS_Create(ITEM_BED);
    // Both items stand at the same spot and are probed 24 pixels above their floor, so only the
    // desk's missing picture can make the answers differ.
    desk->SetLocation(320, 384);
    bed->SetLocation(320, 384);
    EXPECT_FALSE(desk->IsAtPosition(320, 360));
    EXPECT_TRUE(bed->IsAtPosition(320, 360));
    ClearScreen();
    // Marked after loading and creation, so that only lines logged by Animate and Draw count.
    const size_t mark = qt::LogLines().size();
    for (int i = 0; i < 3; ++i) {
        desk->Animate(16);
        desk->Draw(g_pDDSBack);
    }
    EXPECT_TRUE(qt::LogSince(mark).empty());  // not once a frame
    // The bed is never drawn, so a pixel other than 0 on the cleared surface could only come from
    // the desk.
    const std::vector<uint32_t> pixels = qt::RawPixels(g_pDDSBack);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == 0; }));
}

TEST_F(ItemListTest, PartialSearchesKeepTheirRemainderAndNeverGoBelowZero) {
    Start(32);
    TItem* desk = QOR_ITEMS_Create(ITEM_DESK);
    struct Step {
        int ms;
        int left;
    };
    // The steps add up on one desk, so their order matters: 5000 - 3000 = 2000, 0 changes nothing,
    // 1999 leaves 1, then 2000 overshoots and stops at 0, where it stays.
    const Step steps[] = {{3000, 2000}, {0, 2000}, {1999, 1}, {2000, 0}, {5, 0}};
    for (const Step& s : steps) {
        desk->ReduceSearchTime(s.ms);
        EXPECT_EQ(desk->SearchTimeLeft(), s.left) << "after " << s.ms;
    }
    TItem* lamp = QOR_ITEMS_Create(ITEM_LAMP);
    lamp->ReduceSearchTime(1000000);
    EXPECT_EQ(lamp->SearchTimeLeft(), 0);
}

TEST_F(ItemListTest, AnItemIsInReachOverItsHitWidthAndLessThan64PixelsAboveItsFloor) {
    Start(32);
    struct Case {
        QOR_ITEMS_ItemType kind;
        int width;  // the hit width
    };
    // The desk and terminal are expected to be as wide as their fixture pictures; the other widths
    // are written out and must change along with a kind's hit width.
    const Case cases[] = {
        {ITEM_DESK, qt::ItemFixtureSize(ITEM_DESK).w},
        {ITEM_TERMINAL, qt::ItemFixtureSize(ITEM_TERMINAL).w},
        {ITEM_CONTROL_ROOM, 88},
        {ITEM_TAPEUNIT, 48},
        {ITEM_BIG_COMPUTER, 80},
        {ITEM_PRINTER, 48},
        {ITEM_DISK, 32},
        {ITEM_FIREPLACE, 144},
        {ITEM_STEREO, 32},
        {ITEM_CODEPANEL, 96},
    };
    const int x = 240;
    const int y = 384;
    for (const Case& c : cases) {
        SCOPED_TRACE(QOR_ITEMS_ItemName[c.kind]);
        TItem* item = QOR_ITEMS_Create(c.kind);
        // The location is the left edge and the floor. Items of earlier cases stay at the same
        // place, which does no harm because each item is asked directly.
        item->SetLocation(x, y);
        struct Probe {
            int tx, ty;
            bool at;
        };
        // The edges are tested in pairs, last point inside and first outside. A 32-wide item at
        // 240 covers x 240 to 271, and with its floor at 384 it covers y 321 to 383; the floor
        // line itself is out of reach.
        const Probe probes[] = {
            {x, y - 32, true},
            {x - 1, y - 32, false},
            {x + c.width - 1, y - 32, true},
            {x + c.width, y - 32, false},
            {x, y - 63, true},
            {x, y - 64, false},
            {x, y - 1, true},
            {x, y, false},
            {x + c.width / 2, y - 100, false},
        };
        for (const Probe& p : probes) EXPECT_EQ(item->IsAtPosition(p.tx, p.ty), p.at) << p.tx << "," << p.ty;
    }
}

TEST_F(ItemListTest, AFreshStartEmptiesTheListAndNumbersTerminalsFromOneAgain) {
    Start(32);
    QOR_ITEMS_Create(ITEM_TERMINAL);
    QOR_ITEMS_Create(ITEM_TERMINAL);
    // Called with two terminals still listed; a counter that was not set back would give the next
    // one -3 instead of -1.
    ASSERT_TRUE(QOR_ITEMS_Initialise());
    EXPECT_EQ(QOR_ITEMS_ItemCount, 0);
    EXPECT_EQ(QOR_ITEMS_ItemList[0], nullptr);
    EXPECT_EQ(QOR_ITEMS_Create(ITEM_TERMINAL)->SearchTimeLeft(), -1);
}

}  // namespace
