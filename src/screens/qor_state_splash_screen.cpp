// The splash screen. For now it only leads to the main menu at Space or
// Return; its picture and timing come later.
#include "screens/qor_state_splash_screen.h"

namespace {

constexpr int kKeyReturn = 13;
constexpr int kKeySpace = 32;

}  // namespace

void TSplashScreenState::Enter() {}
void TSplashScreenState::Update(int) {}
void TSplashScreenState::InputPoll(int) {}
void TSplashScreenState::HandleKey(int key) {
    if (key == kKeyReturn || key == kKeySpace) GameState = STATE_MAIN_MENU;
}

bool QOR_SPLASH_SCREEN_Initialise() { return true; }
void QOR_SPLASH_SCREEN_CleanUp() {}
