// Single-pixel access, the additive blend through its two work areas, and the
// copy of a loaded image onto a surface.
#include <string>

#include "engine/dd.h"
#include "engine/dd_internal.h"

// Reads and writes pixels as raw bytes, low byte first, in the layout that g_ScreenDepth selects:
// two bytes at 16 bits, three at 24, otherwise four with the last left alone. The blend depends on
// DDSetBlendWorkarea having run, since it copies both rectangles into the shared work areas, adds
// them there and copies the sum back. Image loading and copying are separate from that state and
// pass platform images on to surfaces.
DDSurface* pDDSBlendSrc = nullptr;
DDSurface* pDDSBlendDest = nullptr;
int BlendMaxWidth = 0;
int BlendMaxHeight = 0;

namespace {

inline bool OnScreen(int x, int y) { return x >= 0 && x < g_ScreenWidth && y >= 0 && y < g_ScreenHeight; }

// The sum is formed as an int and then capped: 200 + 100 gives 255, where a plain byte would wrap
// to 44.
inline uint8_t AddSaturate(uint8_t a, uint8_t b) {
    const int sum = a + b;
    return static_cast<uint8_t>(sum > 255 ? 255 : sum);
}

}  // namespace

// The bounds test uses the screen size, not that of the surface behind pixels, so a caller drawing
// on a smaller surface must clip first, as TSpriteDef::DrawSprite does.
void DDplot(uint8_t* pixels, int pitch, int colourValue, int x, int y) {
    if (pixels == nullptr || !OnScreen(x, y)) return;
    const uint32_t v = static_cast<uint32_t>(colourValue);
    if (g_ScreenDepth == 16) {
        uint8_t* p = pixels + static_cast<ptrdiff_t>(y) * pitch + x * 2;
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        return;
    }
    const int bytes = g_ScreenDepth == 24 ? 3 : 4;
    uint8_t* p = pixels + static_cast<ptrdiff_t>(y) * pitch + x * bytes;
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
}

// An off-screen position leaves *colourValue as it was, so the caller should set it beforehand.
void DDget_pixel(const uint8_t* pixels, int pitch, int* colourValue, int x, int y) {
    if (pixels == nullptr || colourValue == nullptr || !OnScreen(x, y)) return;
    if (g_ScreenDepth == 16) {
        const uint8_t* p = pixels + static_cast<ptrdiff_t>(y) * pitch + x * 2;
        *colourValue = p[0] | (p[1] << 8);
        return;
    }
    const int bytes = g_ScreenDepth == 24 ? 3 : 4;
    const uint8_t* p = pixels + static_cast<ptrdiff_t>(y) * pitch + x * bytes;
    *colourValue = p[0] + p[1] * 256 + p[2] * 65536;
}

void DDSetBlendWorkarea(int width, int height) {
    pDDSBlendSrc = DDCreateOffscreen(width, height, true);
    if (pDDSBlendSrc == nullptr) DDFailCheck(DDERR_OUTOFMEMORY, "DDSetBlendWorkarea:");
    pDDSBlendDest = DDCreateOffscreen(width, height, true);
    if (pDDSBlendDest == nullptr) DDFailCheck(DDERR_OUTOFMEMORY, "DDSetBlendWorkarea:");
    BlendMaxWidth = width;
    BlendMaxHeight = height;
    DDErrorLog("Created blend work areas");
}

// Both rectangles are copied out before anything is written, so src and dest may be the same
// surface. Until the final copy, dest is untouched, and an early return leaves the picture as it
// was.
void DDBlitBlendAdd(DDSurface* src, DDSurface* dest, int sx, int sy, int dx, int dy, int w, int h) {
    if (pDDSBlendSrc == nullptr || pDDSBlendDest == nullptr || src == nullptr || dest == nullptr) return;
    if (w > BlendMaxWidth || h > BlendMaxHeight || w <= 0 || h <= 0) return;
    // A rectangle outside either surface would blend stale work-area pixels
    // into the picture, so a refused copy ends the blend.
    if (Failed(pDDSBlendSrc->BltFast(0, 0, src, RECT{sx, sy, sx + w, sy + h}, false))) return;
    if (Failed(pDDSBlendDest->BltFast(0, 0, dest, RECT{dx, dy, dx + w, dy + h}, false))) return;

    uint8_t* s = nullptr;
    uint8_t* d = nullptr;
    int sPitch = 0;
    int dPitch = 0;
    if (Failed(pDDSBlendSrc->Lock(&s, &sPitch))) return;
    if (Failed(pDDSBlendDest->Lock(&d, &dPitch))) {
        // The first work area is already locked here and must not stay so when the second lock
        // fails.
        pDDSBlendSrc->Unlock();
        return;
    }
    for (int row = 0; row < h; ++row) {
        uint8_t* sp = s + static_cast<ptrdiff_t>(row) * sPitch;
        uint8_t* dp = d + static_cast<ptrdiff_t>(row) * dPitch;
        if (g_ScreenDepth == 16) {
            for (int col = 0; col < w; ++col, sp += 2, dp += 2) {
                int sr, sg, sb, dr, dg, db;
                // A 16-bit pixel packs its channels across byte boundaries, so they are unpacked,
                // added, capped at 255 and packed again.
                ColourValueToRGB(sp[0] | (sp[1] << 8), &sr, &sg, &sb);
                ColourValueToRGB(dp[0] | (dp[1] << 8), &dr, &dg, &db);
                const int r = sr + dr > 255 ? 255 : sr + dr;
                const int g = sg + dg > 255 ? 255 : sg + dg;
                const int b = sb + db > 255 ? 255 : sb + db;
                const int v = RGBToColourValue(r, g, b);
                dp[0] = static_cast<uint8_t>(v);
                dp[1] = static_cast<uint8_t>(v >> 8);
            }
        } else {
            const int step = g_ScreenDepth == 24 ? 3 : 4;
            for (int col = 0; col < w; ++col, sp += step, dp += step) {
                // With a whole byte per channel, matching bytes add directly, whatever the channel
                // order.
                dp[0] = AddSaturate(dp[0], sp[0]);
                dp[1] = AddSaturate(dp[1], sp[1]);
                dp[2] = AddSaturate(dp[2], sp[2]);
            }
        }
    }
    pDDSBlendSrc->Unlock();
    pDDSBlendDest->Unlock();
    dest->BltFast(dx, dy, pDDSBlendDest, RECT{0, 0, w, h}, false);
}

HRESULT DDCopyBitmap(DDSurface* surface, const PlatImage* bitmap, int x, int y, int dx, int dy) {
    if (surface == nullptr || bitmap == nullptr) return E_FAIL;
    surface->Restore();
    return PLAT_CopyImageToSurface(surface, bitmap, x, y, dx, dy);
}

// Returns null on failure, logging only when the loader gave a reason, so callers report the
// failure themselves. The caller releases the image with PLAT_FreeImage.
PlatImage* DDLoadImage(const char* fileName) {
    std::string refusal;
    PlatImage* image = PLAT_LoadImage(fileName, &refusal);
    if (image == nullptr && !refusal.empty()) DDErrorLogf("Image refused: %s", refusal.c_str());
    return image;
}
