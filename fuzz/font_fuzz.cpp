// Fuzz target: font metrics files. The metrics are read against the game's
// own font image, and a font that loads draws every character code, at the
// screen's edges and past them.
#include <climits>

#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qfuzz::Start(qfuzz::Needs::Display);
    const std::string path = qfuzz::WriteInput(data, size, "font.txt");
    // The image is picked by the input's length, so both fonts' images are
    // met without a byte of the metrics being spent on it.
    const char* image = (size & 1) != 0 ? "gfx\\sys_font.bmp" : "gfx\\palmcomp_font.bmp";
    DDBitmap* font = DDBITMAP_LoadFont(image, path.c_str());
    if (font == nullptr) return 0;
    char every[256];
    for (int i = 0; i < 255; ++i) every[i] = static_cast<char>(i + 1);
    every[255] = '\0';
    const int places[][2] = {{0, 0}, {600, 470}, {-20, -5}, {INT_MIN / 2, 0}, {0, INT_MAX / 2}};
    for (const auto& p : places) {
        DDBitmap_DrawText(g_pDDSBack, font, every, p[0], p[1]);
        DDBitmap_DrawText(g_pDDSBack, font, "", p[0], p[1]);
    }
    DDBitmap_Release(font);
    return 0;
}
