// Frames of the splash screen, the main menu and the briefing as the game
// draws them: the title sliding together, the demonstration's search and
// somersault, and every briefing page half uncovered and whole. Each frame is
// saved whole.
#include <string>

#include "app/qor_game.h"
#include "engine/dd.h"
#include "platform/plat_keys.h"
#include "preview.h"
#include "screens/qor_state_briefing.h"
#include "screens/qor_state_main_menu.h"
#include "screens/qor_state_main_menu_internal.h"
#include "screens/qor_state_splash_screen.h"

namespace {

bool SaveFrame(const std::string& name) {
    TPreviewSheet sheet(640, 480);
    sheet.Paste(g_pDDSBack, 0, 0, 640, 480, 0, 0);
    return sheet.Save(name);
}

// Runs a screen in 16 ms frames from `now` up to `until`.
int RunTo(TGameState* screen, int now, int until) {
    while (now + 16 <= until) {
        now += 16;
        screen->Update(now);
        screen->Draw(now);
    }
    return now;
}

bool DrawFrontEndSheet(TPreviewContext&) {
    bool ok = true;
    TGameState* splash = GameStates[STATE_SPLASH_SCREEN];
    GameState = STATE_SPLASH_SCREEN;
    splash->Enter();
    splash->Update(SplashStartTime);
    splash->Draw(SplashStartTime);
    ok = SaveFrame("frontend_splash") && ok;
    splash->HandleKey(VK_RETURN);

    TGameState* menu = GameStates[STATE_MAIN_MENU];
    GameState = STATE_MAIN_MENU;
    menu->Enter();
    const int start = MainMenuStartTime;
    int now = RunTo(menu, start - 16, start + 900);
    ok = SaveFrame("frontend_menu_title_sliding") && ok;
    menu->HandleKey(VK_DOWN);
    now = RunTo(menu, now, start + 5800);
    ok = SaveFrame("frontend_menu_demo_search") && ok;
    menu->HandleKey(VK_DOWN);
    now = RunTo(menu, now, start + 21500);
    ok = SaveFrame("frontend_menu_demo_somersault") && ok;
    menu->HandleKey(VK_UP);
    menu->HandleKey(VK_UP);

    TGameState* briefing = GameStates[STATE_BRIEFING];
    GameState = STATE_BRIEFING;
    briefing->Enter();
    for (int page = 0; page < QOR_BRIEFING_NUM_PAGES; ++page) {
        if (page > 0) briefing->HandleKey(VK_RIGHT);
        const int begin = BRIEFING_EnterPageTime;
        briefing->Update(begin + 250);
        briefing->Draw(begin + 250);
        ok = SaveFrame("frontend_briefing_" + std::to_string(page + 1) + "_revealing") && ok;
        briefing->Update(begin + 600);
        briefing->Draw(begin + 600);
        ok = SaveFrame("frontend_briefing_" + std::to_string(page + 1)) && ok;
    }
    briefing->HandleKey(VK_ESCAPE);
    return ok;
}

}  // namespace

QOR_PREVIEW_SHEET("frontend", DrawFrontEndSheet);
