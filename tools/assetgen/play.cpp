// The pictures of the play screens: the elevator's shaft view (rock, corridor
// walls in three room colours, corridor floor strips and edges, the car inside
// and its eight fronts, the pulley frames, the eight shaft columns, the cable
// strips), the search panel's four images and the terminal screen with its
// digits, pointer and notices.
//
// Layouts the game relies on:
// - qor_corridor_{blue,green,yellow}.bmp 552 x 80: left wall at x 0, right at
//   x 280, each 272 wide; qor_corridor_floor.bmp 552 x 96: strip k (square k
//   lit, 0 none) at y 16 k; qor_corridor_edge.bmp 552 x 256: shaft s's top
//   edge at y 32 s, bottom edge at y 32 s + 16. The right side's picture is
//   shown at screen x 368, so its source x is screen x - 88.
// - rocks.bmp 640 x 256, a tile that repeats downwards.
// - qor_elevator_bg.bmp 72 x 112 at screen (284, 94); qor_elevator_fg.bmp
//   384 x 256, black key: shaft s's front 96 x 128 at ((s % 4) 96, (s / 4) 128),
//   shown at (272, 80); qor_elevator_top.bmp 44 x 96, black key, six pulley
//   frames at y 16 f; qor_elevator_shaft.bmp 512 x 576, magenta key: per
//   shaft a column 128 wide at ((s % 4) 128, (s / 4) 288) with six 32-row
//   wheel frames, a 48-row section at +192 and the bottom at +240;
//   qor_elevator_cable.bmp 80 x 80, black key, two strips 40 wide.
// - qor_search_info.bmp 257 x 129: snooze found (0, 0), lift found (0, 65),
//   searching (129, 0) with its bar in rows 39 to 56, nothing found (129, 65).
// - terminal_screen.bmp 640 x 600: the screen, digits d at (15 d, 480) 15 x 22,
//   the pointer (150, 484) 32 x 20, accepted (0, 506) and refused (0, 553)
//   303 x 47. Menu lines at y 134 (lifts), 222 (snooze), 309 (exit).
//
// The agent stands with its feet at screen row 188 in the car and in the
// corridors, so floors are drawn there.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assetgen.hpp"
#include "text.hpp"

namespace qor::assetgen {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kInk{14, 14, 20};

Rgb mix(Rgb a, Rgb b, double t) {
    auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}
Rgb shade(Rgb c, double f) {
    auto s = [f](int x) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(x * f)), 1, 255)); };
    return {s(c.r), s(c.g), s(c.b)};
}
// A small hash for stable texture without visible noise patterns.
unsigned hash(int x, int y, int s) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(s) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
void bevel(Image& img, int x, int y, int w, int h, Rgb face) {
    img.fill_rect(x, y, w, h, face);
    img.fill_rect(x, y, w, 1, shade(face, 1.3));
    img.fill_rect(x, y, 1, h, shade(face, 1.2));
    img.fill_rect(x, y + h - 1, w, 1, shade(face, 0.55));
    img.fill_rect(x + w - 1, y, 1, h, shade(face, 0.6));
}

// ---------------------------------------------------------------------------------------------
// Text from DejaVu, one bit per pixel with a shadow.

using Writer = TextWriter;

// ---------------------------------------------------------------------------------------------
// The elevator.

constexpr Rgb kRock{92, 78, 66};
constexpr Rgb kConcrete{124, 126, 132};
constexpr Rgb kSteel{150, 156, 168};
constexpr Rgb kHazard{236, 190, 30};
// The eight shafts differ in their trim, so the player knows which one he rides.
constexpr Rgb kShaftTrim[8] = {{200, 60, 50},  {50, 140, 200}, {236, 190, 30}, {70, 170, 90},
                               {170, 80, 190}, {230, 120, 40}, {60, 180, 180}, {200, 200, 210}};

