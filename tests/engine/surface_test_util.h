// Helpers of the engine's drawing tests: raw pixel values of surfaces, a
// picture of what a surface should hold after a copy, and fixture images.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/dd.h"
#include "platform/plat_bmpwrite.h"
#include "support/test_support.h"

namespace qt {

// The native value of a pixel (the unused fourth byte at 32 bpp left out).
inline uint32_t RawPixel(const PlatSurface* s, int x, int y) {
    const int bytes = s->Format().BytesPerPixel();
    const uint8_t* p = s->Pixels() + static_cast<size_t>(y) * s->Pitch() + static_cast<size_t>(x) * bytes;
    uint32_t v = p[0] | (p[1] << 8);
    if (bytes >= 3) v |= static_cast<uint32_t>(p[2]) << 16;
    return v;
}

inline std::vector<uint32_t> RawPixels(const PlatSurface* s) {
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(s->Width()) * s->Height());
    for (int y = 0; y < s->Height(); ++y)
        for (int x = 0; x < s->Width(); ++x) out.push_back(RawPixel(s, x, y));
    return out;
}

// `before` with the source rectangle of `src` copied to (tx, ty); pixels equal
// to `key` are skipped when keyed.
inline std::vector<uint32_t> ExpectCopy(std::vector<uint32_t> before, int targetWidth, const PlatSurface* src,
                                        const RECT& r, int tx, int ty, bool keyed = false, uint32_t key = 0) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t v = RawPixel(src, x, y);
            if (keyed && v == key) continue;
            before[static_cast<size_t>(ty + y - r.top) * targetWidth + (tx + x - r.left)] = v;
        }
    return before;
}

// Writes a 24-bit BMP whose pixel (x, y) is colour(x, y) as 0x00RRGGBB.
inline void WriteImage(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = colour(x, y);
    ASSERT_TRUE(PLAT_WriteRGBBMP(pixels.data(), w, h, path.c_str()));
}

// A pattern that tells every pixel of a small image apart at any depth: red
// and green carry x and y in steps that 5-5-5 keeps, blue is never zero.
inline uint32_t Pattern(int x, int y) {
    return (static_cast<uint32_t>((x * 8) & 0xF8) << 16) | (static_cast<uint32_t>((y * 8) & 0xF8) << 8) |
           (static_cast<uint32_t>(0x40 + ((x / 32 + y / 32) * 0x18 & 0xB8)));
}

// The log lines written since `mark` lines were there.
inline std::vector<std::string> LogSince(size_t mark) {
    std::vector<std::string> lines = LogLines();
    if (mark >= lines.size()) return {};
    return std::vector<std::string>(lines.begin() + static_cast<long>(mark), lines.end());
}

inline std::vector<std::string> Logged(std::initializer_list<const char*> texts) {
    std::vector<std::string> out;
    for (const char* t : texts) out.push_back(std::string("ErrorLog: ") + t);
    return out;
}

struct Depth {
    int bpp;
    bool rgb555;
};

inline void PrintTo(const Depth& d, std::ostream* os) { *os << d.bpp << " bpp" << (d.rgb555 ? " 5-5-5" : ""); }

inline std::string DepthName(const ::testing::TestParamInfo<Depth>& info) {
    return std::to_string(info.param.bpp) + (info.param.bpp == 16 ? (info.param.rgb555 ? "_555" : "_565") : "");
}

}  // namespace qt
