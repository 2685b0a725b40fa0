// The display test pattern, for checking scaling and colours by eye and in tests.
#pragma once

#include "engine/dd.h"

// A picture for checking the display: a white border on the outermost pixels,
// coloured corner squares, eight colour bars, grey and colour ramps and a fine
// checkerboard that shows any scaling blur. Tests read known points of it back.
void QOR_DrawTestPattern(DDSurface* target);

// Where the test pattern puts its bars: bar i (0..7) covers x 80*i .. 80*i+79,
// rows 40..199, in white, yellow, cyan, green, magenta, red, blue, black.
constexpr unsigned kTestPatternBars[8] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00,
                                          0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};
