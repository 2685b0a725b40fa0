// The screens around the mission: the splash picture, the main menu's
// background, logo plate, logo and junk box, the menu strips and their hints,
// and the five briefing pages. Same family as the pocket computer and the
// score screens: a slate case, dark teal screens, mint text, amber accents.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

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
constexpr Rgb kMint{150, 220, 190}, kAmber{250, 196, 110};
// Besides painting the splash ground, this is the see-through key of the logo and the junk box, so
// anything meant to stay visible in those two must not be pure black.
constexpr Rgb kBlack{0, 0, 0};
// Passed to add_preview as the key for the opaque pictures. The logo and the junk box pass kBlack
// instead.
constexpr Rgb kPreviewMagenta{255, 0, 255};

const TextStyle kTitle{"DejaVuSans-Bold.ttf", 24, {236, 240, 250}, {24, 28, 40}};
// The fields run font file, size, letter colour, shadow colour. The shadow follows the ground a
// style is drawn on: slate blue for text on the case, dark teal for text on a screen.
const TextStyle kSmallCaps{"DejaVuSansCondensed-Bold.ttf", 12, kAmber, {24, 28, 40}};
const TextStyle kNote{"DejaVuSansCondensed.ttf", 11, {200, 208, 226}, {24, 28, 40}};
const TextStyle kItem{"DejaVuSansCondensed-Bold.ttf", 14, kMint, {6, 20, 22}};
// Dark letters over a pale shadow, because this style goes on the amber half of the menu strips.
// File and size match kItem, so both copies of a label have the same shape.
const TextStyle kItemLit{"DejaVuSansCondensed-Bold.ttf", 14, {30, 26, 18}, {250, 224, 170}};
const TextStyle kHint{"DejaVuSansCondensed.ttf", 11, kMint, {6, 20, 22}};
const TextStyle kHintHead{"DejaVuSansCondensed-Bold.ttf", 11, kAmber, {6, 20, 22}};

// Raised edge: light on the top and left, dark on the bottom and right.
void Bevel(Image& img, int x, int y, int w, int h, Rgb light, Rgb dark) {
    // The four lines lie inside the w by h rectangle. The dark ones come last, so the top right
    // and bottom left corners end up dark. Passing the two colours the other way round gives a
    // sunken edge, which is how the logo plate draws its recess.
    img.fill_rect(x, y, w, 1, light);
    img.fill_rect(x, y, 1, h, light);
    img.fill_rect(x, y + h - 1, w, 1, dark);
    img.fill_rect(x + w - 1, y, 1, h, dark);
}

