// The room play screen: the agent steered through one room of the complex
// among robots, zaps, lifts and the orb; searching furniture, the terminal
// that spends codes, the code panels, and the control room console.
#pragma once

#include "core/qor_game_state.h"

class TRoomState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void Draw(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
    void FocusLost() override;

    // Moves the agent and holds it within the room's limits; doors and falls.
    void UpdateAgent(int elapsed);
    // Times the terminal screen: its waking and the notice of a choice.
    void UpdateTerminal(int now);
    // Draws the terminal screen as UpdateTerminal left it.
    void DrawTerminal(int now) const;
};

bool QOR_ROOM_Initialise();
void QOR_ROOM_CleanUp();
