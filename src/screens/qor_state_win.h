// The winning screen.
#pragma once

#include "core/qor_game_state.h"

class TWinState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
};

bool QOR_WIN_Initialise();
void QOR_WIN_CleanUp();
