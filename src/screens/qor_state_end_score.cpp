// The end-score screen: the mission's score added up, entered into the table
// of the current difficulty, and the player's name typed into it.
#include "screens/qor_state_end_score.h"

#include <cstdio>
#include <cstring>

#include "core/qor_game_world.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_sprites.h"
#include "platform/plat_keys.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_scores.h"
#include "screens/qor_screen_common.h"
#include "screens/qor_state_highscores.h"
#include "services/qor_sound.h"

// Adds up the mission's score on entry, claims a place in the current difficulty's table and lets
// the player type a name for it. Enter works out every figure once, and Draw shows those stored
// figures. Update writes the blinking cursor straight into the name buffer, which the key handler
// edits too. RETURN stores the name and starts the exit wipe; when that ends, Update moves on to
// the high scores, or to the main menu if the score won no place.
int QOR_END_LastUpdateTime = 0;
bool QOR_END_PerformingEntryWipe = false;
bool QOR_END_PerformingExitWipe = false;
int QOR_END_WipeTime = 0;
int QOR_END_PieceScore = 0;
int QOR_END_PasswordScore = 0;
int QOR_END_PuzzleScore = 0;
int QOR_END_CompleteScore = 0;
int QOR_END_TimeScore = 0;
int QOR_END_TotalScore = 0;
int QOR_END_PrevScore = 0;
// -1 means the score won no place: no name is typed or stored, and the menu follows.
int QOR_END_ScorePos = -1;
// Runs from 0 to QOR_SCORES_NAME_LENGTH; at the upper end the name is full, there is no cursor,
// and the index points at the terminator, so writes check it first.
int QOR_END_NamePos = 0;
char QOR_END_Name[QOR_SCORES_NAME_LENGTH + 1] = "     ";
bool QOR_END_BlinkOn = false;
int QOR_END_BlinkTime = 0;

namespace {

DDBitmap* QOR_END_Background = nullptr;
DDBitmap* QOR_END_Accomplished = nullptr;

void Text(const char* text, int x, int y) { DDBitmap_DrawText(g_pDDSBack, PalmCompFont, text, x, y); }

// The format must take exactly one int. The longest text here, the high-score sentence, needs at
// most 54 characters with an 11-character number, so it fits the buffer.
void Number(const char* format, int value, int x, int y) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    Text(text, x, y);
}

}  // namespace

void TEndScoreState::Enter() {
    // Taken afresh so that the first step measures from this entry and not from an earlier visit.
    QOR_END_LastUpdateTime = static_cast<int>(GetClock());
    QOR_END_PerformingEntryWipe = true;
    QOR_END_PerformingExitWipe = false;
    QOR_END_WipeTime = 0;

    QOR_END_PieceScore = NumPuzzlePiecesFound * 100;
    QOR_END_PasswordScore = NumPasswordsFound * 100;
    QOR_END_PuzzleScore = QOR_PALMCOMP_PuzzlesSolved() * 500;
    QOR_END_CompleteScore = MissionSuccessful ? 1000 : 0;
    // One point for each full 1000 of time left, the rest dropped: 90500 gives 90. An abandoned
    // mission gets nothing for its remaining time.
    QOR_END_TimeScore = MissionTimeLeft > 0 && !MissionAbandoned ? MissionTimeLeft / 1000 : 0;
    // Example: 3 pieces, 2 passwords, 1 puzzle, a won mission and 90500 left give 300 + 200 + 500
    // + 1000 + 90 = 2090.
    QOR_END_TotalScore =
        QOR_END_PieceScore + QOR_END_PasswordScore + QOR_END_PuzzleScore + QOR_END_CompleteScore + QOR_END_TimeScore;

    QOR_END_ScorePos = QOR_SCORES_GetPos(Difficulty, QOR_END_TotalScore);
    if (QOR_END_ScorePos != -1) {
        const char* name = nullptr;
        // Must come before QOR_SCORES_Add, so that the score read is the one that held this place
        // until now.
        QOR_SCORES_GetScore(Difficulty, QOR_END_ScorePos, QOR_END_PrevScore, name);
        QOR_END_NamePos = 0;
        std::memcpy(QOR_END_Name, "     ", sizeof QOR_END_Name);
        // The entry goes in under a blank name at once; RETURN fills in the name later through
        // QOR_SCORES_SetName.
        QOR_SCORES_Add(Difficulty, QOR_END_TotalScore, QOR_END_Name);
    }
    QOR_END_BlinkOn = true;
    QOR_END_BlinkTime = 0;
    QOR_SCREEN_HideActors();
}

