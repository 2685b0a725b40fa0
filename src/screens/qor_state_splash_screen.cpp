// Placeholder: the screen draws nothing yet and never switches on its own.
#include "screens/qor_state_splash_screen.h"

void TSplashScreenState::Enter() {}
void TSplashScreenState::Update(int) {}
void TSplashScreenState::InputPoll(int) {}
void TSplashScreenState::HandleKey(int) {}

bool QOR_SPLASH_SCREEN_Initialise() { return true; }
void QOR_SPLASH_SCREEN_CleanUp() {}
