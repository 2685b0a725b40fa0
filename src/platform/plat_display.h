// The window and the picture on it. The game draws a 640x480 back buffer in its
// own pixel format; presenting converts it into a streaming texture that the
// renderer scales up with its 4:3 shape kept (black bars where the screen is
// wider). Headless runs have no window at all.
#pragma once

#include "platform/plat_surface.h"
#include "platform/plat_types.h"

struct PlatDisplayConfig {
    bool headless = false;  // no window, no audio device
    bool window = false;    // a normal window instead of full screen
    int scale = 0;          // window size multiple; 0: the largest that fits
    bool rgb555 = false;    // 16 bpp uses 5-5-5 instead of 5-6-5
    bool vsync = true;      // presenting waits for the display
};

// Starts SDL's video and events (the dummy driver when headless).
bool PLAT_Init(const PlatDisplayConfig& config);
void PLAT_Shutdown();
const PlatDisplayConfig& PLAT_Config();

// Creates the one window (not when headless). False on failure.
bool PLAT_CreateWindow(const char* title);
// A number that identifies the window (0 when there is none).
// Gives the window the picture of a game file (a BMP, magenta transparent);
// false, and the window keeps the desktop's default icon, when it cannot be read.
bool PLAT_SetWindowIcon(const char* gameName);
int PLAT_WindowId();

// Sets the game's display mode; the format of every surface follows it.
HRESULT PLAT_SetDisplayMode(int width, int height, int bpp);
PlatPixelFormat PLAT_DisplayFormat();

// Shows the back buffer; waits for the display when vsync is on.
void PLAT_Present(const PlatSurface* back);
// The next present shows its frame even if it is the picture presented last
// (the window was uncovered or resized): a frame equal to the last one is not
// uploaded again otherwise.
void PLAT_ForcePresent();
void PLAT_ToggleFullscreen();
void PLAT_ShowCursor(bool show);
void PLAT_MessageBox(const char* text, const char* caption);

// Converts a surface to 0xXXRRGGBB pixels (for screenshots and presenting);
// the top byte is whatever the surface's unused byte holds.
void PLAT_SurfaceToRGB(const PlatSurface* surface, uint32_t* out, int outPitchPixels);
