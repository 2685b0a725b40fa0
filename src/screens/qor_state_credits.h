// The credits: one picture with two live robots; it also holds the switch of
// the testing keys.
#pragma once

#include "core/qor_game_state.h"

class TCreditsState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void Draw(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
};

bool QOR_CREDITS_Initialise();
void QOR_CREDITS_CleanUp();
