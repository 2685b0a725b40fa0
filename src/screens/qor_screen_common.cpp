// Pieces the screens share: actors hidden, wipe bands, the score table.
#include "screens/qor_screen_common.h"

#include <cstdio>

#include "actors/qor_agent.h"
#include "actors/qor_orb.h"
#include "actors/qor_robots.h"
#include "core/qor_game_state.h"
#include "core/qor_game_world.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_sprites.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_scores.h"

// Gives the screens their shared drawing and their way out. A caller steps a wipe by the frame's
// time and draws it as two bands over the back surface; changing GameState then makes the closed
// check blank the frame for the screen that was left. The score table, glass panel and centred
// text are drawn in fixed 640 by 480 coordinates.
void QOR_SCREEN_HideActors() {
    QOR_AGENT_SetDisplayed(false);
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) {
        if (Robots[i] != nullptr) Robots[i]->SetActive(false);
        if (RobotZaps[i] != nullptr) RobotZaps[i]->SetActive(false);
    }
    if (OrbSprite != nullptr) OrbSprite->SetActive(false);
}

// True only on the step that ends the wipe: from 990 a dt of 20 gives 1010, which clears
// `running`, so later calls return false. Exactly 1000 still counts as running. `wipeTime` is not
// set back here.
bool QOR_SCREEN_StepWipe(bool& running, int& wipeTime, int dt) {
    if (!running) return false;
    wipeTime += dt;
    if (wipeTime <= 1000) return false;
    running = false;
    return true;
}

void QOR_SCREEN_DrawRunningWipe(bool running, int wipeTime, bool closing) {
    if (running) QOR_SCREEN_DrawWipe(wipeTime, closing);
}

void QOR_SCREEN_LeaveTo(int state, int now) {
    DDSPRITE_SetStartTime(now);
    GameState = state;
}

// True tells the caller that `state` is no longer current and the frame has already been filled.
bool QOR_SCREEN_DrawClosed(int state) {
    if (GameState == state) return false;
    DDFillRect(g_pDDSBack, 0, 0, 0, 640, 480);
    return true;
}

void QOR_SCREEN_DrawWipe(int wipeTime, bool closing) {
    if (wipeTime > 1000) return;
    // Height of each band, from 0 to 240 rows: at 250 a closing wipe covers 60 rows at top and
    // bottom, an opening one still 180. At 1000 the closing bands meet in the middle.
    const int h = (closing ? wipeTime : 1000 - wipeTime) * 240 / 1000;
    if (h <= 0) return;
    DDFillRect(g_pDDSBack, 0, 0, 0, 640, h);
    DDFillRect(g_pDDSBack, 0, 0, 480 - h, 640, 480);
}

namespace {

// A line nobody has earned yet keeps "_____" in the file; it is shown as
// dashes, which stand on the names' baseline where underscores hang below it.
bool Unnamed(const char* name) {
    // An empty name has to be caught here, or the loop below would find nothing but underscores in
    // it and call it unnamed.
    if (name == nullptr || *name == '\0') return false;
    for (const char* c = name; *c != '\0'; ++c)
        if (*c != '_') return false;
    return true;
}

}  // namespace

void QOR_SCREEN_DrawScoreTable(DifficultyType difficulty, int y0, int newPos, int newScore, const char* newName,
                               int litPos) {
    for (int i = 0; i < QOR_SCORES_ENTRIES; ++i) {
        // Ranks run across three columns, then down: entry 4 (shown as 5.) lands at x 222, y0 +
        // 22.
        const int x = (i % 3) * 200 + 22;
        const int y = (i / 3) * 22 + y0;
        int score = 0;
        const char* name = "";
        QOR_SCORES_GetScore(difficulty, i, score, name);
        // The caller's score and name replace the stored ones in this row for display only; a
        // `newPos` of -1 matches no row.
        if (i == newPos) {
            score = newScore;
            name = newName;
        }
        DDBitmap* font = i == litPos ? PalmCompFont2 : PalmCompFont;
        char text[16];
        std::snprintf(text, sizeof text, "%2d.", i + 1);
        DDBitmap_DrawText(g_pDDSBack, font, text, x, y);
        std::snprintf(text, sizeof text, "%5d", score);
        DDBitmap_DrawText(g_pDDSBack, font, text, x + 30, y);
        DDBitmap_DrawText(g_pDDSBack, font, Unnamed(name) ? "-----" : name, x + 104, y);
    }
}

void QOR_SCREEN_FormatTimeLeft(char* out, std::size_t size) {
    // Time overrun shows as 0:00:00, not as negative parts.
    const int t = MissionTimeLeft > 0 ? MissionTimeLeft : 0;
    // Milliseconds are cut, not rounded: 3725999 gives 1:02:05.
    std::snprintf(out, size, "%d:%02d:%02d", t / 3600000, t / 60000 % 60, t / 1000 % 60);
}

void QOR_SCREEN_DrawGlassPanel(int left, int top, int right, int bottom) {
    // The larger rectangle goes first and leaves a 2-pixel rim outside the given bounds; drawn
    // second, it would cover the panel.
    DDFillRect(g_pDDSBack, DDGDIColorMatch(g_pDDSBack, MakeColorRef(255, 214, 130)), left - 2, top - 2, right + 2,
               bottom + 2);
    DDFillRect(g_pDDSBack, DDGDIColorMatch(g_pDDSBack, MakeColorRef(40, 64, 52)), left, top, right, bottom);
}

void QOR_SCREEN_DrawCentredText(const char* text, int centreX, int y, bool lit) {
    DDBitmap* font = lit ? PalmCompFont2 : PalmCompFont;
    // Measured in the font it is drawn with, so lit and unlit text are each centred by their own
    // width.
    DDBitmap_DrawText(g_pDDSBack, font, text, centreX - DDBitmap_TextWidth(font, text) / 2, y);
}
