// The 25 furniture pictures (gfx/qor_item_*.bmp) and the code panel
// (gfx/qor_item_codepanel.bmp). Every picture stands on its floor line: its
// height is the kind's handle, so the bottom row touches the floor. Animated
// kinds carry their cells below or beside the base image in the layout the
// game's item code reads. Magenta is transparent. Light comes from the top
// left: a dark outline all round, a highlight on the top and left edges, a
// shadow on the bottom and right, two or three steps of shading on large areas.
// The three special kinds (terminal, code panel, control room console) share a
// dark steel body, a cyan glow and a yellow trim that no plain furniture uses.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "assetgen.hpp"

namespace qor::assetgen {

namespace {

constexpr Rgb kKey{255, 0, 255};
constexpr double kPi = std::numbers::pi;

Rgb shade(Rgb c, double f) {
    auto ch = [f](int v) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v * f)), 0, 255));
    };
    Rgb out{ch(c.r), ch(c.g), ch(c.b)};
    if (out == kKey) out.g = 8;  // never the transparent colour by accident
    return out;
}

Rgb mix(Rgb a, Rgb b, double t) {
    auto ch = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

// Palette. Plain furniture is wood, fabric, ceramic and painted metal; the
// special kinds alone use the steel, glow and trim colours.
constexpr Rgb kWood{158, 102, 56};
constexpr Rgb kDarkWood{104, 64, 34};
constexpr Rgb kCeramic{226, 230, 236};
constexpr Rgb kMetal{150, 156, 166};
constexpr Rgb kBeige{206, 194, 160};
constexpr Rgb kBlackish{40, 40, 46};
constexpr Rgb kSteel{52, 62, 84};
constexpr Rgb kGlow{70, 236, 230};
constexpr Rgb kTrim{246, 202, 48};

void px(Image& im, int x, int y, Rgb c) {
    if (im.contains(x, y)) im.at(x, y) = c;
}
void rect(Image& im, int x, int y, int w, int h, Rgb c) { im.fill_rect(x, y, w, h, c); }

// The two dark wooden feet a piece of furniture stands on, w by h, at the
// left and right x.
void feet(Image& im, int leftX, int rightX, int y, int w, int h) {
    rect(im, leftX, y, w, h, kDarkWood);
    rect(im, rightX, y, w, h, kDarkWood);
}

// A lit box: outline, highlight top and left, shadow bottom and right, and a
// gentle top-to-bottom fall-off in three steps.
void box(Image& im, int x, int y, int w, int h, Rgb c) {
    for (int yy = 0; yy < h; ++yy) {
        const double f = h >= 12 ? 1.06 - 0.12 * (yy * 3 / h) / 2.0 : 1.0;
        rect(im, x, y + yy, w, 1, shade(c, f));
    }
    if (w > 2 && h > 2) {
        rect(im, x + 1, y + 1, w - 2, 1, shade(c, 1.3));
        rect(im, x + 1, y + 1, 1, h - 2, shade(c, 1.2));
        rect(im, x + 1, y + h - 2, w - 2, 1, shade(c, 0.72));
        rect(im, x + w - 2, y + 1, 1, h - 2, shade(c, 0.78));
    }
    const Rgb o = shade(c, 0.38);
    rect(im, x, y, w, 1, o);
    rect(im, x, y + h - 1, w, 1, o);
    rect(im, x, y, 1, h, o);
    rect(im, x + w - 1, y, 1, h, o);
}

// A sunken area (a screen, a window, an opening): shadow top and left.
void inset(Image& im, int x, int y, int w, int h, Rgb c) {
    rect(im, x, y, w, h, c);
    rect(im, x, y, w, 1, shade(c, 0.5));
    rect(im, x, y, 1, h, shade(c, 0.5));
    rect(im, x, y + h - 1, w, 1, shade(c, 1.4));
    rect(im, x + w - 1, y, 1, h, shade(c, 1.4));
}

void disc(Image& im, double cx, double cy, double r, Rgb c) {
    for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x)
            if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) px(im, x, y, c);
}

// A lit disc: outline, then the body shaded from the top left.
void ball(Image& im, double cx, double cy, double r, Rgb c) {
    disc(im, cx, cy, r, shade(c, 0.38));
    for (int y = static_cast<int>(cy - r); y <= cy + r; ++y)
        for (int x = static_cast<int>(cx - r); x <= cx + r; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy > (r - 1) * (r - 1)) continue;
            const double light = -(dx + dy) / (2 * r);
            px(im, x, y, shade(c, 1.0 + 0.35 * light));
        }
}

void line(Image& im, double x0, double y0, double x1, double y1, Rgb c) {
    const int n = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        px(im, static_cast<int>(std::floor(x0 + (x1 - x0) * t)), static_cast<int>(std::floor(y0 + (y1 - y0) * t)), c);
    }
}

