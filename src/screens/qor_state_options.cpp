// Placeholder: the screen draws nothing yet and never switches on its own.
#include "screens/qor_state_options.h"

void TOptionsState::Enter() {}
void TOptionsState::Update(int) {}
void TOptionsState::InputPoll(int) {}
void TOptionsState::HandleKey(int) {}

bool QOR_OPTIONS_Initialise() { return true; }
void QOR_OPTIONS_CleanUp() {}
