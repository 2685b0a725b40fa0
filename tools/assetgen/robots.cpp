// The robots, their lights and zaps, and the orb: pictures and sprite definition files.
//
// A robot is a domed machine on a tracked base, drawn as a lit cylinder so that its 13 rotation
// frames turn it from facing right through facing the viewer to facing left: its visor, belly
// panel and forehead emitter swing round with it. The colour rows tint the body only; the
// lights (beacon, beams, sensor eye and its glow, base lights) are separate pictures the game
// draws over it, the glows added to the screen (black adds nothing). Light comes from the top
// left; every keyed picture has hard edges and a dark outline so it reads on every room colour.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "assetgen.hpp"

namespace qor::assetgen {

namespace {

constexpr Rgb kKey{255, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr double kPi = std::numbers::pi;

constexpr int kRobotW = 32;
constexpr int kRobotH = 42;
constexpr int kRotations = 13;
constexpr int kColourRows = 13;  // frame = colour * 13 + rotation; rooms use 0-6, the credits 12
constexpr int kCentreX = 16;     // the frame's handle (its centre)
constexpr int kCentreY = 21;

// Where the beacon sits by rotation, as the game draws it.
constexpr std::array<int, kRotations> kLightOffsetX{-4, -4, -3, -3, -2, -1, 0, 1, 2, 3, 3, 4, 4};

// Body tints by colour row: the room file's colours first (white, red, orange, yellow, green,
// cyan, blue), spare rows after, and gold for the credits screen.
constexpr std::array<Rgb, kColourRows> kTints{{{196, 202, 212},
                                               {206, 52, 44},
                                               {232, 128, 28},
                                               {228, 204, 44},
                                               {58, 172, 72},
                                               {36, 178, 190},
                                               {64, 92, 214},
                                               {112, 112, 122},
                                               {150, 72, 192},
                                               {222, 112, 162},
                                               {140, 152, 60},
                                               {142, 96, 60},
                                               {236, 188, 76}}};

std::uint8_t clamp8(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

Rgb scale(Rgb c, double k) { return {clamp8(c.r * k), clamp8(c.g * k), clamp8(c.b * k)}; }

Rgb mix(Rgb a, Rgb b, double t) {
    return {clamp8(a.r + (b.r - a.r) * t), clamp8(a.g + (b.g - a.g) * t), clamp8(a.b + (b.b - a.b) * t)};
}

// Never the key: a keyed picture must not lose a pixel it meant to show.
Rgb not_key(Rgb c) { return c == kKey ? Rgb{250, 0, 250} : c; }

// A small fixed generator so every run draws the same bolts.
struct Lcg {
    std::uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    }
};

// Light from the top left and a little in front.
double lambert(double nx, double ny, double nz) {
    const double lx = -0.55, ly = -0.6, lz = 0.58;
    const double len = std::sqrt(lx * lx + ly * ly + lz * lz);
    return std::max(0.0, (nx * lx + ny * ly + nz * lz) / len);
}

// Two or three flat steps of shading instead of a smooth ramp.
Rgb shade(Rgb tint, double light) {
    if (light > 0.82) return mix(scale(tint, 1.12), Rgb{255, 255, 255}, 0.25);
    if (light > 0.55) return scale(tint, 1.0);
    if (light > 0.28) return scale(tint, 0.78);
    return scale(tint, 0.58);
}

// Puts a dark one-pixel outline on every edge pixel of the opaque shape.
void outline(Image& img, int ox, int oy, int w, int h, Rgb dark) {
    std::vector<bool> solid(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) solid[static_cast<size_t>(y * w + x)] = !(img.at(ox + x, oy + y) == kKey);
    auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && solid[static_cast<size_t>(y * w + x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y) && (!at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1)))
                img.at(ox + x, oy + y) = dark;
}

// ---- the robot body ----

// Half-width of the body at a frame row (0 where there is none), as a double for shading.
double body_half_width(int row) {
    if (row >= 7 && row <= 16) {  // the dome
        const double t = (16.5 - row) / 10.0;
        return 11.0 * std::sqrt(std::max(0.0, 1.0 - t * t));
    }
    if (row >= 17 && row <= 30) return 11.0;
    if (row == 31) return 10.0;
    if (row >= 32 && row <= 33) return 8.0;  // the neck above the base
    return 0.0;
}

void draw_robot(Image& img, int ox, int oy, Rgb tint, int rotation) {
    const double theta = kPi * rotation / 12.0;  // 0 faces right, pi/2 the viewer, pi left
    const double front = std::cos(theta);
    auto put = [&](int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < kRobotW && y < kRobotH) img.at(ox + x, oy + y) = not_key(c);
    };
    const Rgb metal{70, 74, 86};

