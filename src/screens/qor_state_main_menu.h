// The main menu: the title animation, the theme music, a looping
// demonstration of the agent and a robot, and the six items that lead to the
// other screens or start a new game.
#pragma once

#include "core/qor_game_state.h"
#include "engine/dd_enum.h"

class TMainMenuState : public TGameState {
public:
    void Enter() override;
    void Update(int time) override;
    void Draw(int time) override;
    void InputPoll(int time) override;
    void HandleKey(int key) override;
};

enum MainMenuItemType : int {
    MENU_NEW_GAME = 0,
    MENU_BRIEFING = 1,
    MENU_OPTIONS = 2,
    MENU_HIGH_SCORES = 3,
    MENU_CREDITS = 4,
    MENU_EXIT = 5,
    // Shown above NEW GAME only while a mission is saved; the six others keep
    // their numbers (and their strips in the menu's pictures).
    MENU_CONTINUE = 6,
};
// The lines that are always there.
constexpr int QOR_MAINMENU_NUM_ITEMS = 6;
DDENUM_INCREMENT(MainMenuItemType)
DDENUM_DECREMENT(MainMenuItemType)

// The selected item; it stays selected from one visit of the menu to the next.
// CONTINUE is selected when the game starts with a mission saved.
extern MainMenuItemType CurrentMainMenuOption;
// Whether the menu shows CONTINUE (a save was there when it was entered), and
// whether it asks before a NEW GAME abandons that mission.
extern bool MainMenuHasSave;
extern bool MainMenuAsking;

bool QOR_MAINMENU_Initialise();
void QOR_MAINMENU_CleanUp();
// A new game: the mission record, the pocket computer and the working list
// start afresh, a new complex is built, the password is cut into its pieces,
// and the elevator screen comes next.
void QOR_MAINMENU_StartNewGame();
