// The game driver: brings every module up and down in a fixed order and passes
// each frame and each key to the current screen.
#pragma once

#include "app/qor_game_state.h"

extern int DebugLevel;

bool QOR_Initialise();
void QOR_CleanUp();
void QOR_Update(int time);
void QOR_InputPoll(int time);
void QOR_HandleKey(int key);