Image make_rocks() {
    Image img(640, 256, kRock);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 640; ++x) {
            // Soft strata that wrap vertically so the tile repeats without a seam.
            const double band = std::sin((y + 7.0 * std::sin(x / 53.0)) * 2 * M_PI / 64.0);
            const unsigned h = hash(x / 3, y / 3, 1);
            double f = 0.92 + 0.08 * band + ((h & 15) == 0 ? -0.08 : 0.0);
            img.at(x, y) = shade(kRock, f);
        }
    // A few boulders, each with light from the top left.
    for (int i = 0; i < 40; ++i) {
        const int cx = static_cast<int>(hash(i, 0, 2) % 640), cy = static_cast<int>(hash(i, 1, 2) % 256);
        const int r = 5 + static_cast<int>(hash(i, 2, 2) % 9);
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (dx * dx + dy * dy > r * r) continue;
                const int x = (cx + dx + 640) % 640, y = (cy + dy + 256) % 256;
                const double light = 1.0 - 0.25 * (dx + dy) / static_cast<double>(r);
                img.at(x, y) = shade(kRock, 0.85 * light);
            }
    }
    return img;
}

// One corridor wall 272 x 80 at (x0, 0): a panelled wall in the room's colour,
// the opening towards the room on the far side.
void corridor_wall(Image& img, int x0, Rgb paint, bool left) {
    img.fill_rect(x0, 0, 272, 80, shade(paint, 0.8));
    for (int p = 0; p < 272; p += 34) {
        bevel(img, x0 + p + 2, 8, 30, 60, paint);
        img.fill_rect(x0 + p + 6, 30, 22, 2, shade(paint, 0.65));
    }
    img.fill_rect(x0, 0, 272, 4, shade(paint, 0.5));
    img.fill_rect(x0, 72, 272, 8, shade(kConcrete, 0.8));
    // Lamps along the ceiling.
    for (int p = 24; p < 272; p += 68) img.fill_rect(x0 + p, 4, 16, 3, {250, 240, 200});
    // The door frame at the room's end.
    const int fx = left ? x0 : x0 + 272 - 10;
    bevel(img, fx, 0, 10, 80, kSteel);
}

// The floor strip with square `lit` (1 to 5) glowing, 0 none.
void corridor_floor(Image& img, int y0, int lit) {
    static const int kLeftX1[5] = {236, 169, 102, 36, 0}, kLeftX2[5] = {272, 236, 169, 102, 36};
    static const int kRightX1[5] = {368, 404, 471, 538, 604}, kRightX2[5] = {404, 471, 538, 604, 640};
    img.fill_rect(0, y0, 552, 16, shade(kConcrete, 0.7));
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 5; ++i) {
            const int a = side == 0 ? kLeftX1[i] : kRightX1[i] - 88;
            const int b = side == 0 ? kLeftX2[i] : kRightX2[i] - 88;
            const Rgb c = lit == i + 1 ? Rgb{120, 230, 255} : shade(kConcrete, 0.95);
            img.fill_rect(a + 1, y0 + 1, b - a - 2, 7, c);
            img.fill_rect(a + 1, y0 + 1, b - a - 2, 1, shade(c, 1.2));
            img.fill_rect(a + 1, y0 + 8, b - a - 2, 1, shade(c, 0.6));
        }
    img.fill_rect(0, y0 + 9, 552, 7, shade(kConcrete, 0.5));
}

void corridor_edges(Image& img, int shaft) {
    const Rgb trim = kShaftTrim[shaft];
    const int y = 32 * shaft;
    img.fill_rect(0, y, 552, 16, shade(kConcrete, 0.6));
    img.fill_rect(0, y + 12, 552, 4, shade(trim, 0.8));
    img.fill_rect(0, y + 16, 552, 16, shade(kConcrete, 0.55));
    img.fill_rect(0, y + 16, 552, 3, shade(trim, 0.8));
    for (int x = 0; x < 552; x += 16) {
        img.fill_rect(x, y + 4, 2, 2, shade(kConcrete, 0.9));
        img.fill_rect(x + 8, y + 24, 2, 2, shade(kConcrete, 0.8));
    }
}

Image make_car_inside() {
    Image img(72, 112, {70, 74, 86});
    for (int x = 4; x < 72; x += 12) img.fill_rect(x, 6, 2, 90, {58, 62, 72});
    img.fill_rect(0, 0, 72, 6, {44, 46, 54});
    img.fill_rect(26, 1, 20, 4, {250, 240, 200});  // the car's light
    img.fill_rect(0, 94, 72, 18, {52, 54, 62});    // the floor the agent stands on
    img.fill_rect(0, 94, 72, 2, {110, 114, 126});
    return img;
}

