// Sheets of the furniture drawn by the game's own item code: every kind on
// each of the seven room backgrounds, one strip per animated kind over a few
// seconds of elapsed time, and the code panel in each of its states.

#include "core/qor_random.h"
#include "engine/dd_bitmap.h"
#include "items/qor_codepanel.h"
#include "items/qor_items_internal.h"
#include "platform/plat_events.h"
#include "platform/plat_keys.h"
#include "preview.h"
#include "world/qor_rooms.h"
#include "world/qor_rooms_internal.h"

namespace {

void Clear(int r, int g, int b) {
    DDBitmap_SetClip(0, 0, 640, 480);
    DDFillSurface(g_pDDSBack, RGBToColourValue(r, g, b));
}

// A platform strip under the floor line, as the room draws its floors.
void Floor(int y) { DDFillRect(g_pDDSBack, RGBToColourValue(112, 112, 120), 0, y, 640, y + 16); }

// The width the kind takes in a room: its base image, not its animation cells.
int BaseWidth(QOR_ITEMS_ItemType t) {
    switch (t) {
    case ITEM_STEREO: return 32;
    case ITEM_TAPEUNIT: return 48;
    case ITEM_BIG_COMPUTER: return 80;
    case ITEM_CONTROL_ROOM: return 88;
    default: return ItemBitmap[t] != nullptr ? ItemBitmap[t]->width : 32;
    }
}

TItem* Make(QOR_ITEMS_ItemType t) {
    TItem* item = QOR_ITEMS_Create(t);
    if (item == nullptr) std::fprintf(stderr, "qor_preview: the item list is full\n");
    return item;
}

// Every kind but the code panel, in two rows standing on floors; the panel's
// desk and wall on their own below.
bool DrawItemsOnBackgrounds(TPreviewContext&) {
    const int rowH = 340;
    TPreviewSheet sheet(640 + 544 + 20, QOR_ROOMS_NUM_COLOURS * (rowH + 24) + 10);
    TItem* items[QOR_ITEMS_NUM_TYPES] = {};
    for (QOR_ITEMS_ItemType t = ITEM_TERMINAL; t < QOR_ITEMS_NUM_TYPES; t++)
        if ((items[t] = Make(t)) == nullptr) return false;
    // Lay the kinds out left to right over floors 96 pixels apart.
    int x = 8, floorY = 96;
    for (QOR_ITEMS_ItemType t = ITEM_TERMINAL; t < QOR_ITEMS_NUM_TYPES; t++) {
        if (t == ITEM_CODEPANEL) continue;
        const int shown = BaseWidth(t);
        if (x + shown > 632) {
            x = 8;
            floorY += 96;
        }
        items[t]->SetLocation(x, floorY);
        x += shown + 8;
    }
    items[ITEM_CODEPANEL]->SetLocation(224, 460);
    int y = 10;
    for (int colour = 0; colour < QOR_ROOMS_NUM_COLOURS; ++colour) {
        const TRoomRgb& bg = QOR_ROOMS_BackgroundRgb[colour];
        Clear(bg.r, bg.g, bg.b);
        for (int f = 96; f <= floorY; f += 96) Floor(f);
        for (QOR_ITEMS_ItemType t = ITEM_TERMINAL; t < QOR_ITEMS_NUM_TYPES; t++)
            if (t != ITEM_CODEPANEL) items[t]->Draw(g_pDDSBack);
        sheet.Paste(g_pDDSBack, 0, 0, 640, floorY + 16, 0, y + 20);
        Clear(bg.r, bg.g, bg.b);
        Floor(460);
        items[ITEM_CODEPANEL]->Draw(g_pDDSBack);
        sheet.Paste(g_pDDSBack, 0, 460 - 332 - 4, 544, 336, 660, y + 20);
        sheet.Label(QOR_ROOMS_ColourName[colour], 4, y);
        y += rowH + 24;
    }
    return sheet.Save("items_backgrounds");
}

// Frames of each animated kind, each after a fixed step of elapsed time.
bool DrawAnimationStrips(TPreviewContext&) {
    struct Strip {
        QOR_ITEMS_ItemType kind;
        int w, h;  // the base image
        int step;  // ms between frames
    };
    const Strip strips[] = {
        {ITEM_STEREO, 32, 40, 125},   {ITEM_FIREPLACE, 144, 56, 125},   {ITEM_DISK, 32, 48, 125},
        {ITEM_PRINTER, 48, 40, 125},  {ITEM_BIG_COMPUTER, 80, 64, 125}, {ITEM_CONTROL_ROOM, 88, 80, 125},
        {ITEM_TAPEUNIT, 48, 56, 250},
    };
    constexpr int kFrames = 24;
    constexpr int kScale = 2;
    int height = 10;
    for (const Strip& s : strips) height += s.h * kScale + 30;
    TPreviewSheet sheet(24 * (48 * kScale + 4) + 20, height + 2 * (56 * kScale + 30) + 60 * kScale);
    QOR_RANDOM_Seed(11);
    int y = 10;
    auto strip = [&](TItem* item, const Strip& s, const char* label) {
        sheet.Label(label, 4, y);
        y += 20;
        const int cols = std::min(kFrames, (sheet.Width() - 8) / (s.w * kScale + 4));
        for (int f = 0; f < cols; ++f) {
            Clear(48, 48, 56);
            item->SetLocation(100, 100 + OffsetY[s.kind]);
            item->Animate(f == 0 ? 0 : s.step);
            item->Draw(g_pDDSBack);
            sheet.Paste(g_pDDSBack, 100, 100, s.w, s.h, 4 + f * (s.w * kScale + 4), y, kScale);
        }
        y += s.h * kScale + 10;
    };
    for (const Strip& s : strips) {
        TItem* item = Make(s.kind);
        if (item == nullptr) return false;
        char label[96];
        std::snprintf(label, sizeof label, "%s, %d ms a frame", QOR_ITEMS_ItemName[s.kind], s.step);
        strip(item, s, label);
    }
    // The tape at its ends: running into the end of the tape and rewinding,
    // then running out at the start.
    auto* tape = static_cast<TItemTape*>(Make(ITEM_TAPEUNIT));
    if (tape == nullptr) return false;
    tape->TestStartSection(860, TAPE_FORWARD, 4000);
    strip(tape, {ITEM_TAPEUNIT, 48, 56, 250}, "TAPEUNIT forward into the end, then rewinding (250 ms a frame)");
    tape->TestStartSection(40, TAPE_REWINDING, 4000);
    strip(tape, {ITEM_TAPEUNIT, 48, 56, 250}, "TAPEUNIT rewinding to the start (250 ms a frame)");
    return sheet.Save("items_animations");
}

// Steers the panel's cursor with the direction keys to the square.
void SteerTo(TItemCodePanel* panel, int square) {
    const int left = panel->GridX() + 64 * (square % 8) + 8;
    const int top = panel->GridY() + 48 * (square / 8) + 8;
    for (int i = 0; i < 500; ++i) {
        const int dx = panel->CursorX() < left ? 1 : panel->CursorX() > left + 40 ? -1 : 0;
        const int dy = panel->CursorY() < top ? 1 : panel->CursorY() > top + 24 ? -1 : 0;
        PLAT_SetScriptedKey(VK_LEFT, dx < 0);
        PLAT_SetScriptedKey(VK_RIGHT, dx > 0);
        PLAT_SetScriptedKey(VK_UP, dy < 0);
        PLAT_SetScriptedKey(VK_DOWN, dy > 0);
        if (dx == 0 && dy == 0) break;
        panel->PollInput(0);
        panel->Animate(10);
        panel->Draw(g_pDDSBack);
    }
    PLAT_ClearScriptedKeys();
}

bool DrawCodePanelStates(TPreviewContext&) {
    auto* panel = static_cast<TItemCodePanel*>(Make(ITEM_CODEPANEL));
    if (panel == nullptr) return false;
    panel->SetLocation(224, 384);
    TPreviewSheet sheet(2 * 560 + 10, 5 * 370 + 10);
    int shot = 0;
    auto snap = [&](const char* label, int elapsed) {
        Clear(96, 96, 192);
        Floor(384);
        panel->PollInput(0);
        panel->Animate(elapsed);
        panel->Draw(g_pDDSBack);
        const int x = 4 + (shot % 2) * 560, y = 4 + (shot / 2) * 370;
        sheet.Paste(g_pDDSBack, 0, 384 - 332 - 4, 560, 350, x, y + 18);
        sheet.Label(label, x, y);
        ++shot;
    };
    QOR_RANDOM_Seed(3);
    PLAT_ClearScriptedKeys();
    snap("idle", 0);
    panel->SetActive(0);
    snap("tune: first note", 0);
    snap("tune: second note", 500);
    snap("tune: third note", 500);
    snap("the tune's last note has had its time", 500);
    snap("waiting: every note lit, the cursor on the exit strip", 10);
    SteerTo(panel, panel->NoteSquare(0));
    PLAT_SetScriptedKey(VK_CONTROL, true);
    snap("sounding the lowest note", 10);
    PLAT_ClearScriptedKeys();
    for (int i = 0; i < 60 && panel->State() == TItemCodePanel::SOUNDING_NOTE; ++i) {
        panel->PollInput(0);
        panel->Animate(10);
        panel->Draw(g_pDDSBack);
    }
    for (int n = 1; n < panel->NoteCount(); ++n) {
        SteerTo(panel, panel->NoteSquare(n));
        PLAT_SetScriptedKey(VK_CONTROL, true);
        panel->PollInput(0);
        panel->Animate(10);
        panel->Draw(g_pDDSBack);
        PLAT_ClearScriptedKeys();
        for (int i = 0; i < 60 && panel->State() == TItemCodePanel::SOUNDING_NOTE; ++i) {
            panel->PollInput(0);
            panel->Animate(10);
            panel->Draw(g_pDDSBack);
        }
    }
    snap(panel->State() == TItemCodePanel::SOLVED ? "solved: the grid rolled (odd flash step)" : "not solved?", 100);
    snap("solved: the next flash step", 100);
    panel->Deactivate();
    PLAT_ClearScriptedKeys();
    return sheet.Save("items_codepanel");
}

}  // namespace

QOR_PREVIEW_SHEET("items_backgrounds", DrawItemsOnBackgrounds);
QOR_PREVIEW_SHEET("items_animations", DrawAnimationStrips);
QOR_PREVIEW_SHEET("items_codepanel", DrawCodePanelStates);