// The special kinds' screen: a cyan glow with scan lines.
void glow_screen(Image& im, int x, int y, int w, int h) {
    inset(im, x, y, w, h, shade(kGlow, 0.35));
    for (int yy = y + 1; yy < y + h - 1; ++yy)
        rect(im, x + 1, yy, w - 2, 1, (yy - y) % 2 ? shade(kGlow, 0.55) : shade(kGlow, 0.45));
}

void trim(Image& im, int x, int y, int w) {
    for (int i = 0; i < w; ++i) px(im, x + i, y, (i / 3) % 2 ? shade(kTrim, 0.8) : kTrim);
}

// ---------------------------------------------------------------------------------------------
// Plain furniture.

Image chair_lamp() {
    Image im(48, 64, kKey);
    // Standing lamp behind the chair's right side.
    rect(im, 39, 14, 2, 46, shade(kMetal, 0.6));
    box(im, 34, 60, 12, 4, kMetal);
    for (int y = 0; y < 14; ++y) {
        const int half = 4 + y / 3;
        rect(im, 40 - half, y, half * 2, 1, y == 0 || y == 13 ? shade(kBeige, 0.5) : shade(kBeige, 1.12 - 0.02 * y));
    }
    line(im, 40 - 4, 0, 40 - 8, 13, shade(kBeige, 0.5));
    line(im, 39 + 4, 0, 39 + 8, 13, shade(kBeige, 0.5));
    // Armchair.
    const Rgb fabric{196, 132, 56};
    box(im, 4, 30, 28, 22, fabric);              // back
    box(im, 0, 42, 8, 18, fabric);               // arm
    box(im, 28, 42, 8, 18, fabric);              // arm
    box(im, 7, 46, 22, 10, shade(fabric, 1.1));  // cushion
    feet(im, 2, 31, 60, 3, 4);
    return im;
}

Image bed() {
    Image im(80, 32, kKey);
    box(im, 0, 2, 7, 28, kWood);                  // headboard
    box(im, 74, 12, 6, 18, kWood);                // footboard
    box(im, 5, 18, 70, 8, kWood);                 // frame
    box(im, 6, 14, 68, 6, kCeramic);              // mattress
    box(im, 8, 9, 16, 7, shade(kCeramic, 1.05));  // pillow
    const Rgb blanket{70, 104, 178};
    box(im, 26, 11, 49, 10, blanket);
    for (int x = 30; x < 72; x += 8) rect(im, x, 13, 1, 6, shade(blanket, 1.25));
    feet(im, 2, 75, 30, 3, 2);
    return im;
}

Image lamp() {
    Image im(16, 48, kKey);
    const Rgb shadeColour{236, 214, 120};
    for (int y = 0; y < 14; ++y) {
        const int half = 3 + y * 4 / 13;
        const Rgb c = y == 0 || y == 13 ? shade(shadeColour, 0.5) : shade(shadeColour, 1.1 - 0.02 * y);
        rect(im, 8 - half, y, half * 2, 1, c);
        px(im, 8 - half, y, shade(shadeColour, 0.5));
        px(im, 7 + half, y, shade(shadeColour, 0.5));
    }
    rect(im, 7, 14, 2, 30, shade(kMetal, 0.7));
    px(im, 7, 14, shade(kMetal, 1.2));
    box(im, 3, 44, 10, 4, kMetal);
    return im;
}

Image sofa() {
    Image im(80, 32, kKey);
    const Rgb fabric{128, 76, 150};
    box(im, 6, 4, 68, 16, fabric);                // back
    box(im, 8, 16, 31, 10, shade(fabric, 1.12));  // cushions
    box(im, 41, 16, 31, 10, shade(fabric, 1.12));
    box(im, 0, 10, 10, 18, fabric);  // arms
    box(im, 70, 10, 10, 18, fabric);
    feet(im, 3, 74, 28, 3, 4);
    return im;
}

Image desk() {
    Image im(64, 48, kKey);
    box(im, 0, 22, 64, 5, kWood);      // top
    box(im, 2, 27, 5, 21, kDarkWood);  // leg
    box(im, 40, 27, 22, 21, kWood);    // drawers
    for (int d = 0; d < 3; ++d) {
        rect(im, 42, 33 + d * 6, 18, 1, shade(kWood, 0.5));
        rect(im, 49, 30 + d * 6, 4, 1, shade(kMetal, 1.1));
    }
    // A stack of files and a reading lamp on top.
    box(im, 6, 16, 18, 6, kBeige);
    box(im, 8, 12, 15, 5, Rgb{190, 70, 60});
    rect(im, 46, 10, 2, 12, shade(kMetal, 0.7));
    line(im, 47, 10, 53, 4, shade(kMetal, 0.7));
    box(im, 50, 2, 10, 5, Rgb{60, 130, 90});
    box(im, 42, 20, 10, 2, kMetal);
    return im;
}