// Words wrapped to `width` pixels in the given style. Lines are measured with
// the font kept open (the writer's lock is held by the caller's TextWriter),
// not rendered, so long pages stay quick to lay out.
std::vector<std::string> Wrap(const TextWriter&, const Options& opt, const TextStyle& s, const std::string& text,
                              int width) {
    const std::string path = (opt.font_dir / s.file).string();
    // The unique_ptr closes the font on each way out, including an exception thrown while the
    // lines are being built. With a null pointer it does nothing, so the throw below needs no
    // cleanup.
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(TTF_OpenFont(path.c_str(), s.size), &TTF_CloseFont);
    if (!font) throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
    // Hinting can change how far each glyph advances, so it is set before the first word is
    // measured.
    TTF_SetFontHinting(font.get(), TTF_HINTING_MONO);
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    // Extraction splits on any run of white space, so double spaces inside a paragraph shrink to
    // one. A text without words gives an empty list, and the caller then draws nothing for it.
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        int w = 0, h = 0;
        TTF_SizeUTF8(font.get(), candidate.c_str(), &w, &h);
        // With a width of 198, a candidate measuring 197 still fits and one measuring 198 wraps,
        // since the shadow needs one more pixel. A single word wider than the limit is kept whole
        // on a line of its own: the test for an empty line stops an empty string from being pushed
        // ahead of it.
        if (w + 1 > width && !line.empty()) {  // +1: the shadow
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    // The loop pushes a line only when the next word overflows it, so the last one is still
    // pending here.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// ---------------------------------------------------------------------------
// Splash: the complex as a cut through the ground, nine columns of rooms on six
// floors with the elevator shafts between them, under the title.

Image MakeSplash(const TextWriter& wr) {
    Image img(640, 480, kBlack);
    for (int y = 0; y < 480; ++y) {
        // Dividing by 479 rather than 480 makes the bottom row reach exactly 1, the full end
        // colour.
        const float t = static_cast<float>(y) / 479.0f;
        img.fill_rect(0, y, 640, 1, mix({14, 18, 34}, {30, 26, 30}, t));
    }
    // Stars above the ground, from a fixed little generator.
    unsigned seed = 2024u;
    // Unsigned arithmetic wraps by definition, so a fixed seed gives the same stars on every run
    // and platform. The shift drops the low 16 bits, which in this kind of generator repeat with
    // short periods.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 70; ++i) {
        // x is drawn before y, as declarators in one statement are evaluated in order. Swapping
        // them would move the stars. The limit of 140 keeps them above the ground, which begins at
        // row 150.
        const int x = static_cast<int>(next() % 640), y = static_cast<int>(next() % 140);
        img.at(x, y) = (i % 5 == 0) ? Rgb{230, 230, 250} : Rgb{120, 130, 170};
    }
    // The ground: a grass line, then earth with strata.
    constexpr int kGround = 150;
    for (int y = kGround; y < 480; ++y) {
        const float t = static_cast<float>(y - kGround) / 330.0f;
        Rgb c = mix({70, 56, 44}, {34, 28, 26}, t);
        // Gives a darker band six rows high in every thirty. Row 150 yields 150 / 6 = 25, a
        // multiple of 5, so rows 150 to 155 are dark, and the next band is 180 to 185.
        if ((y / 6) % 5 == 0) c = mix(c, {20, 16, 14}, 0.25f);
        img.fill_rect(0, y, 640, 1, c);
    }
    // Painted after the earth loop, which starts at the same row and would otherwise cover the
    // grass.
    img.fill_rect(0, kGround, 640, 3, {70, 120, 60});
    img.fill_rect(0, kGround + 3, 640, 1, {40, 70, 38});
    // A small house on the surface hides the way in.
    img.fill_rect(280, kGround - 26, 80, 26, {64, 70, 88});
    Bevel(img, 280, kGround - 26, 80, 26, {110, 118, 140}, {30, 34, 46});
    // The roof is fourteen single rows stacked upwards, each 6 narrower and starting 3 further
    // right, so it stays centred on column 320: 88 wide from 276 at the eaves, 10 wide from 315 at
    // the ridge.
    for (int i = 0; i < 14; ++i) img.fill_rect(276 + 3 * i, kGround - 27 - i, 88 - 6 * i, 1, {120, 60, 50});
    img.fill_rect(290, kGround - 18, 12, 10, {250, 210, 120});
    img.fill_rect(338, kGround - 18, 12, 10, {250, 210, 120});
    img.fill_rect(314, kGround - 16, 12, 16, {40, 34, 30});
    // The complex.
    const Rgb moods[7] = {{214, 214, 206}, {190, 78, 70},  {214, 130, 60}, {214, 196, 80},
                          {96, 170, 96},   {80, 180, 190}, {86, 110, 196}};
    constexpr int kRoomW = 52, kShaftW = 10, kFloorH = 36, kLeft = 43, kTop = 182;
    // The dark backing leaves a margin of 6 at the left, right and top. Nine columns with eight
    // gaps make 9 * 62 - 10 = 548, plus 12 gives 560. The rooms painted later leave thin strips of
    // it showing as the slabs between floors.
    img.fill_rect(kLeft - 6, kTop - 6, 9 * (kRoomW + kShaftW) - kShaftW + 12, 6 * kFloorH + 8, {22, 22, 28});
    // Nine columns leave eight gaps, and each shaft fills the gap to the right of column s. The
    // first starts at 43 + 52 = 95.
    for (int s = 0; s < 8; ++s) {  // shafts with their cables
        const int x = kLeft + s * (kRoomW + kShaftW) + kRoomW;
        img.fill_rect(x, kTop - 6, kShaftW, 6 * kFloorH + 8, {40, 42, 52});
        img.fill_rect(x + 4, kTop - 6, 1, 6 * kFloorH + 8, {90, 92, 104});
        // Scatters the cars over the floors without a random source: shafts 0, 1, 2 and 3 get
        // floors 2, 1, 0 and 5. The added 10 sets the car below the floor's top edge.
        const int car = kTop + ((s * 5 + 2) % 6) * kFloorH + 10;
        img.fill_rect(x + 1, car, kShaftW - 2, 14, {170, 150, 90});
    }
    // 32 of the 54 places hold a room (the control room among them); the rest
    // is solid ground.
    bool isRoom[9][6] = {};
    {
        // Each entry is a mixed-up score and a cell number, column * 6 + floor. Pairs sort by
        // score and then by cell, so equal scores still have one fixed order and the picture is
        // the same on each run. Column 1, floor 1 scores (37 + 53 + 11) % 97 = 4 and is cell 7.
        std::vector<std::pair<int, int>> order;
        for (int c = 0; c < 9; ++c)
            for (int f = 0; f < 6; ++f) order.push_back({(c * 37 + f * 53 + c * f * 11) % 97, c * 6 + f});
        std::sort(order.begin(), order.end());
        // The control room, column 4 on the bottom floor, is placed and counted before the others.
        // The loop below therefore adds 31 more and cannot leave it out, whatever its score.
        isRoom[4][5] = true;
        int rooms = 1;
        // Cells are taken in order of score until 32 are filled. The number is unpacked with / 6
        // and % 6, so cell 29 is column 4, floor 5; that one is already a room and is skipped, or
        // it would be counted twice.
        for (const auto& [score, cell] : order)
            if (rooms < 32 && !isRoom[cell / 6][cell % 6]) isRoom[cell / 6][cell % 6] = true, ++rooms;
    }
    for (int c = 0; c < 9; ++c)
        for (int f = 0; f < 6; ++f) {
            const int x = kLeft + c * (kRoomW + kShaftW), y = kTop + f * kFloorH;
            if (!isRoom[c][f]) {
                img.fill_rect(x, y, kRoomW, kFloorH - 2, {44, 36, 32});
                // Six specks of stone per solid place. The remainders keep them inside it: at most
                // 45 + 4 = 49 of 52 columns and 27 + 2 = 29 of 34 rows.
                for (int k = 0; k < 6; ++k)
                    img.fill_rect(x + (k * 17 + f * 5) % 46, y + (k * 11 + c * 3) % 28, 4, 2, {60, 50, 42});
                continue;
            }
            const Rgb mood = moods[(c * 3 + f * 5) % 7];
            // Some rooms stay dark, chosen by position. The control room gives (28 + 15) % 5 = 3,
            // so it is lit. Changing these factors could put it out.
            const bool lit = ((c * 7 + f * 3) % 5) != 0;
            const Rgb wall = lit ? mix(mood, {20, 20, 24}, 0.45f) : mix(mood, {10, 10, 14}, 0.8f);
            // The 36 rows of a floor are split into 32 of wall, 2 of floor line and 2 left as
            // backing.
            img.fill_rect(x, y, kRoomW, kFloorH - 4, wall);
            img.fill_rect(x, y + kFloorH - 4, kRoomW, 2, {120, 120, 130});  // floor
            Bevel(img, x, y, kRoomW, kFloorH - 4, mix(wall, {255, 255, 255}, 0.2f), mix(wall, {0, 0, 0}, 0.4f));
            if (lit) {  // a lamp and a piece of furniture
                img.fill_rect(x + kRoomW / 2 - 1, y + 1, 3, 3, {255, 240, 190});
                // The offset is at most 6 + 27, and the piece is 12 wide, so it ends by column 45
                // of 52. It stands on the floor line: 10 rows from kFloorH - 14 end exactly at
                // kFloorH - 4.
                const int fx = x + 6 + (c * 11 + f * 7) % 28;
                img.fill_rect(fx, y + kFloorH - 14, 12, 10, mix(mood, {40, 30, 20}, 0.6f));
                img.fill_rect(fx, y + kFloorH - 14, 12, 1, mix(mood, {255, 255, 255}, 0.3f));
            }
        }
    // The control room glows.
    const int cx = kLeft + 4 * (kRoomW + kShaftW), cy = kTop + 5 * kFloorH;
    // Drawn after the whole grid so that no neighbour paints over it. The frame lies one pixel
    // outside the room on the left, right and top, and on the first row of the floor line below.
    // One colour for both edges makes it a glow and not a relief.
    Bevel(img, cx - 1, cy - 1, kRoomW + 2, kFloorH - 2, {250, 196, 110}, {250, 196, 110});

    const TextStyle big{"DejaVuSans-Bold.ttf", 64, {236, 240, 250}, {8, 10, 20}};
    const TextStyle tag{"DejaVuSansCondensed-Bold.ttf", 15, kAmber, {8, 10, 20}};
    wr.draw(img, big, "QORVAND", 320, 12, true);
    wr.draw(img, big, "QORVAND", 322, 14, true);  // a heavier face
    wr.draw(img, tag, "ONE AGENT. THIRTY-TWO ROOMS. SIX HOURS.", 320, 92, true);
    const TextStyle press{"DejaVuSansCondensed-Bold.ttf", 14, kMint, {8, 10, 20}};
    wr.draw(img, press, "PRESS RETURN", 320, 438, true);
    return img;
}

// ---------------------------------------------------------------------------
// Main menu.

// Where the demonstration walks: the agent's feet and the robot's wheels are
// at row 292.
constexpr int kStageTop = 206, kStageFloor = 292;

Image MakeMenuBackground(const TextWriter& wr) {
    Image img(640, 480, kCaseTop);
    slate::brushed_case(img, 0, 0, 640, 480);
    slate::corner_screws(img);
    // The stage: a corridor of the complex across the whole width.
    for (int y = kStageTop; y < kStageFloor; ++y) {
        // The stage rows run from kStageTop up to, but not including, kStageFloor, where the
        // walkway begins. Code that places figures on this background depends on the same floor
        // row.
        const float t = static_cast<float>(y - kStageTop) / (kStageFloor - kStageTop);
        img.fill_rect(0, y, 640, 1, mix({30, 40, 56}, {46, 58, 74}, t));
    }
    img.fill_rect(0, kStageTop, 640, 2, kCaseDark);
    for (int x = 0; x < 640; x += 80) {  // wall panels with a lamp each
        // A dark column beside a light one reads as a groove between two panels. The lamp is
        // centred in its 80 pixels: 36 + 8 + 36.
        img.fill_rect(x, kStageTop + 2, 1, kStageFloor - kStageTop - 2, {24, 32, 44});
        img.fill_rect(x + 1, kStageTop + 2, 1, kStageFloor - kStageTop - 2, {60, 72, 90});
        img.fill_rect(x + 36, kStageTop + 4, 8, 3, {210, 220, 200});
        img.fill_rect(x + 34, kStageTop + 7, 12, 1, {90, 100, 96});
    }
    // The walkway is built in layers: a slab of 4 rows, a bright lip over its first row, a dark
    // line beneath it, then the short marks on the slab. The lip and the marks must follow the
    // slab or they would be covered.
    img.fill_rect(0, kStageFloor, 640, 4, {120, 128, 140});
    img.fill_rect(0, kStageFloor, 640, 1, {170, 178, 190});
    img.fill_rect(0, kStageFloor + 4, 640, 2, kCaseDark);
    for (int x = 6; x < 640; x += 16) img.fill_rect(x, kStageFloor + 1, 6, 2, {96, 104, 116});

    // The menu screen behind the six strips and, above them while a mission
    // is saved, CONTINUE; and the hint screen.
    slate::screen(img, 65, 309, 214, 147);
    // The same 214 by 51 as one hint in MakeMenuHints, so a hint fills it exactly.
    slate::screen(img, 359, 405, 214, 51);
    wr.draw(img, kSmallCaps, "ABOUT THIS CHOICE", 359, 384);
    wr.draw(img, kNote, "UP / DOWN  choose", 359, 344);
    wr.draw(img, kNote, "RETURN  go", 359, 360);
    // A row of punch-card holes to the right of the keys, the game's motif.
    for (int x = 470; x < 574; x += 10) img.fill_rect(x, 348, 5, 9, kCaseDark);
    for (int x = 470; x < 574; x += 20) img.fill_rect(x, 362, 5, 9, kCaseDark);
    return img;
}

// The plate the logo sits on: 576 by 148, drawn at (32, 52).
Image MakeLogoPlate(const TextWriter& wr) {
    Image img(576, 148, kCaseTop);
    for (int y = 0; y < img.height; ++y) {
        const Rgb row = mix({96, 108, 136}, {60, 68, 90}, static_cast<float>(y) / img.height);
        // Each third row is pulled towards the dark end of the gradient, which gives the plate its
        // brushed lines.
        img.fill_rect(0, y, img.width, 1, (y % 3 == 2) ? mix(row, {60, 68, 90}, 0.3f) : row);
    }
    Bevel(img, 0, 0, img.width, img.height, kCaseLight, kCaseDark);
    Bevel(img, 1, 1, img.width - 2, img.height - 2, {150, 160, 186}, {36, 42, 58});
    // The recess the logo lands in.
    img.fill_rect(12, 34, 552, 100, kLcdLow);
    // The gradient is spread over the recess's own 100 rows, so it starts at the full kLcd on row
    // 34.
    for (int y = 34; y < 134; ++y) img.fill_rect(12, y, 552, 1, mix(kLcd, kLcdLow, (y - 34) / 100.0f));
    // Dark comes first here, the reverse of the plate's outer edge, so the recess looks sunk in.
    // The frame runs one pixel outside the filled area.
    Bevel(img, 11, 33, 554, 102, kCaseDark, kCaseLight);
    for (int y = 36; y < 134; y += 4) img.fill_rect(14, y, 548, 1, mix(kLcd, kLcdLine, 0.35f));
    // The screws sit 8 pixels in from each edge: 567 is 575 - 8 and 139 is 147 - 8. The first
    // element is spelled std::pair to fix the type that the bare braces after it take.
    for (const auto& [cx, cy] : {std::pair{8, 8}, {567, 8}, {8, 139}, {567, 139}}) slate::screw(img, cx, cy);
    wr.draw(img, kSmallCaps, "FIELD OPERATIONS  /  UNDERGROUND COMPLEX", 288, 12, true);
    return img;
}

// The logo: 576 by 100 drawn at (32, 92), black is transparent. Solid letters
// with a dark outline so no edge pixel mixes with the key.
Image MakeLogo(const TextWriter& wr) {
    Image img(576, 100, kBlack);
    const TextStyle face{"DejaVuSans-Bold.ttf", 72, {255, 255, 255}, {255, 255, 255}};
    int w = 0, h = 0;
    // One flag per pixel, row by row, w to a row; w and h are filled in by the call. Working from
    // this mask and not from drawn text lets each pixel be wholly letter, outline or key.
    const std::vector<bool> bits = wr.ink(face, "QORVAND", w, h);
    // The starting values are reversed on purpose, so the first inked row found replaces them
    // both.
    int top = h, bottom = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bits[static_cast<size_t>(y * w + x)]) top = std::min(top, y), bottom = std::max(bottom, y);
    // The height is centred on the inked rows and not on the font's box, which has empty space
    // above and below. If ink ran from row 18 to row 70, that is 53 rows, (100 - 53) / 2 = 23 and
    // oy = 23 - 18 = 5, so the first inked row lands on 5 + 18 = 23.
    const int ox = (img.width - w) / 2, oy = (img.height - (bottom - top + 1)) / 2 - top;
    // Takes picture coordinates and turns them into mask coordinates. Outside the mask it answers
    // false, so the callers below can probe neighbours past the picture's border without checks of
    // their own.
    auto inked = [&](int x, int y) {
        x -= ox;
        y -= oy;
        return x >= 0 && y >= 0 && x < w && y < h && bits[static_cast<size_t>(y * w + x)];
    };
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (inked(x, y)) {
                // Amber to orange from top to bottom, a bright lip on top edges.
                const float t = static_cast<float>(y - oy - top) / (bottom - top + 1);
                Rgb c = mix({255, 214, 120}, {226, 110, 40}, t);
                // A pixel with no ink above it or to its left gets the bright lip. The next test
                // then darkens whatever colour is there, so a pixel that is on both kinds of edge
                // gets the lip mixed half with brown.
                if (!inked(x, y - 1) || !inked(x - 1, y)) c = {255, 240, 200};
                if (!inked(x, y + 1) || !inked(x + 1, y)) c = mix(c, {120, 50, 20}, 0.5f);
                img.at(x, y) = c;
            } else {
                bool near = false;
                // The pixel is outlined when there is ink up to 3 pixels above or to the left of
                // it, or 2 below or to the right. The outline is thus 3 wide on the right and
                // bottom of a letter and 2 on the other sides, like a small shadow. Both loops
                // stop at the first hit.
                for (int dy = -2; dy <= 3 && !near; ++dy)
                    for (int dx = -2; dx <= 3 && !near; ++dx) near = inked(x - dx, y - dy);
                // Nearly black but not the key itself, so the outline stays solid. Pixels that are
                // neither ink nor near it keep kBlack and become transparent.
                if (near) img.at(x, y) = {20, 16, 22};
            }
        }
    return img;
}