    // Dome and body: a lit cylinder with a round top.
    for (int row = 7; row <= 33; ++row) {
        const double hw = body_half_width(row);
        for (int col = 0; col < kRobotW; ++col) {
            const double nx = (col + 0.5 - kCentreX) / hw;
            if (hw <= 0.0 || std::abs(nx) > 1.0) continue;
            double ny = 0.0;
            if (row <= 16) ny = -(16.5 - row) / 10.0;
            const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny * 0.6));
            Rgb c = shade(row >= 32 ? metal : tint, lambert(nx, ny * 0.8, nz));
            // Where on the round the pixel lies, measured from the robot's front.
            const double azimuth = std::acos(std::clamp(nx, -1.0, 1.0));
            const double d = azimuth - theta;
            if (row >= 18 && row <= 26 && std::abs(d) < 1.35) c = scale(c, 0.45);  // visor recess
            if (row >= 27 && row <= 30 && std::abs(d) < 0.5) {                     // belly panel
                c = scale(tint, 0.5);
                if (row == 28 && std::abs(d) < 0.3 && col % 2 == 0) c = Rgb{230, 236, 240};
            }
            if (row == 17 || row == 31) c = scale(c, 0.7);  // seams
            put(col, row, c);
        }
    }

    // The beacon's collar on top of the dome.
    const int bx = kCentreX + kLightOffsetX[static_cast<size_t>(rotation)];
    for (int col = bx - 2; col <= bx + 1; ++col) {
        put(col, 6, Rgb{60, 62, 72});
        put(col, 7, Rgb{90, 94, 108});
    }

    // The tracked base: a housing with wheels that crowd together as the robot turns to the viewer.
    for (int row = 34; row <= 40; ++row)
        for (int col = 2; col <= 29; ++col) {
            const bool corner = (row == 34 || row == 40) && (col == 2 || col == 29);
            if (corner) continue;
            put(col, row, row == 34 ? Rgb{96, 100, 112} : (row >= 39 ? Rgb{36, 38, 44} : Rgb{58, 60, 70}));
        }
    const double spread = 8.5 * std::abs(front);
    for (int k = -1; k <= 1; ++k) {
        const int wx = kCentreX + static_cast<int>(std::lround(k * spread)) - 1;
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx) {
                if ((dx == 0 || dx == 3) && (dy == 0 || dy == 3)) continue;
                const bool hub = (dx == 1 || dx == 2) && (dy == 1 || dy == 2);
                put(wx + dx - 1, 35 + dy, hub ? Rgb{160, 164, 176} : Rgb{24, 24, 30});
            }
    }

    // The emitter on the forehead, where the zap comes from: a prong in profile, a lens head on.
    const int emitterX = kCentreX + static_cast<int>(std::lround(11.0 * front));
    if (std::abs(front) > 0.3) {
        const int dir = front > 0 ? 1 : -1;
        const int len = static_cast<int>(std::lround(4.0 * std::abs(front)));
        for (int i = -1; i <= len; ++i) {
            put(emitterX + dir * i, 11, Rgb{110, 114, 128});
            put(emitterX + dir * i, 12, Rgb{60, 62, 72});
            put(emitterX + dir * i, 13, Rgb{40, 40, 48});
        }
        put(emitterX + dir * (len + 1), 12, Rgb{150, 230, 255});
    } else {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) put(emitterX + dx, 12 + dy, Rgb{40, 40, 50});
        put(emitterX, 12, Rgb{150, 230, 255});
    }

    outline(img, ox, oy, kRobotW, kRobotH, scale(tint, 0.18));
}