Image toilet() {
    Image im(24, 32, kKey);
    box(im, 14, 2, 10, 16, kCeramic);  // tank
    rect(im, 16, 4, 4, 1, shade(kMetal, 1.0));
    box(im, 0, 15, 20, 6, kCeramic);  // seat and bowl rim
    box(im, 3, 20, 14, 8, kCeramic);  // bowl
    box(im, 6, 27, 10, 5, kCeramic);  // foot
    return im;
}

Image basin() {
    Image im(32, 72, kKey);
    // Mirror with a frame and a diagonal glint.
    box(im, 3, 0, 26, 26, kMetal);
    rect(im, 5, 2, 22, 22, Rgb{150, 190, 214});
    for (int i = 0; i < 8; ++i) {
        px(im, 8 + i, 18 - i, Rgb{220, 240, 250});
        px(im, 12 + i, 20 - i, Rgb{200, 228, 244});
    }
    // Tap and basin on its pedestal.
    rect(im, 15, 32, 2, 6, shade(kMetal, 1.1));
    rect(im, 15, 32, 6, 2, shade(kMetal, 1.1));
    box(im, 1, 37, 30, 9, kCeramic);
    rect(im, 4, 38, 24, 2, shade(kCeramic, 0.8));
    box(im, 11, 45, 10, 27, kCeramic);
    box(im, 8, 68, 16, 4, kCeramic);
    return im;
}

Image bath() {
    Image im(80, 64, kKey);
    // Shower pipe and head on the wall.
    rect(im, 8, 6, 2, 32, shade(kMetal, 0.9));
    rect(im, 8, 6, 14, 2, shade(kMetal, 0.9));
    box(im, 18, 6, 8, 5, kMetal);
    for (int i = 0; i < 4; ++i) px(im, 19 + 2 * i, 12, Rgb{150, 200, 240});
    // Tub with a rolled rim and feet.
    box(im, 0, 34, 80, 5, kCeramic);
    box(im, 3, 38, 74, 20, kCeramic);
    rect(im, 6, 40, 68, 2, shade(kCeramic, 0.85));
    box(im, 6, 57, 8, 7, kMetal);
    box(im, 66, 57, 8, 7, kMetal);
    return im;
}

Image waste() {
    Image im(16, 8, kKey);
    const Rgb bin{90, 140, 110};
    for (int y = 0; y < 8; ++y) {
        const int inset_px = y / 3;
        rect(im, 1 + inset_px, y, 14 - 2 * inset_px, 1, shade(bin, 1.1 - 0.05 * y));
        px(im, 1 + inset_px, y, shade(bin, 0.38));
        px(im, 14 - inset_px, y, shade(bin, 0.38));
    }
    rect(im, 0, 0, 16, 1, shade(bin, 0.38));
    rect(im, 1, 1, 14, 1, shade(bin, 1.4));
    rect(im, 3, 7, 10, 1, shade(bin, 0.38));
    px(im, 5, 0, kCeramic);  // a crumpled sheet over the rim
    px(im, 6, 0, kCeramic);
    return im;
}

Image drawers() {
    Image im(48, 48, kKey);
    box(im, 0, 0, 48, 4, kDarkWood);
    box(im, 2, 4, 44, 42, kWood);
    for (int d = 0; d < 4; ++d) {
        box(im, 5, 6 + d * 10, 38, 9, shade(kWood, 1.05));
        rect(im, 20, 10 + d * 10, 8, 2, shade(kMetal, 1.1));
        px(im, 20, 11 + d * 10, shade(kMetal, 0.6));
    }
    feet(im, 3, 41, 46, 4, 2);
    return im;
}

Image bookcase() {
    Image im(48, 80, kKey);
    box(im, 0, 0, 48, 80, kDarkWood);
    const Rgb spines[] = {{176, 52, 48}, {52, 96, 170}, {220, 180, 60}, {60, 140, 80}, {200, 200, 190}, {120, 60, 130}};
    for (int s = 0; s < 4; ++s) {
        const int top = 3 + s * 19;
        inset(im, 3, top, 42, 16, shade(kDarkWood, 0.6));
        int x = 4;
        int k = s * 2;
        while (x < 42) {
            const int w = 3 + (k * 7 % 3);
            const int h = 11 + (k * 5 % 4);
            if (x + w > 44) break;
            box(im, x, top + 16 - h, w, h, spines[k % 6]);
            x += w;
            ++k;
            if (k % 5 == 4 && x < 38) {  // a leaning book now and then
                for (int i = 0; i < 10; ++i) rect(im, x + i / 3, top + 15 - i, 3, 1, spines[(k + 2) % 6]);
                x += 6;
            }
        }
        rect(im, 2, top + 16, 44, 2, kWood);
    }
    return im;
}

