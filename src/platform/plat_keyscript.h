// Key scripts for repeatable runs: a text file of key events by frame number.
//   # comment
//   120 press RETURN
//   124 release RETURN
//   200 focuslost
//   250 mouse move 300 410
//   251 mouse down 300 410
//   255 mouse up 200 350
//   300 quit
// Keys are names (LEFT, SPACE, A, F5, CTRL...) or numbers (0x25). A press puts
// a key-down event in the queue and holds the key down for input polls until
// its release; focuslost is the window losing the keyboard's focus. A mouse
// line puts the mouse event (at a place in the 640 by 480 picture) in SDL's
// own queue, as the mouse itself would.
#pragma once

#include <string>

bool PLAT_LoadKeyScript(const char* path, std::string* error);
void PLAT_KeyScriptFrame(int frame);
void PLAT_ClearKeyScript();