// ---- the lights ----

// The sensor strip: the visor glass with a scanning eye, 31 by 7 at (32 * rotation, 8 * s).
void draw_sensor(Image& strip, Image& glow, int rotation, int s) {
    const double theta = kPi * rotation / 12.0;
    const int sx = 32 * rotation, sy = 8 * s;
    const int gx = 38 * rotation, gy = 16 * s;
    constexpr double kRadius = 11.0;
    // The eye sweeps across the visor and back as the sensor counter runs.
    const double eyeAzimuth = theta - 0.75 + 0.375 * s;
    const bool eyeShows = eyeAzimuth > 0.15 && eyeAzimuth < kPi - 0.15;
    const int eyeCol = kCentreX + static_cast<int>(std::lround(kRadius * std::cos(eyeAzimuth))) - 1;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 31; ++col) {
            const double nx = (col + 0.5 - kCentreX) / kRadius;
            if (std::abs(nx) >= 1.0 || row == 0 || row == 6) continue;
            const double d = std::acos(nx) - theta;
            if (std::abs(d) >= 1.25) continue;
            Rgb c = (row == 1 || row == 5) ? Rgb{28, 30, 36} : Rgb{18, 46, 58};
            if (row == 2 && nx < 0.2) c = Rgb{40, 84, 100};  // a glint on the glass, lit side
            strip.at(sx + col, sy + row) = c;
        }
    if (eyeShows) {
        for (int row = 2; row <= 4; ++row)
            for (int col = eyeCol - 1; col <= eyeCol + 1; ++col)
                if (col >= 0 && col < 31 && !(strip.at(sx + col, sy + row) == kKey))
                    strip.at(sx + col, sy + row) = Rgb{255, 70, 40};
        if (!(strip.at(sx + eyeCol, sy + 3) == kKey)) strip.at(sx + eyeCol, sy + 3) = Rgb{255, 220, 190};
        // Its glow, centred on the eye: the strip's (col, 3) is the glow's (col + 3, 8).
        for (int row = 0; row < 16; ++row)
            for (int col = 0; col < 38; ++col) {
                const double dx = col - (eyeCol + 3), dy = (row - 8) * 1.4;
                const double k = std::exp(-(dx * dx + dy * dy) / (2.0 * 3.2 * 3.2));
                if (k < 0.03) continue;
                glow.at(gx + col, gy + row) = {clamp8(150 * k), clamp8(50 * k), clamp8(24 * k)};
            }
    }
}

// The beacon: 7 frames of 6 by 4, normal row at y 0, alert row at y 6.
Image make_beacon() {
    Image img(42, 10, kKey);
    for (int alert = 0; alert < 2; ++alert)
        for (int f = 0; f < 7; ++f) {
            const int ox = 6 * f, oy = 6 * alert;
            const Rgb dim = alert ? Rgb{150, 24, 18} : Rgb{160, 96, 20};
            const Rgb near = alert ? Rgb{240, 60, 40} : Rgb{236, 168, 52};
            const Rgb hot = alert ? Rgb{255, 180, 160} : Rgb{255, 232, 150};
            const int spot = (f * 5 + 3) / 6;  // the lamp's bright side sweeps across the dome
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 6; ++x) {
                    if (y == 0 && (x == 0 || x == 5)) continue;
                    Rgb c = dim;
                    if (std::abs(x - spot) == 1) c = near;
                    if (x == spot) c = hot;
                    if (y == 3) c = Rgb{56, 58, 68};
                    img.at(ox + x, oy + y) = c;
                }
        }
    return img;
}