Image side_computer() {
    Image im(32, 48, kKey);
    box(im, 0, 0, 32, 48, kBeige);
    for (int b = 0; b < 3; ++b) {
        inset(im, 4, 4 + b * 7, 24, 5, shade(kBeige, 0.8));
        rect(im, 6, 6 + b * 7, 12, 1, kBlackish);
    }
    // Vents and a key switch; no glow, so it is not mistaken for a terminal.
    for (int v = 0; v < 5; ++v) rect(im, 5, 28 + v * 3, 22, 1, shade(kBeige, 0.6));
    box(im, 22, 42, 5, 4, kMetal);
    return im;
}

Image microwave() {
    Image im(48, 48, kKey);
    box(im, 0, 20, 48, 28, kWood);  // kitchen cabinet
    box(im, 3, 24, 20, 22, shade(kWood, 1.05));
    box(im, 25, 24, 20, 22, shade(kWood, 1.05));
    rect(im, 20, 33, 1, 5, kMetal);
    rect(im, 27, 33, 1, 5, kMetal);
    box(im, 4, 3, 40, 17, kCeramic);  // microwave
    inset(im, 7, 6, 24, 11, Rgb{50, 56, 60});
    px(im, 9, 8, Rgb{120, 130, 136});
    disc(im, 37.5, 9.5, 2.6, shade(kMetal, 0.7));
    rect(im, 34, 14, 7, 1, shade(kMetal, 0.8));
    return im;
}

Image fridge() {
    Image im(32, 72, kKey);
    box(im, 0, 0, 32, 24, kCeramic);
    box(im, 0, 23, 32, 46, kCeramic);
    rect(im, 25, 8, 2, 10, shade(kMetal, 0.9));
    rect(im, 25, 28, 2, 16, shade(kMetal, 0.9));
    rect(im, 2, 69, 28, 3, kBlackish);
    for (int x = 4; x < 28; x += 3) px(im, x, 70, kMetal);
    return im;
}

Image speaker() {
    Image im(16, 32, kKey);
    box(im, 0, 0, 16, 30, kBlackish);
    ball(im, 8, 8, 4.5, Rgb{80, 80, 90});
    disc(im, 8, 8, 1.6, kBlackish);
    ball(im, 8, 20, 6, Rgb{80, 80, 90});
    disc(im, 8, 20, 2.2, kBlackish);
    rect(im, 2, 30, 3, 2, kBlackish);
    rect(im, 11, 30, 3, 2, kBlackish);
    return im;
}

Image candy() {
    Image im(32, 64, kKey);
    const Rgb body{200, 48, 52};
    box(im, 0, 0, 32, 62, body);
    inset(im, 3, 4, 18, 36, Rgb{170, 200, 210});
    const Rgb sweets[] = {{240, 200, 40}, {60, 170, 230}, {110, 200, 80}, {240, 120, 180}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) box(im, 5 + c * 5, 7 + r * 8, 4, 5, sweets[(r + c) % 4]);
    for (int r = 0; r < 4; ++r) rect(im, 4, 13 + r * 8, 16, 1, shade(kMetal, 0.8));
    box(im, 23, 6, 6, 10, kMetal);  // coin slot
    rect(im, 25, 8, 2, 5, kBlackish);
    inset(im, 4, 46, 16, 10, kBlackish);  // tray
    rect(im, 2, 62, 4, 2, kBlackish);
    rect(im, 26, 62, 4, 2, kBlackish);
    return im;
}

// ---------------------------------------------------------------------------------------------
// Special kinds.

Image terminal() {
    Image im(32, 48, kKey);
    box(im, 6, 20, 20, 28, kSteel);  // pedestal
    trim(im, 7, 44, 18);
    box(im, 0, 0, 32, 21, kSteel);  // head
    glow_screen(im, 3, 3, 26, 12);
    rect(im, 6, 6, 10, 1, kGlow);
    rect(im, 6, 9, 14, 1, kGlow);
    rect(im, 6, 12, 6, 1, kGlow);
    for (int k = 0; k < 4; ++k) box(im, 4 + k * 6, 16, 5, 3, kMetal);  // keys
    trim(im, 1, 1, 30);
    for (int i = 0; i < 3; ++i) rect(im, 10, 26 + 4 * i, 12, 1, shade(kSteel, 0.6));
    return im;
}

