// The credits picture (our own credits under a walkway where two robots
// roll), and the winning screen: the control room, four frames of its
// monitor, and the LEDs that blink on its panels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "assetgen.hpp"
#include "slate.hpp"
#include "text.hpp"

namespace qor::assetgen {

namespace {

using namespace slate;

const TextStyle kBigTitle{"DejaVuSans-Bold.ttf", 40, {255, 214, 96}, {24, 28, 40}};
const TextStyle kTitle{"DejaVuSans-Bold.ttf", 22, {236, 240, 250}, {24, 28, 40}};
const TextStyle kHead{"DejaVuSansCondensed-Bold.ttf", 13, kAmber, {6, 20, 22}};
const TextStyle kLine{"DejaVuSansCondensed-Bold.ttf", 15, {178, 246, 206}, {6, 20, 22}};
const TextStyle kNote{"DejaVuSansCondensed.ttf", 11, kMintDim, {6, 20, 22}};
const TextStyle kCaseLabel{"DejaVuSansCondensed-Bold.ttf", 11, {206, 214, 232}, {24, 28, 40}};

// The robots' corridor: a dim wall with light strips, and a walkway whose top
// is at y 90 (the robots stand on it).
void Corridor(Image& img) {
    for (int y = 0; y < 90; ++y) img.fill_rect(0, y, 640, 1, mix({40, 46, 62}, {26, 30, 42}, y / 90.0f));
    for (int x = 20; x < 640; x += 80) {
        img.fill_rect(x, 14, 40, 3, {150, 210, 200});
        img.fill_rect(x, 17, 40, 1, {70, 110, 108});
    }
    for (int x = 0; x < 640; x += 32) img.fill_rect(x, 24, 1, 66, {34, 40, 54});
    img.fill_rect(0, 90, 640, 2, kCaseLight);
    img.fill_rect(0, 92, 640, 8, kCaseTop);
    for (int x = 0; x < 640; x += 16) img.fill_rect(x, 92, 1, 8, kCaseLow);
    img.fill_rect(0, 100, 640, 2, kCaseDark);
}

Image MakeCredits(const TextWriter& wr) {
    Image img(640, 480, kCaseTop);
    brushed_case(img, 0, 100, 640, 380);
    Corridor(img);
    screw(img, 8, 471);
    screw(img, 631, 471);
    screen(img, 40, 122, 560, 326);
    wr.draw(img, kBigTitle, "QORVAND", 320, 134, true);
    wr.draw(img, kNote, "a game of robots, punch cards and a password", 320, 186, true);
    struct Block {
        const char* head;
        const char* lines[2];
    };
    const Block blocks[] = {
        {"MADE BY", {"the Qorvand team", "design, code, pictures, sound and music"}},
        {"BUILT WITH", {"SDL2   \xC2\xB7   OpenAL Soft   \xC2\xB7   libsndfile", nullptr}},
        {"TEXT SET IN", {"the DejaVu fonts", nullptr}},
    };
    int y = 214;
    for (const Block& b : blocks) {
        wr.draw(img, kHead, b.head, 320, y, true);
        y += 18;
        for (const char* line : b.lines) {
            if (line == nullptr) continue;
            wr.draw(img, kLine, line, 320, y, true);
            y += 20;
        }
        y += 12;
    }
    img.fill_rect(200, y, 240, 1, kLcdLine);
    wr.draw(img, kLine, "Thank you for playing, agent.", 320, y + 10, true);
    wr.draw(img, kNote, "ESCAPE: back to the menu", 320, 426, true);
    return img;
}

// Six LED states of 10 by 10 on magenta: red, green and amber, each off and on.
Image MakeLeds() {
    Image img(20, 30, kMagenta);
    const Rgb on[3] = {{255, 70, 56}, {90, 250, 120}, {255, 196, 60}};
    for (int s = 0; s < 6; ++s) {
        const int x0 = (s % 2) * 10, y0 = (s / 2) * 10;
        const bool lit = s % 2 == 1;
        const Rgb base = lit ? on[s / 2] : mix(on[s / 2], {20, 20, 24}, 0.75f);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const float dx = x - 4.5f, dy = y - 4.5f;
                const float d2 = dx * dx + dy * dy;
                if (d2 > 20.5f) continue;
                Rgb c = d2 > 14.0f ? kCaseDark : base;
                // A glint up and to the left, brighter when lit.
                if (d2 <= 14.0f && dx + dy < -3.0f) c = mix(c, {255, 255, 255}, lit ? 0.55f : 0.2f);
                img.at(x0 + x, y0 + y) = c;
            }
    }
    return img;
}

// Drawn at (150, 130); narrow enough to leave the side LEDs (x 140 and 493) clear.
constexpr int kMonitorW = 336, kMonitorH = 300;

// The monitor's picture: the password taken. Glitch levels 1 to 3 show the
// complex's master program fighting back, its red eye breaking through.
Image MakeMonitor(const TextWriter& wr, int glitch) {
    Image img(kMonitorW, kMonitorH, kLcd);
    for (int y = 0; y < kMonitorH; ++y) {
        const Rgb c = mix({20, 58, 56}, kLcdLow, static_cast<float>(y) / kMonitorH);
        img.fill_rect(0, y, kMonitorW, 1, (y % 3 == 2) ? mix(c, kLcdLow, 0.5f) : c);
    }
    // A punched card with a tick: the nine letters, all accepted.
    const int cx = kMonitorW / 2;
    img.fill_rect(cx - 90, 40, 180, 100, {226, 214, 170});
    img.fill_rect(cx - 90, 40, 16, 16, {20, 58, 56});  // the cut corner
    for (int i = 0; i < 16; ++i) img.fill_rect(cx - 90 + i, 40 + i, 16 - i, 1, {20, 58, 56});
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 14; ++c)
            if ((r * 7 + c * 3) % 5 < 2) img.fill_rect(cx - 70 + c * 11, 56 + r * 15, 4, 8, {60, 52, 40});
    for (int i = 0; i < 40; ++i) {
        const int x = cx - 30 + i, y = i < 14 ? 96 + i : 110 - (i - 14) * 2;
        img.fill_rect(x, y, 6, 6, {40, 170, 90});
    }
    wr.draw(img, kTitle, "PASSWORD ACCEPTED", cx, 162, true);
    wr.draw(img, kLine, "The complex answers to you now.", cx, 198, true);
    wr.draw(img, kNote, "robots: stopped     doors: open     master program: off", cx, 236, true);
    if (glitch > 0) {
        // The red eye shows through, stronger at each level.
        const float strength = 0.22f * glitch;
        for (int y = 0; y < kMonitorH; ++y)
            for (int x = 0; x < kMonitorW; ++x) {
                const float dx = (x - cx) / 120.0f, dy = (y - 130) / 60.0f;
                const float d = dx * dx + dy * dy;
                if (d > 1.0f) continue;
                const float pupil = (x - cx) * (x - cx) + (y - 130) * (y - 130) < 600 ? 1.0f : 0.0f;
                const Rgb eye = pupil > 0 ? Rgb{40, 0, 8} : mix({255, 60, 40}, {120, 10, 16}, d);
                img.at(x, y) = mix(img.at(x, y), eye, strength * (1.0f - 0.5f * d));
            }
        // Torn bands: rows shifted sideways, and static.
        std::uint32_t seed = 0x9E3779B9u * static_cast<std::uint32_t>(glitch);
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        for (int band = 0; band < 3 + 3 * glitch; ++band) {
            const int y0 = static_cast<int>(next() % kMonitorH), h = 2 + static_cast<int>(next() % (4 * glitch));
            const int shift = static_cast<int>(next() % (8 * glitch + 1)) - 4 * glitch;
            for (int y = y0; y < std::min(kMonitorH, y0 + h); ++y) {
                Image row(kMonitorW, 1, {});
                for (int x = 0; x < kMonitorW; ++x) row.at(x, 0) = img.at(std::clamp(x - shift, 0, kMonitorW - 1), y);
                for (int x = 0; x < kMonitorW; ++x) img.at(x, y) = row.at(x, 0);
            }
        }
        for (int n = 0; n < 900 * glitch; ++n) {
            const int x = static_cast<int>(next() % kMonitorW), y = static_cast<int>(next() % kMonitorH);
            const std::uint8_t v = static_cast<std::uint8_t>(60 + next() % 160);
            img.at(x, y) = {v, static_cast<std::uint8_t>(v / 2), static_cast<std::uint8_t>(v / 2)};
        }
    }
    // Rounded glass corners, keyed out.
    constexpr int kR = 14;
    for (int y = 0; y < kR; ++y)
        for (int x = 0; x < kR; ++x) {
            const int dx = kR - x, dy = kR - y;
            if (dx * dx + dy * dy <= kR * kR) continue;
            img.at(x, y) = kMagenta;
            img.at(kMonitorW - 1 - x, y) = kMagenta;
            img.at(x, kMonitorH - 1 - y) = kMagenta;
            img.at(kMonitorW - 1 - x, kMonitorH - 1 - y) = kMagenta;
        }
    return img;
}

