// The room play screen.
#pragma once

#include "core/qor_game_state.h"

class TRoomState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
};

bool QOR_ROOM_Initialise();
void QOR_ROOM_CleanUp();