// The console where the mission ends: a wide desk of screens with a radar
// light sweeping round (ten cells below the base).
Image control_room() {
    Image im(88, 112, kKey);
    box(im, 0, 30, 88, 50, kSteel);  // desk body
    box(im, 6, 0, 76, 30, kSteel);   // screen bank
    glow_screen(im, 10, 4, 32, 20);
    glow_screen(im, 46, 4, 32, 20);
    for (int i = 0; i < 4; ++i) {
        rect(im, 13, 8 + 4 * i, 10 + (i * 7) % 16, 1, kGlow);
        line(im, 49, 18 - i * 3, 75, 12 + i * 2 % 6, kGlow);
    }
    trim(im, 1, 31, 86);
    trim(im, 1, 77, 86);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) box(im, 6 + c * 8, 35 + r * 8, 6, 5, c == r ? Rgb{220, 70, 60} : kMetal);
    inset(im, 51, 30, 18, 18, shade(kSteel, 0.6));  // radar well for the light
    for (int i = 0; i < 4; ++i) rect(im, 8, 62 + i * 4, 72, 1, shade(kSteel, 0.7));
    for (int f = 0; f < 10; ++f) {
        const int cx = (f % 5) * 16, cy = 80 + (f / 5) * 16;
        rect(im, cx, cy, 16, 16, shade(kSteel, 0.6));
        disc(im, cx + 8, cy + 8, 7, Rgb{16, 60, 40});
        for (int ring = 3; ring <= 6; ring += 3)
            for (int a = 0; a < 24; ++a) {
                const double t = a * 2 * kPi / 24;
                px(im, cx + 8 + static_cast<int>(std::floor(ring * std::cos(t))),
                   cy + 8 + static_cast<int>(std::floor(ring * std::sin(t))), Rgb{40, 120, 70});
            }
        // The sweep with its fading trail: ten steps of 36 degrees loop exactly.
        for (int trail = 3; trail >= 0; --trail) {
            const double a = (f * 36.0 - trail * 9.0) * kPi / 180.0 - kPi / 2;
            line(im, cx + 8, cy + 8, cx + 8 + 6.5 * std::cos(a), cy + 8 + 6.5 * std::sin(a),
                 mix(Rgb{40, 120, 70}, Rgb{120, 255, 140}, 1.0 - trail / 4.0));
        }
        // A blip that the sweep lights as it passes.
        const bool lit = f == 2 || f == 3;
        px(im, cx + 11, cy + 4, lit ? Rgb{250, 250, 120} : Rgb{40, 120, 70});
    }
    return im;
}

// ---------------------------------------------------------------------------------------------
// Animated plain kinds.

Image stereo() {
    Image im(44, 48, kKey);
    box(im, 0, 0, 32, 40, kBlackish);
    box(im, 2, 3, 28, 8, Rgb{70, 70, 78});  // tape deck
    rect(im, 6, 6, 8, 2, kBlackish);
    rect(im, 18, 6, 8, 2, kBlackish);
    inset(im, 5, 19, 13, 6, Rgb{20, 30, 26});  // display well
    disc(im, 24.5, 22, 3, kMetal);             // volume knob
    px(im, 24, 20, kCeramic);
    for (int b = 0; b < 4; ++b) box(im, 4 + b * 6, 29, 5, 3, kMetal);
    box(im, 2, 34, 28, 5, Rgb{70, 70, 78});
    // Display frames: an equaliser whose five bars bounce; eight frames of
    // whole sine periods, so the last runs into the first.
    for (int f = 0; f < 8; ++f) {
        const int x0 = (f % 4) * 11, y0 = 40 + (f / 4) * 4;
        rect(im, x0, y0, 11, 4, Rgb{20, 30, 26});
        for (int b = 0; b < 5; ++b) {
            const double v = 0.5 + 0.5 * std::sin(2 * kPi * (f / 8.0 * (b % 2 ? 2 : 1)) + b * 1.3);
            const int h = 1 + static_cast<int>(v * 3.0);
            for (int y = 0; y < h; ++y)
                rect(im, x0 + 1 + b * 2, y0 + 3 - y, 1, 1, y == 2 ? Rgb{250, 90, 60} : Rgb{90, 240, 110});
        }
    }
    return im;
}

