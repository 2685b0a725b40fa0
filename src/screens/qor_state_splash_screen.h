// The splash screen.
#pragma once

#include "core/qor_game_state.h"

class TSplashScreenState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void Draw(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
    void Leave() override;
};

// Loads the picture, so that it can be shown from the very first frame.
bool QOR_SPLASH_SCREEN_Initialise();
void QOR_SPLASH_SCREEN_CleanUp();
// The picture, while the frame loop measures the display before the first
// screen is entered (black without it).
void QOR_SPLASH_SCREEN_DrawBeforeStart();

// The clock when the splash screen came up.
extern int SplashStartTime;