Image MakeWinBackground(const TextWriter& wr) {
    Image img(640, 480, kCaseTop);
    brushed_case(img, 0, 0, 640, 480);
    corner_screws(img);
    // The LED panels: top centre (y 20), left and right (y 300), 24 apart.
    plate(img, 252, 12, 130, 26);
    plate(img, 24, 292, 120, 26);
    plate(img, 490, 292, 120, 26);
    for (const auto& [x0, y0] : {std::pair{264, 20}, {34, 300}, {493, 300}})
        for (int i = 0; i < 5; ++i) img.fill_rect(x0 + 24 * i - 1, y0 - 1, 12, 12, kCaseDark);
    wr.draw(img, kCaseLabel, "MASTER PROGRAM", 317, 42, true);
    // The mission clock: the game writes the time left at (20, 76).
    wr.draw(img, kCaseLabel, "TIME LEFT", 20, 54);
    screen(img, 14, 72, 120, 26);
    // The monitor's bezel round the frames drawn at (150, 130).
    img.fill_rect(144, 124, 348, 312, kCaseDark);
    img.fill_rect(146, 126, 344, 308, mix(kCaseLow, kCaseDark, 0.4f));
    screen(img, 150, 130, kMonitorW, kMonitorH);
    wr.draw(img, kCaseLabel, "CONTROL ROOM CONSOLE", 320, 446, true);
    // Side vents and labels, so the room reads as machinery.
    for (int side = 0; side < 2; ++side) {
        const int x0 = side == 0 ? 28 : 506;
        for (int v = 0; v < 8; ++v) {
            img.fill_rect(x0, 140 + 16 * v, 104, 4, kCaseDark);
            img.fill_rect(x0, 144 + 16 * v, 104, 1, kCaseLight);
        }
        wr.draw(img, kCaseLabel, side == 0 ? "CORE" : "LINK", x0 + 52, 330, true);
        img.fill_rect(x0, 350, 104, 90, kCaseDark);
        screen(img, x0 + 4, 354, 96, 82);
        for (int k = 0; k < 6; ++k) img.fill_rect(x0 + 12, 364 + 12 * k, 20 + ((k * 37 + side * 19) % 60), 4, kLcdLine);
    }
    return img;
}

}  // namespace

void generate_credits(Output& out, const Options& opt) {
    const TextWriter wr(opt);
    const Image credits = MakeCredits(wr);
    out.write("gfx/qor_credits.bmp", encode_bmp(credits));
    out.add_preview("credits", "qor_credits", credits, kMagenta);
}

void generate_win(Output& out, const Options& opt) {
    const TextWriter wr(opt);
    const Image bg = MakeWinBackground(wr);
    const Image leds = MakeLeds();
    out.write("gfx/win_end_bg.bmp", encode_bmp(bg));
    out.write("gfx/led.bmp", encode_bmp(leds));
    out.add_preview("win", "win_end_bg", bg, kMagenta);
    out.add_preview("win", "led (magenta key)", leds, kMagenta);
    for (int f = 0; f < 4; ++f) {
        const Image frame = MakeMonitor(wr, f);
        out.write("gfx/win_end" + std::to_string(f) + ".bmp", encode_bmp(frame));
        out.add_preview("win", "win_end" + std::to_string(f) + " (magenta key)", frame, kMagenta);
    }
}

}  // namespace qor::assetgen
