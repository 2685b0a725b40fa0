// What the player must see while a room is played: the status band at the
// foot of the room (the mission clock, the codes held, the pieces and letters,
// a snooze running) and, over the room, what a death cost or that the time
// is up. The numbers are written into buffers on the stack: nothing is
// allocated in the frame.
#include <cstddef>
#include <cstdio>

#include "core/qor_game_world.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "platform/plat_keys.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_screen_common.h"
#include "screens/qor_state_room_internal.h"
#include "world/qor_rooms.h"

namespace {

constexpr int kBandTop = 402;
constexpr int kBandBottom = 477;
constexpr int kRow1 = 411;
constexpr int kRow2 = 444;
// Three columns: the label at the left, the figure ending at the right.
constexpr int kColumnLeft[3] = {20, 232, 444};
constexpr int kColumnRight[3] = {196, 408, 620};

void Entry(int column, int y, const char* label, const char* value) {
    DDBitmap_DrawText(g_pDDSBack, PalmCompFont, label, kColumnLeft[column], y);
    DDBitmap_DrawText(g_pDDSBack, PalmCompFont2, value, kColumnRight[column] - DDBitmap_TextWidth(PalmCompFont2, value),
                      y);
}

void Count(int column, int y, const char* label, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    Entry(column, y, label, text);
}

void OutOf(int column, int y, const char* label, int value, int of) {
    char text[24];
    std::snprintf(text, sizeof text, "%d / %d", value, of);
    Entry(column, y, label, text);
}

void DrawBand() {
    QOR_SCREEN_DrawGlassPanel(4, kBandTop, 636, kBandBottom);
    char clock[16];
    QOR_SCREEN_FormatTimeLeft(clock, sizeof clock);
    Entry(0, kRow1, "TIME LEFT", clock);
    Count(1, kRow1, "SNOOZE CODES", NumRoboSnoozes);
    Count(2, kRow1, "LIFT CODES", NumLiftInits);
    OutOf(0, kRow2, "PIECES", NumPuzzlePiecesFound, QOR_CODE_NUM_PIECES);
    OutOf(1, kRow2, "LETTERS", QOR_PALMCOMP_PuzzlesSolved(), QOR_CODE_PASSWORD_LENGTH);
    const int snooze = CurrentRoom != nullptr ? CurrentRoom->SnoozeTimeLeft() : 0;
    if (snooze > 0) {
        char left[16];
        std::snprintf(left, sizeof left, "%d S", (snooze + 999) / 1000);
        Entry(2, kRow2, "ROBOTS ASLEEP", left);
    }
}

// The notice over the room while the agent dies: what the death costs, or
// that the mission's time has run out.
void DrawNotice() {
    if (!QOR_ROOM_AgentDying && !QOR_ROOM_AgentFallDeath) return;
    char text[48];
    if (QOR_ROOM_LoseGame) {
        std::snprintf(text, sizeof text, "TIME IS UP");
    } else {
        std::snprintf(text, sizeof text, "NEW AGENT - %d MINUTES LOST", QOR_GAMEWORLD_NewAgentCost() / 60000);
    }
    QOR_SCREEN_DrawGlassPanel(130, 170, 510, 206);
    QOR_SCREEN_DrawCentredText(text, 320, 179, false);
}

}  // namespace

void QOR_ROOM_DrawStatus(int) {
    DDBitmap_SetClip(0, 0, 640, 480);
    DrawBand();
    DrawNotice();
}

void QOR_ROOM_TerminalKeysText(char* out, std::size_t size) {
    // The keys by what the player's layout prints on them; a name is copied
    // at once, as a letter's comes in one shared buffer.
    char up[16], down[16], select[16];
    std::snprintf(up, sizeof up, "%s", PLAT_KeyName(PLAT_KeyLabel(MoveKeys[2])));
    std::snprintf(down, sizeof down, "%s", PLAT_KeyName(PLAT_KeyLabel(MoveKeys[3])));
    std::snprintf(select, sizeof select, "%s", PLAT_KeyName(PLAT_KeyLabel(MoveKeys[4])));
    std::snprintf(out, size, "%s / %s: CHOOSE     %s: SELECT", up, down, select);
}

void QOR_ROOM_DrawTerminalNotes() {
    char text[64];
    std::snprintf(text, sizeof text, "HELD: %d", NumLiftInits);
    DDBitmap_DrawText(g_pDDSBack, PalmCompFont, text, 420, TerminalSelectY[SELECT_LIFT_INIT] + 2);
    std::snprintf(text, sizeof text, "HELD: %d", NumRoboSnoozes);
    DDBitmap_DrawText(g_pDDSBack, PalmCompFont, text, 420, TerminalSelectY[SELECT_SNOOZE] + 2);
    QOR_ROOM_TerminalKeysText(text, sizeof text);
    DDBitmap_DrawText(g_pDDSBack, PalmCompFont, text, 150, 276);
}
