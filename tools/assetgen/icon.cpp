// The window and desktop icon: a punch card with its corner cut, on a dark
// rounded tile, with the agent's orange accent along the card's top edge.
// The desktop takes it in the usual theme sizes, each made from the one 64 px
// drawing so that every size shows the same card.
#include <cmath>
#include <string>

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

// The drawing at size by size pixels: each pixel averages an 8 by 8 grid of
// points of the 64 px drawing, and its opacity is the share of them that are
// not the key, so small sizes keep soft edges and large ones stay crisp.
void WriteIconSize(Output& out, const Image& img, int size) {
    constexpr int kGrid = 8;
    Image scaled(size, size, Rgb{});
    Bytes alpha(static_cast<size_t>(size) * size, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int sy = 0; sy < kGrid; ++sy) {
                for (int sx = 0; sx < kGrid; ++sx) {
                    const int px = (x * kGrid + sx) * kSize / (size * kGrid);
                    const int py = (y * kGrid + sy) * kSize / (size * kGrid);
                    const Rgb c = img.at(px, py);
                    if (c == kKey) continue;
                    r += c.r, g += c.g, b += c.b, ++n;
                }
            }
            if (n == 0) continue;
            scaled.at(x, y) = Rgb{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                  static_cast<std::uint8_t>(b / n)};
            alpha[static_cast<size_t>(y) * size + x] = static_cast<std::uint8_t>(n * 255 / (kGrid * kGrid));
        }
    }
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    out.write("icons/hicolor/" + dim + "/apps/qorvand.png", encode_png_alpha(scaled, alpha));
}

}  // namespace

void generate_icon(Output& out, const Options&) {
    const Image img = MakeIcon();
    out.write("gfx/qorvand_icon.bmp", encode_bmp(img));
    // The desktop's copies, with real transparency around the rounded tile.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) WriteIconSize(out, img, size);
    out.add_preview("icon", "qorvand_icon (magenta key)", img, kKey);
}

}  // namespace qor::assetgen
