// Sprite definitions: the image of all frames on a surface of its own, the
// collision mask for pixel collision, handles, drawing and collision tests.
#include <algorithm>
#include <cstdint>
#include <new>

#include "engine/dd_sprites.h"

namespace {

// Pixels are compared without the unused fourth byte of a 32-bit pixel.
uint32_t ReadSurfacePixel(const uint8_t* p, int bytes) {
    switch (bytes) {
        case 2: return static_cast<uint32_t>(p[0] | (p[1] << 8));
        default: return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
    }
}

// Locks a surface, waiting while the display is still busy with it.
HRESULT LockWaiting(DDSurface* surface, uint8_t** bits, int* pitch) {
    constexpr int kMaxTries = 1000;
    HRESULT hr = DDERR_WASSTILLDRAWING;
    for (int i = 0; i < kMaxTries && hr == DDERR_WASSTILLDRAWING; ++i) hr = surface->Lock(bits, pitch);
    return hr;
}

constexpr int kMaxOffset = 1 << 16;

bool InRange(const POINT& p) { return p.x >= -kMaxOffset && p.x <= kMaxOffset && p.y >= -kMaxOffset && p.y <= kMaxOffset; }
bool InRange(const RECT& r) { return InRange(POINT{r.left, r.top}) && InRange(POINT{r.right, r.bottom}); }

}  // namespace

DDSPRITE_CollisionType operator++(DDSPRITE_CollisionType& value, int) {
    const DDSPRITE_CollisionType old = value;
    if (value < COLLISION_HOTSPOT) value = static_cast<DDSPRITE_CollisionType>(value + 1);
    return old;
}

DDSPRITE_HandleType operator++(DDSPRITE_HandleType& value, int) {
    const DDSPRITE_HandleType old = value;
    if (value < HANDLE_POINT) value = static_cast<DDSPRITE_HandleType>(value + 1);
    return old;
}

DDSPRITE_BlockType operator++(DDSPRITE_BlockType& value, int) {
    const DDSPRITE_BlockType old = value;
    if (value < DDSPRITE_BLOCK_SPRITE_END) value = static_cast<DDSPRITE_BlockType>(value + 1);
    return old;
}

TSpriteDef::TSpriteDef(DDSPRITE_FrameDataType* data) : frameData(data) {
    // Linked at once, so that DDSPRITE_Cleanup also frees a definition whose
    // construction failed; every operation copes with the missing parts.
    DDSPRITE_LinkSpriteDef(this);
    if (frameData == nullptr) {
        DDErrorLog("SpriteDef: No frame data");
        return;
    }

    image = PLAT_LoadImage(frameData->imageFile);
    if (image == nullptr) {
        DDErrorLog("Couldn't open sprite image bitmap");
        return;
    }
    width = image->width;
    height = image->height;
    if (!CheckFrameRects()) return;

    surface = DDCreateOffscreen(width, height, false);
    if (surface == nullptr) {
        DDFailCheck(DDERR_OUTOFVIDEOMEMORY, "SpriteDef: CreateSurface");
        DDErrorLog("Retrying in system memory");
        surface = DDCreateOffscreen(width, height, true);
        if (surface == nullptr) {
            DDFailCheck(DDERR_OUTOFMEMORY, "SpriteDef: CreateSurface (system memory)");
            return;
        }
    }

    if (frameData->transparentColour != -1) {
        const uint32_t key = DDGDIColorMatch(surface, static_cast<COLORREF>(frameData->transparentColour));
        if (key != 0xFFFFFFFFu) {
            colourKey = static_cast<int>(key);
            surface->SetColorKey(key);
        }
    }

    DDFailCheck(DDCopyBitmap(surface, image, 0, 0, 0, 0), "SpriteDef: CopyBitmap");

    if (frameData->collisionType == COLLISION_PIXEL && !BuildCollisionMask()) return;
    created = true;
}

TSpriteDef::~TSpriteDef() {
    DDSPRITE_UnlinkSpriteDef(this);
    DDReleaseSurface(surface);
    PLAT_FreeImage(image);
    delete[] collisionMask;
}

// Every draw and collision test reads the image and the mask inside a frame's
// image rectangle, so a rectangle reaching outside the image is refused here
// rather than checked on every use.
bool TSpriteDef::CheckFrameRects() const {
    if (frameData->numFrames > 0 && frameData->imageRect == nullptr) {
        DDErrorLog("SpriteDef: No frame rectangles");
        return false;
    }
    for (int f = 0; f < frameData->numFrames; ++f) {
        const RECT& r = frameData->imageRect[f];
        if (r.left < 0 || r.top < 0 || r.right > width || r.bottom > height || r.left > r.right || r.top > r.bottom) {
            DDErrorLogf("SpriteDef: Frame %d rectangle (%d,%d)-(%d,%d) outside the sprite image", f, r.left, r.top,
                        r.right, r.bottom);
            return false;
        }
        // Handle points, hit rectangles and hotspots only offset screen
        // positions; keeping them modest keeps that arithmetic in range.
        bool inRange = true;
        if (frameData->handlePoint != nullptr) inRange = InRange(frameData->handlePoint[f]);
        if (frameData->hotSpot != nullptr) inRange = inRange && InRange(frameData->hotSpot[f]);
        if (frameData->hitRect != nullptr) inRange = inRange && InRange(frameData->hitRect[f]);
        if (!inRange) {
            DDErrorLogf("SpriteDef: Frame %d handle, hit rectangle or hotspot out of range", f);
            return false;
        }
    }
    return true;
}