Image fireplace() {
    Image im(144, 116, kKey);
    const Rgb stone{150, 140, 132};
    box(im, 0, 0, 144, 8, kDarkWood);  // mantel
    box(im, 8, 8, 128, 48, stone);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c) {
            const int off = r % 2 ? 8 : 0;
            rect(im, 10 + c * 16 + off, 10 + r * 8, 1, 7, shade(stone, 0.7));
        }
    for (int r = 0; r < 6; ++r) rect(im, 9, 17 + r * 8, 126, 1, shade(stone, 0.7));
    inset(im, 44, 22, 56, 34, Rgb{36, 26, 22});  // firebox around the flames
    // Things on the mantel.
    box(im, 14, -0, 1, 1, kDarkWood);
    // Flame cells: logs, embers and five frames of tongues whose phases
    // are whole fifths of a turn.
    for (int f = 0; f < 5; ++f) {
        const int x0 = (f % 3) * 48, y0 = 56 + (f / 3) * 30;
        rect(im, x0, y0, 48, 30, Rgb{36, 26, 22});
        for (int t = 0; t < 5; ++t) {
            const double phase = 2 * kPi * (f / 5.0 + t * 0.37);
            const double cx = x0 + 8 + t * 8 + 1.5 * std::sin(phase);
            const double height = 12 + 6 * (0.5 + 0.5 * std::sin(phase + t));
            for (int y = 0; y < static_cast<int>(height); ++y) {
                const double w = 4.0 * (1.0 - static_cast<double>(y) / height) + 0.6;
                const double sway = 1.2 * std::sin(phase + y * 0.4);
                const double t01 = static_cast<double>(y) / height;
                const Rgb c = t01 < 0.3 ? Rgb{255, 236, 140} : t01 < 0.65 ? Rgb{252, 160, 40} : Rgb{220, 70, 30};
                for (int x = static_cast<int>(cx + sway - w); x <= cx + sway + w; ++x) px(im, x, y0 + 25 - y, c);
            }
        }
        box(im, x0 + 4, y0 + 24, 40, 4, kDarkWood);
        box(im, x0 + 10, y0 + 22, 26, 3, kWood);
        for (int e = 0; e < 6; ++e) px(im, x0 + 6 + e * 7, y0 + 28, (e + f) % 2 ? Rgb{255, 120, 30} : Rgb{180, 50, 20});
    }
    return im;
}

// Three lamps, their lit and unlit looks: first a green one, then amber.
void lamp_cells(Image& im, int y, int h) {
    const Rgb green{80, 250, 100}, amber{255, 180, 40};
    rect(im, 0, y, 4, h, green);
    rect(im, 4, y, 4, h, shade(green, 0.3));
    rect(im, 8, y, 4, h, amber);
    rect(im, 12, y, 4, h, shade(amber, 0.3));
    if (h > 2) {
        px(im, 0, y, Rgb{200, 255, 200});
        px(im, 8, y, Rgb{255, 240, 180});
    }
}

Image disk() {
    Image im(32, 52, kKey);
    box(im, 0, 0, 32, 48, kMetal);
    inset(im, 4, 4, 24, 16, Rgb{60, 64, 72});  // platter window
    disc(im, 16, 12, 6.5, Rgb{170, 176, 186});
    disc(im, 16, 12, 2, Rgb{60, 64, 72});
    px(im, 13, 9, kCeramic);
    inset(im, 4, 24, 24, 8, Rgb{40, 44, 50});  // lamp strip
    for (int v = 0; v < 4; ++v) rect(im, 6, 36 + v * 3, 20, 1, shade(kMetal, 0.6));
    lamp_cells(im, 48, 4);
    return im;
}

Image printer() {
    Image im(48, 42, kKey);
    box(im, 8, 0, 32, 10, kCeramic);  // paper
    for (int l = 0; l < 3; ++l) rect(im, 12, 3 + l * 2, 18 - l * 4, 1, Rgb{120, 120, 130});
    box(im, 0, 8, 48, 22, kBeige);  // printer
    inset(im, 6, 12, 36, 3, kBlackish);
    inset(im, 18, 19, 22, 4, Rgb{70, 66, 56});
    box(im, 2, 30, 44, 10, shade(kBeige, 0.85));  // stand
    lamp_cells(im, 40, 2);
    return im;
}

Image big_computer() {
    Image im(80, 152, kKey);
    box(im, 0, 0, 80, 64, Rgb{120, 130, 150});
    inset(im, 3, 7, 67, 22, Rgb{20, 40, 30});
    inset(im, 6, 34, 64, 12, Rgb{30, 30, 34});
    for (int k = 0; k < 6; ++k) box(im, 6 + k * 11, 50, 9, 5, k == 2 ? Rgb{200, 70, 60} : kMetal);
    for (int v = 0; v < 2; ++v) rect(im, 4, 58 + v * 3, 72, 1, shade(Rgb{120, 130, 150}, 0.7));
    box(im, 72, 8, 6, 40, shade(Rgb{120, 130, 150}, 0.9));
    // Gauge cells: a bar from empty to full in seven steps.
    for (int k = 0; k < 7; ++k) {
        rect(im, 4 * k, 64, 4, 8, Rgb{30, 30, 34});
        for (int y = 0; y <= k; ++y)
            rect(im, 4 * k + 1, 64 + 7 - y, 2, 1, y > 4 ? Rgb{255, 90, 60} : Rgb{250, 200, 60});
    }
    // Screen cells: a trace running across, a quarter period on each frame.
    for (int f = 0; f < 4; ++f) {
        const int y0 = 72 + 20 * f;
        rect(im, 0, y0, 65, 20, Rgb{20, 40, 30});
        for (int gx = 0; gx < 65; gx += 8) rect(im, gx, y0, 1, 20, Rgb{26, 56, 40});
        for (int x = 0; x < 65; ++x) {
            const double v = std::sin(2 * kPi * (x / 32.5 - f / 4.0));
            px(im, x, y0 + 10 - static_cast<int>(std::lround(v * 6)), Rgb{120, 255, 150});
        }
        for (int l = 0; l < 3; ++l) rect(im, 2, y0 + 2 + l * 0, 6 + ((f + l) % 4) * 3, 1, Rgb{80, 200, 110});
    }
    return im;
}

