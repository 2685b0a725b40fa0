// The high-score screen: the three tables, one difficulty at a time.
#include "screens/qor_state_highscores.h"

#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_sprites.h"
#include "platform/plat_keys.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_screen_common.h"

// Shows the score table of one difficulty and lets LEFT and RIGHT change it. Another screen can
// announce a fresh entry beforehand; its position then decides which table opens, which row is lit
// and whether RETURN leaves. Leaving runs through an exit wipe, at whose end Update forgets the
// entry and returns to the main menu.
bool QOR_HSCORES_PerformingEntryWipe = false;
bool QOR_HSCORES_PerformingExitWipe = false;
int QOR_HSCORES_WipeTime = 0;
int QOR_HSCORES_LastUpdateTime = 0;
DifficultyType DisplayDiff = EASY;
// -1 when there is no fresh entry to highlight.
int QOR_HSCORES_NewPos = -1;

namespace {

DDBitmap* QOR_HSCORES_Background = nullptr;
DDBitmap* QOR_HSCORES_Info = nullptr;
// Counts only while QOR_HSCORES_NewPos is not -1; it keeps its last value afterwards.
DifficultyType NewEntryDifficulty = EASY;
}  // namespace

// Call it before the screen is entered, since Enter picks the table from these two values.
void QOR_HIGHSCORES_ShowNewEntry(DifficultyType difficulty, int pos) {
    NewEntryDifficulty = difficulty;
    QOR_HSCORES_NewPos = pos;
}

void THighScoresState::Enter() {
    QOR_HSCORES_LastUpdateTime = static_cast<int>(GetClock());
    QOR_HSCORES_PerformingEntryWipe = true;
    QOR_HSCORES_PerformingExitWipe = false;
    QOR_HSCORES_WipeTime = 0;
    DisplayDiff = QOR_HSCORES_NewPos != -1 ? NewEntryDifficulty : Difficulty;
    QOR_SCREEN_HideActors();
}

void THighScoresState::Update(int now) {
    const int dt = now - QOR_HSCORES_LastUpdateTime;
    if (QOR_SCREEN_StepWipe(QOR_HSCORES_PerformingEntryWipe, QOR_HSCORES_WipeTime, dt)) {
        DDSPRITE_SetStartTime(now);
    }
    if (QOR_SCREEN_StepWipe(QOR_HSCORES_PerformingExitWipe, QOR_HSCORES_WipeTime, dt)) {
        // Cleared only once the wipe is over, so the row stays lit while the screen closes and the
        // next ordinary visit starts without it.
        QOR_HSCORES_NewPos = -1;
        QOR_SCREEN_LeaveTo(STATE_MAIN_MENU, now);
    }
    QOR_HSCORES_LastUpdateTime = now;
}

void THighScoresState::Draw(int) {
    DDBitmap_SetClip(0, 0, 640, 480);
    if (QOR_SCREEN_DrawClosed(STATE_HIGH_SCORES)) return;
    DDBitmap_Draw(g_pDDSBack, QOR_HSCORES_Background, 0, 0);
    // The position belongs to one table only; on the others the same row must stay unlit.
    const int lit = DisplayDiff == NewEntryDifficulty ? QOR_HSCORES_NewPos : -1;
    QOR_SCREEN_DrawScoreTable(DisplayDiff, 205, -1, 0, nullptr, lit);
    DDBitmap_DrawText(g_pDDSBack, PalmCompFont, "DIFFICULTY:", 64, 370);
    DDBitmap_DrawText(g_pDDSBack, PalmCompFont, DifficultyText[DisplayDiff], 64, 393);
    // The strips lie 52 rows apart but only 51 are drawn, leaving out the row between: value 1
    // covers rows 52 to 102.
    DDBitmap_DrawSub(g_pDDSBack, QOR_HSCORES_Info, 370, 370, 0, 52 * DisplayDiff, 214, 51);
    QOR_SCREEN_DrawRunningWipe(QOR_HSCORES_PerformingEntryWipe, QOR_HSCORES_WipeTime, false);
    QOR_SCREEN_DrawRunningWipe(QOR_HSCORES_PerformingExitWipe, QOR_HSCORES_WipeTime, true);
}

void THighScoresState::InputPoll(int) {}

void THighScoresState::HandleKey(int key) {
    if (QOR_HSCORES_PerformingEntryWipe || QOR_HSCORES_PerformingExitWipe) return;
    if (key == VK_ESCAPE || (key == VK_RETURN && QOR_HSCORES_NewPos != -1)) {
        QOR_HSCORES_PerformingExitWipe = true;
        QOR_HSCORES_WipeTime = 0;
    } else if (key == VK_LEFT && DisplayDiff > EASY) {
        // The limits keep DisplayDiff a valid index for the difficulty's text and strip; the
        // choice stops at either end and doesn't wrap round.
        DisplayDiff--;
    } else if (key == VK_RIGHT && DisplayDiff < HARD) {
        DisplayDiff++;
    }
}

bool QOR_HIGHSCORES_Initialise() {
    QOR_HSCORES_Background = DDBITMAP_Load("gfx\\highscores.bmp");
    if (QOR_HSCORES_Background == nullptr) DDErrorLog("Failed to load hscores background bitmap.");
    QOR_HSCORES_Info = DDBITMAP_Load("gfx\\highscores_info.bmp");
    if (QOR_HSCORES_Info == nullptr) DDErrorLog("Failed to load hscores info bitmap.");
    return true;
}

void QOR_HIGHSCORES_CleanUp() {}