// The junk box: an agent's kit case that drops onto the plate, 96 by 52,
// black transparent. Its lower edge hides behind the plate.
Image MakeJunkbox() {
    Image img(96, 52, kBlack);
    const Rgb body{150, 120, 70}, bodyDark{96, 74, 40}, bodyLight{200, 168, 110};
    img.fill_rect(2, 12, 92, 40, body);
    // The body is shaded over its 40 rows, and the bevel, seam, stripes and latches go on top of
    // it, so this has to come before them.
    for (int y = 12; y < 52; ++y) img.fill_rect(2, y, 92, 1, mix(bodyLight, bodyDark, (y - 12) / 40.0f));
    Bevel(img, 2, 12, 92, 40, bodyLight, {60, 44, 22});
    img.fill_rect(2, 22, 92, 2, {60, 44, 22});  // the lid's seam
    // Hazard stripes on the lid.
    for (int x = 4; x < 92; ++x)
        for (int y = 14; y < 21; ++y)
            if (((x + y) / 5) % 2 == 0) img.at(x, y) = {40, 34, 30};
            else img.at(x, y) = {236, 190, 60};
    // Handle, latches, a stencilled label and an antenna with a red tip.
    img.fill_rect(36, 6, 24, 3, {70, 74, 86});
    // The two posts run from row 6 to row 12, one row into the body's top edge, so no transparent
    // gap opens between handle and case.
    img.fill_rect(36, 6, 3, 7, {70, 74, 86});
    img.fill_rect(57, 6, 3, 7, {70, 74, 86});
    img.fill_rect(37, 6, 22, 1, {150, 156, 170});
    // The latches cover rows 21 to 26 and so bridge the seam at 22 and 23, holding lid and body
    // together. They have to be drawn after the seam.
    for (int lx : {12, 76}) {
        img.fill_rect(lx, 21, 8, 6, {180, 184, 196});
        Bevel(img, lx, 21, 8, 6, {230, 232, 240}, {70, 74, 86});
    }
    img.fill_rect(30, 30, 36, 12, {70, 52, 28});
    for (int i = 0; i < 5; ++i) img.fill_rect(33 + i * 6, 33, 4, 6, {200, 168, 110});
    // The mast ends on row 11, directly above the body. The red tip follows, as it covers the
    // mast's first row.
    img.fill_rect(86, 1, 1, 11, {170, 174, 186});
    img.fill_rect(85, 0, 3, 2, {240, 60, 50});
    return img;
}

