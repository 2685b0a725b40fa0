// The base of the engine: the display (a 640x480 primary surface with one back
// buffer), colour values in the display's format, colour fills, the clock and
// the diagnostic log "dderrors.log"; and below the bitmap level, single-pixel
// access, additive blending through two small work areas, and the copy of a
// loaded image onto a surface.
#pragma once

#include <cstdint>

#include "platform/dd_result.h"
#include "platform/plat_image.h"
#include "platform/plat_surface.h"
#include "platform/plat_types.h"

using DDSurface = PlatSurface;

// Display state.
extern DDSurface* g_pDDSPrimary;
extern DDSurface* g_pDDSBack;
extern int g_ScreenWidth;
extern int g_ScreenHeight;
extern int g_ScreenDepth;
extern int PixelFormat;  // 16-bit layout: 1 = 5-5-5, 2 = 5-6-5, -1 = not yet known

// Diagnostic log.
void DDOpenErrorLog();
void DDErrorLog(const char* text);
void DDErrorLogf(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool DDFailCheck(HRESULT result, const char* text);
const char* DDErrorString(HRESULT code);
void DDCloseErrorLog();
bool DDErrorLogIsOpen();

// Display.
bool DDInit();
bool DDCreateSurfaces(int width, int height, int bpp);
void DDClose();
int DDCheckSurfaces();
void DDFlip();

// Colours.
int RGBToColourValue(int r, int g, int b);
int ColourValueToRGB(int value, int* r, int* g, int* b);
uint32_t DDGDIColorMatch(DDSurface* surface, COLORREF colour);
void DDFillSurface(DDSurface* surface, int colourValue);
void DDFillRect(DDSurface* surface, int colourValue, int left, int top, int right, int bottom);

uint32_t GetClock();

// Pixels, blending and bitmap copy.

void DDplot(uint8_t* pixels, int pitch, int colourValue, int x, int y);
void DDget_pixel(const uint8_t* pixels, int pitch, int* colourValue, int x, int y);
void DDSetBlendWorkarea(int width, int height);
void DDBlitBlendAdd(DDSurface* src, DDSurface* dest, int sx, int sy, int dx, int dy, int w, int h);
HRESULT DDCopyBitmap(DDSurface* surface, const PlatImage* bitmap, int x, int y, int dx, int dy);
// Loads a BMP from the data folder (null when missing or unreadable); an image
// refused for its header logs why, e.g. "Image refused: BMP of 20000 by 20000
// pixels; ...", before the caller's own message.
PlatImage* DDLoadImage(const char* fileName);

// Creates an off-screen surface in the display's format (null on failure).
DDSurface* DDCreateOffscreen(int width, int height, bool systemMemory);
void DDReleaseSurface(DDSurface*& surface);
