// The display test pattern drawn by --test-pattern.
#include "app/qor_test_pattern.h"

namespace {

// Takes 0xRRGGBB, so 0xFFFF00 is passed on as red 255, green 255, blue 0.
int Colour(unsigned rgb) {
    return RGBToColourValue(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                            static_cast<int>(rgb & 0xFF));
}

}  // namespace

void QOR_DrawTestPattern(DDSurface* target) {
    if (target == nullptr) return;
    const int w = target->Width();
    const int h = target->Height();
    DDFillSurface(target, Colour(0x000000));
    const int white = Colour(0xFFFFFF);
    // The right and bottom edges of a rectangle are exclusive, so this fills row 0 alone and the
    // next call row h - 1.
    DDFillRect(target, white, 0, 0, w, 1);
    DDFillRect(target, white, 0, h - 1, w, h);
    DDFillRect(target, white, 0, 0, 1, h);
    DDFillRect(target, white, w - 1, 0, w, h);
    // The squares are 16 pixels a side and start at pixel 2, leaving pixel 1 black between them
    // and the border.
    DDFillRect(target, Colour(0xFF0000), 2, 2, 18, 18);
    DDFillRect(target, Colour(0x00FF00), w - 18, 2, w - 2, 18);
    DDFillRect(target, Colour(0x0000FF), 2, h - 18, 18, h - 2);
    DDFillRect(target, Colour(0xFFFF00), w - 18, h - 18, w - 2, h - 2);
    for (int i = 0; i < 8; ++i) DDFillRect(target, Colour(kTestPatternBars[i]), 80 * i, 40, 80 * i + 80, 200);
    // Ramps of 32 steps: grey, then red, green and blue.
    for (int i = 0; i < 32; ++i) {
        // Scaled so that the ends are exact: step 0 gives 0, step 1 gives 8 and step 31 gives 255.
        const unsigned v = static_cast<unsigned>(i * 255 / 31);
        DDFillRect(target, Colour((v << 16) | (v << 8) | v), 20 * i, 220, 20 * i + 20, 260);
        DDFillRect(target, Colour(v << 16), 20 * i, 270, 20 * i + 20, 290);
        DDFillRect(target, Colour(v << 8), 20 * i, 295, 20 * i + 20, 315);
        DDFillRect(target, Colour(v), 20 * i, 320, 20 * i + 20, 340);
    }
    // One-pixel checkerboard and a white cross through the centre.
    for (int y = 360; y < 440; ++y) {
        // Odd rows start one pixel further right, which makes the dots alternate.
        for (int x = 40 + (y & 1); x < 200; x += 2) DDFillRect(target, white, x, y, x + 1, y + 1);
    }
    // Two pixels wide to straddle the middle: columns 319 and 320 at width 640.
    DDFillRect(target, white, w / 2 - 1, 360, w / 2 + 1, 460);
    DDFillRect(target, white, w / 2 - 50, 409, w / 2 + 50, 411);
}