// The seventh, CONTINUE, is shown above the others only while a mission is saved.
// The last three are NEW GAME as the menu shows it, naming the difficulty it
// starts (EASY, MEDIUM, HARD).
constexpr int kMenuStrips = 10;
// The position in this list is the strip's row in MakeMenuStrips and also picks its text in
// MakeMenuHints. Adding or moving an item means changing both lists and kMenuStrips alike.
const char* const kMenuItems[kMenuStrips] = {"NEW GAME",
                                             "BRIEFING",
                                             "OPTIONS",
                                             "HIGH SCORES",
                                             "CREDITS",
                                             "EXIT",
                                             "CONTINUE",
                                             "NEW GAME \u00b7 EASY",
                                             "NEW GAME \u00b7 MEDIUM",
                                             "NEW GAME \u00b7 HARD"};

// Each item 214 by 21: plain at (0, 21 i), highlighted at (214, 21 i).
Image MakeMenuStrips(const TextWriter& wr) {
    // Two columns of 214, plain and highlighted, and 21 rows for each item.
    Image img(428, 21 * kMenuStrips, kLcd);
    for (int i = 0; i < kMenuStrips; ++i) {
        const int y0 = 21 * i;
        for (int y = 0; y < 21; ++y) {
            const Rgb plain = mix(kLcd, kLcdLow, y / 21.0f);
            img.fill_rect(0, y0 + y, 214, 1, (y % 3 == 2) ? mix(plain, kLcdLow, 0.5f) : plain);
            img.fill_rect(214, y0 + y, 214, 1, mix({255, 214, 130}, {226, 150, 64}, y / 21.0f));
        }
        // A dividing line on the strip's last row. It comes after the gradient loop, which paints
        // that row too.
        img.fill_rect(0, y0 + 20, 214, 1, kLcdLine);
        Bevel(img, 214, y0, 214, 21, {255, 240, 200}, {150, 84, 30});
        int top = 0, bottom = 0;
        wr.ink_rows(kItem, kMenuItems[i], top, bottom);
        // Centres the label by its own inked rows. With ink on rows 4 to 14, that is 11 rows, the
        // gap is (21 - 11) / 2 = 5 and ty is y0 + 1, so the ink starts at y0 + 5. The lit copy
        // uses the same ty, so the text does not jump when the highlight moves.
        const int ty = y0 + (21 - (bottom - top + 1)) / 2 - top;
        wr.draw(img, kItem, kMenuItems[i], 26, ty);
        wr.draw(img, kItemLit, kMenuItems[i], 214 + 26, ty);
        // A pointer on the lit strip.
        for (int k = 0; k < 5; ++k) img.fill_rect(214 + 10 + k, y0 + 6 + k, 1, 9 - 2 * k, {60, 30, 14});
    }
    return img;
}

