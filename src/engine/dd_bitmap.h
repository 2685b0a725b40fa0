// Loaded images (a BMP copied onto a surface of its own size), drawn whole or
// in parts onto the back buffer, clipped by one global clip rectangle; every
// bitmap lives in one list so that all can be reloaded or released together.
// A bitmap can also carry font metrics, which makes it a bitmap font.
#pragma once

#include <cstdint>

#include "engine/dd.h"

// Where each character of a bitmap font lies in its image; indexed by the
// character code taken as an unsigned byte.
struct DDFontMetrics {
    bool defined[256] = {};
    int sourceX[256] = {};
    int sourceY[256] = {};
    int width[256] = {};
    int height = 0;
};

struct DDBitmap {
    char fileName[256] = {};
    DDSurface* surface = nullptr;
    int width = 0;
    int height = 0;
    bool hasColourKey = false;
    int colourKey = -1;
    DDFontMetrics* font = nullptr;
    DDBitmap* next = nullptr;
    DDBitmap* previous = nullptr;
};

DDBitmap* DDBITMAP_Load(const char* fileName);
DDBitmap* DDBITMAP_LoadSysMem(const char* fileName);
void DDBitmap_Release(DDBitmap* bitmap);
void DDBitmap_ReleaseAll();
void DDBitmap_Restore(DDBitmap* bitmap);
void DDBitmap_RestoreAll();
int DDBitmap_Width(const DDBitmap* bitmap);
void DDBitmap_LockSurface(DDBitmap* bitmap, uint8_t** pixels, int* pitch);
void DDBitmap_UnLockSurface(DDBitmap* bitmap);
void DDBitmap_SetTransparent(DDBitmap* bitmap, COLORREF colour);
void DDBitmap_SetClip(int left, int top, int right, int bottom);
void DDBitmap_Draw(DDSurface* target, DDBitmap* bitmap, int x, int y);
void DDBitmap_DrawSub(DDSurface* target, DDBitmap* bitmap, int x, int y, int sx, int sy, int w, int h);
void DDBitmap_Blend_AddDrawSub(DDBitmap* bitmap, DDSurface* target, int x, int y, int sx, int sy, int w, int h);
// A missing picture is a null bitmap that its screen draws every frame. Each
// drawing operation (text included) logs its null-bitmap message once, until
// the messages are armed again here; the game driver arms them whenever a
// screen is entered. The picture's file was named when its load failed.
void DDBitmap_ArmNullDrawMessages();

// Bitmap fonts.
DDBitmap* DDBITMAP_LoadFont(const char* imageFile, const char* metricsFile);
void DDBitmap_DrawText(DDSurface* target, DDBitmap* font, const char* text, int x, int y);
// How far DDBitmap_DrawText moves its pen for `text`: 0 without a font.
int DDBitmap_TextWidth(const DDBitmap* font, const char* text);
