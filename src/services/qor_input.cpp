// Placeholder until the control poll lands.
#include "services/qor_input.h"

void QOR_INPUT_Poll(bool& jumpPressed, int& dirX, int& dirY) {
    jumpPressed = false;
    dirX = 0;
    dirY = 0;
}
