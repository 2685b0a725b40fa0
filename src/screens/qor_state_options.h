// The options screen.
#pragma once

#include "core/qor_game_state.h"

class TOptionsState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
};

bool QOR_OPTIONS_Initialise();
void QOR_OPTIONS_CleanUp();
