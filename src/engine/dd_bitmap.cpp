// Bitmaps: loading BMP files onto surfaces, the bitmap list, colour keys, and
// clipped plain and additive drawing.
#include "engine/dd_bitmap.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "engine/dd_bitmap_internal.h"
#include "engine/dd_list.h"

DDBitmap* BitmapHead = nullptr;
DDBitmap* BitmapTail = nullptr;

int DDBitmap_ClipLeft = 0;
int DDBitmap_ClipTop = 0;
int DDBitmap_ClipRight = 640;
int DDBitmap_ClipBottom = 480;

namespace {

// Which drawing operations have logged a null bitmap since they were armed.
bool NullDrawLogged[DDBITMAP_NUM_DRAW_OPS] = {};

constexpr size_t kMaxFileName = sizeof(DDBitmap::fileName) - 1;

// A draw after clipping: the source rectangle and where it lands.
struct ClippedDraw {
    RECT source;
    int x;
    int y;
};

// Clips a draw of the source rectangle (sx, sy, w, h) at (x, y) against the
// global clip rectangle. False when nothing is left to draw. The sums are
// taken in 64 bits so that no position a caller passes can overflow.
bool ClipDraw(int x, int y, int sx, int sy, int w, int h, ClippedDraw* out) {
    int64_t left = sx;
    int64_t top = sy;
    int64_t right = static_cast<int64_t>(sx) + w;
    int64_t bottom = static_cast<int64_t>(sy) + h;
    int64_t dx = x;
    int64_t dy = y;
    if (dx < DDBitmap_ClipLeft) {
        left += DDBitmap_ClipLeft - dx;
        dx = DDBitmap_ClipLeft;
    }
    if (dy < DDBitmap_ClipTop) {
        top += DDBitmap_ClipTop - dy;
        dy = DDBitmap_ClipTop;
    }
    if (static_cast<int64_t>(x) + w > DDBitmap_ClipRight) right -= static_cast<int64_t>(x) + w - DDBitmap_ClipRight;
    if (static_cast<int64_t>(y) + h > DDBitmap_ClipBottom) bottom -= static_cast<int64_t>(y) + h - DDBitmap_ClipBottom;
    if (left >= right || top >= bottom) return false;
    // Whatever survived lies inside the clip rectangle, so every value fits an
    // int again (a source outside the bitmap is refused by the blit).
    if (left < INT32_MIN || right > INT32_MAX || top < INT32_MIN || bottom > INT32_MAX) return false;
    out->source = RECT{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                       static_cast<int32_t>(bottom)};
    out->x = static_cast<int>(dx);
    out->y = static_cast<int>(dy);
    return true;
}

// Copies the file's image onto the bitmap's surface; false when the file
// cannot be loaded any more.
bool ReloadPixels(DDBitmap* bitmap) {
    PlatImage* image = DDLoadImage(bitmap->fileName);
    if (image == nullptr) return false;
    DDCopyBitmap(bitmap->surface, image, 0, 0, 0, 0);
    PLAT_FreeImage(image);
    return true;
}

DDBitmap* LoadBitmap(const char* fileName, bool systemMemory) {
    if (fileName == nullptr) {
        DDErrorLog("Error: Attempt to load bitmap with null file name.");
        return nullptr;
    }
    // The name is kept to reload the image after a surface loss, so a name
    // that does not fit is refused rather than cut to a different file.
    if (std::strlen(fileName) > kMaxFileName) {
        DDErrorLog("Error: Bitmap file name longer than 255 characters.");
        DDErrorLog(fileName);
        return nullptr;
    }
    DDBitmap* bitmap = new (std::nothrow) DDBitmap;
    if (bitmap == nullptr) {
        DDErrorLog("Error: Failed to allocate memory for bitmap");
        return nullptr;
    }
    std::strcpy(bitmap->fileName, fileName);

    PlatImage* image = DDLoadImage(fileName);
    if (image == nullptr) {
        DDErrorLog("Couldn't open bitmap file");
        DDErrorLog(fileName);
        delete bitmap;
        return nullptr;
    }
    bitmap->width = image->width;
    bitmap->height = image->height;
    // Left to choose its memory, the display falls back to system memory when
    // video memory runs out. A surface that cannot be made at all leaves a
    // bitmap that draws nothing.
    bitmap->surface = DDCreateOffscreen(bitmap->width, bitmap->height, systemMemory);
    if (bitmap->surface == nullptr && !systemMemory) {
        bitmap->surface = DDCreateOffscreen(bitmap->width, bitmap->height, true);
    }
    DDCopyBitmap(bitmap->surface, image, 0, 0, 0, 0);
    PLAT_FreeImage(image);

    DDBitmap_AddToList(bitmap);
    return bitmap;
}

// Draws after clipping, restoring lost surfaces once. `what` names the caller in the log.
void BlitClipped(DDSurface* target, DDBitmap* bitmap, int x, int y, int sx, int sy, int w, int h, const char* what) {
    if (target == nullptr || bitmap->surface == nullptr) return;
    ClippedDraw draw;
    if (!ClipDraw(x, y, sx, sy, w, h, &draw)) return;
    const HRESULT result = target->BltFast(draw.x, draw.y, bitmap->surface, draw.source, bitmap->hasColourKey);
    if (result != DDERR_SURFACELOST) return;
    DDBitmap_RestoreAll();
    DDFailCheck(target->BltFast(draw.x, draw.y, bitmap->surface, draw.source, bitmap->hasColourKey), what);
}

}  // namespace

DDBitmap* DDBITMAP_Load(const char* fileName) { return LoadBitmap(fileName, false); }

DDBitmap* DDBITMAP_LoadSysMem(const char* fileName) { return LoadBitmap(fileName, true); }

