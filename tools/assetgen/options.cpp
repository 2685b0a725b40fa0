// The options screen: its background, the two panels (menu and control keys)
// with their highlighted rows, the hint strips, a key-cap picture for every
// key code, and the turning question mark shown while a key is awaited.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "assetgen.hpp"
#include "slate.hpp"
#include "text.hpp"

namespace qor::assetgen {

namespace {

using namespace slate;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRowLit{34, 96, 92}, kRowLitLow{24, 74, 72};

const TextStyle kTitle{"DejaVuSans-Bold.ttf", 26, {236, 240, 250}, {24, 28, 40}};
const TextStyle kPanelTitle{"DejaVuSansCondensed-Bold.ttf", 13, kAmber, {6, 20, 22}};
const TextStyle kRow{"DejaVuSansCondensed-Bold.ttf", 13, kMint, {6, 20, 22}};
const TextStyle kRowLitText{"DejaVuSansCondensed-Bold.ttf", 13, {255, 226, 92}, {8, 30, 30}};
const TextStyle kNote{"DejaVuSansCondensed.ttf", 10, kMintDim, {6, 20, 22}};
const TextStyle kHintHead{"DejaVuSansCondensed-Bold.ttf", 12, {236, 240, 250}, {24, 28, 40}};
const TextStyle kHint{"DejaVuSansCondensed.ttf", 11, {206, 214, 232}, {24, 28, 40}};

// Panel rows, in panel coordinates: the menu's five rows are 23 high from
// y 25, the key page's six rows 22 high from y 24.
constexpr int kMenuRow0 = 25, kMenuRowH = 23;
constexpr int kKeyRow0 = 24, kKeyRowH = 22;
constexpr int kPanelW = 600, kPanelH = 160;
// Where the key picture of a row goes, in panel coordinates (screen x 280).
constexpr int kKeySocketX = 261;

constexpr int kMenuRows = 5;
const char* const kMenuLabels[kMenuRows] = {"DIFFICULTY", "EFFECT VOLUME", "CONTROLS", "LOOK OF THE ROOMS",
                                            "BACK TO THE MAIN MENU"};
const char* const kKeyLabels[6] = {"RUN LEFT",        "RUN RIGHT",          "UP: SEARCH, USE, RIDE UP",
                                   "DOWN: RIDE DOWN", "SOMERSAULT, SELECT", "DONE"};

void RowMarker(Image& img, int x, int y, int h, Rgb c) {
    for (int i = 0; i < 5; ++i) img.fill_rect(x + i, y + h / 2 - 4 + i, 1, 9 - 2 * i, c);
}

// A row's text, vertically centred on its ink.
void RowText(const TextWriter& wr, Image& img, const TextStyle& s, const std::string& text, int x, int y, int h) {
    int top = 0, bottom = 0;
    wr.ink_rows(s, text, top, bottom);
    wr.draw(img, s, text, x, y + (h - (bottom - top + 1)) / 2 - top);
}

// A panel of glass with its title and rows; `lit` draws row `litRow` lit.
void Panel(const TextWriter& wr, Image& img, int y0, const char* title, const char* const* labels, int rows, int row0,
           int rowH, bool keySockets, int litRow) {
    for (int y = 0; y < kPanelH; ++y) {
        const Rgb c = mix(kLcd, kLcdLow, static_cast<float>(y) / kPanelH);
        img.fill_rect(0, y0 + y, kPanelW, 1, (y % 3 == 2) ? mix(c, kLcdLow, 0.5f) : c);
    }
    RowText(wr, img, kPanelTitle, title, 14, y0, row0);
    img.fill_rect(10, y0 + row0 - 2, kPanelW - 20, 1, kLcdLine);
    for (int r = 0; r < rows; ++r) {
        const int y = y0 + row0 + r * rowH;
        const bool lit = r == litRow;
        if (lit) {
            for (int yy = 1; yy < rowH - 1; ++yy)
                img.fill_rect(6, y + yy, kPanelW - 12, 1, mix(kRowLit, kRowLitLow, static_cast<float>(yy) / rowH));
            img.fill_rect(6, y + 1, kPanelW - 12, 1, mix(kRowLit, {120, 200, 170}, 0.35f));
            RowMarker(img, 10, y, rowH, {255, 226, 92});
        }
        // The game writes the menu's values a little above the row's middle;
        // the labels sit on the same line.
        RowText(wr, img, lit ? kRowLitText : kRow, labels[r], 22, y - (keySockets ? 0 : 3), rowH);
        if (keySockets && r < rows - 1) {
            // The key's picture sits in a socket; the game draws it on top.
            img.fill_rect(kKeySocketX - 2, y, 24, 1, kCaseDark);
            img.fill_rect(kKeySocketX - 2, y, 1, 21, kCaseDark);
            img.fill_rect(kKeySocketX - 2, y + 21, 24, 1, kLcdLine);
            img.fill_rect(kKeySocketX + 21, y, 1, 22, kLcdLine);
        }
    }
}

Image MakeItems(const TextWriter& wr) {
    Image img(kPanelW, 504 + 6 * kKeyRowH, kCaseLow);
    Panel(wr, img, 0, "OPTIONS", kMenuLabels, kMenuRows, kMenuRow0, kMenuRowH, false, -1);
    wr.draw(img, kNote, "The difficulty, the look and the keys are kept for your next game.", 22, 143);
    Panel(wr, img, 320, "CONTROL KEYS", kKeyLabels, 6, kKeyRow0, kKeyRowH, true, -1);
    // The lit rows: each cut from a panel drawn with that row lit.
    Image lit(kPanelW, kPanelH, kCaseLow);
    for (int i = 0; i < kMenuRows; ++i) {
        Panel(wr, lit, 0, "OPTIONS", kMenuLabels, kMenuRows, kMenuRow0, kMenuRowH, false, i);
        for (int y = 0; y < kMenuRowH; ++y)
            for (int x = 0; x < kPanelW; ++x)
                img.at(x, 185 + kMenuRowH * i + y) = lit.at(x, kMenuRow0 + kMenuRowH * i + y);
    }
    for (int a = 0; a < 6; ++a) {
        Panel(wr, lit, 0, "CONTROL KEYS", kKeyLabels, 6, kKeyRow0, kKeyRowH, true, a);
        for (int y = 0; y < kKeyRowH; ++y)
            for (int x = 0; x < kPanelW; ++x)
                img.at(x, 504 + kKeyRowH * a + y) = lit.at(x, kKeyRow0 + kKeyRowH * a + y);
    }
    return img;
}

// Five strips of 331 by 51: what the keys do where the player is.
Image MakeInfo(const TextWriter& wr) {
    Image img(331, 259, kCaseLow);
    struct Strip {
        const char* head;
        const char* lines[2];
    };
    const Strip strips[5] = {
        {"LEFT / RIGHT: change the setting", {"UP / DOWN: another line", nullptr}},
        {"LEFT / RIGHT: keyboard or a joystick", {"RETURN: choose the five control keys", nullptr}},
        {"RETURN: finished here", {"UP / DOWN: another line", nullptr}},
        {"PRESS THE NEW KEY NOW", {"A key another control has swaps over.", "ESCAPE keeps the old key."}},
        {"UP / DOWN: choose a control", {"RETURN, then press its new key.", nullptr}},
    };
    for (int s = 0; s < 5; ++s) {
        const int y0 = 52 * s;
        plate(img, 0, y0, 331, 51);
        // A small lamp: amber while a key is awaited, mint otherwise.
        const Rgb lamp = s == 3 ? kAmber : kMint;
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx) {
                const int d = dx * dx + dy * dy;
                if (d <= 25)
                    img.at(16 + dx, y0 + 25 + dy) = d <= 4    ? mix(lamp, {255, 255, 255}, 0.5f)
                                                    : d <= 16 ? lamp
                                                              : kCaseDark;
            }
        const bool three = strips[s].lines[1] != nullptr;
        int y = y0 + (three ? 3 : 8);
        wr.draw(img, kHintHead, strips[s].head, 32, y);
        y += 17;
        for (const char* line : strips[s].lines) {
            if (line == nullptr) continue;
            wr.draw(img, kHint, line, 32, y);
            y += 14;
        }
    }
    return img;
}

// What a key cap says, or nothing for a code without a name of its own.
struct KeyLabel {
    std::string text;
    int arrow = -1;  // 0 left, 1 up, 2 right, 3 down
};

KeyLabel LabelFor(int k) {
    if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')) return {std::string(1, static_cast<char>(k))};
    if (k >= 0x60 && k <= 0x69) return {"N" + std::to_string(k - 0x60)};
    if (k >= 0x70 && k <= 0x87) return {"F" + std::to_string(k - 0x70 + 1)};
    if (k >= 0x25 && k <= 0x28) return {"", k - 0x25};
    struct Named {
        int code;
        const char* text;
    };
    static const Named named[] = {
        {0x08, "BSP"}, {0x09, "TAB"}, {0x0C, "CLR"}, {0x0D, "RET"}, {0x10, "SHF"}, {0x11, "CTL"}, {0x12, "ALT"},
        {0x13, "PAU"}, {0x14, "CAP"}, {0x1B, "ESC"}, {0x20, "SPC"}, {0x21, "PGU"}, {0x22, "PGD"}, {0x23, "END"},
        {0x24, "HOM"}, {0x2C, "PRT"}, {0x2D, "INS"}, {0x2E, "DEL"}, {0x5B, "LWN"}, {0x5C, "RWN"}, {0x5D, "MNU"},
        {0x6A, "N*"},  {0x6B, "N+"},  {0x6C, "N,"},  {0x6D, "N-"},  {0x6E, "N."},  {0x6F, "N/"},  {0x90, "NUM"},
        {0x91, "SCR"}, {0xA0, "LSH"}, {0xA1, "RSH"}, {0xA2, "LCT"}, {0xA3, "RCT"}, {0xA4, "LAL"}, {0xA5, "RAL"},
        {0xBA, ";"},   {0xBB, "="},   {0xBC, ","},   {0xBD, "-"},   {0xBE, "."},   {0xBF, "/"},   {0xC0, "`"},
        {0xDB, "["},   {0xDC, "\\"},  {0xDD, "]"},   {0xDE, "'"},   {0xE2, "<>"},
    };
    for (const Named& n : named)
        if (n.code == k) return {n.text};
    return {};
}

// Draws ink centred by its inked box on (cx, cy).
void InkCentred(Image& img, const std::vector<bool>& bits, int w, int h, int cx, int cy, Rgb c) {
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bits[static_cast<size_t>(y * w + x)]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return;
    const int ox = cx - (x1 - x0 + 1) / 2 - x0, oy = cy - (y1 - y0 + 1) / 2 - y0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (bits[static_cast<size_t>(y * w + x)] && img.contains(ox + x, oy + y)) img.at(ox + x, oy + y) = c;
}

// The largest size at which the label's ink fits the cap's face.
std::vector<bool> FitLabel(const TextWriter& wr, const std::string& text, int& w, int& h) {
    for (int size = 13; size >= 6; --size) {
        const TextStyle s{"DejaVuSansCondensed-Bold.ttf", size, {}, {}};
        std::vector<bool> bits = wr.ink(s, text, w, h);
        int x0 = w, x1 = -1, y0 = h, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (bits[static_cast<size_t>(y * w + x)])
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 - x0 + 1 <= 14 && y1 - y0 + 1 <= 11) return bits;
    }
    return wr.ink({"DejaVuSansCondensed-Bold.ttf", 6, {}, {}}, text, w, h);
}