// One hint of 214 by 51 per item at (0, 52 i); the row between them is unused.
// The last three are NEW GAME's at each difficulty (the options screen gives
// the figures).
Image MakeMenuHints(const TextWriter& wr, const Options& opt) {
    // Same order as kMenuItems: a heading, then a text that is wrapped below. The text has to fit
    // two lines of 198 pixels.
    const char* const hints[kMenuStrips][2] = {
        {"NEW MISSION", "A freshly built complex, a new password and six hours on the clock."},
        {"BRIEFING", "Five pages on the goal, the controls, the codes and the score."},
        {"OPTIONS", "Difficulty, effect volume, your five keys or a joystick."},
        {"HIGH SCORES", "The best agents of each difficulty."},
        {"CREDITS", "Who made this game."},
        {"EXIT", "Leave the game. Settings, scores and the mission are saved."},
        {"CONTINUE", "The saved mission, from where you left it."},
        {"NEW MISSION \u00b7 EASY", "Codes to start with; a new agent is cheap. OPTIONS changes this."},
        {"NEW MISSION \u00b7 MEDIUM", "Few codes to start; a new agent costs more. OPTIONS changes this."},
        {"NEW MISSION \u00b7 HARD", "No codes to start; a new agent costs most. OPTIONS changes this."},
    };
    // Each hint takes 51 rows plus a spacer, and the last has no spacer after it: 52 * 10 - 1 =
    // 519.
    Image img(214, 52 * kMenuStrips - 1, kLcdLow);
    for (int i = 0; i < kMenuStrips; ++i) {
        const int y0 = 52 * i;
        for (int y = 0; y < 51; ++y) {
            const Rgb c = mix(kLcd, kLcdLow, y / 51.0f);
            img.fill_rect(0, y0 + y, 214, 1, (y % 3 == 2) ? mix(c, kLcdLow, 0.5f) : c);
        }
        wr.draw(img, kHintHead, hints[i][0], 8, y0 + 3);
        // 198 is the hint's 214 less a margin of 8 on each side.
        const std::vector<std::string> lines = Wrap(wr, opt, kHint, hints[i][1], 198);
        // Lines start 19 and 33 rows down. A third would start at 47 and run out of the 51 rows,
        // so it is dropped without an error; check the picture after making a hint longer.
        for (size_t l = 0; l < lines.size() && l < 2; ++l)
            wr.draw(img, kHint, lines[l], 8, y0 + 19 + 14 * static_cast<int>(l));
    }
    return img;
}

// ---------------------------------------------------------------------------
// Briefing pages: the text area (19, 31)-(619, 355) is a screen of its own,
// uncovered from the top when the page comes up; the case around it carries
// the page's name and how to turn the pages.

// A page's text: "# " starts a heading, "KEY|what it does" a two-column row,
// "" a small gap, anything else a paragraph.
struct Page {
    // Shown in the page's top right corner and used in the error when the text does not fit.
    const char* name;
    std::vector<std::string> lines;
};

