// Hooks through which tests make the platform misbehave or look inside it:
// lost surfaces, failing creations, refused depths, failing reads, a settable
// clock and physical key events in a layout of the test's choosing. The game
// itself never includes this header.
#pragma once

#include <cstdint>

// The virtual clock of fixed-step runs.
void PLAT_TestSetClock(uint32_t ms);
uint32_t PLAT_TestTotalSlept();

// A display that refuses a depth, like hardware without that mode.
void PLAT_TestRefuseDepth(int bpp, bool refuse);

// A physical key event as the keyboard would send it, named as SDL names keys
// ("Left Shift", "Keypad 7"). False for an unknown name.
bool PLAT_TestPhysicalKey(const char* sdlKeyName, bool down, bool altHeld);
// The window losing the keyboard's focus (or minimised), as SDL reports it.
bool PLAT_TestWindowFocusLost(bool minimised);
// A keyboard layout of the test's own: the key named as SDL names it on a US
// keyboard ("Q", ";") gives this SDL key code (a character: 'a'), in the
// events PLAT_TestPhysicalKey sends and in PLAT_KeyLabel. False for an unknown
// name. PLAT_TestClearLayout goes back to the system's layout.
bool PLAT_TestSetLayoutKey(const char* sdlKeyName, int keycode);
void PLAT_TestClearLayout();

// Reads of a file whose path ends in `name` give its first `afterBytes` bytes,
// then fail as a damaged disk would. An empty name ends it.
void PLAT_TestFailReads(const char* name, long afterBytes);

// Marks every surface lost, as when another program takes the display.
void PLAT_TestMarkAllSurfacesLost();
// While held, restoring fails and lost surfaces stay lost (a display that is
// still taken by another program).
void PLAT_TestHoldSurfacesLost(bool hold);
// The next `count` surface creations fail (video memory only when videoOnly).
void PLAT_TestFailSurfaceCreations(int count, bool videoOnly);