void car_front(Image& img, int x0, int y0, Rgb trim) {
    img.fill_rect(x0, y0, 96, 128, kBlack);
    // Frame posts and beams; the middle stays open (black) so the agent shows.
    bevel(img, x0, y0, 12, 128, kSteel);
    bevel(img, x0 + 84, y0, 12, 128, kSteel);
    bevel(img, x0, y0, 96, 14, kSteel);
    bevel(img, x0, y0 + 110, 96, 18, shade(kSteel, 0.85));
    for (int x = 0; x < 96; x += 12) img.fill_rect(x0 + x, y0 + 114, 6, 10, x % 24 == 0 ? kHazard : kInk);
    img.fill_rect(x0 + 2, y0 + 16, 8, 92, shade(trim, 0.9));
    img.fill_rect(x0 + 86, y0 + 16, 8, 92, shade(trim, 0.9));
    img.fill_rect(x0 + 40, y0 + 4, 16, 6, trim);
}

void pulley(Image& img, int f) {
    const int y0 = 16 * f;
    const int cx = 22, cy = y0 + 8;
    for (int y = y0; y < y0 + 16; ++y)
        for (int x = 0; x < 44; ++x) {
            const double dx = x - cx + 0.5, dy = y - cy + 0.5, d = std::sqrt(dx * dx + dy * dy);
            if (d <= 7.5) {
                const double a = std::atan2(dy, dx) + f * (M_PI / 9);
                const bool spoke = std::fmod(a + 8 * M_PI, M_PI / 3) < 0.35;
                img.at(x, y) = d > 6 ? Rgb{90, 94, 106} : spoke ? Rgb{210, 214, 224} : Rgb{60, 62, 70};
            }
        }
    img.fill_rect(2, y0 + 12, 40, 4, kSteel);
    img.fill_rect(2, y0 + 12, 40, 1, shade(kSteel, 1.3));
}

void shaft_column(Image& img, int shaft) {
    const int u = (shaft % 4) * 128, v = (shaft / 4) * 288;
    const Rgb trim = kShaftTrim[shaft];
    auto walls = [&](int y0, int rows) {
        for (int y = y0; y < y0 + rows; ++y) {
            img.fill_rect(u, y, 128, 1, {40, 42, 48});
            img.fill_rect(u, y, 10, 1, shade(kConcrete, 0.9));
            img.fill_rect(u + 118, y, 10, 1, shade(kConcrete, 0.75));
            img.fill_rect(u + 14, y, 3, 1, kSteel);  // guide rails
            img.fill_rect(u + 111, y, 3, 1, kSteel);
        }
    };
    // Six frames of the wheel at the top of the shaft.
    for (int f = 0; f < 6; ++f) {
        const int y0 = v + 32 * f;
        img.fill_rect(u, y0, 128, 32, kMagenta);
        bevel(img, u, y0, 128, 10, shade(kConcrete, 0.8));
        walls(y0 + 10, 22);
        const int cx = u + 64, cy = y0 + 18;
        for (int y = y0 + 10; y < y0 + 32; ++y)
            for (int x = u + 48; x < u + 80; ++x) {
                const double dx = x - cx + 0.5, dy = y - cy + 0.5, d = std::sqrt(dx * dx + dy * dy);
                if (d > 13) continue;
                const double a = std::atan2(dy, dx) + f * (M_PI / 9);
                const bool spoke = std::fmod(a + 8 * M_PI, M_PI / 2) < 0.3;
                img.at(x, y) = d > 11 ? shade(trim, 0.8) : spoke || d < 3 ? Rgb{210, 214, 224} : Rgb{40, 42, 48};
            }
    }
    // The repeating section: walls, rails and a hazard band on one beam.
    walls(v + 192, 48);
    img.fill_rect(u, v + 192 + 22, 128, 4, shade(kConcrete, 0.6));
    for (int x = 0; x < 10; x += 4) img.fill_rect(u + x, v + 192 + 30, 2, 2, trim);
    // The pit at the bottom.
    walls(v + 240, 48);
    bevel(img, u, v + 240 + 30, 128, 18, shade(kConcrete, 0.7));
    for (int x = 0; x < 128; x += 16) img.fill_rect(u + x, v + 240 + 32, 8, 4, kHazard);
}