void TEndScoreState::Update(int now) {
    const int dt = now - QOR_END_LastUpdateTime;
    if (!QOR_END_PerformingEntryWipe && !QOR_END_PerformingExitWipe) {
        QOR_END_BlinkTime += dt;
        if (QOR_END_BlinkTime >= 250) {
            // Subtracting keeps the remainder, so the rhythm doesn't drift: 240 plus a step of 30
            // toggles the cursor and leaves 20.
            QOR_END_BlinkTime -= 250;
            QOR_END_BlinkOn = !QOR_END_BlinkOn;
        }
    }
    // The cursor is the name's next character, blinking.
    if (QOR_END_ScorePos != -1 && QOR_END_NamePos < QOR_SCORES_NAME_LENGTH)
        QOR_END_Name[QOR_END_NamePos] = QOR_END_BlinkOn ? '_' : ' ';
    if (QOR_SCREEN_StepWipe(QOR_END_PerformingEntryWipe, QOR_END_WipeTime, dt)) {
        DDSPRITE_SetStartTime(now);
        QOR_SOUND_PlayFx(MissionSuccessful ? FX_COMPUTER_ACCOMPLISHED : FX_COMPUTER_FAILED);
    }
    // A score that went into the table is shown there, highlighted, before
    // the menu.
    if (QOR_SCREEN_StepWipe(QOR_END_PerformingExitWipe, QOR_END_WipeTime, dt)) {
        // Handed over before the state changes, because the high-score screen's Enter reads it to
        // choose its table.
        if (QOR_END_ScorePos != -1) QOR_HIGHSCORES_ShowNewEntry(Difficulty, QOR_END_ScorePos);
        QOR_SCREEN_LeaveTo(QOR_END_ScorePos != -1 ? STATE_HIGH_SCORES : STATE_MAIN_MENU, now);
    }
    QOR_END_LastUpdateTime = now;
}

void TEndScoreState::Draw(int) {
    DDBitmap_SetClip(0, 0, 640, 480);
    if (QOR_SCREEN_DrawClosed(STATE_END_SCORE)) return;
    DDBitmap_Draw(g_pDDSBack, QOR_END_Background, 0, 0);

    Number("%2d", NumPuzzlePiecesFound, 396, 28);
    Number("%5d", QOR_END_PieceScore, 520, 28);
    Number("%2d", NumPasswordsFound, 396, 50);
    Number("%5d", QOR_END_PasswordScore, 520, 50);
    Number("%2d", QOR_PALMCOMP_PuzzlesSolved(), 396, 72);
    Number("%5d", QOR_END_PuzzleScore, 520, 72);
    Number("%5d", QOR_END_TimeScore, 520, 94);
    // The fifth row says how the mission ended; only a won one scores there.
    if (MissionSuccessful) {
        DDBitmap_DrawSub(g_pDDSBack, QOR_END_Accomplished, 30, 110, 0, 0, 580, 26);
        Number("%5d", QOR_END_CompleteScore, 520, 116);
    } else {
        Text(MissionAbandoned ? "MISSION ABANDONED" : "THE TIME RAN OUT", 30, 115);
    }
    Number("%5d", QOR_END_TotalScore, 520, 190);

    if (QOR_END_ScorePos != -1) {
        Number("THIS SURPASSES THE PREVIOUS HIGH SCORE OF %d.", QOR_END_PrevScore, 22, 212);
        Text("NEW HIGH SCORE - TYPE YOUR NAME, RETURN TO KEEP IT", 22, 234);
    } else {
        Text("PRESS RETURN TO CONTINUE", 22, 234);
    }
    // The name buffer goes along as it stands, cursor included, so the row follows the typing.
    QOR_SCREEN_DrawScoreTable(Difficulty, 336, QOR_END_ScorePos, QOR_END_TotalScore, QOR_END_Name, QOR_END_ScorePos);
    // The wipes are drawn last so that they cover the whole screen.
    QOR_SCREEN_DrawRunningWipe(QOR_END_PerformingEntryWipe, QOR_END_WipeTime, false);
    QOR_SCREEN_DrawRunningWipe(QOR_END_PerformingExitWipe, QOR_END_WipeTime, true);
}

