// The briefing pages.
#pragma once

#include "core/qor_game_state.h"

class TBriefingState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
};

bool QOR_BRIEFING_Initialise();
void QOR_BRIEFING_CleanUp();