// Built on the first call and kept until the program ends, so references into it stay valid. The
// order of the pages is also the order of the pictures in Pictogram, of kTips and of the numbered
// output files, so a page cannot be moved on its own.
const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = {
        {"THE MISSION",
         {
             "# YOUR MISSION",
             "Deep under the city lies a secret complex of 32 rooms, half office and half home. Its control room "
             "is locked with a password of nine letters. Your task: find the password and use the console in the "
             "control room.",
             "",
             "The nine letters were punched onto nine cards, and every card was cut into four pieces. The 36 "
             "pieces are hidden in the furniture. For every mission the rooms are shuffled into a new complex and "
             "the pieces hidden anew, so no two missions are alike.",
             "",
             "Search the rooms for pieces, fit the pieces together on your pocket computer and read off the "
             "letters. Once all nine are known, reach the control room, stand at its console and hold UP: the "
             "mission is yours.",
             "",
             "# THE CLOCK AND THE GUARDS",
             "You have six hours of game time, running in the rooms and in the elevator. Robots patrol the rooms "
             "and a glowing orb drifts through some of them. A zap, the orb or a fall out of a room ends the "
             "agent; a new one takes over in the same room, which costs 5 minutes on EASY, 8 on MEDIUM and 10 on "
             "HARD. When the clock reaches zero the mission is lost.",
         }},
        {"CONTROLS",
         {
             "# KEYBOARD  (as they come: OPTIONS shows and changes the five keys)",
             "LEFT / RIGHT|run; run through a side door to leave a room",
             "CTRL|somersault the way you face: over gaps, zaps and robots (a low one under a low ceiling)",
             "UP|hold at furniture to search it; hold at a terminal, code panel or the console to use it",
             "UP / DOWN|on a lift: ride it; in the elevator: ride the car between floors",
             "P|pause the mission, in a room or in the elevator; the clock stands still",
             "ESCAPE|in a room: pause or abandon; in the elevator: to the menu, the mission kept",
             "",
             "# JOYSTICK OR GAME PAD  (switch it on under OPTIONS)",
             "STICK / D-PAD|does what the four arrow keys do",
             "BUTTON 1|somersaults like CTRL (on a pad: the lower face button)",
             "",
             "# ANYWHERE",
             "F12|saves a screenshot in your user folder",
             "ALT + RETURN|switches between window and full screen",
             "",
             "In the elevator, walk left or right out of the car at a stop with a door to enter the room on that "
             "side. The doors that open at a stop are the doors of the rooms beside it.",
         }},
        {"SEARCHING AND DANGER",
         {
             "# SEARCHING",
             "Nearly every piece of furniture can be searched. Stand in front of it and hold UP; a search takes "
             "up to five seconds. Let go and the search pauses: the item remembers how far you got, even after "
             "you leave the room.",
             "",
             "A searched item is gone. It may have held a puzzle piece (it goes straight to your pocket "
             "computer), a ROBOT SNOOZE code, a LIFT RESET code, or nothing at all. Terminals, code panels and "
             "the console are never used up.",
             "",
             "# LIFTS",
             "Stand on a lift and hold UP or DOWN to ride it. Lifts stay where you leave them, so a careless ride "
             "can strand a lift out of reach: a lift reset code brings every lift of the room back.",
             "",
             "# DANGER",
             "Robots roll along their platforms, turn, and fire zaps when they sense you at their height. Learn "
             "their rhythm; a well-timed somersault carries you over a zap or past a robot. The orb flies its own "
             "path or hunts you, and touching it is fatal. A fall out of the bottom of a room is fatal too.",
         }},
        {"TERMINALS AND CODE PANELS",
         {
             "# TERMINALS",
             "The numbered terminals spend the codes you hold. Stand at one and hold UP. Move the pointer with UP "
             "and DOWN, choose with CTRL:",
             "SNOOZE|every robot of this room freezes for 15 seconds once you leave the terminal",
             "LIFT RESET|every lift of this room goes back to where it started",
             "EXIT|back to the room",
             "You start with 5 codes of each kind on EASY, 2 on MEDIUM and none on HARD; the pocket computer "
             "shows how many you hold.",
             "",
             "# CODE PANELS",
             "A code panel is a large wall grid with a desk in front of it. Hold UP at the desk: a few squares "
             "light up one after another, each with its own note. Steer the cursor and press CTRL on the lit "
             "squares in order from the LOWEST note to the HIGHEST. A wrong square starts the row again.",
             "",
             "Every solved tune earns a code, a lift reset and a snooze in turn, and the next tune of that panel "
             "is one note longer. The cursor starts on the strip along the bottom of the grid, which leaves the "
             "panel: move it up onto the squares before you press. Careful: the robots and the clock keep running "
             "while you play.",
         }},
        {"POCKET COMPUTER AND SCORE",
         {
             "# THE POCKET COMPUTER",
             "In the elevator your pocket computer sits below the shaft. It shows the map of every room you have "
             "seen, the clock, your codes and the letters found so far. Stand still and press CTRL to open the "
             "puzzle bench; the arrows move the hand and CTRL is its button. The mouse works too: click the map "
             "to open the bench, then point, click and drag.",
             "",
             "Scroll the list of found pieces and drag copies into the four slots. Mirror a slot's piece, give it "
             "its colour (green, yellow or cyan), then drop a piece of the same letter and colour onto it: if they "
             "fit, they merge. Four pieces merged the right way round reveal a letter. UNDO takes back a merge, "
             "PAUSE stops the clock, MAP closes the bench.",
             "",
             "The MODEM costs 2 minutes a call: one service puts right the colour and facing of the two pieces at "
             "the top of the list, the other tells whether all four pieces of the first piece's letter are found.",
             "",
             "# SCORE",
             "100 for each piece found, 100 for each code found, 500 for each letter revealed, 1 for every second "
             "left on the clock and 1000 for a completed mission. The best fifteen of each difficulty enter its "
             "high-score table.",
         }},
    };
    return pages;
}

// Headings and key names have fixed sizes. Only the body text shrinks when a page is too long.
const TextStyle kPageHead{"DejaVuSansCondensed-Bold.ttf", 14, kAmber, {6, 20, 22}};
const TextStyle kPageKey{"DejaVuSansCondensed-Bold.ttf", 12, {236, 240, 250}, {6, 20, 22}};

// The page's body at a font size; false when it does not fit the text area.
bool DrawBody(const TextWriter& wr, const Options& opt, Image& img, const Page& page, int size, bool draw) {
    const TextStyle body{"DejaVuSansCondensed.ttf", size, kMint, {6, 20, 22}};
    // The line pitch follows the font, 17 rows at size 13 and 14 at size 10. A paragraph gets 605
    // - 33 = 572 pixels, and the text beside a key name 572 - 118 = 454.
    const int line = size + 4, left = 33, right = 605, keyWidth = 118;
    // With draw false, y moves through the same steps and nothing is painted. Measuring and
    // painting share this one path so that they cannot disagree about the height; any new kind of
    // line must advance y in both cases.
    int y = 38;
    for (const std::string& text : page.lines) {
        if (text.empty()) {
            y += line / 2;
        } else if (text.rfind("# ", 0) == 0) {
            if (draw) {
                // A heading is drawn as one line without wrapping, so it must be short enough by
                // itself. It also keeps its double spaces, which Wrap would reduce to one.
                wr.draw(img, kPageHead, text.substr(2), left, y);
                img.fill_rect(left, y + 18, right - left, 1, kLcdLine);
            }
            // A fixed step that leaves room for the rule 18 rows below the heading's top, whatever
            // the body size.
            y += 22;
        } else if (const size_t bar = text.find('|'); bar != std::string::npos) {
            const std::vector<std::string> lines = Wrap(wr, opt, body, text.substr(bar + 1), right - left - keyWidth);
            // The name is drawn once, level with the first line of its description. The height
            // comes from the description alone, so a name must fit on one line within its column.
            if (draw) wr.draw(img, kPageKey, text.substr(0, bar), left + 6, y);
            for (const std::string& l : lines) {
                if (draw) wr.draw(img, body, l, left + keyWidth, y);
                y += line;
            }
        } else {
            for (const std::string& l : Wrap(wr, opt, body, text, right - left)) {
                if (draw) wr.draw(img, body, l, left, y);
                y += line;
            }
        }
    }
    // y is now the row where another line would start. The limit of 352 keeps the text clear of
    // the screen's lower edge at 355.
    return y <= 352;
}

