// Bitmap fonts, rendered from DejaVu with SDL2_ttf at build time.
//
// The game draws text with colour-keyed blits, so every glyph is rendered without
// anti-aliasing (hard edges) and drawn in colours that never equal the font's key.
// Light comes from the top left: each glyph gets a darker one-pixel shadow on its lower right.

#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "assetgen.hpp"

namespace qor::assetgen {

namespace {

struct TtfSession {
    std::lock_guard<std::mutex> lock{ttf_mutex()};
    TtfSession() {
        if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    }
    ~TtfSession() { TTF_Quit(); }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
};

using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

FontPtr open_font(const Options& opt, const char* file, int size) {
    const std::string path = (opt.font_dir / file).string();
    FontPtr f(TTF_OpenFont(path.c_str(), size), &TTF_CloseFont);
    if (!f) throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
    // Monochrome hinting snaps outlines to whole pixels, which is what a one-bit glyph needs.
    TTF_SetFontHinting(f.get(), TTF_HINTING_MONO);
    return f;
}

// One glyph as a one-bit mask, `font height` rows tall with the baseline where the font puts it.
struct Glyph {
    int width = 0, height = 0;
    int advance = 0;
    std::vector<bool> ink;
    int ink_left = 0, ink_right = -1, ink_top = 0, ink_bottom = -1;  // inclusive bounds, empty if right < left
    bool on(int x, int y) const { return ink[static_cast<size_t>(y) * width + x]; }
    int ink_width() const { return ink_right - ink_left + 1; }
    bool empty() const { return ink_right < ink_left; }
};

Glyph render_glyph(TTF_Font* font, Uint32 ch) {
    Glyph g;
    int minx, maxx, miny, maxy;
    if (TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &g.advance) != 0) g.advance = 0;
    g.height = TTF_FontHeight(font);
    if (ch == ' ') {
        g.width = std::max(1, g.advance);
        g.ink.assign(static_cast<size_t>(g.width * g.height), false);
        return g;
    }
    SDL_Surface* s = TTF_RenderGlyph32_Solid(font, ch, SDL_Color{255, 255, 255, 255});
    if (!s) throw std::runtime_error(std::string("TTF_RenderGlyph32_Solid: ") + TTF_GetError());
    g.width = s->w;
    g.height = s->h;
    g.ink.assign(static_cast<size_t>(g.width * g.height), false);
    g.ink_left = g.width;
    g.ink_top = g.height;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Solid rendering gives an 8-bit surface where index 0 is the background.
            if (static_cast<const Uint8*>(s->pixels)[y * s->pitch + x] == 0) continue;
            g.ink[static_cast<size_t>(y) * g.width + x] = true;
            g.ink_left = std::min(g.ink_left, x);
            g.ink_right = std::max(g.ink_right, x);
            g.ink_top = std::min(g.ink_top, y);
            g.ink_bottom = std::max(g.ink_bottom, y);
        }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return g;
}

struct GlyphStyle {
    Rgb face;
    Rgb shadow;
};

// Draws the glyph's ink with (dx, dy) as the position of its ink box's top-left corner:
// shadow first, one pixel down and right, then the face over it.
void draw_glyph(Image& img, const Glyph& g, int dx, int dy, const GlyphStyle& style) {
    for (int pass = 0; pass < 2; ++pass) {
        const int off = pass == 0 ? 1 : 0;
        const Rgb c = pass == 0 ? style.shadow : style.face;
        for (int y = g.ink_top; y <= g.ink_bottom; ++y)
            for (int x = g.ink_left; x <= g.ink_right; ++x)
                if (g.on(x, y)) {
                    const int px = dx + x - g.ink_left + off, py = dy + y - g.ink_top + off;
                    if (img.contains(px, py)) img.at(px, py) = c;
                }
    }
}