// One 20 by 20 key cap at (x, y) on black: a light cap with a deeper front
// edge (light from the top left), its label in dark ink. Codes without a
// name get a darker cap with their number in hex.
void KeyCap(const TextWriter& wr, Image& img, int x, int y, int code) {
    const KeyLabel label = LabelFor(code);
    const bool plain = label.text.empty() && label.arrow < 0;
    const Rgb top = plain ? Rgb{120, 130, 150} : Rgb{222, 226, 236};
    const Rgb low = plain ? Rgb{92, 100, 120} : Rgb{176, 184, 202};
    const Rgb rim{34, 38, 52}, edge = plain ? Rgb{64, 70, 88} : Rgb{124, 132, 154};
    const Rgb ink = plain ? Rgb{230, 234, 244} : Rgb{30, 36, 52};
    // Outline with cut corners, front edge 3 rows deep.
    for (int yy = 1; yy <= 18; ++yy)
        for (int xx = 1; xx <= 18; ++xx) {
            const bool corner = (xx == 1 || xx == 18) && (yy == 1 || yy == 18);
            if (corner) continue;
            const bool border = xx == 1 || xx == 18 || yy == 1 || yy == 18;
            Rgb c = border ? rim : yy >= 15 ? edge : mix(top, low, (yy - 2) / 13.0f);
            if (!border && yy < 15 && (yy == 2 || xx == 2)) c = mix(c, {255, 255, 255}, 0.5f);
            if (!border && yy < 15 && xx == 17) c = mix(c, edge, 0.6f);
            img.at(x + xx, y + yy) = c;
        }
    const int cx = x + 10, cy = y + 8;
    if (label.arrow >= 0) {
        // A solid arrow: a head of 7 and a shaft of 3.
        for (int i = -4; i <= 4; ++i)
            for (int j = -4; j <= 4; ++j) {
                int u = 0, v = 0;  // u along the arrow, v across
                switch (label.arrow) {
                case 0: u = -i, v = j; break;
                case 1: u = -j, v = i; break;
                case 2: u = i, v = j; break;
                default: u = j, v = i; break;
                }
                const bool head = u >= 0 && std::abs(v) <= 4 - u;
                const bool shaft = u < 0 && u >= -4 && std::abs(v) <= 1;
                if (head || shaft) img.at(cx + i, cy + j) = ink;
            }
        return;
    }
    std::string text = label.text;
    if (plain) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", code);
        text = hex;
    }
    int w = 0, h = 0;
    const std::vector<bool> bits = FitLabel(wr, text, w, h);
    InkCentred(img, bits, w, h, cx, cy, ink);
}