// The beacon's beams, added to the screen: 7 rows (y 20 * f) of left, right, alert left, alert
// right beams, 29 by 18. At f 0 the beams point sideways at full length; by f 6 they point at
// and away from the viewer and look short and round.
Image make_beams() {
    Image img(124, 140, kBlack);
    for (int f = 0; f < 7; ++f) {
        const double phi = f / 6.0 * kPi / 2.0;
        const double length = 5.0 + 23.0 * std::cos(phi);
        const double spread = 0.2 + 0.3 * std::sin(phi);
        for (int alert = 0; alert < 2; ++alert) {
            const double r = 1.0, g = alert ? 0.22 : 0.68, b = alert ? 0.12 : 0.22;
            for (int right = 0; right < 2; ++right) {
                const int ox = 62 * alert + 31 * right;
                for (int y = 0; y < 18; ++y)
                    for (int x = 0; x < 29; ++x) {
                        // Distance from the beacon: it stands just off the beam's inner end.
                        const double dx = right ? x + 1.0 : 30.0 - x;
                        const double dy = y + 0.5 - 8.5;
                        if (dx > length) continue;
                        const double half = 1.6 + dx * spread;
                        const double across = std::abs(dy) / half;
                        if (across >= 1.0) continue;
                        const double k = 175.0 * std::pow(1.0 - dx / length, 1.1) * (1.0 - across * across);
                        img.at(ox + x, 20 * f + y) = {clamp8(k * r), clamp8(k * g), clamp8(k * b)};
                    }
            }
        }
    }
    return img;
}

// The base lights under the robot: 8 frames of 12 by 2 (keyed), their glow below at y 2.
Image make_base() {
    Image img(96, 4, kKey);
    for (int b = 0; b < 8; ++b) {
        const int dot = (b * 11 + 3) / 7;
        for (int x = 0; x < 12; ++x) {
            img.at(12 * b + x, 0) = Rgb{70, 74, 86};
            img.at(12 * b + x, 1) = Rgb{34, 36, 42};
            const double k = std::exp(-((x - dot) * (x - dot)) / 6.0);
            img.at(12 * b + x, 2) = {clamp8(20 * k), clamp8(110 * k), clamp8(150 * k)};
            img.at(12 * b + x, 3) = {clamp8(8 * k), clamp8(60 * k), clamp8(90 * k)};
        }
        img.at(12 * b + dot, 0) = Rgb{170, 240, 255};
    }
    return img;
}

// ---- the zap ----

constexpr int kZapW = 96;
constexpr int kZapH = 24;

void plot_bolt(std::vector<std::pair<int, int>>& pts, Lcg& rng, int x0, int x1, double jag) {
    // Midpoint displacement between the two ends, then one point per column.
    std::vector<double> ys(static_cast<size_t>(x1 - x0 + 1), 12.0);
    std::vector<int> knots{x0, x1};
    std::vector<double> kys{12.0, 12.0};
    for (int pass = 0; pass < 5; ++pass) {
        std::vector<int> nk;
        std::vector<double> ny;
        for (size_t i = 0; i + 1 < knots.size(); ++i) {
            nk.push_back(knots[i]);
            ny.push_back(kys[i]);
            const int mid = (knots[i] + knots[i + 1]) / 2;
            if (mid != knots[i] && mid != knots[i + 1]) {
                nk.push_back(mid);
                ny.push_back((kys[i] + kys[i + 1]) / 2.0 + (rng.next() - 0.5) * jag);
            }
        }
        nk.push_back(knots.back());
        ny.push_back(kys.back());
        knots = nk;
        kys = ny;
        jag *= 0.6;
    }
    for (size_t i = 0; i + 1 < knots.size(); ++i)
        for (int x = knots[i]; x <= knots[i + 1]; ++x) {
            const double t = knots[i + 1] == knots[i] ? 0.0 : double(x - knots[i]) / (knots[i + 1] - knots[i]);
            ys[static_cast<size_t>(x - x0)] = kys[i] + (kys[i + 1] - kys[i]) * t;
        }
    int prev = -1;
    for (int x = x0; x <= x1; ++x) {
        const int y = std::clamp(static_cast<int>(std::lround(ys[static_cast<size_t>(x - x0)])), 3, kZapH - 4);
        // Join steep steps with a vertical run so the line never breaks.
        const int from = prev < 0 ? y : std::min(prev, y), to = prev < 0 ? y : std::max(prev, y);
        for (int yy = from; yy <= to; ++yy) pts.push_back({x, yy});
        prev = y;
    }
}

