// The rooms' back walls: "gfx/qor_backdrop_N.bmp", 640 by 480, one for each
// background colour of the room file (N as the game numbers them: WHITE, RED,
// ORANGE, YELLOW, GREEN, CYAN, BLUE). Each is a wall in its room's colour,
// of the fill's value and of low contrast, so the robots, the furniture and
// the agent stand out from it at least as well as from the fill: plaster,
// brick, wood panelling, ceramic tiles or riveted steel, chosen by the
// colour. The game draws the one of the room's colour in place
// of the fill when the look is DETAILED.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "assetgen.hpp"

namespace qor::assetgen {

namespace {

constexpr int kW = 640;
constexpr int kH = 480;
constexpr int kColours = 7;

// The flat fills the game uses for the classic look.
constexpr Rgb kFill[kColours] = {{192, 192, 192}, {192, 0, 0},   {208, 104, 0}, {192, 192, 0},
                                 {0, 192, 0},     {0, 192, 192}, {96, 96, 192}};

enum class Wall { Plaster, Brick, Panels, Tiles, Steel };
constexpr Wall kWall[kColours] = {Wall::Plaster, Wall::Brick, Wall::Panels, Wall::Tiles,
                                  Wall::Steel,   Wall::Tiles, Wall::Steel};

// The wall's middle value against the fill. The agent, the robots and the
// furniture are darker than every fill (their mean luminance is about a
// third of the lightest fill's), so a darker wall would make them stand out
// less; the wall keeps the fill's value, lifted a little towards grey, and
// its pattern stays within a few percent of it.
constexpr double kShade = 1.0;
constexpr double kLift = 14.0;

// A repeatable value noise in [0, 1) by cell: the same picture every build.
double hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777216.0;
}

double smooth_noise(double x, double y, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = hash(x0, y0, seed), b = hash(x0 + 1, y0, seed);
    const double c = hash(x0, y0 + 1, seed), d = hash(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Two octaves around 0, in about -0.5 to 0.5.
double mottle(int x, int y, double size, int seed) {
    return smooth_noise(x / size, y / size, seed) * 0.65 +
           smooth_noise(x / (size / 3), y / (size / 3), seed + 7) * 0.35 - 0.5;
}

// The wall's colour at brightness `f` around its middle value (1 = middle).
Rgb shade(Rgb fill, double f) {
    // A fill with an empty channel (pure red or green) gets a little of it,
    // so the wall is not a flat primary.
    auto ch = [f](int v) {
        const double lifted = v * kShade + kLift;
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(lifted * f)), 8, 255));
    };
    return {ch(fill.r), ch(fill.g), ch(fill.b)};
}

// Each returns the brightness factor of the wall at a pixel.
double plaster(int x, int y) {
    double f = 1.0 + 0.07 * mottle(x, y, 48, 11) + 0.025 * (hash(x, y, 3) - 0.5);
    // A dado line at two thirds of the room's height.
    if (y >= 262 && y < 265) f -= 0.09;
    if (y == 265) f += 0.05;
    return f;
}

double brick(int x, int y) {
    constexpr int kBrickW = 40, kBrickH = 16;
    const int row = y / kBrickH;
    const int shifted = x + (row % 2) * (kBrickW / 2);
    const int col = shifted / kBrickW;
    const int bx = shifted % kBrickW, by = y % kBrickH;
    if (by < 2 || bx < 2) return 0.80;  // the mortar sits back
    double f = 1.0 + 0.08 * (hash(col, row, 5) - 0.5) + 0.04 * mottle(x, y, 10, 9);
    if (by == 2 || bx == 2) f += 0.04;  // a lit upper left edge
    return f;
}

double panels(int x, int y) {
    constexpr int kPanelW = 80;
    const int px = x % kPanelW;
    if (px < 2) return 0.78;
    // Wood grain: long wavy streaks along y.
    const double grain = std::sin((px + 6 * smooth_noise(x / 80.0, y / 40.0, 21)) * 0.55) * 0.5 + 0.5;
    double f = 0.97 + 0.06 * grain + 0.05 * (hash(x / kPanelW, 0, 13) - 0.5);
    if (px == 2) f += 0.05;
    if (y >= 300 && y < 303) f -= 0.10;  // the rail
    return f;
}

double tiles(int x, int y) {
    constexpr int kTile = 32;
    const int tx = x % kTile, ty = y % kTile;
    if (tx < 2 || ty < 2) return 0.84;  // grout
    double f = 1.0 + 0.05 * (hash(x / kTile, y / kTile, 17) - 0.5);
    // A soft glaze: a little lighter towards each tile's upper left.
    f += 0.03 * (1.0 - (tx + ty) / (2.0 * kTile));
    return f;
}

double steel(int x, int y) {
    constexpr int kPlateW = 160, kPlateH = 80;
    const int px = x % kPlateW, py = y % kPlateH;
    if (px < 2 || py < 2) return 0.76;
    double f = 0.98 + 0.04 * std::sin(y * 0.9 + hash(x / kPlateW, y / kPlateH, 31) * 6) * 0.5 +
               0.05 * (hash(x / kPlateW, y / kPlateH, 29) - 0.5);
    // Rivets in each plate's corners.
    for (const int rx : {8, kPlateW - 9})
        for (const int ry : {8, kPlateH - 9}) {
            const int dx = px - rx, dy = py - ry;
            if (dx * dx + dy * dy <= 5) f = dx + dy < 0 ? 1.12 : 0.86;
        }
    return f;
}

Image backdrop(int colour) {
    Image img(kW, kH, {});
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            double f = 1.0;
            switch (kWall[colour]) {
            case Wall::Plaster: f = plaster(x, y); break;
            case Wall::Brick: f = brick(x, y); break;
            case Wall::Panels: f = panels(x, y); break;
            case Wall::Tiles: f = tiles(x, y); break;
            case Wall::Steel: f = steel(x, y); break;
            }
            img.at(x, y) = shade(kFill[colour], f);
        }
    return img;
}

}  // namespace

void generate_backdrops(Output& out, const Options&) {
    static const char* const kNames[kColours] = {"WHITE", "RED", "ORANGE", "YELLOW", "GREEN", "CYAN", "BLUE"};
    for (int c = 0; c < kColours; ++c) {
        const Image img = backdrop(c);
        out.write("gfx/qor_backdrop_" + std::to_string(c) + ".bmp", encode_bmp(img));
        out.add_preview("backdrops", std::string("qor_backdrop_") + std::to_string(c) + " (" + kNames[c] + ")", img,
                        {255, 0, 255});
    }
}

}  // namespace qor::assetgen