Image MakeAllKeys(const TextWriter& wr) {
    Image img(320, 320, kBlack);
    for (int k = 1; k < 256; ++k) KeyCap(wr, img, (k % 16) * 20, (k / 16) * 20, k);
    return img;
}

// 36 frames of a question mark turning about its upright axis, front amber,
// back darker, on black.
Image MakeQmark(const TextWriter& wr) {
    int w = 0, h = 0;
    const std::vector<bool> bits = wr.ink({"DejaVuSans-Bold.ttf", 17, {}, {}}, "?", w, h);
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bits[static_cast<size_t>(y * w + x)])
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    const float gcx = (x0 + x1 + 1) / 2.0f;
    const int gh = y1 - y0 + 1;
    const int top = (18 - gh) / 2 + 1;
    // Ink anywhere in the glyph columns [gx0, gx1) of row gy: each pixel of a
    // squeezed frame covers several columns, so an edge-on frame still shows
    // a sliver rather than nothing.
    auto inked = [&](float gx0, float gx1, int gy) {
        if (gy < 0 || gy >= h) return false;
        const int a = std::max(0, static_cast<int>(std::floor(std::min(gx0, gx1))));
        const int b = std::min(w - 1, static_cast<int>(std::ceil(std::max(gx0, gx1))) - 1);
        for (int ix = a; ix <= b; ++ix)
            if (bits[static_cast<size_t>(gy * w + ix)]) return true;
        return false;
    };
    Image img(180, 80, kBlack);
    for (int f = 0; f < 36; ++f) {
        const float c = std::cos(2.0f * std::numbers::pi_v<float> * f / 36.0f);
        const float scale = std::max(std::abs(c), 0.12f);
        const Rgb face = c >= 0 ? mix({150, 90, 20}, {255, 222, 96}, c) : mix({150, 90, 20}, {240, 156, 64}, -c);
        Image cell(20, 20, kBlack);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const float side = c >= 0 ? 1.0f : -1.0f;
                const float u0 = (x - 10.0f) / scale * side, u1 = (x + 1.0f - 10.0f) / scale * side;
                if (inked(gcx + u0, gcx + u1, y - top + y0)) cell.at(x, y) = face;
            }
        // A dark rim so the mark reads on the teal glass.
        Image out = cell;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                if (!(cell.at(x, y) == kBlack)) continue;
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (cell.contains(x + dx, y + dy) && !(cell.at(x + dx, y + dy) == kBlack)) near = true;
                if (near) out.at(x, y) = {40, 22, 8};
            }
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) img.at((f % 9) * 20 + x, (f / 9) * 20 + y) = out.at(x, y);
    }
    return img;
}

