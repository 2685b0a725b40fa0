// Placeholder: the screen draws nothing yet and never switches on its own.
#include "screens/qor_state_main_menu.h"

void TMainMenuState::Enter() {}
void TMainMenuState::Update(int) {}
void TMainMenuState::InputPoll(int) {}
void TMainMenuState::HandleKey(int) {}

bool QOR_MAINMENU_Initialise() { return true; }
void QOR_MAINMENU_CleanUp() {}