Image tape() {
    Image im(156, 72, kKey);
    const Rgb body{170, 176, 186};
    box(im, 0, 0, 48, 56, body);
    inset(im, 5, 2, 22, 40, Rgb{36, 40, 46});  // reel window
    inset(im, 34, 10, 12, 28, Rgb{40, 44, 50});
    for (int l = 0; l < 4; ++l) rect(im, 38, 14 + l * 6, 4, 4, Rgb{24, 40, 28});  // unlit lamps
    for (int v = 0; v < 3; ++v) rect(im, 4, 45 + v * 3, 40, 1, shade(body, 0.65));
    rect(im, 4, 56, 4, 4, Rgb{110, 255, 120});  // the lit lamp
    px(im, 4, 56, Rgb{230, 255, 230});
    // Reel cells: rotation a (three spokes, 20 degrees a step, so six steps
    // are a third of a turn and loop) by fill level i (how much tape is wound).
    for (int i = 0; i < 4; ++i)
        for (int a = 0; a < 6; ++a) {
            const int x0 = 48 + 18 * a, y0 = 18 * i;
            rect(im, x0, y0, 18, 18, Rgb{36, 40, 46});
            disc(im, x0 + 9, y0 + 9, 8.4, Rgb{120, 126, 136});         // flange
            disc(im, x0 + 9, y0 + 9, 2.6 + 1.8 * i, Rgb{92, 58, 40});  // tape
            disc(im, x0 + 9, y0 + 9, 2.4, Rgb{200, 204, 210});         // hub
            for (int s = 0; s < 3; ++s) {
                const double ang = (a * 20.0 + s * 120.0) * kPi / 180.0;
                line(im, x0 + 9, y0 + 9, x0 + 9 + 7.5 * std::cos(ang), y0 + 9 + 7.5 * std::sin(ang), Rgb{60, 62, 70});
            }
            px(im, x0 + 9, y0 + 9, kBlackish);
        }
    return im;
}

// ---------------------------------------------------------------------------------------------
// The code panel: the wall panel with its 8 x 4 grid and exit strip, the desk
// console below it, the note mark, the cursor and the indicator lights.

