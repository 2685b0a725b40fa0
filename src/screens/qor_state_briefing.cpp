// Placeholder: the screen draws nothing yet and never switches on its own.
#include "screens/qor_state_briefing.h"

void TBriefingState::Enter() {}
void TBriefingState::Update(int) {}
void TBriefingState::InputPoll(int) {}
void TBriefingState::HandleKey(int) {}

bool QOR_BRIEFING_Initialise() { return true; }
void QOR_BRIEFING_CleanUp() {}
