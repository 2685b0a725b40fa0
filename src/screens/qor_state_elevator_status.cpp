// What the elevator shows of the mission besides the pocket computer's own
// displays: the clock beside the map, and that the time is up while the
// mission collapses. Numbers go into buffers on the stack.

#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_screen_common.h"
#include "screens/qor_state_elevator_internal.h"

namespace {

// Right of the map on the pocket computer's glass.
constexpr int kClockX = 384;
constexpr int kClockY = 334;

}  // namespace

void QOR_ELV_DrawStatus() {
    DDBitmap_SetClip(0, 0, 640, 480);
    if (QOR_PALMCOMP_GetMode() == PALMCOMP_MODE_MAP) {
        char clock[16];
        QOR_SCREEN_FormatTimeLeft(clock, sizeof clock);
        DDBitmap_DrawText(g_pDDSBack, PalmCompFont, "TIME", kClockX, kClockY);
        DDBitmap_DrawText(g_pDDSBack, PalmCompFont, clock, kClockX, kClockY + 19);
    }
    if (QOR_ELV_LoseGame) {
        QOR_SCREEN_DrawGlassPanel(220, 110, 420, 146);
        QOR_SCREEN_DrawCentredText("TIME IS UP", 320, 119, false);
    }
}
