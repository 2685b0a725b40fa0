// The briefing pages: how to play, in five pictures.
#pragma once

#include "core/qor_game_state.h"

class TBriefingState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void Draw(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
};

constexpr int QOR_BRIEFING_NUM_PAGES = 5;
extern const char* const BriefingPageFiles[QOR_BRIEFING_NUM_PAGES];

extern int BRIEFING_CurrentPage;    // 0 to 4
extern bool BRIEFING_EnterPage;     // the page is being revealed
extern int BRIEFING_EnterPageTime;  // the clock when its reveal began

bool QOR_BRIEFING_Initialise();
void QOR_BRIEFING_CleanUp();
