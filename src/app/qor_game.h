// The game driver: brings every module up and down in a fixed order and passes
// each frame and each key to the current screen.
#pragma once

#include "core/qor_game_state.h"

extern int DebugLevel;
// The state whose screen was last entered; differing from GameState means a
// switch is pending.
extern int OldGameState;
// The ten screens by state number; entry 10 (STATE_EXIT) is null.
extern TGameState* GameStates[NUM_GAME_STATES];

bool QOR_Initialise();
void QOR_CleanUp();
// Enters the current screen if it changed (leaving the one before) and moves
// it on to `time`; draws nothing.
void QOR_Update(int time);
// Paints the frame of the screen that QOR_Update last updated.
void QOR_Draw(int time);
void QOR_InputPoll(int time);
// A key press for the current screen; `label` is the key as the player's
// layout labels it (0: the key itself).
void QOR_HandleKey(int key, int label = 0);
// The window lost the keyboard's focus or was minimised.
void QOR_FocusLost();
// A mouse event for the current screen, dropped as a key is while a switch is
// pending.
void QOR_HandleMouse(QOR_MouseEventType what, int x, int y);
