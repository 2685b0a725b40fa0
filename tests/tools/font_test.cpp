// Tests of the generated fonts: metrics, glyph coverage and crisp pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "asset_checks.hpp"

namespace qor::test {
namespace {

constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kGreen{0, 255, 0};

// A glyph pixel close to the key would show as a halo, so anything that is not exactly the
// key must be clearly different from it.
bool near_key(Rgb c, Rgb key) {
    return std::max({std::abs(c.r - key.r), std::abs(c.g - key.g), std::abs(c.b - key.b)}) < 48;
}

FontMetrics load_metrics(const char* name) {
    std::string error;
    auto m = parse_font_metrics(read_text(data_dir() / "gfx" / name), &error);
    EXPECT_TRUE(m) << name << ": " << error;
    return m.value_or(FontMetrics{});
}

struct Box {
    int x, y, w, h;
};

// Ink inside a box: pixels that are not the key.
int ink(const Bitmap& b, Box r, Rgb key) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) n += !(b.at(x, y) == key);
    return n;
}

TEST(FontMetricsReader, FollowsTheFileRules) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"[FONT]\n[FIXED]\n1\n[FIRST_CHAR]\n32\n[LAST_CHAR]\n127\n[SIZE]\n(8,16)\n[MATRIX]\n(16,6)\n[ROWS]\n[FONT_END]"
         "\n",
         true},
        {"# "
         "comment\n[FONT]\n[FIXED]\n0\n[FIRST_CHAR]\n65\n[LAST_CHAR]\n66\n[CHAR_RECTS]\n(0,0)-(5,12)\n(5,0)-(9,14)\n["
         "FONT_END]\n",
         true},
        {"[FONT]\n\n[FIXED]\n1\n", false},  // blank line
        {"[FONT]\n[FIXED]\n0\n[FIRST_CHAR]\n65\n[LAST_CHAR]\n66\n[CHAR_RECTS]\n(0,0)-(5,12)\n[FONT_END]\n",
         false},  // a rect short
        {"[FONT]\n[FIXED]\n0\n[FIRST_CHAR]\n32\n[LAST_CHAR]\n127\n[SIZE]\n(8,16)\n[FONT_END]\n",
         false},  // size in variable font
        {"[FONT]\n[FIXED]\n1\n[FIRST_CHAR]\n32\n[LAST_CHAR]\n127\n[SIZE]\n(8,16)\n[MATRIX]\n(16,6)\n[ROWS]\n",
         false},  // no end
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parse_font_metrics(c.text, &error).has_value(), c.ok) << c.text << error;
    }
    std::string error;
    const auto v = parse_font_metrics(cases[1].text, &error);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->height(), 14);
}

TEST(SystemFont, GridOfCodes32To127OnWhite) {
    const FontMetrics m = load_metrics("sys_font.txt");
    ASSERT_TRUE(m.fixed);
    EXPECT_EQ(m.first, 32);
    EXPECT_EQ(m.last, 127);
    EXPECT_TRUE(m.rows);
    const int count = m.last - m.first + 1;
    EXPECT_GE(m.per_row * m.per_column, count);
    const auto bmp = load_bmp(data_dir() / "gfx" / "sys_font.bmp");
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->bits_per_pixel, 24);
    EXPECT_EQ(bmp->width, m.cell_w * m.per_row);
    EXPECT_EQ(bmp->height, m.cell_h * ((count + m.per_row - 1) / m.per_row));
    for (const Rgb& c : bmp->pixels) ASSERT_TRUE(c == kWhite || !near_key(c, kWhite));
    for (int code = m.first; code <= m.last; ++code) {
        const int cell = code - m.first;
        const Box box{(cell % m.per_row) * m.cell_w, (cell / m.per_row) * m.cell_h, m.cell_w, m.cell_h};
        if (code == ' ') EXPECT_EQ(ink(*bmp, box, kWhite), 0);
        else EXPECT_GT(ink(*bmp, box, kWhite), 0) << "code " << code << " is empty";
    }
}

TEST(PocketComputerFont, OneLayoutForBothImages) {
    const FontMetrics m = load_metrics("palmcomp_font.txt");
    ASSERT_FALSE(m.fixed);
    EXPECT_LE(m.first, 32);
    EXPECT_GE(m.last, 126);
    ASSERT_EQ(m.rects.size(), static_cast<size_t>(m.last - m.first + 1));
    EXPECT_LE(m.height(), 20);

    const auto plain = load_bmp(data_dir() / "gfx" / "palmcomp_font.bmp");
    const auto lit = load_bmp(data_dir() / "gfx" / "palmcomp_font2.bmp");
    ASSERT_TRUE(plain && lit);
    EXPECT_EQ(plain->bits_per_pixel, 24);
    EXPECT_EQ(lit->bits_per_pixel, 24);
    ASSERT_EQ(plain->width, lit->width);
    ASSERT_EQ(plain->height, lit->height);

    for (const auto& r : m.rects) {
        // Every character is drawn at its top with the font's one height: all rects share it.
        EXPECT_EQ(r.bottom - r.top, m.height());
        EXPECT_GT(r.right, r.left);
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, plain->width);
        EXPECT_LE(r.bottom, plain->height);
    }
    struct Variant {
        const Bitmap& image;
        Rgb key;
    };
    for (const Variant v : {Variant{*plain, kBlack}, Variant{*lit, kGreen}}) {
        for (const Rgb& c : v.image.pixels) ASSERT_TRUE(c == v.key || !near_key(c, v.key));
        for (int code = 33; code <= 126; ++code) {
            const auto& r = m.rects[static_cast<size_t>(code - m.first)];
            EXPECT_GT(ink(v.image, {r.left, r.top, r.right - r.left, r.bottom - r.top}, v.key), 0) << "code " << code;
        }
    }
    // The two images differ only in colour: the same pixels are ink in both.
    for (size_t i = 0; i < plain->pixels.size(); ++i)
        ASSERT_EQ(plain->pixels[i] == kBlack, lit->pixels[i] == kGreen) << "pixel " << i;
}

TEST(PocketComputerFont, DigitsLineUpAndPanelTextFits) {
    const FontMetrics m = load_metrics("palmcomp_font.txt");
    ASSERT_EQ(m.rects.size(), static_cast<size_t>(m.last - m.first + 1));
    auto width = [&m](char c) {
        const auto& r = m.rects[static_cast<size_t>(c - m.first)];
        return r.right - r.left;
    };
    for (char d = '1'; d <= '9'; ++d) EXPECT_EQ(width(d), width('0')) << d;
    // The password (nine capitals) starts 166 pixels left of the clock on the same row.
    int widest_capital = 0;
    for (char c = 'A'; c <= 'Z'; ++c) widest_capital = std::max(widest_capital, width(c));
    EXPECT_LE(9 * widest_capital, 166);
    // The clock "00:00:00" must stay inside the panel's screen (129 pixels to its edge).
    int clock = 0;
    for (char c : std::string("00:00:00")) clock += width(c);
    EXPECT_LE(clock, 129);
}

}  // namespace
}  // namespace qor::test
