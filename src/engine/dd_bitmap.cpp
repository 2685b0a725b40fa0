// Placeholder until the bitmap module lands: nothing loads, nothing draws.
#include "engine/dd_bitmap.h"

int DDBitmap_ClipLeft = 0;
int DDBitmap_ClipTop = 0;
int DDBitmap_ClipRight = 640;
int DDBitmap_ClipBottom = 480;

DDBitmap* DDBITMAP_Load(const char*) { return nullptr; }
DDBitmap* DDBITMAP_LoadSysMem(const char*) { return nullptr; }
void DDBitmap_Release(DDBitmap*) {}
void DDBitmap_ReleaseAll() {}
void DDBitmap_Restore(DDBitmap*) {}
void DDBitmap_RestoreAll() {}
int DDBitmap_Width(const DDBitmap* bitmap) { return bitmap ? bitmap->width : 0; }
void DDBitmap_LockSurface(DDBitmap*, uint8_t** pixels, int* pitch) {
    *pixels = nullptr;
    *pitch = 0;
}
void DDBitmap_UnLockSurface(DDBitmap*) {}
void DDBitmap_SetTransparent(DDBitmap*, COLORREF) {}
void DDBitmap_SetClip(int left, int top, int right, int bottom) {
    DDBitmap_ClipLeft = left;
    DDBitmap_ClipTop = top;
    DDBitmap_ClipRight = right;
    DDBitmap_ClipBottom = bottom;
}
void DDBitmap_Draw(DDSurface*, DDBitmap*, int, int) {}
void DDBitmap_DrawSub(DDSurface*, DDBitmap*, int, int, int, int, int, int) {}
void DDBitmap_Blend_AddDrawSub(DDBitmap*, DDSurface*, int, int, int, int, int, int) {}
void DDBitmap_AddToList(DDBitmap*) {}
void DDBitmap_RemoveFromList(DDBitmap*) {}
DDBitmap* DDBITMAP_LoadFont(const char*, const char*) { return nullptr; }
void DDBitmap_DrawText(DDSurface*, DDBitmap*, const char*, int, int) {}
