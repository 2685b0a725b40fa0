// The main menu's demonstration script and clocks, shared with its tests.
#pragma once

enum MenuActionKindType : int {
    MENU_ACTION_AGENT = 0,          // p1 != 0: show the agent standing at (p2, p3); 0: hide it
    MENU_ACTION_AGENT_ACTION = 1,   // the agent's action becomes p1
    MENU_ACTION_ROBOT = 2,          // robot p1 comes on at (p2, p3)
    MENU_ACTION_ROBOT_PROGRAM = 3,  // robot p1 runs program p2
    MENU_ACTION_RESTART = 4,        // everything off, the script from its start
};

struct MenuActionType {
    int kind;
    int time;  // ms from the start of the script
    int p1, p2, p3;
};

constexpr int MENU_NUM_ACTIONS = 17;
extern const MenuActionType MenuActionSeq[MENU_NUM_ACTIONS];

extern int MainMenuStartTime;
extern int MainMenuUpdateTime;
extern int MENU_SeqTime;  // ms into the script
extern int MENU_SeqPos;   // the next record

// The row of an item's strip in the menu's strips and hints: NEW GAME shows
// the one that names the difficulty it starts.
int QOR_MAINMENU_StripRow(int item);
