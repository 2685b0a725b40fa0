// The puzzle's images: the 16 templates that cut a punched card into pieces
// (gfx/qor_puzzle.bmp), the punch-card texture (gfx/qor_punch.bmp), and the
// pocket computer's panel with its screens, buttons, pressed buttons, LEDs,
// map tiles, highlight frames, hand pointer and message strips
// (gfx/comp_palm.bmp). Texts are rendered from DejaVu with SDL2_ttf, one bit
// deep, because the panel is drawn with a colour key.

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "assetgen.hpp"
#include "text.hpp"

namespace qor::assetgen {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kMagenta{255, 0, 255};

// ---------------------------------------------------------------------------------------------
// Templates: a 4 x 4 sheet of 96 x 42 cards. Each splits the card along one wavy cut that runs
// from edge to edge (eight across the card, eight along it), so both sides are connected. The
// cuts are whole periods of a sine around the middle, each of its own frequency or phase class,
// so two different templates in any mirroring always cross and every quarter of a letter is
// non-empty.

constexpr int kPieceW = 96, kPieceH = 42;

struct Cut {
    bool across;  // true: the cut runs top to bottom (x = f(y))
    int periods;
    double phase;
};

// Phases are in periods. Mirroring maps phase p to p + 1/2 or 1/2 - p (with the sides
// swapped), so 0, 1/4 and 1/8 are three classes that no mirroring joins.
const Cut kCuts[16] = {
    {true, 1, 0.0},   {false, 1, 0.0},   {true, 1, 0.25},  {false, 1, 0.25},  {true, 2, 0.0}, {false, 2, 0.0},
    {true, 2, 0.25},  {false, 2, 0.25},  {true, 1, 0.125}, {false, 1, 0.125}, {true, 3, 0.0}, {false, 3, 0.0},
    {true, 2, 0.125}, {false, 2, 0.125}, {true, 3, 0.25},  {false, 3, 0.25},
};

bool template_bit(int n, int x, int y) {
    const Cut& cut = kCuts[n];
    const double pi = std::numbers::pi;
    if (cut.across) {
        // Inner rows 2..39; amplitude 16 px around the card's middle column.
        const double t = (y - 2 + 0.5) / 38.0;
        const double edge = 48.0 + 16.0 * std::sin(2 * pi * (cut.periods * t + cut.phase));
        return x < edge;
    }
    const double t = (x - 4 + 0.5) / 88.0;
    const double edge = 21.0 + 8.0 * std::sin(2 * pi * (cut.periods * t + cut.phase));
    return y < edge;
}

Image make_templates() {
    Image img(4 * kPieceW, 4 * kPieceH, kBlack);
    for (int n = 0; n < 16; ++n)
        for (int y = 0; y < kPieceH; ++y)
            for (int x = 0; x < kPieceW; ++x)
                if (template_bit(n, x, y)) img.at((n % 4) * kPieceW + x, (n / 4) * kPieceH + y) = kWhite;
    return img;
}

// ---------------------------------------------------------------------------------------------
// Punch card: a strip 16 columns wide, read 42 rows at a time. Hole places lie on a grid of
// 4 x 6 cells, each hole 2 x 4 pixels; a fixed hash punches about half of them, so about
// five sixths of the card is material and every piece shows some.

std::uint32_t mix(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

Image make_punch() {
    Image img(16, 256, kWhite);
    for (int cy = 0; cy < 256 / 6 + 1; ++cy)
        for (int cx = 0; cx < 4; ++cx) {
            if (mix(static_cast<std::uint32_t>(cy * 4 + cx + 1) * 2654435761U) % 100 >= 50) continue;
            img.fill_rect(cx * 4 + 1, cy * 6 + 1, 2, 4, kBlack);
        }
    return img;
}

// ---------------------------------------------------------------------------------------------
// Text: one-bit glyphs from DejaVu with a one-pixel shadow down and to the right.

using Writer = TextWriter;

// ---------------------------------------------------------------------------------------------
// Panel drawing. The case is slate blue, lit from the top left; screens are a dark teal LCD.

constexpr Rgb kCaseTop{78, 88, 112}, kCaseMid{68, 77, 99}, kCaseLow{59, 67, 87};
constexpr Rgb kCaseLight{122, 134, 162}, kCaseDark{30, 34, 46};
constexpr Rgb kLcd{18, 44, 48}, kLcdLow{14, 36, 40}, kLcdLine{40, 86, 84}, kLcdInk{150, 238, 200};
constexpr Rgb kLcdDim{70, 140, 124}, kLcdInkShadow{6, 20, 22};
constexpr Rgb kButton{96, 108, 136}, kButtonLight{150, 162, 190}, kButtonDark{40, 46, 62};
constexpr Rgb kButtonPressed{72, 82, 106};
constexpr Rgb kIcon{232, 236, 244}, kIconShadow{34, 38, 52};

const TextStyle kLabel{"DejaVuSansCondensed-Bold.ttf", 9, {214, 222, 240}, {30, 34, 46}};
const TextStyle kKeyText{"DejaVuSansCondensed-Bold.ttf", 10, kWhite, kWhite};
const TextStyle kLcdText{"DejaVuSansCondensed-Bold.ttf", 10, kLcdInk, kLcdInkShadow};
const TextStyle kLcdSmall{"DejaVuSansCondensed.ttf", 9, kLcdDim, kLcdInkShadow};
const TextStyle kBrand{"DejaVuSans-Bold.ttf", 10, {150, 160, 186}, {40, 46, 62}};
const TextStyle kMessage{"DejaVuSansCondensed-Bold.ttf", 13, {50, 28, 8}, {250, 214, 120}};
const TextStyle kMessageHint{"DejaVuSansCondensed.ttf", 9, {96, 62, 20}, {250, 214, 120}};

void frame_rect(Image& img, int x, int y, int w, int h, Rgb light, Rgb dark) {
    img.fill_rect(x, y, w, 1, light);
    img.fill_rect(x, y, 1, h, light);
    img.fill_rect(x, y + h - 1, w, 1, dark);
    img.fill_rect(x + w - 1, y, 1, h, dark);
}

// A small filled triangle pointing up (dir -1) or down (dir 1), centred on (cx, cy).
void triangle(Image& img, int cx, int cy, int half, int dir, Rgb c) {
    for (int i = 0; i < half; ++i) {
        const int row = cy + dir * (i - half / 2);
        img.fill_rect(cx - (half - 1 - i), row, 2 * (half - 1 - i) + 1, 1, c);
    }
}

void triangle_h(Image& img, int cx, int cy, int half, int dir, Rgb c) {
    for (int i = 0; i < half; ++i) {
        const int col = cx + dir * (i - half / 2);
        img.fill_rect(col, cy - (half - 1 - i), 1, 2 * (half - 1 - i) + 1, c);
    }
}

using Icon = std::function<void(Image&, int cx, int cy, Rgb c)>;

// A button face at (x, y); pressed buttons sit one pixel lower and right, darker, with the
// bevel turned round, so that holding the jump shows the button going in.
void button(Image& img, int x, int y, int w, int h, bool pressed, const Icon& icon) {
    img.fill_rect(x, y, w, h, kCaseDark);
    const int o = pressed ? 1 : 0;
    img.fill_rect(x + 1 + o, y + 1 + o, w - 3, h - 3, pressed ? kButtonPressed : kButton);
    // A two-step shading: the lower half of an unpressed key is a shade darker.
    if (!pressed) img.fill_rect(x + 2, y + h / 2, w - 5, h / 2 - 2, Rgb{88, 99, 126});
    frame_rect(img, x + 1 + o, y + 1 + o, w - 3, h - 3, pressed ? kButtonDark : kButtonLight,
               pressed ? kButtonLight : kButtonDark);
    const int cx = x + w / 2 + o, cy = y + h / 2 + o;
    icon(img, cx + 1, cy + 1, kIconShadow);
    icon(img, cx, cy, pressed ? Rgb{200, 206, 220} : kIcon);
}

Icon text_icon(const Writer& wr, const std::string& text) {
    return [&wr, text](Image& img, int cx, int cy, Rgb c) {
        int top = 0, bottom = 0;
        wr.ink_rows(kKeyText, text, top, bottom);
        const TextStyle s{kKeyText.file, kKeyText.size, c, c};
        wr.draw(img, s, text, cx, cy - (top + bottom) / 2, true);
    };
}

struct ButtonDef {
    int hx, hy, hw, hh;  // hit rectangle, panel coordinates
    int px, py;          // pressed image position
    Icon icon;
};

std::vector<ButtonDef> button_defs(const Writer& wr) {
    const Icon down = [](Image& img, int cx, int cy, Rgb c) {
        triangle(img, cx, cy - 2, 7, 1, c);
        img.fill_rect(cx - 6, cy + 6, 13, 2, c);
    };
    const Icon up = [](Image& img, int cx, int cy, Rgb c) {
        triangle(img, cx, cy + 2, 7, -1, c);
        img.fill_rect(cx - 6, cy - 7, 13, 2, c);
    };
    const Icon flip_v = [](Image& img, int cx, int cy, Rgb c) {
        triangle(img, cx, cy - 9, 6, -1, c);
        triangle(img, cx, cy + 9, 6, 1, c);
        img.fill_rect(cx - 1, cy - 7, 3, 15, c);
        img.fill_rect(cx - 9, cy, 19, 1, c);
    };
    const Icon flip_h = [](Image& img, int cx, int cy, Rgb c) {
        triangle_h(img, cx - 9, cy, 6, -1, c);
        triangle_h(img, cx + 9, cy, 6, 1, c);
        img.fill_rect(cx - 7, cy - 1, 15, 3, c);
        img.fill_rect(cx, cy - 9, 1, 19, c);
    };
    const Icon discard = [](Image& img, int cx, int cy, Rgb c) {
        for (int i = -7; i <= 7; ++i) {
            img.fill_rect(cx + i - 1, cy + i, 3, 1, c);
            img.fill_rect(cx - i - 1, cy + i, 3, 1, c);
        }
    };
    const Icon pause = [](Image& img, int cx, int cy, Rgb c) {
        img.fill_rect(cx - 7, cy - 8, 5, 17, c);
        img.fill_rect(cx + 3, cy - 8, 5, 17, c);
    };
    auto swatch = [](Rgb colour) {
        return Icon([colour](Image& img, int cx, int cy, Rgb c) {
            const bool shadow = c == kIconShadow;
            img.fill_rect(cx - 10, cy - 9, 21, 19, shadow ? c : kCaseDark);
            if (!shadow) img.fill_rect(cx - 9, cy - 8, 19, 17, colour);
        });
    };
    return {
        {22, 25, 54, 42, 0, 188, down},
        {22, 73, 54, 42, 0, 230, up},
        {22, 121, 54, 40, 0, 273, text_icon(wr, "MODEM")},
        {475, 22, 46, 48, 64, 188, flip_v},
        {523, 22, 46, 48, 112, 188, flip_h},
        {571, 22, 46, 48, 160, 188, discard},
        {475, 70, 46, 48, 64, 236, text_icon(wr, "MAP")},
        {523, 70, 46, 48, 112, 236, text_icon(wr, "UNDO")},
        {571, 70, 46, 48, 160, 236, pause},
        {475, 118, 46, 48, 64, 284, swatch({0, 255, 0})},
        {523, 118, 46, 48, 112, 284, swatch({255, 255, 0})},
        {571, 118, 46, 48, 160, 284, swatch({0, 255, 255})},
    };
}

void led(Image& img, int x, int y, Rgb lit, bool on) {
    auto dim = [](std::uint8_t v, int add) { return static_cast<std::uint8_t>(v / 5 + add); };
    const Rgb off{dim(lit.r, 20), dim(lit.g, 20), dim(lit.b, 24)};
    img.fill_rect(x, y, 10, 10, kCaseDark);
    img.fill_rect(x + 1, y + 1, 8, 8, on ? lit : off);
    img.fill_rect(x + 2, y + 2, 2, 2, on ? Rgb{255, 255, 240} : Rgb{110, 116, 130});  // glint, top left
    img.fill_rect(x + 1, y + 9, 9, 1, kCaseLight);
    img.fill_rect(x + 9, y + 1, 1, 9, kCaseLight);
}

// The LCD ground of a mode screen (364 x 136), with a faint two-step shading.
void lcd(Image& img, int x, int y) {
    img.fill_rect(x, y, 364, 136, kLcd);
    img.fill_rect(x, y + 90, 364, 46, kLcdLow);
}

void dashed_rect(Image& img, int x, int y, int w, int h, Rgb c) {
    for (int i = 0; i < w; ++i)
        if ((i / 3) % 2 == 0) {
            img.at(x + i, y) = c;
            img.at(x + i, y + h - 1) = c;
        }
    for (int i = 0; i < h; ++i)
        if ((i / 3) % 2 == 0) {
            img.at(x, y + i) = c;
            img.at(x + w - 1, y + i) = c;
        }
}

// Screen positions are given on screen; the mode screens are drawn at (91, 318).
int sx(int screen_x) { return screen_x - 91; }
int sy(int screen_y) { return screen_y - 318; }

void puzzle_screen(Image& img, const Writer& wr, int ox, int oy) {
    lcd(img, ox, oy);
    // The list well, with a notch for each list place's "corrected" mark.
    img.fill_rect(ox + sx(110), oy + sy(320), 100, 94, kLcdLow);
    frame_rect(img, ox + sx(110), oy + sy(320), 100, 94, kLcdInkShadow, kLcdLine);
    for (int k = 0; k < 2; ++k) dashed_rect(img, ox + sx(96), oy + sy(331 + 48 * k), 13, 24, kLcdLine);
    // The four working slots.
    const int slots[4][2] = {{240, 322}, {348, 322}, {240, 370}, {348, 370}};
    for (auto& s : slots) dashed_rect(img, ox + sx(s[0]) - 1, oy + sy(s[1]) - 1, 98, 44, kLcdLine);
    // Labels in front of the counters, the password and the clock.
    wr.draw(img, kLcdSmall, "SNOOZE", ox + sx(176), oy + sy(412));
    wr.draw(img, kLcdSmall, "LIFT", ox + sx(372), oy + sy(412));
    wr.draw(img, kLcdSmall, "CODE", ox + sx(128), oy + sy(431));
    wr.draw(img, kLcdSmall, "TIME", ox + sx(298), oy + sy(431));
    wr.draw(img, kLcdSmall, "LIST", ox + sx(217), oy + sy(322) + 32);
}

// Map tiles: value 0 unknown ground, 1 a room, 2..17 a shaft cell whose doors are value - 2.
void map_tile(Image& img, int x, int y, int value) {
    img.fill_rect(x, y, 16, 16, kLcd);
    if (value == 1) {
        img.fill_rect(x + 1, y + 1, 14, 14, {52, 120, 112});
        img.fill_rect(x + 1, y + 1, 14, 1, {110, 200, 180});
        img.fill_rect(x + 1, y + 1, 1, 14, {110, 200, 180});
        img.fill_rect(x + 1, y + 14, 14, 1, {26, 70, 66});
        img.fill_rect(x + 14, y + 1, 1, 14, {26, 70, 66});
        return;
    }
    if (value < 2) return;
    const int doors = value - 2;
    img.fill_rect(x + 5, y, 6, 16, {34, 70, 72});  // the shaft
    img.fill_rect(x + 5, y, 1, 16, kLcdLine);
    img.fill_rect(x + 10, y, 1, 16, kLcdLine);
    const Rgb door{230, 200, 90};
    if (doors & 1) img.fill_rect(x, y + 3, 5, 3, door);
    if (doors & 2) img.fill_rect(x + 11, y + 3, 5, 3, door);
    if (doors & 4) img.fill_rect(x, y + 10, 5, 3, door);
    if (doors & 8) img.fill_rect(x + 11, y + 10, 5, 3, door);
}

void map_screen(Image& img, const Writer& wr, int ox, int oy) {
    lcd(img, ox, oy);
    // The 17 x 6 grid of the complex, faintly dotted.
    for (int j = 0; j <= 17; ++j)
        for (int i = 0; i <= 6; ++i)
            img.at(ox + sx(136) + 16 * j - (j == 17 ? 1 : 0), oy + sy(338) + 16 * i - (i == 6 ? 1 : 0)) = kLcdLine;
    wr.draw(img, kLcdText, "COMPLEX MAP", ox + 6, oy + 2);
    wr.draw(img, kLcdSmall, "seen rooms, shafts and doors", ox + sx(136), oy + sy(436) + 2);
    img.fill_rect(ox + 330, oy + 122, 4, 4, kWhite);
    wr.draw(img, kLcdSmall, "car", ox + 337, oy + 117);
}

void modem_screen(Image& img, const Writer& wr, int ox, int oy) {
    lcd(img, ox, oy);
    struct Key {
        int top, bottom;
        const char* title;
        const char* note;
    };
    const Key keys[3] = {{30, 65, "CORRECT", "turn and colour the two pieces shown   - 2 min"},
                         {78, 113, "CHECK", "are all four pieces of the top letter found?   - 2 min"},
                         {140, 156, "HANG UP", "back to the puzzle"}};
    for (const Key& k : keys) {
        const int x = ox + 96 - 91, y = oy + k.top - 26, h = k.bottom - k.top;
        img.fill_rect(x, y, 28, h, kLcdLow);
        frame_rect(img, x, y, 28, h, kLcdInk, kLcdInkShadow);
        img.fill_rect(x + 8, y + h / 2 - 1, 12, 3, kLcdInk);  // a handset bar
        if (h < 30) {                                         // a short key: title and note on one line
            const int w = wr.draw(img, kLcdText, k.title, x + 48, y + h / 2 - 8);
            wr.draw(img, kLcdSmall, k.note, x + 48 + w + 10, y + h / 2 - 7);
            continue;
        }
        const int label_y = y + h / 2 - 14;
        wr.draw(img, kLcdText, k.title, x + 48, label_y);
        wr.draw(img, kLcdSmall, k.note, x + 48, label_y + 14);
    }
    wr.draw(img, kLcdText, "MODEM", ox + 300, oy + 4);
}

void hand(Image& img, int x, int y) {
    // A gloved hand pointing up and to the left; the fingertip is the pointing spot (0, 0).
    Image h(48, 38, kMagenta);
    const Rgb glove{240, 240, 246}, shade{196, 198, 214}, outline{30, 32, 44};
    auto rect = [&](int rx, int ry, int rw, int rh, Rgb c) { h.fill_rect(rx, ry, rw, rh, c); };
    // Index finger along the diagonal, then the fist behind it.
    for (int i = 0; i < 16; ++i) rect(i, i, 6, 6, glove);
    rect(10, 12, 18, 16, glove);
    rect(14, 26, 14, 6, shade);
    rect(26, 14, 4, 14, shade);
    for (int k = 0; k < 3; ++k) rect(17 + 4 * k, 10 + 2 * k, 4, 4, shade);  // folded fingers
    rect(8, 20, 6, 8, glove);                                               // thumb
    // A one-pixel outline round everything, darker on the shadow side.
    Image o = h;
    for (int yy = 0; yy < 38; ++yy)
        for (int xx = 0; xx < 48; ++xx) {
            if (h.at(xx, yy) != kMagenta) continue;
            bool edge = false;
            for (int d = 0; d < 4 && !edge; ++d) {
                const int nx = xx + (d == 0) - (d == 1), ny = yy + (d == 2) - (d == 3);
                edge = h.contains(nx, ny) && h.at(nx, ny) != kMagenta;
            }
            if (edge) o.at(xx, yy) = outline;
        }
    o.at(0, 0) = outline;  // the tip itself
    img.blit_keyed(o, x, y, kMagenta);
}

// Highlight frame f (0..5), drawn 8 right and 4 down from the selected slot: a glowing
// L along the slot's lower and right edges, brighter with f.
void highlight(Image& img, int x, int y, int f) {
    const std::uint8_t v = static_cast<std::uint8_t>(120 + 27 * f);
    const Rgb glow{v, 255, static_cast<std::uint8_t>(140 + 20 * f)};
    const Rgb soft{static_cast<std::uint8_t>(v / 2), static_cast<std::uint8_t>(120 + 20 * f), 90};
    img.fill_rect(x, y + 39, 90, 2, glow);  // under the slot
    img.fill_rect(x + 88, y, 2, 41, glow);  // right of it
    img.fill_rect(x, y + 41, 91, 1, soft);
    img.fill_rect(x + 90, y, 1, 42, soft);
}

void message(Image& img, const Writer& wr, int x, int y, const std::string& text, const std::string& hint) {
    img.fill_rect(x, y, 364, 40, {236, 186, 84});
    img.fill_rect(x, y + 20, 364, 20, {222, 168, 66});
    frame_rect(img, x, y, 364, 40, {255, 232, 160}, {120, 74, 22});
    frame_rect(img, x + 1, y + 1, 362, 38, {250, 210, 120}, {160, 104, 36});
    wr.draw(img, kMessage, text, x + 182, y + 4, true);
    wr.draw(img, kMessageHint, hint, x + 182, y + 24, true);
}

Image make_panel(const Options& opt) {
    const Writer wr(opt);
    Image img(640, 929, kMagenta);

    // Background: the case with a rounded top, shading in three steps, lit from the top left.
    img.fill_rect(0, 0, 640, 187, kCaseMid);
    img.fill_rect(0, 0, 640, 40, kCaseTop);
    img.fill_rect(0, 130, 640, 57, kCaseLow);
    frame_rect(img, 0, 0, 640, 187, kCaseLight, kCaseDark);
    frame_rect(img, 1, 1, 638, 185, kCaseLight, kCaseDark);
    // The screen bezel round (91, 26)-(455, 162).
    img.fill_rect(85, 20, 376, 148, {36, 42, 56});
    frame_rect(img, 85, 20, 376, 148, kCaseDark, kCaseLight);
    lcd(img, 91, 26);
    wr.draw(img, kBrand, "QORVAND  POCKET  CONSOLE", 273, 170, true);
    const std::vector<ButtonDef> defs = button_defs(wr);
    for (const ButtonDef& b : defs) {
        button(img, b.hx, b.hy, b.hw, b.hh, false, b.icon);
        // Pressed image: the same key, pushed in, its own height when the table gives one.
        Image pressed(b.hw, b.hh, kMagenta);
        button(pressed, 0, 0, b.hw, b.hh, true, b.icon);
        for (int yy = 0; yy < b.hh; ++yy)
            for (int xx = 0; xx < b.hw; ++xx) img.at(b.px + xx, b.py + yy) = pressed.at(xx, yy);
    }
    // The scroll-back key's pressed image is one row taller than its key: repeat the last row.
    for (int xx = 0; xx < 54; ++xx) img.at(xx, 272) = img.at(xx, 271);
    // Small engraved words over the key groups.
    wr.draw(img, kLabel, "LIST", 37, 160 + 4);
    wr.draw(img, kLabel, "MIRROR   DISCARD", 478, 9);

    // LEDs: lit power (green), mode (amber), line (red); the odd entries unlit.
    const Rgb led_colours[3] = {{80, 240, 120}, {255, 180, 40}, {255, 70, 60}};
    for (int i = 0; i < 3; ++i) {
        led(img, 212, 188 + 10 * i, led_colours[i], true);
        led(img, 222, 188 + 10 * i, led_colours[i], false);
    }
    // The case's LEDs, unlit; the game draws the lit ones over them.
    for (int i = 0; i < 3; ++i) led(img, 24 + 15 * i, 8, led_colours[i], false);
    hand(img, 212, 218);

    // Mode screens.
    puzzle_screen(img, wr, 276, 188);
    map_screen(img, wr, 276, 326);
    modem_screen(img, wr, 276, 464);

    // Map tiles at the table's places.
    const int tiles[18][2] = {{16, 404}, {0, 404},  {0, 340},  {16, 340}, {32, 340}, {48, 340},
                              {0, 356},  {16, 356}, {32, 356}, {48, 356}, {0, 372},  {16, 372},
                              {32, 372}, {48, 372}, {0, 388},  {16, 388}, {32, 388}, {48, 388}};
    for (int v = 0; v < 18; ++v) map_tile(img, tiles[v][0], tiles[v][1], v);
    for (int f = 0; f < 6; ++f) highlight(img, 64 + 96 * (f % 2), 340 + 42 * (f / 2), f);

    // Message strips, 364 x 40 at (276, 601 + 41 id).
    const char* const texts[8][2] = {
        {"PAUSED", "the mission clock stands still - press PAUSE again to go on"},
        {"END OF THE LIST", "there are no more pieces that way"},
        {"THE PIECES OVERLAP", "mirror one of them or try another slot"},
        {"THE COLOURS DIFFER", "give both pieces the same colour first"},
        {"NOTHING TO UNDO", "undo takes back only the last merge"},
        {"PIECES CORRECTED", "the two pieces shown now face the right way"},
        {"PIECES ARE MISSING", "keep searching for this letter's pieces"},
        {"ALL FOUR PIECES FOUND", "this letter can be put together now"},
    };
    for (int id = 0; id < 8; ++id) message(img, wr, 276, 601 + 41 * id, texts[id][0], texts[id][1]);
    return img;
}

}  // namespace

void generate_puzzle(Output& out, const Options& opt) {
    const Image templates = make_templates();
    const Image punch = make_punch();
    const Image panel = make_panel(opt);
    out.write("gfx/qor_puzzle.bmp", encode_bmp(templates));
    out.write("gfx/qor_punch.bmp", encode_bmp(punch));
    out.write("gfx/comp_palm.bmp", encode_bmp(panel));
    out.add_preview("puzzle", "qor_puzzle (templates, white is card)", templates, kPreviewKey);
    out.add_preview("puzzle", "qor_punch (texture, black is a hole)", punch, kPreviewKey);
    out.add_preview("puzzle", "comp_palm (magenta key)", panel, kMagenta);
}

}  // namespace qor::assetgen