void DDBitmap_AddToList(DDBitmap* bitmap) {
    if (bitmap != nullptr) DDLIST_Append(BitmapHead, BitmapTail, bitmap);
}

void DDBitmap_RemoveFromList(DDBitmap* bitmap) {
    if (bitmap != nullptr) DDLIST_Unlink(BitmapHead, BitmapTail, bitmap);
}

void DDBitmap_Release(DDBitmap* bitmap) {
    if (bitmap == nullptr) {
        DDErrorLog("Error: Attempt to release null bitmap");
        return;
    }
    DDBitmap_RemoveFromList(bitmap);
    delete bitmap->font;
    bitmap->font = nullptr;
    if (bitmap->surface != nullptr) DDReleaseSurface(bitmap->surface);
    delete bitmap;
}

void DDBitmap_ReleaseAll() {
    while (BitmapHead != nullptr) DDBitmap_Release(BitmapHead);
}

void DDBitmap_Restore(DDBitmap* bitmap) {
    if (bitmap == nullptr) {
        DDErrorLog("Error: Attempt to restore null bitmap");
        return;
    }
    if (bitmap->surface == nullptr || !bitmap->surface->IsLost()) return;
    bitmap->surface->Restore();
    if (!ReloadPixels(bitmap)) DDErrorLog("Error: Couldn't open bitmap file for DDBitmap_Restore");
}

void DDBitmap_RestoreAll() {
    for (DDBitmap* bitmap = BitmapHead; bitmap != nullptr; bitmap = bitmap->next) DDBitmap_Restore(bitmap);
}

int DDBitmap_Width(const DDBitmap* bitmap) { return bitmap ? bitmap->width : 0; }

void DDBitmap_LockSurface(DDBitmap* bitmap, uint8_t** pixels, int* pitch) {
    uint8_t* bits = nullptr;
    int rowBytes = 0;
    if (bitmap != nullptr && bitmap->surface != nullptr) {
        if (bitmap->surface->IsLost()) DDBitmap_Restore(bitmap);
        // A lock that cannot be had (the surface is already locked) gives no
        // memory rather than waiting forever.
        if (Failed(bitmap->surface->Lock(&bits, &rowBytes))) {
            bits = nullptr;
            rowBytes = 0;
        }
    }
    if (pixels != nullptr) *pixels = bits;
    if (pitch != nullptr) *pitch = rowBytes;
}

void DDBitmap_UnLockSurface(DDBitmap* bitmap) {
    if (bitmap != nullptr && bitmap->surface != nullptr) bitmap->surface->Unlock();
}

void DDBitmap_SetTransparent(DDBitmap* bitmap, COLORREF colour) {
    if (bitmap == nullptr) {
        DDErrorLog("Error: Attempt to set colour key for null bitmap.");
        return;
    }
    if (bitmap->surface == nullptr) {
        DDErrorLog("Error: Attempt to set colour key for bitmap with null surface.");
        return;
    }
    if (bitmap->surface->IsLost()) DDBitmap_Restore(bitmap);
    bitmap->colourKey = static_cast<int>(DDGDIColorMatch(bitmap->surface, colour));
    bitmap->surface->SetColorKey(static_cast<uint32_t>(bitmap->colourKey));
    bitmap->hasColourKey = true;
}

void DDBitmap_SetClip(int left, int top, int right, int bottom) {
    DDBitmap_ClipLeft = left;
    DDBitmap_ClipTop = top;
    DDBitmap_ClipRight = right;
    DDBitmap_ClipBottom = bottom;
}

void DDBitmap_LogNullDraw(DDBitmapDrawOpType op, const char* message) {
    if (NullDrawLogged[op]) return;
    NullDrawLogged[op] = true;
    DDErrorLog(message);
}

void DDBitmap_ArmNullDrawMessages() {
    for (bool& logged : NullDrawLogged) logged = false;
}

void DDBitmap_Draw(DDSurface* target, DDBitmap* bitmap, int x, int y) {
    if (bitmap == nullptr) {
        DDBitmap_LogNullDraw(DDBITMAP_OP_DRAW, "Error: Attempt to draw null bitmap handle.");
        return;
    }
    BlitClipped(target, bitmap, x, y, 0, 0, bitmap->width, bitmap->height, "DDBitmap_Draw:");
}

void DDBitmap_DrawSub(DDSurface* target, DDBitmap* bitmap, int x, int y, int sx, int sy, int w, int h) {
    if (bitmap == nullptr) {
        DDBitmap_LogNullDraw(DDBITMAP_OP_DRAW_SUB, "Error: Attempt to draw null bitmap handle.");
        return;
    }
    BlitClipped(target, bitmap, x, y, sx, sy, w, h, "DDBitmap_DrawSub:");
}

void DDBitmap_Blend_AddDrawSub(DDBitmap* bitmap, DDSurface* target, int x, int y, int sx, int sy, int w, int h) {
    if (bitmap == nullptr) {
        DDBitmap_LogNullDraw(DDBITMAP_OP_BLEND, "Error: Attempt to blend null bitmap handle.");
        return;
    }
    if (target == nullptr || bitmap->surface == nullptr) return;
    ClippedDraw draw;
    if (!ClipDraw(x, y, sx, sy, w, h, &draw)) return;
    // The blend copies through its work areas, which refuse a lost source, so
    // reload first as a plain draw would.
    if (bitmap->surface->IsLost()) DDBitmap_RestoreAll();
    DDBlitBlendAdd(bitmap->surface, target, draw.source.left, draw.source.top, draw.x, draw.y,
                   draw.source.right - draw.source.left, draw.source.bottom - draw.source.top);
}
