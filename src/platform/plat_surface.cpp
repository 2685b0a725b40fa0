// Pixel surfaces in the display's formats: locking, copying, filling and colour keys.
#include "platform/plat_surface.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/dd_result.h"
#include "platform/plat_testing.h"

namespace {

// Keeps pixel surfaces in ordinary memory while imitating DirectDraw's rules for locked and lost
// ones. Each surface enters this list when constructed and leaves it when destroyed, which lets
// the test hooks mark every live surface lost. Lock, BltFast and Fill refuse to work on a lost or
// locked surface, and Restore ends the lost state unless a test holds it. The pixel helpers store
// values low byte first, and PlatPixelFormat converts between those values and 8-bit colour parts.
// The list is built on first use, so it is ready even for a surface constructed during static
// initialisation.
std::vector<PlatSurface*>& LiveSurfaces() {
    static std::vector<PlatSurface*> live;
    return live;
}

// How many more creations are to fail; PLAT_CreateSurface counts it down.
int g_failCreations = 0;
bool g_holdLost = false;
bool g_failVideoOnly = false;

// A restored surface holds garbage, as video memory would; a fixed byte makes
// "forgot to reload" visible in tests instead of silently keeping old pixels.
constexpr uint8_t kRestoredGarbage = 0xA5;

inline uint32_t ReadPixel(const uint8_t* p, int bytes) {
    switch (bytes) {
    case 2: return static_cast<uint32_t>(p[0] | (p[1] << 8));
    case 3: return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
    // The top byte is widened to unsigned before the shift, since moving a byte of 0x80 or more up
    // by 24 would not fit a signed int.
    default: return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<uint32_t>(p[3]) << 24);
    }
}

// Bytes of `v` beyond the pixel's size are dropped, so a 2-byte pixel keeps only the low 16 bits.
inline void WritePixel(uint8_t* p, int bytes, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    if (bytes >= 3) p[2] = static_cast<uint8_t>(v >> 16);
    if (bytes == 4) p[3] = static_cast<uint8_t>(v >> 24);
}

// Key comparison ignores the unused fourth byte at 32 bpp.
inline uint32_t KeyMask(int bytes) { return bytes == 2 ? 0xFFFFu : 0xFFFFFFu; }

// Right and bottom are exclusive: on a width of 640, right may be 640. Empty rectangles pass, but
// those with swapped edges do not.
bool RectInside(const RECT& r, int w, int h) {
    return r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h && r.left <= r.right && r.top <= r.bottom;
}

}  // namespace

uint32_t PlatPixelFormat::GreenMask() const {
    if (bpp == 16) return rgb555 ? 0x03E0u : 0x07E0u;
    return 0x00FF00u;
}

// 16-bit formats drop the low bits of each part. At 565, (255, 128, 8) becomes 0xF800 | 0x0400 |
// 0x0001 = 0xFC01; at 555 it is 0x7C00 | 0x0200 | 0x0001 = 0x7E01.
uint32_t PlatPixelFormat::Pack(uint32_t r, uint32_t g, uint32_t b) const {
    if (bpp != 16) return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
    if (rgb555) return ((r & 0xF8) << 7) | ((g & 0xF8) << 2) | ((b & 0xF8) >> 3);
    return ((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xF8) >> 3);
}

// The bits lost by Pack come back as zeros, not as copies of the high bits: 0xFC01 at 565 gives
// (248, 128, 8), and white gives (248, 252, 248).
void PlatPixelFormat::Unpack(uint32_t v, uint32_t& r, uint32_t& g, uint32_t& b) const {
    if (bpp != 16) {
        r = (v >> 16) & 0xFF;
        g = (v >> 8) & 0xFF;
        b = v & 0xFF;
    } else if (rgb555) {
        r = (v >> 7) & 0xF8;
        g = (v >> 2) & 0xF8;
        b = (v << 3) & 0xF8;
    } else {
        r = (v >> 8) & 0xF8;
        g = (v >> 3) & 0xFC;
        b = (v << 3) & 0xF8;
    }
}

// Rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes take 15, so the pitch is 16.
// Negative sizes become 0, at least one row is allocated, and the pixels start at zero. The
// buffer's size uses pitch_ and height_, so the class must declare both before pixels_.
PlatSurface::PlatSurface(int width, int height, PlatPixelFormat format, bool systemMemory)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pitch_(((std::max(width, 0) * format.BytesPerPixel()) + 3) & ~3),
      format_(format),
      systemMemory_(systemMemory),
      pixels_(new uint8_t[static_cast<size_t>(pitch_) * static_cast<size_t>(std::max(height_, 1))]()) {
    LiveSurfaces().push_back(this);
}

// Leaving the list here keeps PLAT_TestMarkAllSurfacesLost from following a pointer to a destroyed
// surface.
PlatSurface::~PlatSurface() {
    auto& live = LiveSurfaces();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// A surface that is not lost keeps its pixels, so calling this needlessly costs nothing. While a
// test holds surfaces lost, the call fails and can be repeated later.
HRESULT PlatSurface::Restore() {
    if (lost_ && g_holdLost) return DDERR_SURFACELOST;
    if (lost_) {
        std::memset(pixels_.get(), kRestoredGarbage, static_cast<size_t>(pitch_) * static_cast<size_t>(height_));
        lost_ = false;
    }
    return S_OK;
}

// Only one lock can be held at a time, and on failure `bits` and `pitch` are left unset. The pitch
// may exceed the width in bytes, so callers must step rows by it.
HRESULT PlatSurface::Lock(uint8_t** bits, int* pitch) {
    if (lost_) return DDERR_SURFACELOST;
    if (locked_) return DDERR_SURFACEBUSY;
    locked_ = true;
    *bits = pixels_.get();
    *pitch = pitch_;
    return S_OK;
}

// Does not look at the lost state, so a surface lost while locked can still be unlocked.
HRESULT PlatSurface::Unlock() {
    if (!locked_) return DDERR_NOTLOCKED;
    locked_ = false;
    return S_OK;
}

// Copies without scaling, clipping or format conversion. Every check comes before the first write,
// so a refused copy leaves the destination untouched.
HRESULT PlatSurface::BltFast(int x, int y, PlatSurface* src, const RECT& r, bool useColorKey) {
    if (src == nullptr) return DDERR_INVALIDPARAMS;
    if (lost_ || src->lost_) return DDERR_SURFACELOST;
    if (locked_ || src->locked_) return DDERR_SURFACEBUSY;
    if (src->format_.bpp != format_.bpp) return DDERR_INVALIDPARAMS;
    if (!RectInside(r, src->width_, src->height_)) return DDERR_INVALIDRECT;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const RECT dst{x, y, x + w, y + h};
    // A copy that crosses an edge is refused, not trimmed: 10 pixels at x 635 on a 640-wide
    // surface reach 645 and give DDERR_INVALIDRECT.
    if (!RectInside(dst, width_, height_)) return DDERR_INVALIDRECT;
    const int bytes = format_.BytesPerPixel();
    // Transparency needs both the caller's flag and a key set on the source; the destination's own
    // key plays no part.
    const bool keyed = useColorKey && src->hasKey_;
    const uint32_t mask = KeyMask(bytes);
    const uint32_t key = src->key_ & mask;
    for (int row = 0; row < h; ++row) {
        const uint8_t* s =
            src->pixels_.get() + static_cast<size_t>(r.top + row) * src->pitch_ + static_cast<size_t>(r.left) * bytes;
        uint8_t* d = pixels_.get() + static_cast<size_t>(y + row) * pitch_ + static_cast<size_t>(x) * bytes;
        if (!keyed) {
            // `src` may be this same surface, and memmove copes with source and destination
            // overlapping within a row.
            std::memmove(d, s, static_cast<size_t>(w) * bytes);
            continue;
        }
        if (bytes == 4) {
            for (int col = 0; col < w; ++col) {
                uint32_t v;
                std::memcpy(&v, s + col * 4, 4);
                // Only the comparison is masked; the pixel is copied with its fourth byte as it
                // was.
                if ((v & mask) != key) std::memcpy(d + col * 4, &v, 4);
            }
        } else if (bytes == 2) {
            for (int col = 0; col < w; ++col) {
                uint16_t v;
                std::memcpy(&v, s + col * 2, 2);
                if (v != key) std::memcpy(d + col * 2, &v, 2);
            }
        } else {
            for (int col = 0; col < w; ++col) {
                const uint8_t* sp = s + col * 3;
                // Goes byte by byte because a 4-byte read would take in part of the next pixel and
                // run past the buffer at its very end.
                if (ReadPixel(sp, 3) != key) {
                    d[col * 3] = sp[0];
                    d[col * 3 + 1] = sp[1];
                    d[col * 3 + 2] = sp[2];
                }
            }
        }
    }
    return S_OK;
}

// A null `rect` means the whole surface. `value` is a pixel already in this surface's format, as
// Pack makes it, and the padding at the end of each row is not written.
HRESULT PlatSurface::Fill(const RECT* rect, uint32_t value) {
    if (lost_) return DDERR_SURFACELOST;
    if (locked_) return DDERR_SURFACEBUSY;
    RECT r = rect ? *rect : RECT{0, 0, width_, height_};
    if (!RectInside(r, width_, height_)) return DDERR_INVALIDRECT;
    const int bytes = format_.BytesPerPixel();
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* d = pixels_.get() + static_cast<size_t>(y) * pitch_ + static_cast<size_t>(r.left) * bytes;
        for (int x = r.left; x < r.right; ++x, d += bytes) WritePixel(d, bytes, value);
    }
    return S_OK;
}