// The glyphs of codes first..last at one size, and the rows their ink spans together.
struct GlyphSet {
    int first = 0;
    std::vector<Glyph> glyphs;
    int top = 1 << 20, bottom = -1;  // inclusive
    const Glyph& operator[](int code) const { return glyphs[static_cast<size_t>(code - first)]; }
    int ink_rows() const { return bottom - top + 1; }
};

Uint32 same_code(int code) { return static_cast<Uint32>(code); }

// Renders the set at the largest point size (counting down from 24) that `fits` accepts.
GlyphSet largest_fitting(const Options& opt, const char* file, int first, int last, Uint32 (*codepoint)(int),
                         const std::function<bool(const GlyphSet&)>& fits) {
    for (int size = 24; size >= 6; --size) {
        FontPtr font = open_font(opt, file, size);
        GlyphSet set;
        set.first = first;
        for (int c = first; c <= last; ++c) {
            set.glyphs.push_back(render_glyph(font.get(), codepoint(c)));
            const Glyph& g = set.glyphs.back();
            if (g.empty()) continue;
            set.top = std::min(set.top, g.ink_top);
            set.bottom = std::max(set.bottom, g.ink_bottom);
        }
        if (fits(set)) return set;
    }
    throw std::runtime_error(std::string("no size of ") + file + " fits");
}

// Where a character lies in a font image; the width is also its advance.
struct Cell {
    int x, y, w;
};

// A line of text drawn the way the game draws it (cell after cell, the key left out), on a
// plain backdrop, so the preview shows the spacing and the colours as the player will see them.
Image text_sample(const Image& font, const std::vector<Cell>& cells, int first, int height, Rgb key,
                  const std::string& text, Rgb backdrop) {
    int width = 8;
    for (char c : text) width += cells[static_cast<size_t>(c - first)].w;
    Image img(width, height + 8, backdrop);
    int x = 4;
    for (char c : text) {
        const Cell& cell = cells[static_cast<size_t>(c - first)];
        for (int y = 0; y < height; ++y)
            for (int dx = 0; dx < cell.w; ++dx) {
                const Rgb px = font.at(cell.x + dx, cell.y + y);
                if (px != key) img.at(x + dx, 4 + y) = px;
            }
        x += cell.w;
    }
    return img;
}

// ---------------------------------------------------------------------------------------------
// System font: fixed 8 x 16 cells, 16 to a row, codes 32 to 127, white as the colour key.

constexpr int kSysCellW = 8, kSysCellH = 16, kSysPerRow = 16;
constexpr int kSysFirst = 32, kSysLast = 127;
constexpr Rgb kWhite{255, 255, 255};

// Code 127 has no printable shape in ASCII; a small house sign (as on old terminals) fills it.
Uint32 sys_codepoint(int code) { return code == 127 ? 0x2302 : static_cast<Uint32>(code); }