Image make_zap() {
    Image img(kZapW * 8, kZapH, kKey);
    Lcg rng{0x51A77u};
    for (int f = 0; f < 8; ++f) {
        const int ox = kZapW * f;
        // One thick arc from end to end and two thinner forks that leave it and come back.
        std::vector<std::pair<int, int>> core, forkA, forkB;
        plot_bolt(core, rng, 3, kZapW - 4, 12.0);
        const int a0 = 6 + static_cast<int>(rng.next() * 24), a1 = a0 + 30 + static_cast<int>(rng.next() * 30);
        plot_bolt(forkA, rng, a0, std::min(a1, kZapW - 6), 22.0);
        const int b0 = 30 + static_cast<int>(rng.next() * 20), b1 = b0 + 24 + static_cast<int>(rng.next() * 30);
        plot_bolt(forkB, rng, b0, std::min(b1, kZapW - 6), 20.0);
        auto paint = [&](const std::vector<std::pair<int, int>>& pts, int halo, Rgb glowColour) {
            for (auto [x, y] : pts)
                for (int dy = -halo; dy <= halo; ++dy)
                    for (int dx = -halo; dx <= halo; ++dx) {
                        const int px = x + dx, py = y + dy;
                        if (px < 0 || py < 0 || px >= kZapW || py >= kZapH) continue;
                        Rgb& p = img.at(ox + px, py);
                        if (p == kKey) p = glowColour;
                    }
        };
        paint(core, 2, Rgb{40, 90, 240});
        paint(forkA, 1, Rgb{40, 90, 240});
        paint(forkB, 1, Rgb{40, 90, 240});
        paint(core, 1, Rgb{110, 200, 255});
        for (auto [x, y] : forkA) img.at(ox + x, y) = Rgb{170, 225, 255};
        for (auto [x, y] : forkB) img.at(ox + x, y) = Rgb{170, 225, 255};
        for (auto [x, y] : core) {
            img.at(ox + x, y) = Rgb{250, 252, 255};
            if (y + 1 < kZapH) img.at(ox + x, y + 1) = Rgb{220, 246, 255};
        }
        // The arc's ends flare where it leaves the emitter and where it strikes.
        for (const int ex : {3, kZapW - 4})
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const int d2 = dx * dx + dy * dy;
                    if (d2 > 10 + (f % 3) * 2) continue;
                    img.at(ox + ex + dx, 12 + dy) = d2 <= 2 ? Rgb{255, 255, 230} : Rgb{120, 200, 255};
                }
        outline(img, ox, 0, kZapW, kZapH, Rgb{16, 18, 70});
        // Sparks thrown off the arc, bright on whatever lies behind.
        for (int k = 0; k < 10; ++k) {
            const auto [x, y] = core[static_cast<size_t>(rng.next() * core.size())];
            const int sy =
                std::clamp(y + (rng.next() < 0.5 ? -4 : 4) + static_cast<int>(rng.next() * 3) - 1, 1, kZapH - 2);
            const int sx = std::clamp(x + static_cast<int>(rng.next() * 5) - 2, 1, kZapW - 2);
            img.at(ox + sx, sy) = Rgb{255, 255, 200};
        }
    }
    return img;
}

// ---- the orb ----

constexpr std::array<int, 48> kOrbRadius{2,  7,  10, 12, 13, 15, 16, 17, 18, 19, 19, 20, 21, 21, 22, 22,
                                         22, 23, 23, 23, 23, 23, 24, 24, 24, 24, 23, 23, 23, 23, 23, 22,
                                         22, 22, 21, 21, 20, 19, 19, 18, 17, 16, 15, 13, 12, 10, 7,  2};
