// Placeholder: the screen draws nothing yet and never switches on its own.
#include "screens/qor_state_highscores.h"

void THighScoresState::Enter() {}
void THighScoresState::Update(int) {}
void THighScoresState::InputPoll(int) {}
void THighScoresState::HandleKey(int) {}

bool QOR_HIGHSCORES_Initialise() { return true; }
void QOR_HIGHSCORES_CleanUp() {}