Image code_panel() {
    Image im(544, 362, kKey);
    // Panel body, with the console shelf hanging under the middle.
    box(im, 0, 0, 544, 286, kSteel);
    trim(im, 2, 2, 540);
    trim(im, 2, 283, 540);
    // Grid: 32 squares, each a sunken pad.
    for (int s = 0; s < 32; ++s) {
        const int x = 16 + 64 * (s % 8), y = 12 + 48 * (s / 8);
        rect(im, x, y, 64, 48, shade(kSteel, 0.55));
        inset(im, x + 3, y + 3, 58, 42, Rgb{30, 44, 60});
        rect(im, x + 6, y + 6, 20, 1, Rgb{44, 64, 88});
        // Each row has its own colour mark, so the solved flash visibly rolls the rows.
        const Rgb rowMark[4] = {{220, 80, 70}, {240, 190, 60}, {90, 200, 110}, {90, 150, 240}};
        rect(im, x + 7, y + 37, 12, 4, rowMark[s / 8]);
        rect(im, x + 7, y + 37, 12, 1, shade(rowMark[s / 8], 1.3));
    }
    // The exit strip: red and white, with door arrows pointing out.
    rect(im, 16, 206, 512, 12, Rgb{190, 50, 46});
    for (int i = 0; i < 512; i += 16) rect(im, 16 + i, 206, 8, 12, Rgb{214, 70, 60});
    for (int k = 0; k < 4; ++k) {
        const int ax = 16 + 64 + k * 128;
        for (int d = 0; d < 5; ++d) rect(im, ax - d, 212 - d, 1, 1 + 2 * d, kCeramic);
        rect(im, ax, 211, 14, 2, kCeramic);
    }
    // Speaker grille and a row of sockets on the lower panel.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 40; ++c) disc(im, 30 + c * 5.5, 232 + r * 9, 1.4, shade(kSteel, 0.5));
    for (int c = 0; c < 12; ++c) ball(im, 360 + c * 14, 250, 4, kMetal);
    glow_screen(im, 350, 226, 170, 12);
    // Console shelf with its brackets: the desk the agent stands at.
    box(im, 214, 286, 116, 8, kSteel);
    box(im, 216, 292, 112, 28, kSteel);
    trim(im, 218, 315, 108);
    inset(im, 230, 300, 20, 14, shade(kSteel, 0.6));  // light wells
    inset(im, 294, 300, 20, 14, shade(kSteel, 0.6));
    for (int k = 0; k < 4; ++k) box(im, 254 + k * 9, 304, 7, 5, kMetal);
    // Note mark: a quaver on a glowing disc, 42 x 42, at (0, 320).
    disc(im, 21, 341, 20, shade(kTrim, 0.5));
    disc(im, 21, 341, 18.5, kTrim);
    disc(im, 21, 341, 16, Rgb{255, 236, 150});
    disc(im, 16, 349, 5, kBlackish);
    rect(im, 20, 329, 2, 21, kBlackish);
    for (int i = 0; i < 8; ++i) rect(im, 21, 329 + i, 2 + i, 1, kBlackish);
    px(im, 14, 347, Rgb{120, 120, 130});
    // Cursor: an arrow whose tip is the top left corner, 48 x 40.
    for (int y = 0; y < 30; ++y) {
        const int w = std::min(y, 22 - std::max(0, y - 22) * 3);
        if (w <= 0 && y > 0) continue;
        for (int x = 0; x <= std::max(0, w * 2 / 3); ++x) px(im, 180 + x, 320 + y, kCeramic);
        px(im, 180 + std::max(0, w * 2 / 3) + 1, 320 + y, kBlackish);
    }
    for (int y = 0; y < 30; ++y) px(im, 180, 320 + y, kBlackish);
    line(im, 180, 320, 180 + 18, 320 + 27, kBlackish);
    for (int i = 0; i < 12; ++i) {  // the arrow's stem
        rect(im, 188 + i / 2, 338 + i, 5, 1, kCeramic);
        px(im, 187 + i / 2, 338 + i, kBlackish);
        px(im, 193 + i / 2, 338 + i, kBlackish);
    }
    rect(im, 193, 350, 6, 1, kBlackish);
    // Indicator lights, eight frames each, 16 x 10: light 2 (rows 320-339) is a
    // red pulse, light 1 (rows 340-359) a green dot running along a bar.
    for (int f = 0; f < 8; ++f) {
        const int x0 = 108 + 16 * (f % 4);
        const int y2 = 320 + 10 * (f / 4), y1 = 340 + 10 * (f / 4);
        const double pulse = 0.5 + 0.5 * std::cos(2 * kPi * f / 8.0);
        rect(im, x0, y2, 16, 10, kBlackish);
        disc(im, x0 + 8, y2 + 5, 3.8, mix(Rgb{90, 20, 20}, Rgb{255, 70, 60}, pulse));
        px(im, x0 + 6, y2 + 3, mix(Rgb{120, 40, 40}, Rgb{255, 200, 190}, pulse));
        rect(im, x0, y1, 16, 10, kBlackish);
        const int pos = f < 4 ? f : 7 - f;  // there and back
        for (int k = 0; k < 4; ++k) {
            const Rgb c = k == pos ? Rgb{90, 255, 110} : Rgb{20, 70, 30};
            rect(im, x0 + 1 + k * 4, y1 + 3, 3, 4, c);
        }
    }
    return im;
}

struct ItemPicture {
    const char* file;
    Image (*make)();
};

const ItemPicture kPictures[] = {
    {"qor_item_terminal", terminal},
    {"qor_item_chairlamp", chair_lamp},
    {"qor_item_bed", bed},
    {"qor_item_lamp", lamp},
    {"qor_item_sofa", sofa},
    {"qor_item_desk", desk},
    {"qor_item_toilet", toilet},
    {"qor_item_basin", basin},
    {"qor_item_bath", bath},
    {"qor_item_waste", waste},
    {"qor_item_drawers", drawers},
    {"qor_item_bookcase", bookcase},
    {"qor_item_tape", tape},
    {"qor_item_bigcomputer", big_computer},
    {"qor_item_sidecomputer", side_computer},
    {"qor_item_printer", printer},
    {"qor_item_disk", disk},
    {"qor_item_fireplace", fireplace},
    {"qor_item_microwave", microwave},
    {"qor_item_fridge", fridge},
    {"qor_item_speaker", speaker},
    {"qor_item_stereo", stereo},
    {"qor_item_candy", candy},
    {"qor_item_codepanel", code_panel},
    {"qor_item_stronghold", control_room},
};

}  // namespace

void generate_items(Output& out, const Options&) {
    for (const ItemPicture& p : kPictures) {
        const Image im = p.make();
        out.write(std::string("gfx/") + p.file + ".bmp", encode_bmp(im));
        out.add_preview("items", p.file, im, kKey);
    }
}

}  // namespace qor::assetgen
