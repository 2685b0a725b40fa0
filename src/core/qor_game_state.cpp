// The current screen's number, which every screen writes to switch screens.
#include "core/qor_game_state.h"

int GameState = STATE_SPLASH_SCREEN;