void TEndScoreState::InputPoll(int) {}

// Without a label from the layout, the key's own code serves as the character: 65 types A.
void TEndScoreState::HandleKey(int key) { HandleLabelledKey(key, key); }

void TEndScoreState::HandleLabelledKey(int key, int label) {
    // Keys are dropped during a wipe, so a second RETURN can't restart the exit and the name can't
    // change after it is stored.
    if (QOR_END_PerformingEntryWipe || QOR_END_PerformingExitWipe) return;
    const bool inTable = QOR_END_ScorePos != -1;
    if (key == VK_RETURN) {
        if (inTable) {
            // The cell may hold the cursor's underscore, which must not be saved as part of the
            // name.
            if (QOR_END_NamePos < QOR_SCORES_NAME_LENGTH) QOR_END_Name[QOR_END_NamePos] = ' ';
            // Update still writes the cursor cell during the exit wipe, while the blinking stands
            // still; with this off it writes a space.
            QOR_END_BlinkOn = false;
            QOR_SCORES_SetName(Difficulty, QOR_END_ScorePos, QOR_END_Name);
        }
        QOR_END_PerformingExitWipe = true;
        QOR_END_WipeTime = 0;
        return;
    }
    if (!inTable) return;
    // Tested by key before the label is looked at: VK_DELETE is 46, also the code of a full stop,
    // and would otherwise type one when it comes through HandleKey.
    if (key == VK_BACK || key == VK_DELETE) {
        if (QOR_END_NamePos > 0) {
            // Clears the cursor's cell before stepping back, or an underscore could stay behind.
            // With AB typed, cell 2 is blanked, then the position drops to 1 and the B goes.
            if (QOR_END_NamePos < QOR_SCORES_NAME_LENGTH) QOR_END_Name[QOR_END_NamePos] = ' ';
            --QOR_END_NamePos;
            QOR_END_Name[QOR_END_NamePos] = ' ';
            // Restarts the blink so that the cursor shows at once in its new place.
            QOR_END_BlinkTime = 0;
            QOR_END_BlinkOn = true;
        }
        return;
    }
    // Codes are virtual-key codes: letter keys type capitals, digit keys
    // digits, and other keys the character with their code.
    if (label >= 32 && label <= 126 && QOR_END_NamePos < QOR_SCORES_NAME_LENGTH) {
        QOR_END_Name[QOR_END_NamePos] = static_cast<char>(label);
        ++QOR_END_NamePos;
    }
}

bool QOR_ENDSCORE_Initialise() {
    QOR_END_Background = DDBITMAP_Load("gfx\\qor_score_screen.bmp");
    if (QOR_END_Background == nullptr) DDErrorLog("Failed to load score background bitmap.");
    QOR_END_Accomplished = DDBITMAP_Load("gfx\\qor_score_accomplished.bmp");
    return true;
}

void QOR_ENDSCORE_CleanUp() {}
