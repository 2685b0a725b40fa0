// The briefing: five pages of instructions, turned with left and right; each
// page's text is uncovered from the top down over half a second.
#include "screens/qor_state_briefing.h"

#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "platform/plat_keys.h"

const char* const BriefingPageFiles[QOR_BRIEFING_NUM_PAGES] = {
    "gfx\\briefing_page1.bmp", "gfx\\briefing_page2.bmp", "gfx\\briefing_page3.bmp",
    "gfx\\briefing_page4.bmp", "gfx\\briefing_page5.bmp",
};

int BRIEFING_CurrentPage = 0;
bool BRIEFING_EnterPage = false;
int BRIEFING_EnterPageTime = 0;

namespace {

constexpr int kRevealTime = 500;
// The text area of every page, covered in black until it is revealed.
constexpr int kTextLeft = 19, kTextTop = 31, kTextRight = 619, kTextBottom = 355;

// Only the page on show is held: five full-screen pictures are a lot to keep
// for a screen most players see once.
DDBitmap* BriefingScreenBg = nullptr;

void ReleasePage() {
    if (BriefingScreenBg != nullptr) DDBitmap_Release(BriefingScreenBg);
    BriefingScreenBg = nullptr;
}

void ShowPage(int page) {
    ReleasePage();
    BRIEFING_CurrentPage = page;
    BriefingScreenBg = DDBITMAP_Load(BriefingPageFiles[page]);
    BRIEFING_EnterPage = true;
    BRIEFING_EnterPageTime = static_cast<int>(GetClock());
}

}  // namespace

void TBriefingState::Enter() { ShowPage(0); }

void TBriefingState::Update(int now) {
    if (BRIEFING_EnterPage && now - BRIEFING_EnterPageTime > kRevealTime) BRIEFING_EnterPage = false;
}

void TBriefingState::Draw(int now) {
    DDBitmap_SetClip(0, 0, 640, 480);
    DDBitmap_Draw(g_pDDSBack, BriefingScreenBg, 0, 0);
    if (!BRIEFING_EnterPage) return;
    int h = (now - BRIEFING_EnterPageTime) * (kTextBottom - kTextTop) / kRevealTime;
    if (h < 0) h = 0;
    DDFillRect(g_pDDSBack, 0, kTextLeft, kTextTop + h, kTextRight, kTextBottom);
}

void TBriefingState::InputPoll(int) {}

void TBriefingState::HandleKey(int key) {
    if (key == VK_ESCAPE) {
        GameState = STATE_MAIN_MENU;
        ReleasePage();
    } else if (key == VK_LEFT && BRIEFING_CurrentPage > 0) {
        ShowPage(BRIEFING_CurrentPage - 1);
    } else if (key == VK_RIGHT && BRIEFING_CurrentPage < QOR_BRIEFING_NUM_PAGES - 1) {
        ShowPage(BRIEFING_CurrentPage + 1);
    }
}

bool QOR_BRIEFING_Initialise() { return true; }
void QOR_BRIEFING_CleanUp() { ReleasePage(); }
