// Off-screen and display surfaces: pixel buffers in the display's own format.
// 16 bpp is one word per pixel (5-6-5, or 5-5-5 when asked for), 24 bpp three
// bytes blue, green, red, 32 bpp four bytes blue, green, red, unused.
// Surfaces are never really lost on this platform; a test hook can mark them
// lost so that every restore path of the engine can be exercised.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/plat_types.h"

struct PlatPixelFormat {
    int bpp = 32;         // 16, 24 or 32
    bool rgb555 = false;  // only meaningful at 16 bpp
    int BytesPerPixel() const { return bpp / 8; }
    uint32_t GreenMask() const;
    // Native value of an 8-bit-per-channel colour, low bits dropped at 16 bpp.
    uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) const;
    void Unpack(uint32_t value, uint32_t& r, uint32_t& g, uint32_t& b) const;
};

class PlatSurface {
public:
    PlatSurface(int width, int height, PlatPixelFormat format, bool systemMemory);
    ~PlatSurface();
    PlatSurface(const PlatSurface&) = delete;
    PlatSurface& operator=(const PlatSurface&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return pitch_; }
    const PlatPixelFormat& Format() const { return format_; }
    bool SystemMemory() const { return systemMemory_; }

    bool IsLost() const { return lost_; }
    // Brings a lost surface back; like real video memory its contents are then
    // garbage, so callers must redraw or reload.
    HRESULT Restore();
    void MarkLost() { lost_ = true; }

    HRESULT Lock(uint8_t** bits, int* pitch);
    HRESULT Unlock();
    bool Locked() const { return locked_; }

    // Unscaled copy of src's rectangle to (x, y); with useColorKey, source
    // pixels equal to the source's key are skipped. No clipping: a rectangle
    // outside either surface is refused with DDERR_INVALIDRECT.
    HRESULT BltFast(int x, int y, PlatSurface* src, const RECT& srcRect, bool useColorKey);
    // Colour fill of a rectangle (null: the whole surface), right/bottom excluded.
    HRESULT Fill(const RECT* rect, uint32_t value);

    HRESULT SetColorKey(uint32_t value);
    bool HasColorKey() const { return hasKey_; }
    uint32_t ColorKey() const { return key_; }

    // What a device context on the surface would give: colours in GDI order,
    // converted to and from the surface's format the way a driver does.
    COLORREF GdiGetPixel(int x, int y) const;
    void GdiSetPixel(int x, int y, COLORREF colour);

    uint8_t* Pixels() { return pixels_.get(); }
    const uint8_t* Pixels() const { return pixels_.get(); }

private:
    int width_;
    int height_;
    int pitch_;
    PlatPixelFormat format_;
    bool systemMemory_;
    bool lost_ = false;
    bool locked_ = false;
    bool hasKey_ = false;
    uint32_t key_ = 0;
    std::unique_ptr<uint8_t[]> pixels_;
};

// Creates a surface; null when creation fails (only the test hook makes it fail).
PlatSurface* PLAT_CreateSurface(int width, int height, PlatPixelFormat format, bool systemMemory);
void PLAT_ReleaseSurface(PlatSurface* surface);
int PLAT_LiveSurfaceCount();
