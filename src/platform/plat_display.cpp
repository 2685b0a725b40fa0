// The window and presenting the back buffer through an SDL streaming texture.
#include "platform/plat_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/dd_result.h"
#include "platform/plat_clock.h"
#include "platform/plat_image.h"
#include "platform/plat_testing.h"

namespace {

PlatDisplayConfig g_config;
bool g_sdlUp = false;
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
int g_width = 640;
int g_height = 480;
PlatPixelFormat g_format;
bool g_refused[33] = {};
bool g_fullscreen = false;
// 16-bit words map to RGB through one table, rebuilt when the layout changes.
std::vector<uint32_t> g_table16;
bool g_table555 = false;
// The frame last presented, and whether the window needs a picture even so
// (uncovered, resized, switched between full screen and window, new renderer).
std::vector<uint8_t> g_shown;
bool g_mustPresent = true;

void DestroyRenderer() {
    if (g_texture) SDL_DestroyTexture(g_texture);
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    g_texture = nullptr;
    g_renderer = nullptr;
}

bool CreateRenderer() {
    DestroyRenderer();
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (g_config.vsync && PLAT_FixedStep() == 0) flags |= SDL_RENDERER_PRESENTVSYNC;
    g_renderer = SDL_CreateRenderer(g_window, -1, flags);
    if (g_renderer == nullptr) {
        g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (g_renderer == nullptr) return false;
    SDL_RenderSetLogicalSize(g_renderer, g_width, g_height);
    g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, g_width, g_height);
    if (g_texture == nullptr) return false;
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    SDL_RenderPresent(g_renderer);
    g_mustPresent = true;
    return true;
}

int DefaultScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / 640, usable.h / 480));
}

void ApplyWindowedSize() {
    const int scale = g_config.scale > 0 ? g_config.scale : DefaultScale();
    SDL_SetWindowSize(g_window, g_width * scale, g_height * scale);
    SDL_SetWindowPosition(g_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

const std::vector<uint32_t>& Table16(bool rgb555) {
    if (g_table16.empty() || g_table555 != rgb555) {
        g_table16.resize(65536);
        PlatPixelFormat f;
        f.bpp = 16;
        f.rgb555 = rgb555;
        for (uint32_t v = 0; v < 65536; ++v) {
            uint32_t r, g, b;
            f.Unpack(v, r, g, b);
            // Spread the top bits into the low ones so white shows as full white.
            r |= r >> 5;
            g |= rgb555 ? g >> 5 : g >> 6;
            b |= b >> 5;
            g_table16[v] = (r << 16) | (g << 8) | b;
        }
        g_table555 = rgb555;
    }
    return g_table16;
}

}  // namespace

bool PLAT_Init(const PlatDisplayConfig& config) {
    g_config = config;
    if (config.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Alt+Tab away from a full-screen game should not minimise it under us.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    g_sdlUp = true;
    return true;
}

void PLAT_Shutdown() {
    DestroyRenderer();
    if (g_window) SDL_DestroyWindow(g_window);
    g_window = nullptr;
    if (g_sdlUp) SDL_Quit();
    g_sdlUp = false;
}

const PlatDisplayConfig& PLAT_Config() { return g_config; }

bool PLAT_CreateWindow(const char* title) {
    if (g_config.headless) return true;
    // The window is created at its final size and place: without a window
    // manager nobody would move or resize it for us afterwards.
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int w = g_width;
    int h = g_height;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_DisplayMode desktop;
    if (!g_config.window) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            x = 0;
            y = 0;
            w = desktop.w;
            h = desktop.h;
        }
    } else {
        const int scale = g_config.scale > 0 ? g_config.scale : DefaultScale();
        w *= scale;
        h *= scale;
    }
    g_window = SDL_CreateWindow(title, x, y, w, h, flags);
    if (g_window == nullptr) return false;
    g_fullscreen = !g_config.window;
    return CreateRenderer();
}

bool PLAT_SetWindowIcon(const char* gameName) {
    if (g_window == nullptr) return false;
    PlatImage* image = PLAT_LoadImage(gameName);
    if (image == nullptr) return false;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon != nullptr) {
        auto* pixels = static_cast<uint8_t*>(icon->pixels);
        for (int y = 0; y < image->height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * icon->pitch);
            for (int x = 0; x < image->width; ++x) {
                const uint32_t rgb = image->rgb[static_cast<size_t>(y) * image->width + x];
                row[x] = rgb == 0xFF00FFu ? 0u : (0xFF000000u | rgb);  // magenta is see-through
            }
        }
        SDL_SetWindowIcon(g_window, icon);
        SDL_FreeSurface(icon);
    }
    PLAT_FreeImage(image);
    return icon != nullptr;
}

