// The rooms' building blocks: "gfx/qor_platform.bmp" (a row of wall and
// platform tiles for each trim colour, and the lift-stop pieces) and
// "gfx/qor_lift.bmp" (the lift platform's 16 animation frames). Black is the
// see-through colour of both, so no opaque pixel is pure black.
//
// Layout the game relies on: in tile row t (y = 16 t, the trim colour), the
// wall tiles for even and odd map rows at x 0 and 16, and for platform colour
// p the tiles for even and odd map columns at x 32 p + 32 and 32 p + 48. The
// stop pieces are 48 by 18 at (0, 192), drawn behind the lift platform, and
// at (48, 192), drawn over it; each half (24 wide) must stand on its own.
// Lift frame f is 48 by 23 at ((f mod 4) × 48, (f div 4) × 23).
#include <algorithm>
#include <cmath>
#include <string>

#include "assetgen.hpp"

namespace qor::assetgen {

namespace {

constexpr Rgb kClear{0, 0, 0};
constexpr Rgb kInk{14, 14, 20};  // the outline: nearly black, never the key
constexpr int kColours = 7;

// The room file's colour keywords as building paint: a shade deeper than the
// background fills of the same name, so a platform still reads on a room of
// its own colour (the dark outline does the rest).
constexpr Rgb kPaint[kColours] = {
    {206, 208, 216},  // WHITE
    {186, 36, 40},    // RED
    {226, 122, 20},   // ORANGE
    {226, 200, 38},   // YELLOW
    {38, 160, 70},    // GREEN
    {30, 176, 192},   // CYAN
    {70, 92, 214},    // BLUE
};
// The background fills the game uses, for the preview only.
constexpr Rgb kBackground[kColours] = {{192, 192, 192}, {192, 0, 0},   {208, 104, 0}, {192, 192, 0},
                                       {0, 192, 0},     {0, 192, 192}, {96, 96, 192}};

Rgb scale(Rgb c, double f) {
    auto ch = [f](int v) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v * f)), 8, 255));
    };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

Rgb mix(Rgb a, Rgb b, double t) {
    auto ch = [t](int x, int y) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(x + (y - x) * t)), 8, 255));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

// A concrete block of the wall, tinted by the trim colour. Odd map rows shift
// the joint by half a block, so a wall reads as masonry.
void draw_wall(Image& img, int x0, int y0, Rgb trim, bool odd) {
    const Rgb base = mix({112, 114, 122}, trim, 0.22);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Light from the top left: two-step shading down the block.
            Rgb c = scale(base, 1.08 - 0.012 * (x + y));
            const int joint = odd ? 8 : 0;
            const bool vertical = x == (joint + 15) % 16;
            if (y == 15 || vertical) c = scale(base, 0.45);                              // mortar in shadow
            else if (y == 0 || x == joint) c = scale(base, 1.35);                        // lit edges
            else if ((x * 7 + y * 13 + (odd ? 5 : 0)) % 23 == 0) c = scale(base, 0.85);  // a few pores
            img.at(x0 + x, y0 + y) = c;
        }
}

// A floor slab: the trim stripe on its walking surface, the body in the
// platform colour with a rivet per tile, a dark outline above and below so it
// stands out on any background. Odd columns carry the seam between slabs.
void draw_platform(Image& img, int x0, int y0, Rgb paint, Rgb trim, bool odd) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            Rgb c;
            if (y == 0 || y == 15) c = kInk;
            else if (y == 1) c = scale(trim, 1.4);
            else if (y <= 3) c = trim;
            else if (y == 4) c = scale(trim, 0.55);
            else if (y == 14) c = scale(paint, 0.5);
            else c = scale(paint, 1.12 - 0.035 * (y - 5));
            if (odd && x == 15 && y >= 5 && y <= 14) c = scale(paint, 0.55);  // seam
            if (odd && x == 0 && y >= 5 && y <= 13) c = scale(paint, 1.3);
            const int rx = odd ? 8 : 7, ry = 9;
            if (x == rx && y == ry) c = scale(paint, 1.5);  // rivet head
            if (x == rx + 1 && y == ry + 1) c = scale(paint, 0.5);
            img.at(x0 + x, y0 + y) = c;
        }
}

constexpr Rgb kSteel{150, 156, 168};
constexpr Rgb kHazard{236, 190, 30};

// Behind the platform: the dark slot of the stop, with the guide rails at its
// ends and the landing ledge along its top.
void draw_stop_back(Image& img, int x0, int y0) {
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 48; ++x) {
            const int edge = std::min(x, 47 - x);  // distance from the nearer end
            Rgb c = kClear;
            if (edge < 4) {
                c = edge == 0 ? kInk : edge == 1 ? scale(kSteel, 1.25) : scale(kSteel, 0.9 - 0.03 * y);
            } else if (y < 2) {
                c = y == 0 ? scale(kSteel, 1.2) : scale(kSteel, 0.6);
            } else if (y < 16 && edge < 7) {
                c = scale(kSteel, 0.35);  // the recess the platform slides into
            }
            img.at(x0 + x, y0 + y) = c;
        }
}