// A key cap with its label, lit from the top left.
void KeyCap(const TextWriter& wr, Image& img, int x, int y, int w, const std::string& label) {
    img.fill_rect(x, y, w, 24, {58, 66, 86});
    // The face takes 17 of the 24 rows, 2 below the top. The 5 rows left under it show as the
    // darker front of the key.
    img.fill_rect(x + 2, y + 2, w - 4, 17, {92, 102, 128});
    Bevel(img, x, y, w, 24, kCaseLight, kCaseDark);
    const TextStyle capText{"DejaVuSansCondensed-Bold.ttf", 11, {236, 240, 250}, {40, 46, 62}};
    int top = 0, bottom = 0;
    wr.ink_rows(capText, label, top, bottom);
    // Puts the middle of the label's ink on row y + 10, the middle of the face. With ink on rows 3
    // to 11 the middle is 7, so the text is drawn at y + 3 and its ink spans y + 6 to y + 14.
    // Arrows and letters thus line up although their ink differs.
    wr.draw(img, capText, label, x + w / 2, y + 10 - (top + bottom) / 2, true);
}

// A small picture for each page in the footer's left corner, about 190 by 52
// from (40, 364).
void Pictogram(const TextWriter& wr, Image& img, int index) {
    constexpr int x0 = 40, y0 = 364;
    switch (index) {
    case 0: {  // a punched card cut into its four pieces
        img.fill_rect(x0, y0 + 4, 120, 46, {232, 222, 190});
        Bevel(img, x0, y0 + 4, 120, 46, {250, 244, 224}, {150, 140, 110});
        // The mix of row and column leaves some places unpunched, so the card looks like data. The
        // fourteenth hole ends at column 113 of 120, inside the card.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 14; ++c)
                if ((r * 5 + c * 3 + r * c) % 4 != 0)
                    img.fill_rect(x0 + 6 + c * 8, y0 + 10 + r * 8, 3, 5, {40, 40, 52});
        for (int y = 0; y < 46; ++y) img.at(x0 + 40 + (y / 4) % 3, y0 + 4 + y) = {200, 60, 50};
        for (int y = 0; y < 46; ++y) img.at(x0 + 80 - (y / 5) % 3, y0 + 4 + y) = {200, 60, 50};
        for (int x = 0; x < 120; ++x) img.at(x0 + x, y0 + 26 + (x / 6) % 2) = {200, 60, 50};
        break;
    }
    case 1: {  // the five control keys
        KeyCap(wr, img, x0, y0 + 26, 28, "\u2190");
        KeyCap(wr, img, x0 + 30, y0 + 26, 28, "\u2193");
        KeyCap(wr, img, x0 + 60, y0 + 26, 28, "\u2192");
        // The up arrow sits a row above the down arrow, in the usual layout of arrow keys.
        KeyCap(wr, img, x0 + 30, y0, 28, "\u2191");
        KeyCap(wr, img, x0 + 100, y0 + 26, 48, "CTRL");
        break;
    }
    case 2: {  // a robot firing a zap
        const Rgb body{176, 182, 196}, dark{88, 94, 110};
        img.fill_rect(x0 + 10, y0 + 14, 26, 28, body);
        Bevel(img, x0 + 10, y0 + 14, 26, 28, {226, 230, 240}, dark);
        img.fill_rect(x0 + 12, y0 + 22, 22, 4, {40, 44, 56});
        img.fill_rect(x0 + 26, y0 + 23, 6, 2, {240, 60, 50});
        img.fill_rect(x0 + 20, y0 + 8, 6, 6, {240, 60, 50});
        img.fill_rect(x0 + 8, y0 + 42, 30, 8, dark);
        for (int k = 0; k < 4; ++k) img.fill_rect(x0 + 11 + k * 7, y0 + 44, 4, 4, {40, 44, 56});
        for (int k = 0; k < 60; ++k) {  // the zap
            // A zigzag that goes down for five columns and up for the next five. k = 3 gives an
            // offset of 3; k = 7 gives 4 - 2 = 2. The zap stays within a few rows of y0 + 24,
            // level with the slit in the robot's head.
            const int zy = y0 + 24 + ((k / 5) % 2 == 0 ? (k % 5) : 4 - (k % 5)) - 2;
            img.fill_rect(x0 + 44 + k, zy, 1, 2, {120, 240, 255});
        }
        KeyCap(wr, img, x0 + 120, y0 + 20, 48, "CTRL");
        break;
    }
    case 3: {  // a code panel's grid with a tune lit
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 8; ++c) {
                // Picks five of the 32 squares, numbers 3, 10, 17, 24 and 31, which form a
                // diagonal with one more in the bottom right corner.
                const bool lit = (r * 8 + c) % 7 == 3;
                img.fill_rect(x0 + c * 15, y0 + 2 + r * 11, 13, 9, lit ? kAmber : Rgb{40, 86, 84});
            }
        img.fill_rect(x0, y0 + 47, 118, 3, {120, 200, 170});
        for (int k = 0; k < 3; ++k) {  // notes rising
            // Each note is 16 further right and 8 higher than the last, matching the rule of
            // playing from the lowest note to the highest.
            const int nx = x0 + 132 + k * 16, ny = y0 + 30 - k * 8;
            img.fill_rect(nx, ny, 6, 5, kMint);
            img.fill_rect(nx + 5, ny - 12, 1, 13, kMint);
        }
        break;
    }
    // Serves the fifth page, index 4.
    default: {  // the pocket computer's bench
        img.fill_rect(x0, y0, 150, 50, kCaseTop);
        Bevel(img, x0, y0, 150, 50, kCaseLight, kCaseDark);
        img.fill_rect(x0 + 6, y0 + 6, 20, 38, kLcdLow);
        for (int k = 0; k < 4; ++k) {
            // k % 2 picks the column and k / 2 the row, so the four slots form a two by two block.
            // The pieces in them grow from 12 to 24 wide and stay inside the 36 of a slot.
            const int sx = x0 + 34 + (k % 2) * 40, sy = y0 + 6 + (k / 2) * 20;
            img.fill_rect(sx, sy, 36, 17, kLcd);
            img.fill_rect(sx + 4, sy + 4, 12 + k * 4, 9, k == 1 ? Rgb{96, 200, 120} : Rgb{80, 180, 190});
        }
        for (int k = 0; k < 3; ++k)
            img.fill_rect(x0 + 118 + k * 9, y0 + 10, 7, 30,
                          (k == 0)   ? Rgb{96, 200, 120}
                          : (k == 1) ? Rgb{240, 200, 80}
                                     : Rgb{80, 180, 190});
        break;
    }
    }
}

