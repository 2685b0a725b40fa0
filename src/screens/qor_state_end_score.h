// The end score.
#pragma once

#include "core/qor_game_state.h"

class TEndScoreState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
};

bool QOR_ENDSCORE_Initialise();
void QOR_ENDSCORE_CleanUp();