Image make_cable() {
    Image img(80, 80, kBlack);
    // Each strip carries a twisted cable whose pattern repeats every 6 rows, so
    // the game can move it by the car's position modulo 6.
    for (int s = 0; s < 2; ++s)
        for (int y = 0; y < 80; ++y) {
            const int x0 = s * 40 + (s == 0 ? 6 : 30);
            const int phase = y % 6;
            img.at(x0, y) = phase < 3 ? Rgb{170, 174, 186} : Rgb{96, 100, 110};
            img.at(x0 + 1, y) = phase < 3 ? Rgb{96, 100, 110} : Rgb{170, 174, 186};
            img.at(x0 + 2, y) = {60, 62, 70};
        }
    return img;
}

// ---------------------------------------------------------------------------------------------
// The search panel and the terminal screen.

constexpr Rgb kPanel{38, 46, 60}, kPanelLight{120, 134, 162}, kLcdInk{150, 238, 200}, kLcdShadow{6, 20, 22};

void panel_frame(Image& img, int x, int y) {
    bevel(img, x, y, 128, 64, kPanel);
    img.fill_rect(x + 3, y + 3, 122, 58, {18, 44, 48});
    img.fill_rect(x + 3, y + 3, 122, 1, kPanelLight);
}

Image make_search_info(const Writer& w) {
    Image img(257, 129, kBlack);
    const TextStyle label{"DejaVuSansCondensed-Bold.ttf", 11, kLcdInk, kLcdShadow};
    const TextStyle small{"DejaVuSansCondensed.ttf", 10, {110, 190, 170}, kLcdShadow};
    panel_frame(img, 0, 0);
    w.draw(img, label, "SNOOZE CODE", 64, 10, true);
    w.draw(img, small, "robots sleep 15 s", 64, 28, true);
    w.draw(img, small, "use a terminal", 64, 42, true);
    panel_frame(img, 0, 65);
    w.draw(img, label, "LIFT CODE", 64, 75, true);
    w.draw(img, small, "lifts back to start", 64, 93, true);
    w.draw(img, small, "use a terminal", 64, 107, true);
    panel_frame(img, 129, 0);
    w.draw(img, label, "SEARCHING...", 129 + 64, 12, true);
    // The bar: the game covers what is done with grey from the right.
    for (int x = 0; x < 128; ++x) img.fill_rect(129 + x, 39, 1, 18, mix({60, 220, 120}, {240, 200, 40}, x / 127.0));
    img.fill_rect(129, 39, 128, 1, {200, 255, 220});
    panel_frame(img, 129, 65);
    w.draw(img, label, "NOTHING", 129 + 64, 80, true);
    w.draw(img, label, "FOUND", 129 + 64, 96, true);
    return img;
}