// The key is a raw pixel value, stored as given; BltFast masks it when this surface is the source.
HRESULT PlatSurface::SetColorKey(uint32_t value) {
    hasKey_ = true;
    key_ = value;
    return S_OK;
}

// Outside the surface it returns 0xFFFFFFFF, GDI's CLR_INVALID, which no real colour equals.
// Unlike Lock, it reads whether or not the surface is lost or locked.
COLORREF PlatSurface::GdiGetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFFu;
    const int bytes = format_.BytesPerPixel();
    const uint32_t v =
        ReadPixel(pixels_.get() + static_cast<size_t>(y) * pitch_ + static_cast<size_t>(x) * bytes, bytes);
    uint32_t r, g, b;
    format_.Unpack(v, r, g, b);
    return MakeColorRef(r, g, b);
}

void PlatSurface::GdiSetPixel(int x, int y, COLORREF colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const int bytes = format_.BytesPerPixel();
    // A COLORREF holds red in its low byte, the reverse of the 24 and 32-bit pixels here: 0x0000FF
    // is red and is stored as 0xFF0000.
    const uint32_t v = format_.Pack(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    WritePixel(pixels_.get() + static_cast<size_t>(y) * pitch_ + static_cast<size_t>(x) * bytes, bytes, v);
}

// Returns null for a size outside 1 to 16384 or a failure set by a test, so callers must check.
// The caller owns the result and gives it back through PLAT_ReleaseSurface.
PlatSurface* PLAT_CreateSurface(int width, int height, PlatPixelFormat format, bool systemMemory) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    // With g_failVideoOnly set, system-memory surfaces are still created and do not use up the
    // count.
    if (g_failCreations > 0 && (!g_failVideoOnly || !systemMemory)) {
        --g_failCreations;
        return nullptr;
    }
    return new PlatSurface(width, height, format, systemMemory);
}

void PLAT_ReleaseSurface(PlatSurface* surface) { delete surface; }

void PLAT_TestMarkAllSurfacesLost() {
    for (PlatSurface* s : LiveSurfaces()) s->MarkLost();
}

void PLAT_TestHoldSurfacesLost(bool hold) { g_holdLost = hold; }

// Replaces any earlier setting instead of adding to it; a count of 0 turns the failures off.
void PLAT_TestFailSurfaceCreations(int count, bool videoOnly) {
    g_failCreations = count;
    g_failVideoOnly = videoOnly;
}

// Counts surfaces constructed and not yet destroyed, lost ones included.
int PLAT_LiveSurfaceCount() { return static_cast<int>(LiveSurfaces().size()); }