bool TSpriteDef::BuildCollisionMask() {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    collisionMask = new (std::nothrow) uint8_t[count];
    if (collisionMask == nullptr) {
        DDErrorLog("SpriteDef: Allocate collision mask failed");
        return false;
    }
    if (frameData->hitMaskFile != nullptr) return MaskFromHitMaskFile();
    return MaskFromColourKey();
}

bool TSpriteDef::MaskFromHitMaskFile() {
    PlatImage* mask = PLAT_LoadImage(frameData->hitMaskFile);
    if (mask == nullptr) {
        DDErrorLog("Couldn't open sprite hit mask bitmap");
        return false;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const bool ok = mask->width == width && mask->height == height && mask->fileBpp == 1 && mask->indices.size() == count;
    if (!ok) {
        DDErrorLog("Incorrect sprite hit mask format");
    } else {
        // The loader has already put the rows top first and unpacked the bits
        // from the most significant one; a set bit is colour index 1.
        for (size_t i = 0; i < count; ++i) collisionMask[i] = mask->indices[i] != 0 ? 1 : 0;
    }
    PLAT_FreeImage(mask);
    return ok;
}

bool TSpriteDef::MaskFromColourKey() {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (colourKey == -1) {
        std::fill(collisionMask, collisionMask + count, 1);
        return true;
    }
    uint8_t* bits = nullptr;
    int pitch = 0;
    if (DDFailCheck(LockWaiting(surface, &bits, &pitch), "SpriteDef: Lock")) return false;
    const int bytes = surface->Format().BytesPerPixel();
    const uint32_t key = static_cast<uint32_t>(colourKey) & (bytes == 2 ? 0xFFFFu : 0xFFFFFFu);
    for (int row = 0; row < height; ++row) {
        const uint8_t* p = bits + static_cast<size_t>(row) * pitch;
        uint8_t* m = collisionMask + static_cast<size_t>(row) * width;
        for (int col = 0; col < width; ++col, p += bytes) m[col] = ReadSurfacePixel(p, bytes) != key ? 1 : 0;
    }
    surface->Unlock();
    return true;
}

void TSpriteDef::Restore() {
    if (surface == nullptr || !surface->IsLost()) return;
    surface->Restore();
    DDFailCheck(DDCopyBitmap(surface, image, 0, 0, 0, 0), "SpriteDef: CopyBitmap");
}

int TSpriteDef::NumFrames() const { return frameData != nullptr ? frameData->numFrames : 0; }

// A frame outside the definition (a sprite's frame is set freely by its
// owner) draws nothing and touches nothing.
bool TSpriteDef::ValidFrame(int frame) const {
    return frameData != nullptr && frameData->imageRect != nullptr && frame >= 0 && frame < frameData->numFrames;
}

void TSpriteDef::SpriteToScreen(int frame, int x, int y, int& screenX, int& screenY) const {
    screenX = x;
    screenY = y;
    if (!ValidFrame(frame)) return;
    const RECT& r = frameData->imageRect[frame];
    switch (frameData->handleType) {
        case HANDLE_CENTRE:
            // Integer division rounds toward zero, as the handle points of
            // the game's odd-sized frames expect.
            screenX = x - (r.right - r.left) / 2;
            screenY = y - (r.bottom - r.top) / 2;
            break;
        case HANDLE_POINT:
            if (frameData->handlePoint != nullptr) {
                screenX = x - frameData->handlePoint[frame].x;
                screenY = y - frameData->handlePoint[frame].y;
            }
            break;
        case HANDLE_TOPLEFT:
        default:
            break;
    }
}

void TSpriteDef::DrawSprite(DDSurface* target, int frame, int x, int y, bool silhouette, uint32_t silhouetteColour) {
    if (target == nullptr || surface == nullptr || !ValidFrame(frame)) return;
    RECT src = frameData->imageRect[frame];
    int cx = 0;
    int cy = 0;
    SpriteToScreen(frame, x, y, cx, cy);

    // The clip rectangle is the screen's; a smaller target clips further, as
    // neither the copy nor the silhouette may write outside it.
    const int clipLeft = DDSPRITE_ClipLeft;
    const int clipTop = DDSPRITE_ClipTop;
    const int clipRight = std::min(DDSPRITE_ClipRight, target->Width());
    const int clipBottom = std::min(DDSPRITE_ClipBottom, target->Height());
    if (cx < clipLeft) {
        src.left += clipLeft - cx;
        cx = clipLeft;
    }
    if (cy < clipTop) {
        src.top += clipTop - cy;
        cy = clipTop;
    }
    if (cx + (src.right - src.left) > clipRight) src.right -= cx + (src.right - src.left) - clipRight;
    if (cy + (src.bottom - src.top) > clipBottom) src.bottom -= cy + (src.bottom - src.top) - clipBottom;
    if (src.right <= src.left || src.bottom <= src.top) return;

    const bool transparent = frameData->transparentColour != -1;
    if (transparent && silhouette) {
        DrawSilhouette(target, src, cx, cy, silhouetteColour);
        return;
    }
    HRESULT hr = target->BltFast(cx, cy, surface, src, transparent);
    if (hr == DDERR_SURFACELOST) {
        DDSPRITE_RestoreSurfaces();
        hr = target->BltFast(cx, cy, surface, src, transparent);
    }
    DDFailCheck(hr, "DrawSprite:");
}

void TSpriteDef::DrawSilhouette(DDSurface* target, const RECT& src, int x, int y, uint32_t colour) const {
    // The silhouette is the collision mask's shape: without one there is
    // nothing to draw.
    if (collisionMask == nullptr) return;
    uint8_t* bits = nullptr;
    int pitch = 0;
    if (Failed(LockWaiting(target, &bits, &pitch))) return;
    for (int sy = src.top; sy < src.bottom; ++sy) {
        const uint8_t* m = collisionMask + static_cast<size_t>(sy) * width;
        for (int sx = src.left; sx < src.right; ++sx) {
            if (m[sx] != 0) DDplot(bits, pitch, static_cast<int>(colour), x + sx - src.left, y + sy - src.top);
        }
    }
    target->Unlock();
}

RECT TSpriteDef::Box(int frame, int x, int y) const {
    int cx = 0;
    int cy = 0;
    SpriteToScreen(frame, x, y, cx, cy);
    if (frameData->hitRect != nullptr) {
        const RECT& h = frameData->hitRect[frame];
        return RECT{cx + h.left, cy + h.top, cx + h.right, cy + h.bottom};
    }
    const RECT& r = frameData->imageRect[frame];
    return RECT{cx, cy, cx + (r.right - r.left), cy + (r.bottom - r.top)};
}

// The mask value under a screen pixel inside the frame's box. Only PIXEL
// definitions have a mask, and their box is the image rectangle, so the
// position stays inside the frame's rectangle of the image.
bool TSpriteDef::MaskAt(int frame, const RECT& box, int screenX, int screenY) const {
    if (collisionMask == nullptr) return false;
    const RECT& r = frameData->imageRect[frame];
    const int mx = screenX - box.left + r.left;
    const int my = screenY - box.top + r.top;
    if (mx < r.left || mx >= r.right || my < r.top || my >= r.bottom) return false;
    return collisionMask[static_cast<size_t>(my) * width + mx] != 0;
}

bool TSpriteDef::Collide(int frame, int x, int y, const TSpriteDef* other, int otherFrame, int otherX, int otherY) const {
    if (other == nullptr || !ValidFrame(frame) || !other->ValidFrame(otherFrame)) return false;
    const DDSPRITE_CollisionType own = frameData->collisionType;
    const DDSPRITE_CollisionType theirs = other->frameData->collisionType;
    if (own == COLLISION_NONE || theirs == COLLISION_NONE) return false;

    const RECT b1 = Box(frame, x, y);
    const RECT b2 = other->Box(otherFrame, otherX, otherY);
    // This side's right and bottom edges count as inside.
    if (!(b1.right >= b2.left && b1.left < b2.right && b1.bottom >= b2.top && b1.top < b2.bottom)) return false;

    switch (own) {
        case COLLISION_RECT:
            return true;
        case COLLISION_PIXEL: {
            if (theirs == COLLISION_HOTSPOT) return false;
            const int left = std::max(b1.left, b2.left);
            const int right = std::min(b1.right, b2.right);
            const int top = std::max(b1.top, b2.top);
            const int bottom = std::min(b1.bottom, b2.bottom);
            for (int sy = top; sy < bottom; ++sy) {
                for (int sx = left; sx < right; ++sx) {
                    if (!MaskAt(frame, b1, sx, sy)) continue;
                    if (theirs == COLLISION_RECT || other->MaskAt(otherFrame, b2, sx, sy)) return true;
                }
            }
            return false;
        }
        case COLLISION_HOTSPOT: {
            if (theirs == COLLISION_HOTSPOT || frameData->hotSpot == nullptr) return false;
            int cx = 0;
            int cy = 0;
            SpriteToScreen(frame, x, y, cx, cy);
            const int hx = cx + frameData->hotSpot[frame].x;
            const int hy = cy + frameData->hotSpot[frame].y;
            if (hx < b2.left || hx >= b2.right || hy < b2.top || hy >= b2.bottom) return false;
            return theirs == COLLISION_RECT || other->MaskAt(otherFrame, b2, hx, hy);
        }
        case COLLISION_NONE:
        default:
            return false;
    }
}
