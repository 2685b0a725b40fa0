// The window and desktop icon: a punch card with its corner cut, on a dark
// rounded tile, with the agent's orange accent along the card's top edge.
#include <cmath>

#include "assetgen.hpp"

namespace qor::assetgen {

namespace {

constexpr int kSize = 64;
constexpr Rgb kKey{255, 0, 255};

// Inside a rounded square of the given corner radius.
bool InRounded(int x, int y, int x0, int y0, int w, int h, int r) {
    if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) return false;
    const int cx = x < x0 + r ? x0 + r : (x >= x0 + w - r ? x0 + w - r - 1 : x);
    const int cy = y < y0 + r ? y0 + r : (y >= y0 + h - r ? y0 + h - r - 1 : y);
    const int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

Rgb Mix(Rgb a, Rgb b, float t) {
    auto m = [t](int p, int q) { return static_cast<std::uint8_t>(std::lround(p + (q - p) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Image MakeIcon() {
    Image img(kSize, kSize, kKey);
    // The tile: deep blue-grey, lighter towards the top left where the light comes from.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!InRounded(x, y, 1, 1, 62, 62, 10)) continue;
            const float t = static_cast<float>(x + y) / (2.0f * kSize);
            img.at(x, y) = Mix(Rgb{58, 72, 104}, Rgb{18, 22, 38}, t);
            if (!InRounded(x, y, 2, 2, 60, 60, 9)) img.at(x, y) = Rgb{10, 12, 22};  // outline
        }
    }
    // The card: cream, top-right corner cut, a row of punched holes.
    const int cx = 11, cy = 17, cw = 42, ch = 30;
    for (int y = cy; y < cy + ch; ++y) {
        for (int x = cx; x < cx + cw; ++x) {
            const bool cut = (x - (cx + cw - 9)) > (y - cy);
            if (cut) continue;
            const bool edge = y == cy + ch - 1 || x == cx + cw - 1 || (x - (cx + cw - 9)) == (y - cy);
            img.at(x, y) = edge ? Rgb{150, 132, 96} : Rgb{236, 226, 196};
            if (y == cy || x == cx) img.at(x, y) = Rgb{255, 248, 224};
        }
    }
    img.fill_rect(cx + 1, cy + 1, cw - 11, 3, Rgb{240, 120, 24});  // the accent stripe
    static const char* const kHoles[] = {"1.11.1.1", ".1.1.11.", "11..1..1"};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 8; ++col) {
            if (kHoles[row][col] != '1') continue;
            img.fill_rect(cx + 5 + col * 4, cy + 9 + row * 6, 2, 4, Rgb{30, 36, 58});
        }
    }
    return img;
}

}  // namespace

void generate_icon(Output& out, const Options&) {
    const Image img = MakeIcon();
    out.write("gfx/qorvand_icon.bmp", encode_bmp(img));
    // The desktop's copy, with real transparency around the rounded tile.
    out.write("icons/qorvand.png", encode_png_keyed(img, &kKey));
    out.add_preview("icon", "qorvand_icon (magenta key)", img, kKey);
}

}  // namespace qor::assetgen
