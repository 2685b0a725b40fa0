// The high-score screen.
#pragma once

#include "core/qor_game_state.h"
#include "core/qor_settings.h"

class THighScoresState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void Draw(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
};

bool QOR_HIGHSCORES_Initialise();
void QOR_HIGHSCORES_CleanUp();

// The table shown, open to the tests.
extern DifficultyType DisplayDiff;
extern bool QOR_HSCORES_PerformingEntryWipe, QOR_HSCORES_PerformingExitWipe;
// The next entry of the screen shows the table of `difficulty` with the
// entry at `pos` highlighted (a score just entered); RETURN or ESCAPE then
// leaves for the menu.
void QOR_HIGHSCORES_ShowNewEntry(DifficultyType difficulty, int pos);
extern int QOR_HSCORES_NewPos;
