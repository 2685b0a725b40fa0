// Placeholder: the screen draws nothing yet and never switches on its own.
#include "screens/qor_state_win.h"

void TWinState::Enter() {}
void TWinState::Update(int) {}
void TWinState::InputPoll(int) {}
void TWinState::HandleKey(int) {}

bool QOR_WIN_Initialise() { return true; }
void QOR_WIN_CleanUp() {}
