// The pocket computer's family of screens, for the pictures drawn around it
// (options, credits, the ending): a slate case lit from above, dark teal
// glass with faint scan lines, mint text, and screws in the corners.
#pragma once

#include <cmath>
#include <cstdlib>
#include <utility>

#include "assetgen.hpp"

namespace qor::assetgen::slate {

constexpr Rgb kCaseTop{78, 88, 112}, kCaseLow{52, 60, 80};
constexpr Rgb kCaseLight{122, 134, 162}, kCaseDark{24, 28, 40};
constexpr Rgb kLcd{18, 44, 48}, kLcdLow{12, 32, 36}, kLcdLine{40, 86, 84};
constexpr Rgb kMint{120, 200, 170}, kMintDim{70, 140, 124}, kAmber{250, 196, 110};
constexpr Rgb kMagenta{255, 0, 255};

inline Rgb mix(Rgb a, Rgb b, float t) {
    auto m = [t](int p, int q) { return static_cast<std::uint8_t>(std::lround(p + (q - p) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// A vertical shade lit from above, with fine horizontal brushing.
inline void brushed_case(Image& img, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const Rgb row = mix(kCaseTop, kCaseLow, static_cast<float>(y) / h);
        img.fill_rect(x0, y0 + y, w, 1, mix(row, kCaseLow, (y % 4 == 3) ? 0.25f : 0.0f));
    }
}

// Glass sunk into the case: dark rim top and left, light bottom and right.
inline void screen(Image& img, int x, int y, int w, int h) {
    img.fill_rect(x - 2, y - 2, w + 4, h + 4, kCaseLight);
    img.fill_rect(x - 2, y - 2, w + 2, h + 2, kCaseDark);
    for (int yy = 0; yy < h; ++yy) {
        const Rgb c = mix(kLcd, kLcdLow, static_cast<float>(yy) / h);
        img.fill_rect(x, y + yy, w, 1, (yy % 3 == 2) ? mix(c, kLcdLow, 0.5f) : c);
    }
}

// A raised plate: light top and left edges, dark bottom and right.
inline void plate(Image& img, int x, int y, int w, int h) {
    brushed_case(img, x, y, w, h);
    img.fill_rect(x, y, w, 1, kCaseLight);
    img.fill_rect(x, y, 1, h, kCaseLight);
    img.fill_rect(x, y + h - 1, w, 1, kCaseDark);
    img.fill_rect(x + w - 1, y, 1, h, kCaseDark);
}

inline void screw(Image& img, int cx, int cy) {
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (dx * dx + dy * dy <= 9 && img.contains(cx + dx, cy + dy))
                img.at(cx + dx, cy + dy) = (dx + dy < 0) ? kCaseLight : kCaseDark;
    if (img.contains(cx + 1, cy + 1)) {
        img.at(cx - 1, cy + 1) = kCaseDark;
        img.at(cx + 1, cy - 1) = kCaseDark;
    }
}

inline void corner_screws(Image& img) {
    for (const auto& [cx, cy] :
         {std::pair{8, 8}, {img.width - 9, 8}, {8, img.height - 9}, {img.width - 9, img.height - 9}})
        screw(img, cx, cy);
}

}  // namespace qor::assetgen::slate
