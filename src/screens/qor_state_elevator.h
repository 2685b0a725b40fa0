// The elevator screen: a side view of one shaft with the car, the corridors to
// the neighbouring rooms, and the pocket computer below. The player rides
// between stops and walks out sideways into a room.
#pragma once

#include "core/qor_game_state.h"

class TElevatorState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void Draw(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
    void FocusLost() override;
    void HandleMouse(QOR_MouseEventType what, int x, int y) override;
};

// The next entry of the screen puts the car at `position` in `shaft` and the
// agent standing with his torso at `agentX`: a mission continued where it was
// left in the elevator. Positions outside the shaft's stops are held to them.
void QOR_ELEVATOR_ResumeAt(int shaft, int position, int agentX);

bool QOR_ELEVATOR_Initialise();
void QOR_ELEVATOR_CleanUp();
// The corridor square (1 to 5) under x on that side of the shaft, 0 for none.
int IdentifyLeftCorridorSq(int x);
int IdentifyRightCorridorSq(int x);
void DrawLeftCorridor(int floor, int square, int levelOffset);
void DrawRightCorridor(int floor, int square, int levelOffset);
