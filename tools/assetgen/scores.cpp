// The score screens: the mission report with the table below it, the
// high-score room, and the strips that name each difficulty's table. Same
// family as the pocket computer: a slate case, dark teal screens, mint text.
#include <algorithm>
#include <cmath>
#include <string>

#include "assetgen.hpp"
#include "slate.hpp"
#include "text.hpp"

namespace qor::assetgen {

namespace {

using slate::kCaseDark;
using slate::kCaseLight;
using slate::kCaseLow;
using slate::kCaseTop;
using slate::kLcd;
using slate::kLcdLine;
using slate::kLcdLow;
using slate::mix;
constexpr Rgb kKey{255, 0, 255};

const TextStyle kTitle{"DejaVuSans-Bold.ttf", 26, {236, 240, 250}, {24, 28, 40}};
const TextStyle kSubtitle{"DejaVuSansCondensed-Bold.ttf", 12, {250, 196, 110}, {24, 28, 40}};
const TextStyle kRowLabel{"DejaVuSansCondensed-Bold.ttf", 13, {120, 200, 170}, {6, 20, 22}};
const TextStyle kRowNote{"DejaVuSansCondensed.ttf", 10, {70, 140, 124}, {6, 20, 22}};
const TextStyle kStrip{"DejaVuSansCondensed-Bold.ttf", 15, {236, 240, 250}, {24, 28, 40}};
const TextStyle kStripNote{"DejaVuSansCondensed.ttf", 10, {200, 208, 226}, {24, 28, 40}};

void Rule(Image& img, int x, int y, int w) { img.fill_rect(x, y, w, 1, kLcdLine); }

// The report's fifth row, which only a won mission shows: the game draws its
// strip (30, 110)-(610, 136) of the report over the empty row.
constexpr int kAccomplishedY = 116;
constexpr int kStripX = 30, kStripY = 110, kStripW = 580, kStripH = 26;

Image MakeScoreScreen(const TextWriter& wr, bool accomplishedRow) {
    Image img(640, 480, kCaseTop);
    slate::brushed_case(img, 0, 0, img.width, img.height);
    slate::corner_screws(img);
    slate::screen(img, 16, 14, 608, 248);
    // The rows the game fills in: count at x 396, points at x 520.
    struct Row {
        int y;
        const char* label;
        const char* note;
    };
    const Row rows[] = {
        {28, "PUNCH-CARD PIECES FOUND", "100 each"},      {50, "LIFT AND SNOOZE CODES FOUND", "100 each"},
        {72, "PASSWORD LETTERS RESTORED", "500 each"},    {94, "TIME LEFT ON THE CLOCK", "1 a second"},
        {kAccomplishedY, "MISSION ACCOMPLISHED", "1000"},
    };
    for (const Row& r : rows) {
        Rule(img, 30, r.y + 19, 580);
        if (r.y == kAccomplishedY && !accomplishedRow) continue;
        wr.draw(img, kRowLabel, r.label, 30, r.y - 2);
        wr.draw(img, kRowNote, r.note, 300, r.y + 1);
    }
    Rule(img, 380, 176, 230);
    Rule(img, 380, 178, 230);
    wr.draw(img, kRowLabel, "TOTAL SCORE", 30, 188);
    slate::screen(img, 16, 290, 608, 170);
    wr.draw(img, kSubtitle, "BEST AGENTS AT THIS DIFFICULTY", 320, 298, true);
    Rule(img, 30, 322, 580);
    wr.draw(img, kSubtitle, "MISSION REPORT", 320, 268, true);
    return img;
}

Image MakeHighScores(const TextWriter& wr) {
    Image img(640, 480, kCaseTop);
    slate::brushed_case(img, 0, 0, img.width, img.height);
    slate::corner_screws(img);
    wr.draw(img, kTitle, "HIGH SCORES", 320, 40, true);
    wr.draw(img, kSubtitle, "THE AGENTS WHO GOT FURTHEST", 320, 82, true);
    // A row of punch-card holes as a border under the title.
    for (int x = 120; x < 520; x += 12) img.fill_rect(x, 120, 6, 10, kCaseDark);
    slate::screen(img, 16, 190, 608, 140);
    slate::screen(img, 52, 360, 250, 62);
    wr.draw(img, kRowNote, "LEFT / RIGHT: ANOTHER DIFFICULTY     ESCAPE: BACK", 320, 446, true);
    return img;
}

// Three strips of 214 by 51, one per difficulty, at y = 52 d: chevrons of
// rank and the table's name.
Image MakeInfo(const TextWriter& wr) {
    Image img(214, 155, kKey);
    const char* const names[3] = {"EASY TABLE", "MEDIUM TABLE", "HARD TABLE"};
    const char* const notes[3] = {"for new recruits", "for field agents", "for the very best"};
    const Rgb accent[3] = {{96, 200, 120}, {240, 180, 60}, {230, 80, 64}};
    for (int d = 0; d < 3; ++d) {
        const int y0 = 52 * d;
        for (int y = 0; y < 51; ++y) {
            const Rgb c = mix(kCaseTop, kCaseLow, y / 51.0f);
            img.fill_rect(0, y0 + y, 214, 1, c);
        }
        img.fill_rect(0, y0, 214, 1, kCaseLight);
        img.fill_rect(0, y0, 1, 51, kCaseLight);
        img.fill_rect(0, y0 + 50, 214, 1, kCaseDark);
        img.fill_rect(213, y0, 1, 51, kCaseDark);
        for (int k = 0; k <= d; ++k) {  // chevrons, one per level
            const int cx = 22, cy = y0 + 12 + k * 10;
            for (int i = -9; i <= 9; ++i) {
                const int dy = 6 - std::abs(i) * 6 / 9;
                img.fill_rect(cx + i, cy + 6 - dy, 1, 4, accent[d]);
            }
        }
        wr.draw(img, kStrip, names[d], 44, y0 + 6);
        wr.draw(img, kStripNote, notes[d], 44, y0 + 28);
    }
    return img;
}

}  // namespace

void generate_scores(Output& out, const Options& opt) {
    const TextWriter wr(opt);
    const Image score = MakeScoreScreen(wr, false);
    const Image won = MakeScoreScreen(wr, true);
    Image accomplished(kStripW, kStripH, kKey);
    for (int y = 0; y < kStripH; ++y)
        for (int x = 0; x < kStripW; ++x) accomplished.at(x, y) = won.at(kStripX + x, kStripY + y);
    const Image hs = MakeHighScores(wr);
    const Image info = MakeInfo(wr);
    out.write("gfx/qor_score_screen.bmp", encode_bmp(score));
    out.write("gfx/qor_score_accomplished.bmp", encode_bmp(accomplished));
    out.write("gfx/highscores.bmp", encode_bmp(hs));
    out.write("gfx/highscores_info.bmp", encode_bmp(info));
    out.add_preview("scores", "qor_score_screen", score, kKey);
    out.add_preview("scores", "qor_score_accomplished", accomplished, kKey);
    out.add_preview("scores", "highscores", hs, kKey);
    out.add_preview("scores", "highscores_info", info, kKey);
}

}  // namespace qor::assetgen
