// Placeholder: the screen draws nothing yet and never switches on its own.
#include "screens/qor_state_elevator.h"

void TElevatorState::Enter() {}
void TElevatorState::Update(int) {}
void TElevatorState::InputPoll(int) {}
void TElevatorState::HandleKey(int) {}

bool QOR_ELEVATOR_Initialise() { return true; }
void QOR_ELEVATOR_CleanUp() {}
