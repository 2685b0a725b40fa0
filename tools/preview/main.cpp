// qor_preview: draws the game's content with the game's own code onto PNG
// contact sheets.
//
//   qor_preview --data DIR --out DIR [--only NAME]
//
// The display is headless at 32 bits per pixel; the game's modules are
// brought up as the game does (the whole start-up), so every sheet draws
// exactly what the game would.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "app/qor_game.h"
#include "app/qorvand.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "platform/plat_audio.h"
#include "platform/plat_bmpwrite.h"
#include "platform/plat_display.h"
#include "platform/plat_files.h"
#include "preview.h"

namespace {

// Built on first call, so a registration that runs during static initialisation in another source
// file finds the map ready whatever the order. The map sorts by name, so agent_moves is drawn
// before agent_poses.
std::map<std::string, QOR_PreviewSheetFn>& Sheets() {
    static std::map<std::string, QOR_PreviewSheetFn> sheets;
    return sheets;
}

std::string g_outDir;

}  // namespace

// A second registration under the same name replaces the first. The constant result lets the call
// serve as an initialiser.
bool QOR_PREVIEW_Register(const char* name, QOR_PreviewSheetFn fn) {
    Sheets()[name] = fn;
    return true;
}

TPreviewSheet::TPreviewSheet(int width, int height, uint32_t background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

// Converts the whole source to RGB on each call, then enlarges by repeating pixels: with sx 100
// and scale 2, columns 0 and 1 both read source column 100, and 2 and 3 read 101. Pixels outside
// the source or the sheet are skipped, so the sheet keeps what it had there.
void TPreviewSheet::Paste(const DDSurface* source, int sx, int sy, int w, int h, int x, int y, int scale) {
    std::vector<uint32_t> rgb(static_cast<size_t>(source->Width()) * source->Height());
    PLAT_SurfaceToRGB(source, rgb.data(), source->Width());
    for (int yy = 0; yy < h * scale; ++yy) {
        for (int xx = 0; xx < w * scale; ++xx) {
            const int srcX = sx + xx / scale, srcY = sy + yy / scale;
            const int dx = x + xx, dy = y + yy;
            if (srcX < 0 || srcY < 0 || srcX >= source->Width() || srcY >= source->Height()) continue;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            pixels_[static_cast<size_t>(dy) * width_ + dx] =
                rgb[static_cast<size_t>(srcY) * source->Width() + srcX] & 0xFFFFFF;
        }
    }
}

// The loop bounds are clipped to the sheet: x = -5 with w = 20 fills columns 0 to 14, and a
// rectangle wholly outside fills nothing.
void TPreviewSheet::Fill(int x, int y, int w, int h, uint32_t rgb) {
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx)
            pixels_[static_cast<size_t>(yy) * width_ + xx] = rgb;
}

// Uses the top 20 rows of the back buffer as scratch space, so a caller must paste its picture
// from there before labelling it. The clip is left at the full 640 by 480.
void TPreviewSheet::Label(const char* text, int x, int y) {
    // The system font's white is transparent: draw it on a light strip.
    DDFillRect(g_pDDSBack, RGBToColourValue(220, 220, 210), 0, 0, 640, 20);
    DDBitmap_SetClip(0, 0, 640, 480);
    DDBitmap_DrawText(g_pDDSBack, FontHandle, text, 2, 2);
    // Eight pixels a character plus a margin: 10 characters give 84. From 80 characters on, the
    // buffer's width of 640 is the limit.
    const int w = std::min(640, static_cast<int>(std::strlen(text)) * 8 + 4);
    Paste(g_pDDSBack, 0, 0, w, 20, x, y);
}

bool TPreviewSheet::Save(const std::string& name) const {
    const std::string path = g_outDir + "/" + name + ".png";
    const bool ok = PLAT_WriteRGBPNG(pixels_.data(), width_, height_, path.c_str());
    std::printf("qor_preview: %s %s\n", ok ? "wrote" : "could not write", path.c_str());
    return ok;
}

int main(int argc, char** argv) {
    std::string dataDir, only;
    for (int i = 1; i < argc; ++i) {
        // An option given last, without its value, falls through to the usage text.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--data") == 0 && hasValue) dataDir = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && hasValue) g_outDir = argv[++i];
        else if (std::strcmp(argv[i], "--only") == 0 && hasValue) only = argv[++i];
        else {
            std::fprintf(stderr, "usage: qor_preview --data DIR --out DIR [--only NAME]\nsheets:");
            for (const auto& [name, fn] : Sheets()) std::fprintf(stderr, " %s", name.c_str());
            std::fprintf(stderr, "\n");
            return 2;
        }
    }
    if (dataDir.empty() || g_outDir.empty()) return main(0, nullptr);
    std::filesystem::create_directories(g_outDir);
    PLAT_SetDataDir(dataDir);
    // The start-up message below points to dderrors.log in this same folder.
    PLAT_SetUserDir(g_outDir);

    PlatDisplayConfig display;
    display.headless = true;
    if (!PLAT_Init(display)) return 1;
    DDOpenErrorLog();
    PLAT_AUDIO_SetEnabled(false);
    if (!DDInit() || !DDCreateSurfaces(640, 480, 32)) return 1;
    DDSetBlendWorkarea(100, 100);
    FontHandle = DDBITMAP_LoadFont("gfx\\sys_font.bmp", "gfx\\sys_font.txt");
    DDBitmap_SetTransparent(FontHandle, 0xFFFFFF);
    // A failed start-up doesn't stop the sheets from being drawn, but it still makes the exit code
    // 1.
    const bool initialised = QOR_Initialise();
    if (!initialised)
        std::fprintf(stderr, "qor_preview: the game's start-up failed; see %s/dderrors.log\n", g_outDir.c_str());

    int failures = 0;
    for (const auto& [name, fn] : Sheets()) {
        if (!only.empty() && only != name) continue;
        TPreviewContext context{g_outDir};
        // A failed sheet is counted and the remaining ones still run.
        if (!fn(context)) {
            std::fprintf(stderr, "qor_preview: sheet %s failed\n", name.c_str());
            ++failures;
        }
    }
    // Taken down in the reverse of the start-up order: game, drawing, platform.
    QOR_CleanUp();
    DDClose();
    PLAT_Shutdown();
    return failures == 0 && initialised ? 0 : 1;
}