// One tip per page, in the order of Pages(). A tip is wrapped to 188 pixels and has room for three
// lines.
const char* const kTips[5] = {
    "Every mission builds a new complex: explore, the pocket computer's map remembers.",
    "Watch a robot's rhythm: a somersault at the right moment carries you past it.",
    "A search can be finished later: the item remembers how far you got.",
    "Keep snooze codes for the rooms where robots guard the furniture you need.",
    "Ask the modem whether a letter is complete before you hunt for its last piece.",
};

Image MakeBriefingPage(const TextWriter& wr, const Options& opt, int index) {
    // index must be 0 to 4. It is not checked here, and it also selects the tip further down.
    const Page& page = Pages()[static_cast<size_t>(index)];
    Image img(640, 480, kCaseTop);
    slate::brushed_case(img, 0, 0, 640, 480);
    slate::corner_screws(img);
    // DrawBody has the matching numbers built in: its text starts at (33, 38) and must end by row
    // 352, inside this area of 600 by 324. Move one and the other has to follow.
    slate::screen(img, 19, 31, 600, 324);
    wr.draw(img, kSmallCaps, "BRIEFING", 24, 10);
    wr.draw(img, kSmallCaps, page.name, 616, 10, false, true);
    // Tries 13, 12 and 11 by measuring alone and takes the first that fits. Size 10 is reached
    // without a test of its own.
    int size = 13;
    while (size > 10 && !DrawBody(wr, opt, img, page, size, false)) --size;
    // This call paints the page and checks it again, which is what catches a text too long even at
    // size 10. The build then stops with the page's name instead of writing a page that is cut
    // off.
    if (!DrawBody(wr, opt, img, page, size, true))
        throw std::runtime_error(std::string("briefing page does not fit: ") + page.name);

    // The footer: five page lamps and how to turn the pages.
    for (int p = 0; p < 5; ++p) {
        const int x = 252 + p * 28;
        img.fill_rect(x, 378, 18, 10, kCaseDark);
        // The dark box drawn first leaves a rim of one pixel around the lamp. The current page's
        // lamp is amber with a bright strip along its top.
        img.fill_rect(x + 1, 379, 16, 8, p == index ? kAmber : Rgb{56, 66, 86});
        if (p == index) img.fill_rect(x + 1, 379, 16, 2, {255, 236, 190});
    }
    Pictogram(wr, img, index);
    wr.draw(img, kSmallCaps, "TIP", 412, 364);
    const TextStyle tip{"DejaVuSansCondensed.ttf", 11, {200, 208, 226}, {24, 28, 40}};
    const std::vector<std::string> tipLines = Wrap(wr, opt, tip, kTips[index], 188);
    // Lines start at rows 380, 393 and 406. A fourth would start at 419 and run into the screen at
    // 426, so further lines are left out without an error.
    for (size_t l = 0; l < tipLines.size() && l < 3; ++l)
        wr.draw(img, tip, tipLines[l], 412, 380 + 13 * static_cast<int>(l));
    char number[32];
    std::snprintf(number, sizeof number, "PAGE %d OF 5", index + 1);
    wr.draw(img, kNote, number, 320, 396, true);
    slate::screen(img, 40, 426, 560, 30);
    const TextStyle nav{"DejaVuSansCondensed-Bold.ttf", 12, kMint, {6, 20, 22}};
    // The first page has nothing before it and the last nothing after it, so each names just the
    // one key that works there.
    const std::string turn = index == 0   ? "RIGHT: next page"
                             : index == 4 ? "LEFT: previous page"
                                          : "LEFT / RIGHT: turn the page";
    wr.draw(img, nav, turn, 60, 433);
    wr.draw(img, nav, "ESCAPE: back to the menu", 580, 433, false, true);
    return img;
}

}  // namespace

void generate_frontend(Output& out, const Options& opt) {
    // One writer serves all the pictures. It is declared first, so it lives until they are made
    // and written, and Wrap relies on it while opening fonts of its own.
    const TextWriter wr(opt);
    struct Picture {
        const char* file;
        Image image;
        Rgb key;
    };
    // All the pictures are made before the first is written. A missing font or a page that does
    // not fit throws while this list is being filled, so this function then leaves no
    // half-finished set of files.
    std::vector<Picture> pictures;
    pictures.push_back({"gfx/2006_640x480.bmp", MakeSplash(wr), kPreviewMagenta});
    pictures.push_back({"gfx/main_screen_bg.bmp", MakeMenuBackground(wr), kPreviewMagenta});
    pictures.push_back({"gfx/logo_bg1.bmp", MakeLogoPlate(wr), kPreviewMagenta});
    pictures.push_back({"gfx/logo.bmp", MakeLogo(wr), kBlack});
    pictures.push_back({"gfx/junkbox.bmp", MakeJunkbox(), kBlack});
    pictures.push_back({"gfx/main_menu.bmp", MakeMenuStrips(wr), kPreviewMagenta});
    pictures.push_back({"gfx/main_menu_info.bmp", MakeMenuHints(wr, opt), kPreviewMagenta});
    for (int p = 0; p < 5; ++p)
        pictures.push_back({p == 0   ? "gfx/briefing_page1.bmp"
                            : p == 1 ? "gfx/briefing_page2.bmp"
                            : p == 2 ? "gfx/briefing_page3.bmp"
                            : p == 3 ? "gfx/briefing_page4.bmp"
                                     : "gfx/briefing_page5.bmp",
                            MakeBriefingPage(wr, opt, p), kPreviewMagenta});
    for (const Picture& p : pictures) {
        out.write(p.file, encode_bmp(p.image));
        std::string name = p.file;
        // Removes the 4 characters of "gfx/" and the 4 of ".bmp", 8 in total: "gfx/logo.bmp" has
        // 12, which leaves the 4 of "logo". Each path in the list must keep that form.
        name = name.substr(4, name.size() - 8);
        out.add_preview("frontend", name, p.image, p.key);
    }
}

}  // namespace qor::assetgen