void make_sys_font(Output& out, const Options& opt) {
    // Largest size whose glyphs, plus the shadow, fit inside the cell.
    const GlyphSet glyphs =
        largest_fitting(opt, "DejaVuSansMono-Bold.ttf", kSysFirst, kSysLast, sys_codepoint, [](const GlyphSet& set) {
            return set.ink_rows() + 1 <= kSysCellH &&
                   std::all_of(set.glyphs.begin(), set.glyphs.end(),
                               [](const Glyph& g) { return g.empty() || g.ink_width() + 1 <= kSysCellW; });
        });
    const int rows = (kSysLast - kSysFirst + kSysPerRow) / kSysPerRow;
    Image img(kSysCellW * kSysPerRow, kSysCellH * rows, kWhite);
    const GlyphStyle style{{236, 230, 206}, {58, 52, 74}};
    const int y_margin = (kSysCellH - (glyphs.ink_rows() + 1)) / 2;
    for (int c = kSysFirst; c <= kSysLast; ++c) {
        const Glyph& g = glyphs[c];
        if (g.empty()) continue;
        const int cell = c - kSysFirst;
        const int cx = (cell % kSysPerRow) * kSysCellW, cy = (cell / kSysPerRow) * kSysCellH;
        // Centre the ink horizontally in the 7 columns left of the shadow column.
        const int dx = cx + (kSysCellW - 1 - g.ink_width()) / 2;
        draw_glyph(img, g, dx, cy + y_margin + g.ink_top - glyphs.top, style);
    }
    std::ostringstream m;
    m << "# System font: fixed-width " << kSysCellW << " x " << kSysCellH
      << " cells, rendered from DejaVu Sans Mono Bold.\n"
      << "# White is the transparent colour.\n"
      << "[FONT]\n[FIXED]\n1\n[FIRST_CHAR]\n"
      << kSysFirst << "\n[LAST_CHAR]\n"
      << kSysLast << "\n"
      << "[SIZE]\n(" << kSysCellW << "," << kSysCellH << ")\n"
      << "[MATRIX]\n(" << kSysPerRow << "," << rows << ")\n[ROWS]\n[FONT_END]\n";
    const std::string text = m.str();
    out.write("gfx/sys_font.bmp", encode_bmp(img));
    out.write("gfx/sys_font.txt", Bytes(text.begin(), text.end()));
    out.add_preview("fonts", "sys_font (white key)", img, kWhite);
    if (out.previews_wanted()) {
        std::vector<Cell> cells;
        for (int c = kSysFirst; c <= kSysLast; ++c)
            cells.push_back(
                {((c - kSysFirst) % kSysPerRow) * kSysCellW, ((c - kSysFirst) / kSysPerRow) * kSysCellH, kSysCellW});
        out.add_preview("fonts", "sys_font sample",
                        text_sample(img, cells, kSysFirst, kSysCellH, kWhite, "Qorvand: 60 fps, mission clock 05:59:59",
                                    {20, 24, 40}),
                        kPreviewKey);
    }
}

// ---------------------------------------------------------------------------------------------
// Pocket computer fonts: variable width, one layout for two images. The first is drawn on the
// panel with black as key; the second, on green, is the highlighted variant.

constexpr int kPalmFirst = 32, kPalmLast = 126;
constexpr int kPalmSheetWidth = 256;
constexpr int kPalmMaxCap = 13;      // keeps the clock and the password compact on the panel
constexpr int kPalmMaxHeight = 19;   // text rows on the panel are 19 pixels apart
constexpr int kPasswordSpace = 166;  // nine password letters run up to the clock on their row
constexpr int kPasswordLetters = 9;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGreen{0, 255, 0};

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Cell width: the advance plus one pixel of spacing, wide enough for ink and shadow.
int natural_width(const Glyph& g) { return std::max(g.advance + 1, g.empty() ? 1 : g.ink_width() + 2); }

