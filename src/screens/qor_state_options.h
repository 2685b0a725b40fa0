// The options screen: difficulty, effect volume, keyboard or joystick, and the
// five control keys with their pictures.
#pragma once

#include "core/qor_game_state.h"

class TOptionsState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void Draw(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
};

// Loads the screen's pictures; a missing one is logged and drawn as nothing.
bool QOR_OPTIONS_Initialise();
void QOR_OPTIONS_CleanUp();
