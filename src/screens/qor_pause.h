// The pause over the play screens. P (or the window losing its focus) stops
// the mission where it stands under a "PAUSED" panel; ESCAPE in a room opens
// the same panel with the choice to abandon the mission; ESCAPE in the
// elevator asks before the mission is left. While a panel is up the screen
// under it stands still and the mission clock with it.
#pragma once

enum QOR_PAUSE_PanelType : int {
    PAUSE_NONE = 0,
    PAUSE_PAUSED = 1,  // P or a lost focus: any of P, ESCAPE, RETURN goes on
    PAUSE_CHOICE = 2,  // ESCAPE in a room: GO ON or ABANDON MISSION
    PAUSE_LEAVE = 3,   // ESCAPE in the elevator: LEAVE THE MISSION? RETURN yes, ESCAPE no
};

enum QOR_PAUSE_AnswerType : int {
    PAUSE_ANSWER_NONE = 0,     // the panel stays
    PAUSE_ANSWER_GO_ON = 1,    // the panel is gone and the mission goes on
    PAUSE_ANSWER_ABANDON = 2,  // the mission is given up (the panel is gone)
    PAUSE_ANSWER_LEAVE = 3,    // the mission is left for the menu (the panel is gone)
};

// The choices of PAUSE_CHOICE, top to bottom.
enum QOR_PAUSE_ChoiceType : int { PAUSE_GO_ON = 0, PAUSE_ABANDON = 1 };

// Opens a panel over the play screen: the mission clock stops. `missionSaved`
// says, for PAUSE_LEAVE, that the mission is kept to be continued. A panel
// already up stays as it is.
void QOR_PAUSE_Open(QOR_PAUSE_PanelType panel, bool missionSaved = false);
QOR_PAUSE_PanelType QOR_PAUSE_Panel();
bool QOR_PAUSE_Active();
QOR_PAUSE_ChoiceType QOR_PAUSE_Choice();
// A key press while a panel is up: what the player answered. Any answer but
// PAUSE_ANSWER_NONE closes the panel and gives the clock back.
QOR_PAUSE_AnswerType QOR_PAUSE_HandleKey(int key);
// Whether `key` opens the plain pause: P, unless the player bound it to one
// of the five controls.
bool QOR_PAUSE_IsPauseKey(int key);
// No panel, the clock as it was: a play screen is entered.
void QOR_PAUSE_Reset();
// The panel in the middle of the play view.
void QOR_PAUSE_Draw();