void make_palmcomp_fonts(Output& out, const Options& opt) {
    const GlyphSet glyphs =
        largest_fitting(opt, "DejaVuSansCondensed-Bold.ttf", kPalmFirst, kPalmLast, same_code, [](const GlyphSet& set) {
            const Glyph& cap = set['H'];
            int widest_capital = 0;
            for (int c = 'A'; c <= 'Z'; ++c) widest_capital = std::max(widest_capital, natural_width(set[c]));
            return cap.ink_bottom - cap.ink_top + 1 <= kPalmMaxCap && set.ink_rows() + 1 <= kPalmMaxHeight &&
                   kPasswordLetters * widest_capital <= kPasswordSpace;
        });
    const int height = glyphs.ink_rows() + 1;  // ink rows plus the shadow row

    // Digits share the widest digit's width so right-aligned numbers line up.
    int digit_w = 0;
    for (int c = '0'; c <= '9'; ++c) digit_w = std::max(digit_w, natural_width(glyphs[c]));

    std::vector<Cell> cells;
    int x = 0, y = 0;
    for (int c = kPalmFirst; c <= kPalmLast; ++c) {
        const Glyph& g = glyphs[c];
        const int w = is_digit(c) ? digit_w : natural_width(g);
        if (x + w > kPalmSheetWidth) {
            x = 0;
            y += height;
        }
        cells.push_back({x, y, w});
        x += w;
    }
    const int sheet_h = y + height;
    Image plain(kPalmSheetWidth, sheet_h, kBlack);
    Image lit(kPalmSheetWidth, sheet_h, kGreen);
    const GlyphStyle plain_style{{178, 246, 206}, {22, 74, 58}};
    const GlyphStyle lit_style{{255, 226, 92}, {150, 64, 14}};
    std::ostringstream m;
    m << "# Pocket computer font: variable width, rendered from DejaVu Sans Condensed Bold.\n"
      << "# One layout for palmcomp_font.bmp (black is transparent) and palmcomp_font2.bmp\n"
      << "# (green is transparent, the highlighted look). Rectangle width is the advance.\n"
      << "[FONT]\n[FIXED]\n0\n[FIRST_CHAR]\n"
      << kPalmFirst << "\n[LAST_CHAR]\n"
      << kPalmLast << "\n[CHAR_RECTS]\n";
    for (int c = kPalmFirst; c <= kPalmLast; ++c) {
        const Glyph& g = glyphs[c];
        const Cell& cell = cells[static_cast<size_t>(c - kPalmFirst)];
        if (!g.empty()) {
            const int dx = cell.x + (cell.w - 1 - g.ink_width()) / 2;
            const int dy = cell.y + g.ink_top - glyphs.top;
            draw_glyph(plain, g, dx, dy, plain_style);
            draw_glyph(lit, g, dx, dy, lit_style);
        }
        m << "(" << cell.x << "," << cell.y << ")-(" << cell.x + cell.w << "," << cell.y + height << ")\n";
    }
    m << "[FONT_END]\n";
    const std::string text = m.str();
    out.write("gfx/palmcomp_font.bmp", encode_bmp(plain));
    out.write("gfx/palmcomp_font2.bmp", encode_bmp(lit));
    out.write("gfx/palmcomp_font.txt", Bytes(text.begin(), text.end()));
    out.add_preview("fonts", "palmcomp_font (black key)", plain, kBlack);
    out.add_preview("fonts", "palmcomp_font2 (green key)", lit, kGreen);
    if (out.previews_wanted()) {
        // The panel's bottom row: password letters at x 160 and the clock at x 326.
        const std::string row = "WMQRVZKXW  03:58:17";
        out.add_preview("fonts", "palmcomp_font sample",
                        text_sample(plain, cells, kPalmFirst, height, kBlack, row, {30, 44, 40}), kPreviewKey);
        out.add_preview("fonts", "palmcomp_font2 sample",
                        text_sample(lit, cells, kPalmFirst, height, kGreen, row, {30, 44, 40}), kPreviewKey);
        out.add_preview("fonts", "palmcomp_font numbers",
                        text_sample(plain, cells, kPalmFirst, height, kBlack, "1111 0000 7 42 998", {30, 44, 40}),
                        kPreviewKey);
    }
}

}  // namespace

void generate_fonts(Output& out, const Options& opt) {
    TtfSession ttf;
    make_sys_font(out, opt);
    make_palmcomp_fonts(out, opt);
}

std::mutex& ttf_mutex() {
    static std::mutex m;
    return m;
}

Image render_label(const Options& opt, const std::string& text) {
    TtfSession ttf;
    FontPtr font = open_font(opt, "DejaVuSans-Bold.ttf", 14);
    SDL_Surface* s = TTF_RenderUTF8_Solid(font.get(), text.c_str(), SDL_Color{40, 40, 48, 255});
    if (!s) throw std::runtime_error(std::string("TTF_RenderUTF8_Solid: ") + TTF_GetError());
    Image img(s->w, s->h, kPreviewKey);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (static_cast<const Uint8*>(s->pixels)[y * s->pitch + x] != 0) img.at(x, y) = {40, 40, 48};
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

}  // namespace qor::assetgen
