// Placeholder: the screen draws nothing yet and never switches on its own.
#include "screens/qor_state_room.h"

void TRoomState::Enter() {}
void TRoomState::Update(int) {}
void TRoomState::InputPoll(int) {}
void TRoomState::HandleKey(int) {}

bool QOR_ROOM_Initialise() { return true; }
void QOR_ROOM_CleanUp() {}