int PLAT_WindowId() { return g_window != nullptr ? static_cast<int>(SDL_GetWindowID(g_window)) : 0; }

HRESULT PLAT_SetDisplayMode(int width, int height, int bpp) {
    if (bpp != 16 && bpp != 24 && bpp != 32) return DDERR_INVALIDMODE;
    if (g_refused[bpp]) return DDERR_UNSUPPORTEDMODE;
    if (width != g_width || height != g_height) {
        g_width = width;
        g_height = height;
        if (g_window && !CreateRenderer()) return DDERR_GENERIC;
    }
    g_format.bpp = bpp;
    g_format.rgb555 = g_config.rgb555;
    return S_OK;
}

PlatPixelFormat PLAT_DisplayFormat() { return g_format; }

void PLAT_SurfaceToRGB(const PlatSurface* s, uint32_t* out, int outPitch) {
    const int w = s->Width();
    const int h = s->Height();
    const int bpp = s->Format().bpp;
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = s->Pixels() + static_cast<size_t>(y) * s->Pitch();
        uint32_t* dst = out + static_cast<size_t>(y) * outPitch;
        if (bpp == 32) {
            std::memcpy(dst, src, static_cast<size_t>(w) * 4);
        } else if (bpp == 24) {
            for (int x = 0; x < w; ++x, src += 3) dst[x] = src[0] | (src[1] << 8) | (src[2] << 16);
        } else {
            const auto& table = Table16(s->Format().rgb555);
            for (int x = 0; x < w; ++x, src += 2) dst[x] = table[src[0] | (src[1] << 8)];
        }
    }
}

namespace {

// Whether the frame is the picture already on the screen; keeps it otherwise.
// On the menus most frames change nothing, and the upload and the scaled
// copy (done by the processor where there is no graphics card) are the most
// of a frame's cost.
bool SameAsShown(const PlatSurface* back) {
    const size_t bytes = static_cast<size_t>(back->Pitch()) * static_cast<size_t>(back->Height());
    if (!g_mustPresent && g_shown.size() == bytes && std::memcmp(g_shown.data(), back->Pixels(), bytes) == 0)
        return true;
    g_shown.assign(back->Pixels(), back->Pixels() + bytes);
    g_mustPresent = false;
    return false;
}

// The picture covers the whole window unless the window's shape leaves bars.
bool PictureFillsWindow() {
    SDL_Rect viewport;
    SDL_RenderGetViewport(g_renderer, &viewport);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(g_renderer, &sx, &sy);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(g_renderer, &w, &h) != 0) return false;
    return viewport.x == 0 && viewport.y == 0 && static_cast<int>(viewport.w * sx + 0.5f) == w &&
           static_cast<int>(viewport.h * sy + 0.5f) == h;
}

}  // namespace

void PLAT_ForcePresent() { g_mustPresent = true; }

void PLAT_Present(const PlatSurface* back) {
    if (g_texture != nullptr && back != nullptr && back->Width() == g_width && back->Height() == g_height &&
        !SameAsShown(back)) {
        if (back->Format().bpp == 32) {
            // The same 0x00RRGGBB words as the texture: no conversion, one copy.
            SDL_UpdateTexture(g_texture, nullptr, back->Pixels(), back->Pitch());
        } else {
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(g_texture, nullptr, &pixels, &pitch) == 0) {
                PLAT_SurfaceToRGB(back, static_cast<uint32_t*>(pixels), pitch / 4);
                SDL_UnlockTexture(g_texture);
            }
        }
        // Only bars beside the picture need clearing; the copy covers the rest.
        if (!PictureFillsWindow()) SDL_RenderClear(g_renderer);
        SDL_RenderCopy(g_renderer, g_texture, nullptr, nullptr);
        SDL_RenderPresent(g_renderer);
    }
    PLAT_ClockFrameDone();
}

void PLAT_ToggleFullscreen() {
    if (g_window == nullptr) return;
    g_mustPresent = true;
    g_fullscreen = !g_fullscreen;
    if (g_fullscreen) {
        SDL_SetWindowBordered(g_window, SDL_FALSE);
        SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(g_window, 0);
        SDL_SetWindowBordered(g_window, SDL_TRUE);
        ApplyWindowedSize();
    }
}

void PLAT_ShowCursor(bool show) {
    if (g_sdlUp) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void PLAT_MessageBox(const char* text, const char* caption) {
    if (g_config.headless) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, g_window);
}

void PLAT_TestRefuseDepth(int bpp, bool refuse) {
    if (bpp >= 0 && bpp <= 32) g_refused[bpp] = refuse;
}
