// The end score.
#pragma once

#include "core/qor_game_state.h"

class TEndScoreState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void Draw(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
    // The name is typed in the characters of the player's layout.
    void HandleLabelledKey(int key, int label) override;
};

bool QOR_ENDSCORE_Initialise();
void QOR_ENDSCORE_CleanUp();

// The screen's state, open to the tests.
extern int QOR_END_PieceScore, QOR_END_PasswordScore, QOR_END_PuzzleScore, QOR_END_CompleteScore;
extern int QOR_END_TimeScore, QOR_END_TotalScore, QOR_END_PrevScore, QOR_END_ScorePos, QOR_END_NamePos;
extern char QOR_END_Name[6];
extern bool QOR_END_PerformingEntryWipe, QOR_END_PerformingExitWipe, QOR_END_BlinkOn;