constexpr int kOrbFrames = 8;

// Inside the outline the game tests against: column c covers rows 24 - r to 24 + r - 1.
bool orb_inside(int c, int r) {
    const int half = kOrbRadius[static_cast<size_t>(c)];
    return r >= 24 - half && r <= 24 + half - 1;
}

Image make_orb() {
    Image img(48 * kOrbFrames, 48, kKey);
    const std::array<Rgb, 6> ramp{
        {{52, 8, 70}, {112, 28, 168}, {170, 60, 222}, {226, 118, 250}, {255, 196, 250}, {255, 250, 244}}};
    for (int f = 0; f < kOrbFrames; ++f) {
        const double phase = 2.0 * kPi * f / kOrbFrames;
        const double pulse = 0.5 + 0.5 * std::sin(phase);
        for (int r = 0; r < 48; ++r)
            for (int c = 0; c < 48; ++c) {
                if (!orb_inside(c, r)) continue;
                const double dx = (c + 0.5 - 24.0) / 24.0, dy = (r + 0.5 - 24.0) / 24.0;
                const double d = std::sqrt(dx * dx + dy * dy);
                const double angle = std::atan2(dy, dx);
                // Plasma: a hot core that breathes, and arms that turn with the frames.
                double heat = 1.15 - 1.25 * d + 0.18 * pulse;
                heat += 0.22 * std::sin(3.0 * angle + 7.0 * d - phase) * (1.0 - d);
                heat += 0.12 * lambert(dx, dy, std::sqrt(std::max(0.0, 1.0 - d * d)));
                const int level = std::clamp(static_cast<int>(heat * 5.0), 1, 5);
                img.at(48 * f + c, r) = ramp[static_cast<size_t>(level)];
            }
        outline(img, 48 * f, 0, 48, 48, ramp[0]);
    }
    return img;
}

// ---- definition files ----

struct FrameRect {
    int left, top, right, bottom;
};

std::string definition(const std::string& image, const std::vector<FrameRect>& frames, const char* hitType,
                       const std::vector<FrameRect>& hitRects = {}) {
    std::ostringstream s;
    s << "# Made by the asset generator.\n";
    s << "[SPRITE_IMAGE]\n\"" << image << "\"\n";
    s << "[SPRITE_FRAMES]\n" << frames.size() << "\n";
    s << "[HIT_TYPE]\n" << hitType << "\n";
    s << "[HANDLE]\nCENTRE\n";
    s << "[TRANSPARENT]\n0xff00ff\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameRect& r = frames[i];
        s << "[FRAME]\n"
          << i << "\n[IMAGE_RECT]\n(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")\n";
        if (!hitRects.empty()) {
            const FrameRect& h = hitRects[i];
            s << "[HIT_RECT]\n(" << h.left << "," << h.top << ")-(" << h.right << "," << h.bottom << ")\n";
        }
    }
    s << "[SPRITE_END]\n";
    return s.str();
}

void write_text(Output& out, const std::string& name, const std::string& text) {
    out.write(name, Bytes(text.begin(), text.end()));
}

// Each actor on every room background, for the preview sheets.
Image on_backgrounds(const Image& src, Rgb key, int w, int h) {
    const std::array<Rgb, 7> backgrounds{
        {{192, 192, 192}, {192, 0, 0}, {224, 128, 32}, {192, 192, 0}, {0, 192, 0}, {0, 192, 192}, {96, 96, 192}}};
    Image out(w * 7 + 8 * 6, h, {236, 236, 228});
    for (size_t b = 0; b < backgrounds.size(); ++b) {
        Image tile(w, h, backgrounds[b]);
        for (int y = 0; y < h && y < src.height; ++y)
            for (int x = 0; x < w && x < src.width; ++x)
                if (!(src.at(x, y) == key)) tile.at(x, y) = src.at(x, y);
        out.blit_keyed(tile, static_cast<int>(b) * (w + 8), 0, kKey);
    }
    return out;
}

}  // namespace