Image MakeBackground(const TextWriter& wr) {
    Image img(640, 480, kCaseTop);
    brushed_case(img, 0, 0, 640, 480);
    corner_screws(img);
    screen(img, 19, 31, 600, 160);
    // The title beside the hint strip.
    wr.draw(img, kTitle, "SETTINGS", 150, 250, true);
    img.fill_rect(40, 284, 220, 1, kCaseDark);
    img.fill_rect(40, 285, 220, 1, kCaseLight);
    screen(img, 289, 243, 331, 51);
    // What the chosen difficulty gives; the game writes the numbers at x 300.
    screen(img, 19, 330, 600, 128);
    wr.draw(img, kPanelTitle, "AT THIS DIFFICULTY", 34, 340);
    img.fill_rect(30, 362, 580, 1, kLcdLine);
    const char* const rows[3] = {"ROBOT SNOOZE CODES AT THE START", "LIFT RESET CODES AT THE START",
                                 "EACH NEW AGENT COSTS"};
    for (int r = 0; r < 3; ++r) RowText(wr, img, kRow, rows[r], 34, 374 + 23 * r, 18);
    return img;
}

}  // namespace

void generate_options(Output& out, const Options& opt) {
    const TextWriter wr(opt);
    const Image bg = MakeBackground(wr);
    const Image info = MakeInfo(wr);
    const Image items = MakeItems(wr);
    const Image keys = MakeAllKeys(wr);
    const Image qmark = MakeQmark(wr);
    out.write("gfx/qor_options_bg.bmp", encode_bmp(bg));
    out.write("gfx/qor_options_info.bmp", encode_bmp(info));
    out.write("gfx/qor_options_items.bmp", encode_bmp(items));
    out.write("gfx/allkeys.bmp", encode_bmp(keys));
    out.write("gfx/qmark.bmp", encode_bmp(qmark));
    out.add_preview("options", "qor_options_bg", bg, kMagenta);
    out.add_preview("options", "qor_options_info", info, kMagenta);
    out.add_preview("options", "qor_options_items", items, kMagenta);
    out.add_preview("options", "allkeys (black key)", keys, kBlack);
    out.add_preview("options", "qmark (black key)", qmark, kBlack);
}

}  // namespace qor::assetgen
