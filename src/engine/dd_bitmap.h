// Loaded images (a BMP copied onto a surface of its own size), drawn whole or
// in parts onto the back buffer, clipped by one global clip rectangle; every
// bitmap lives in one list so that all can be reloaded or released together.
// A bitmap can also carry font metrics, which makes it a bitmap font.
#pragma once

#include <cstdint>

#include "engine/dd.h"

struct DDFontMetrics;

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

extern int DDBitmap_ClipLeft;
extern int DDBitmap_ClipTop;
extern int DDBitmap_ClipRight;
extern int DDBitmap_ClipBottom;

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
void DDBitmap_AddToList(DDBitmap* bitmap);
void DDBitmap_RemoveFromList(DDBitmap* bitmap);

// Bitmap fonts.
DDBitmap* DDBITMAP_LoadFont(const char* imageFile, const char* metricsFile);
void DDBitmap_DrawText(DDSurface* target, DDBitmap* font, const char* text, int x, int y);
