// The elevator screen.
#pragma once

#include "core/qor_game_state.h"

class TElevatorState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
};

bool QOR_ELEVATOR_Initialise();
void QOR_ELEVATOR_CleanUp();
