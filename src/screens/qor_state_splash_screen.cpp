// The splash screen: one picture at start-up, left for the main menu after
// five seconds or at once with Space or Return.
#include "screens/qor_state_splash_screen.h"

#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "platform/plat_keys.h"

int SplashStartTime = 0;

namespace {

constexpr int kSplashShowTime = 5000;

DDBitmap* SplashScreenBg = nullptr;

void LoadPicture() {
    if (SplashScreenBg == nullptr) SplashScreenBg = DDBITMAP_Load("gfx\\2006_640x480.bmp");
}

void ReleasePicture() {
    if (SplashScreenBg != nullptr) DDBitmap_Release(SplashScreenBg);
    SplashScreenBg = nullptr;
}

}  // namespace

void TSplashScreenState::Enter() {
    LoadPicture();
    SplashStartTime = static_cast<int>(GetClock());
}

void TSplashScreenState::Update(int now) {
    if (now - SplashStartTime > kSplashShowTime) GameState = STATE_MAIN_MENU;
}

// The picture stays until the menu is entered, so the frame that gives way
// still shows it.
void TSplashScreenState::Draw(int) {
    DDBitmap_SetClip(0, 0, 640, 480);
    DDBitmap_Draw(g_pDDSBack, SplashScreenBg, 0, 0);
}

// The picture is shown once per run, so it is given back as soon as the
// screen is left.
void TSplashScreenState::Leave() { ReleasePicture(); }

void TSplashScreenState::InputPoll(int) {}

void TSplashScreenState::HandleKey(int key) {
    if (key == VK_SPACE || key == VK_RETURN) GameState = STATE_MAIN_MENU;
}

// The frame loop spends its first two seconds measuring the display; the
// title shows from the first of them instead of a black window.
bool QOR_SPLASH_SCREEN_Initialise() {
    LoadPicture();
    return true;
}

void QOR_SPLASH_SCREEN_DrawBeforeStart() {
    if (SplashScreenBg == nullptr) {
        DDFillSurface(g_pDDSBack, 0);
        return;
    }
    DDBitmap_SetClip(0, 0, 640, 480);
    DDBitmap_Draw(g_pDDSBack, SplashScreenBg, 0, 0);
}
void QOR_SPLASH_SCREEN_CleanUp() { ReleasePicture(); }
