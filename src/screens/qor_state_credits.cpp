// Placeholder: the screen draws nothing yet and never switches on its own.
#include "screens/qor_state_credits.h"

void TCreditsState::Enter() {}
void TCreditsState::Update(int) {}
void TCreditsState::InputPoll(int) {}
void TCreditsState::HandleKey(int) {}

bool QOR_CREDITS_Initialise() { return true; }
void QOR_CREDITS_CleanUp() {}