// Over the platform: the clamps at the ends of the stop, striped as a warning.
void draw_stop_front(Image& img, int x0, int y0) {
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 48; ++x) {
            const int edge = std::min(x, 47 - x);
            Rgb c = kClear;
            if (edge < 5 && y >= 1 && y <= 9) {
                if (edge == 0 || y == 1 || y == 9) c = kInk;
                else c = ((x + y) / 3) % 2 == 0 ? kHazard : Rgb{40, 36, 30};
            } else if (edge < 3 && y > 9 && y < 17) {
                c = y == 16 || edge == 0 ? kInk : scale(kSteel, 1.1 - 0.04 * (y - 10));
            }
            img.at(x0 + x, y0 + y) = c;
        }
}

// One frame of the lift platform: a steel deck with a warning edge, running
// lights that chase along its belly and a geared wheel under each end. A
// frame step moves the lights one pixel on a 16-pixel pattern and turns the
// wheels by a sixteenth of their 90-degree symmetry, so frame 15 leads
// smoothly back into frame 0.
Image lift_frame(int frame) {
    Image img(48, 23, kClear);
    const double phase = frame / 16.0;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 48; ++x) {
            Rgb c = kClear;
            if (y <= 6) {
                if (y == 0 || x == 0 || x == 47) c = kInk;
                else if (y == 1) c = scale(kSteel, 1.35);
                else if (y <= 3) c = ((x + 2 * y) / 4) % 2 == 0 ? kHazard : Rgb{44, 40, 34};  // deck edge
                else if (y == 6) c = kInk;
                else c = scale(kSteel, 1.0 - 0.06 * (y - 4));
            } else if (y <= 11 && x >= 6 && x <= 41) {
                if (y == 11 || x == 6 || x == 41) c = kInk;
                else if (y == 9 && x >= 9 && x <= 38) {
                    // Running lights: a bright head with a fading tail, moving right.
                    const int pos = ((x - 9) - frame + 64) % 16;
                    const double glow = pos < 4 ? 1.0 - pos * 0.22 : 0.12;
                    c = mix({40, 30, 20}, {255, 200, 60}, glow);
                } else {
                    c = scale({96, 100, 112}, 1.05 - 0.05 * (y - 7));
                }
            }
            // Two wheels under the deck, centres (12, 16) and (35, 16).
            for (const int cx : {12, 35}) {
                const double dx = x + 0.5 - (cx + 0.5), dy = y + 0.5 - 16.5;
                const double r = std::sqrt(dx * dx + dy * dy);
                if (r > 6.2) continue;
                const double a = std::atan2(dy, dx) - phase * (M_PI / 2);
                const double spoke = std::fabs(std::sin(2 * a));  // four spokes
                if (r > 5.2) c = kInk;
                else if (r > 3.8) c = scale(kSteel, 1.15 - 0.04 * (dy + 3));
                else if (r < 1.3) c = {220, 60, 50};
                else c = spoke < 0.35 ? scale(kSteel, 1.3) : Rgb{52, 54, 62};
            }
            img.at(x, y) = c;
        }
    return img;
}

// Every platform colour with a wall, on every background, to judge that the
// building reads on each room colour: one band per background.
Image on_backgrounds(const Image& tiles) {
    constexpr int kCellW = 80, kCellH = 48;
    Image sheet(kCellW * kColours, kCellH * kColours, {});
    for (int b = 0; b < kColours; ++b)
        for (int p = 0; p < kColours; ++p) {
            const int ox = p * kCellW, oy = b * kCellH;
            sheet.fill_rect(ox, oy, kCellW, kCellH, kBackground[b]);
            const int trim = (p + 6) % kColours;
            auto tile = [&](int sx, int sy, int dx, int dy) {
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x) {
                        const Rgb c = tiles.at(sx + x, sy + y);
                        if (!(c == kClear)) sheet.at(ox + dx + x, oy + dy + y) = c;
                    }
            };
            for (int row = 0; row < 3; ++row) tile(row % 2 * 16, trim * 16, 4, 0 + row * 16);
            for (int column = 0; column < 3; ++column)
                tile(p * 32 + 32 + column % 2 * 16, trim * 16, 24 + column * 16, 24);
        }
    return sheet;
}

}  // namespace

void generate_rooms(Output& out, const Options&) {
    Image tiles(256, 210, kClear);
    for (int t = 0; t < kColours; ++t) {
        draw_wall(tiles, 0, t * 16, kPaint[t], false);
        draw_wall(tiles, 16, t * 16, kPaint[t], true);
        for (int p = 0; p < kColours; ++p) {
            draw_platform(tiles, p * 32 + 32, t * 16, kPaint[p], kPaint[t], false);
            draw_platform(tiles, p * 32 + 48, t * 16, kPaint[p], kPaint[t], true);
        }
    }
    draw_stop_back(tiles, 0, 192);
    draw_stop_front(tiles, 48, 192);

    Image lift(192, 92, kClear);
    for (int f = 0; f < 16; ++f) lift.blit_keyed(lift_frame(f), (f % 4) * 48, (f / 4) * 23, {255, 0, 255});

    out.write("gfx/qor_platform.bmp", encode_bmp(tiles));
    out.write("gfx/qor_lift.bmp", encode_bmp(lift));
    out.add_preview("rooms", "qor_platform (black is see-through)", tiles, kClear);
    out.add_preview("rooms", "qor_lift (16 frames)", lift, kClear);
    if (out.previews_wanted())
        out.add_preview("rooms", "walls and platforms on every background", on_backgrounds(tiles), {255, 0, 255});
}

}  // namespace qor::assetgen
