// The agent's pictures: nine body parts drawn once each around their joint,
// then turned by the generator into 72 angles a facing (frames 0 to 71 facing
// right, 72 to 143 the mirror images) with nearest-pixel sampling so the
// colour key stays exact; the light is put on after turning, so it always
// comes from the top left. Also the whole figure seen from behind reaching
// into furniture, for searching.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assetgen.hpp"

namespace qor::assetgen {

namespace {

constexpr Rgb kKey{255, 0, 255};
constexpr Rgb kOutline{12, 12, 18};
constexpr Rgb kSuit{44, 47, 62};
constexpr Rgb kSuitDark{30, 32, 44};
constexpr Rgb kShirt{236, 236, 242};
constexpr Rgb kAccent{250, 52, 150};  // the scarf and the soles: no room is this colour
constexpr Rgb kSkin{230, 178, 138};
constexpr Rgb kHair{34, 26, 22};
constexpr Rgb kGlasses{8, 8, 12};
constexpr Rgb kGlint{140, 210, 255};
constexpr Rgb kShoe{22, 22, 26};

struct Vec {
    double x, y;
};

double seg_dist(Vec p, Vec a, Vec b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

bool in_capsule(Vec p, Vec a, Vec b, double r) { return seg_dist(p, a, b) <= r; }
bool in_ellipse(Vec p, Vec c, double rx, double ry) {
    const double dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// A part drawn in its own coordinates: the joint at (0, 0), hanging straight
// down, facing right. Returns the colour at a point, or the key outside.
using PartShape = std::function<Rgb(Vec)>;

Rgb head(Vec p) {
    if (in_ellipse(p, {0.6, -7.0}, 4.6, 5.2)) {
        if (p.y < -9.0 || (p.x < -1.2 && p.y < -4.5)) return kHair;
        if (p.y >= -8.6 && p.y <= -6.6 && p.x >= 1.5) return p.x > 4.0 && p.y < -7.6 ? kGlint : kGlasses;
        return kSkin;
    }
    if (in_capsule(p, {0, 0.5}, {0.4, -2.5}, 1.8)) return kSkin;
    return kKey;
}

Rgb torso(Vec p) {
    const bool body = in_capsule(p, {-0.6, -8.0}, {0.0, 8.5}, 5.0) || in_ellipse(p, {-0.5, -7.0}, 5.4, 4.2);
    if (!body) return kKey;
    if (p.y >= -11.5 && p.y <= -7.5 && p.x >= 1.0 && p.x <= 4.6) return p.x >= 2.4 && p.x <= 3.8 ? kAccent : kShirt;
    if (p.y > -7.5 && p.y <= 3.0 && p.x >= 2.6 && p.x <= 3.9) return kAccent;
    if (p.y >= 7.4 && p.y <= 8.8) return kSuitDark;
    return kSuit;
}

Rgb arm_upper(Vec p) { return in_capsule(p, {0, 0}, {0, 10.5}, 2.3) ? kSuit : kKey; }

Rgb arm_lower(Vec p) {
    if (!in_capsule(p, {0, 0}, {-0.8, 10.5}, 2.1)) return kKey;
    return p.y > 9.2 ? kShirt : kSuit;
}

Rgb hand(Vec p) { return in_capsule(p, {0, 0.3}, {0.6, 3.2}, 1.8) ? kSkin : kKey; }

Rgb leg_upper(Vec p) { return in_capsule(p, {0, 0}, {-0.8, 13.5}, 3.1) ? kSuitDark : kKey; }

Rgb leg_lower(Vec p) { return in_capsule(p, {0, 0}, {0, 13.5}, 2.6) ? kSuitDark : kKey; }

Rgb foot(Vec p) {
    if (in_capsule(p, {-1.2, 0.8}, {3.6, 1.6}, 1.9)) return p.y > 2.9 ? kAccent : kShoe;
    if (in_capsule(p, {0, -1.5}, {0, 0.5}, 2.3)) return kSuitDark;
    return kKey;
}

Rgb toe(Vec p) {
    if (!in_capsule(p, {0.0, -1.2}, {3.4, -0.6}, 1.5)) return kKey;
    return p.y > 0.0 ? kAccent : kShoe;
}

struct PartDef {
    const char* name;  // gfx/agent/man_<name>
    PartShape shape;
};

Rgb darker(Rgb c) {
    return {static_cast<std::uint8_t>(c.r * 3 / 5), static_cast<std::uint8_t>(c.g * 3 / 5),
            static_cast<std::uint8_t>(c.b * 3 / 5)};
}
Rgb lighter(Rgb c) {
    auto up = [](int v) { return static_cast<std::uint8_t>(std::min(255, v + (255 - v) / 6 + 10)); };
    return {up(c.r), up(c.g), up(c.b)};
}

// The light from the top left, put on a finished frame: an edge facing down
// or right gets the dark outline, one facing up or left a highlight.
void shade(Image& img, int x0, int y0, int w, int h) {
    const Image src = img;
    auto solid = [&](int x, int y) {
        return x >= x0 && y >= y0 && x < x0 + w && y < y0 + h && !(src.at(x, y) == kKey);
    };
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            if (!solid(x, y)) continue;
            const Rgb c = src.at(x, y);
            if (!solid(x + 1, y) || !solid(x, y + 1)) img.at(x, y) = c == kAccent || c == kShirt ? darker(c) : kOutline;
            else if (!solid(x - 1, y) || !solid(x, y - 1)) img.at(x, y) = lighter(c);
        }
}

// The part's reach from its joint, so the frames are only as large as needed.
int reach(const PartShape& shape) {
    int r = 0;
    for (int y = -24; y <= 24; ++y)
        for (int x = -24; x <= 24; ++x)
            if (!(shape({x + 0.0, y + 0.0}) == kKey))
                r = std::max(r, static_cast<int>(std::ceil(std::sqrt(double(x * x + y * y)))));
    return r + 1;
}

std::string frame_rect(int index, int l, int t, int r, int b) {
    return "[FRAME]\n" + std::to_string(index) + "\n[IMAGE_RECT]\n(" + std::to_string(l) + "," + std::to_string(t) +
           ")-(" + std::to_string(r) + "," + std::to_string(b) + ")\n";
}

std::string def_header(const std::string& image, int frames) {
    return "# Made by qor_assetgen.\n[SPRITE_IMAGE]\n\"" + image + "\"\n[SPRITE_FRAMES]\n" + std::to_string(frames) +
           "\n[HIT_TYPE]\nPIXEL\n[HANDLE]\nCENTRE\n[TRANSPARENT]\n0x00FF00FF\n";
}

void make_part(Output& out, const PartDef& part) {
    // The part is drawn once, four times finer than the screen, around its
    // joint...
    const int r = reach(part.shape);
    const int size = 2 * r + 1;
    constexpr int kFine = 4;
    const int fine = size * kFine;
    Image drawn(fine, fine, kKey);
    for (int y = 0; y < fine; ++y)
        for (int x = 0; x < fine; ++x)
            drawn.at(x, y) = part.shape({(x + 0.5) / kFine - r - 0.5, (y + 0.5) / kFine - r - 0.5});
    // ...and turned: each frame pixel takes the one drawn pixel under its
    // centre, so no colour is mixed and the key stays exact. Positive angles
    // turn clockwise on the screen, as the figure's layout does.
    Image sheet(72 * size, 2 * size, kKey);
    for (int i = 0; i < 72; ++i) {
        const double a = i * 5.0 * 3.141592653589793 / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double dx = x - r, dy = y - r;
                const int sx = static_cast<int>(std::floor(((dx * c + dy * s) + r + 0.5) * kFine));
                const int sy = static_cast<int>(std::floor(((-dx * s + dy * c) + r + 0.5) * kFine));
                const Rgb col = drawn.contains(sx, sy) ? drawn.at(sx, sy) : kKey;
                sheet.at(i * size + x, y) = col;
                sheet.at(i * size + (size - 1 - x), size + y) = col;  // facing left: the mirror
            }
        shade(sheet, i * size, 0, size, size);
        shade(sheet, i * size, size, size, size);
    }
    const std::string base = std::string("gfx/agent/man_") + part.name;
    std::string text = def_header(std::string("gfx\\agent\\man_") + part.name + ".bmp", 144);
    for (int f = 0; f < 144; ++f) {
        const int x = (f % 72) * size, y = (f / 72) * size;
        text += frame_rect(f, x, y, x + size, y + size);
    }
    text += "[SPRITE_END]\n";
    out.write(base + ".bmp", encode_bmp(sheet));
    out.write(base + ".txt", Bytes(text.begin(), text.end()));
    if (out.previews_wanted()) {
        Image strip(18 * size, 2 * size, kKey);  // every fourth angle, both facings
        for (int i = 0; i < 18; ++i)
            for (int y = 0; y < 2 * size; ++y)
                for (int x = 0; x < size; ++x) strip.at(i * size + x, y) = sheet.at(i * 4 * size + x, y);
        out.add_preview("agent", std::string("man_") + part.name + " (every 20 degrees)", strip, kKey);
    }
}

// The searching figure from behind, arms up into the furniture, its feet on
// the floor line: 48 by 63, the handle (the frame's centre) 31 above the feet.
Rgb searcher(Vec p) {
    const double x = p.x - 24, y = p.y;
    // legs
    if (in_capsule({x, y}, {-4, 40}, {-6, 58}, 3.0) || in_capsule({x, y}, {4, 40}, {6, 58}, 3.0))
        return y > 57 ? kShoe : kSuitDark;
    if (in_ellipse({x, y}, {-6.5, 60}, 3.5, 2.2) || in_ellipse({x, y}, {6.5, 60}, 3.5, 2.2))
        return y > 61 ? kAccent : kShoe;
    // arms reaching up and forward
    if (in_capsule({x, y}, {-6, 20}, {-11, 8}, 2.4) || in_capsule({x, y}, {6, 20}, {10, 7}, 2.4)) return kSuit;
    if (in_capsule({x, y}, {-11, 8}, {-9, 1}, 1.9) || in_capsule({x, y}, {10, 7}, {8, 1}, 1.9)) return kSkin;
    // body and head from behind
    if (in_capsule({x, y}, {0, 22}, {0, 38}, 6.4) || in_ellipse({x, y}, {0, 22}, 7.5, 4.5)) {
        if (y > 36.5 && y < 38.5) return kSuitDark;
        if (y < 19.5 && std::abs(x) < 2.5) return kAccent;  // the scarf's knot at the back
        return kSuit;
    }
    if (in_ellipse({x, y}, {0, 12}, 4.8, 5.4)) return y > 14.5 && std::abs(x) > 3.2 ? kSkin : kHair;
    return kKey;
}

void make_searcher(Output& out) {
    Image img(48, 63, kKey);
    for (int y = 0; y < 63; ++y)
        for (int x = 0; x < 48; ++x) img.at(x, y) = searcher({double(x), double(y)});
    shade(img, 0, 0, 48, 63);
    std::string text =
        def_header("gfx\\agent\\qor_agent_search.bmp", 1) + frame_rect(0, 0, 0, 48, 63) + "[SPRITE_END]\n";
    out.write("gfx/agent/qor_agent_search.bmp", encode_bmp(img));
    out.write("gfx/agent/qor_agent_search.txt", Bytes(text.begin(), text.end()));
    out.add_preview("agent", "qor_agent_search", img, kKey);
}

}  // namespace

void generate_agent(Output& out, const Options&) {
    const PartDef parts[] = {
        {"head", head},           {"torso", torso},   {"arm_upper", arm_upper},
        {"arm_lower", arm_lower}, {"arm_hand", hand}, {"leg_upper", leg_upper},
        {"leg_lower", leg_lower}, {"foot", foot},     {"toe", toe},
    };
    for (const PartDef& p : parts) make_part(out, p);
    make_searcher(out);
}

}  // namespace qor::assetgen
