// The winning screen: a short animation with blinking LEDs after the password
// has been entered at the control room console, then the end score.
#pragma once

#include "core/qor_game_state.h"

class TWinState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void Draw(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
};

// Loads the background, the LEDs and the four animation frames.
bool QOR_WIN_Initialise();
void QOR_WIN_CleanUp();

// Gives every LED a new state at random.
void QOR_WIN_RandomiseLEDState();
