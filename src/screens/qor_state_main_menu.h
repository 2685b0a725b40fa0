// The main menu.
#pragma once

#include "core/qor_game_state.h"

class TMainMenuState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
};

bool QOR_MAINMENU_Initialise();
void QOR_MAINMENU_CleanUp();
// A new game: the mission record, the pocket computer and the working list
// start afresh, a new complex is built, the password is cut into its pieces,
// and the elevator screen comes next.
void QOR_MAINMENU_StartNewGame();