void generate_robots(Output& out, const Options&) {
    // The robots: 13 colour rows of 13 rotation frames.
    Image robots(kRobotW * kRotations, kRobotH * kColourRows, kKey);
    std::vector<FrameRect> frames;
    for (int colour = 0; colour < kColourRows; ++colour)
        for (int rotation = 0; rotation < kRotations; ++rotation) {
            draw_robot(robots, rotation * kRobotW, colour * kRobotH, kTints[static_cast<size_t>(colour)], rotation);
            frames.push_back({rotation * kRobotW, colour * kRobotH, (rotation + 1) * kRobotW, (colour + 1) * kRobotH});
        }
    out.write("gfx/robots.bmp", encode_bmp(robots));
    write_text(out, "gfx/robots.txt", definition("gfx\\robots.bmp", frames, "PIXEL"));

    Image sensor(32 * kRotations, 8 * 5, kKey);
    Image sensorGlow(38 * kRotations, 16 * 5, kBlack);
    for (int rotation = 0; rotation < kRotations; ++rotation)
        for (int s = 0; s < 5; ++s) draw_sensor(sensor, sensorGlow, rotation, s);
    out.write("gfx/robo_sensor.bmp", encode_bmp(sensor));
    out.write("gfx/robo_sensor_glow.bmp", encode_bmp(sensorGlow));

    const Image beacon = make_beacon();
    const Image beams = make_beams();
    const Image base = make_base();
    out.write("gfx/robo_light.bmp", encode_bmp(beacon));
    out.write("gfx/robo_light_glow.bmp", encode_bmp(beams));
    out.write("gfx/robo_base.bmp", encode_bmp(base));

    // The zap: 8 frames of a crackling arc; all of its band is deadly.
    const Image zap = make_zap();
    std::vector<FrameRect> zapFrames, zapHits;
    for (int f = 0; f < 8; ++f) {
        zapFrames.push_back({kZapW * f, 0, kZapW * (f + 1), kZapH});
        zapHits.push_back({3, 4, kZapW - 3, kZapH - 4});
    }
    out.write("gfx/robo_zap.bmp", encode_bmp(zap));
    write_text(out, "gfx/robo_zap.txt", definition("gfx\\robo_zap.bmp", zapFrames, "RECT", zapHits));

    // The orb: 8 frames of 48 by 48 whose opaque pixels are exactly its outline.
    const Image orb = make_orb();
    std::vector<FrameRect> orbFrames;
    for (int f = 0; f < kOrbFrames; ++f) orbFrames.push_back({48 * f, 0, 48 * (f + 1), 48});
    out.write("gfx/orb.bmp", encode_bmp(orb));
    write_text(out, "gfx/orb.txt", definition("gfx\\orb.bmp", orbFrames, "PIXEL"));

    if (out.previews_wanted()) {
        out.add_preview("robots", "robots (rows: colours 0-12, columns: rotations 0-12)", robots, kKey);
        out.add_preview("robots", "robo_sensor", sensor, kKey);
        out.add_preview("robots", "robo_sensor_glow (additive)", sensorGlow, kKey);
        out.add_preview("robots", "robo_light", beacon, kKey);
        out.add_preview("robots", "robo_light_glow (additive)", beams, kKey);
        out.add_preview("robots", "robo_base (glow below)", base, kKey);
        out.add_preview("robots", "robo_zap", zap, kKey);
        out.add_preview("robots", "orb", orb, kKey);
        out.add_preview("robots", "robot 0 on each room background", on_backgrounds(robots, kKey, kRobotW * 3, kRobotH),
                        kKey);
        out.add_preview("robots", "zap on each room background", on_backgrounds(zap, kKey, kZapW, kZapH), kKey);
        out.add_preview("robots", "orb on each room background", on_backgrounds(orb, kKey, 48, 48), kKey);
    }
}

}  // namespace qor::assetgen
