// Placeholder: the screen draws nothing yet and never switches on its own.
#include "screens/qor_state_end_score.h"

void TEndScoreState::Enter() {}
void TEndScoreState::Update(int) {}
void TEndScoreState::InputPoll(int) {}
void TEndScoreState::HandleKey(int) {}

bool QOR_ENDSCORE_Initialise() { return true; }
void QOR_ENDSCORE_CleanUp() {}