Image make_terminal(const Writer& w) {
    constexpr Rgb kBezel{70, 74, 86}, kScreen{62, 50, 36}, kAmber{255, 176, 64}, kAmberDim{150, 96, 30};
    Image img(640, 600, kBlack);
    for (int y = 0; y < 480; ++y) img.fill_rect(0, y, 640, 1, shade(kBezel, 1.1 - 0.3 * y / 480.0));
    bevel(img, 110, 40, 420, 320, shade(kBezel, 0.8));
    img.fill_rect(126, 54, 388, 292, {20, 16, 12});
    img.fill_rect(138, 64, 374, 270, kScreen);
    // Faint scan lines on the glass.
    for (int y = 64; y < 334; y += 3) img.fill_rect(138, y, 374, 1, shade(kScreen, 0.9));
    const TextStyle head{"DejaVuSansMono-Bold.ttf", 16, kAmber, {30, 22, 14}};
    const TextStyle menu{"DejaVuSansMono-Bold.ttf", 18, kAmber, {30, 22, 14}};
    const TextStyle note{"DejaVuSansMono.ttf", 12, kAmberDim, {30, 22, 14}};
    w.draw(img, head, "SECURITY TERMINAL", 150, 72);
    w.draw(img, head, "No.", 390, 72);  // the game writes the terminal's number after it
    w.draw(img, note, "spend the codes you have found", 150, 100);
    w.draw(img, menu, "RESET THE LIFTS", 190, 134);
    w.draw(img, menu, "SNOOZE THE ROBOTS", 190, 222);
    w.draw(img, menu, "LOG OFF", 190, 309);
    // The game writes below LOG OFF which keys choose and select (the
    // player's own) and, beside the two codes, how many are held.
    // The keyboard and the desk below the screen.
    bevel(img, 150, 380, 340, 60, kBezel);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 14; ++k) bevel(img, 160 + k * 23, 388 + r * 16, 20, 13, {180, 184, 196});
    img.fill_rect(0, 452, 640, 28, {48, 40, 34});
    // Digits 0 to 9 in the strip below the screen.
    const TextStyle digit{"DejaVuSansMono-Bold.ttf", 17, kAmber, {30, 22, 14}};
    for (int d = 0; d < 10; ++d) {
        img.fill_rect(15 * d, 480, 15, 22, kScreen);
        w.draw(img, digit, std::string(1, static_cast<char>('0' + d)), 15 * d + 2, 480);
    }
    // The pointer: an amber arrow on the screen's colour.
    img.fill_rect(150, 484, 32, 20, kScreen);
    for (int y = 0; y < 20; ++y) {
        const int half = y < 10 ? y : 19 - y;
        img.fill_rect(152, 484 + y, 2 * half + 8, 1, kAmber);
    }
    // The notices, green for accepted and red for refused.
    bevel(img, 0, 506, 303, 47, {40, 110, 60});
    w.draw(img, menu, "CODE ACCEPTED", 151, 518, true);
    bevel(img, 0, 553, 303, 47, {140, 40, 36});
    w.draw(img, menu, "NO CODE LEFT", 151, 565, true);
    return img;
}

void emit(Output& out, const std::string& name, const Image& img, Rgb key) {
    out.write("gfx/" + name + ".bmp", encode_bmp(img));
    out.add_preview("play", name, img, key);
}

}  // namespace

void generate_play(Output& out, const Options& opt) {
    emit(out, "rocks", make_rocks(), kMagenta);
    const char* kColourNames[3] = {"blue", "green", "yellow"};
    const Rgb kColours[3] = {{70, 110, 200}, {70, 170, 90}, {210, 190, 60}};
    for (int c = 0; c < 3; ++c) {
        Image wall(552, 80, kBlack);
        corridor_wall(wall, 0, kColours[c], true);
        corridor_wall(wall, 280, kColours[c], false);
        emit(out, std::string("qor_corridor_") + kColourNames[c], wall, kMagenta);
    }
    Image floor(552, 96, kBlack);
    for (int k = 0; k < 6; ++k) corridor_floor(floor, 16 * k, k);
    emit(out, "qor_corridor_floor", floor, kMagenta);
    Image edges(552, 256, kBlack);
    for (int s = 0; s < 8; ++s) corridor_edges(edges, s);
    emit(out, "qor_corridor_edge", edges, kMagenta);
    emit(out, "qor_elevator_bg", make_car_inside(), kMagenta);
    Image fronts(384, 256, kBlack);
    for (int s = 0; s < 8; ++s) car_front(fronts, (s % 4) * 96, (s / 4) * 128, kShaftTrim[s]);
    emit(out, "qor_elevator_fg", fronts, kBlack);
    Image top(44, 96, kBlack);
    for (int f = 0; f < 6; ++f) pulley(top, f);
    emit(out, "qor_elevator_top", top, kBlack);
    Image shaft(512, 576, kMagenta);
    for (int s = 0; s < 8; ++s) shaft_column(shaft, s);
    emit(out, "qor_elevator_shaft", shaft, kMagenta);
    emit(out, "qor_elevator_cable", make_cable(), kBlack);
    const Writer w(opt);
    emit(out, "qor_search_info", make_search_info(w), kBlack);
    emit(out, "terminal_screen", make_terminal(w), kMagenta);
}

}  // namespace qor::assetgen
