// Screenshots: a surface or a buffer of pixels written as a 24-bit BMP.
#include "platform/plat_bmpwrite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "platform/bmp_encode.h"
#include "platform/plat_display.h"
#include "platform/plat_surface.h"

// Saves pixels to disk as BMP or PNG. The surface versions convert the surface into a packed array
// of 0x00RRGGBB pixels and pass it to the buffer versions, so both kinds of input share one path
// per format. BMP goes through the project's own encoder, PNG through SDL_image.
bool PLAT_WriteRGBBMP(const uint32_t* pixels, int width, int height, const char* path) {
    return BMP_WriteFile(BMP_Encode24(pixels, width, height), path);
}

bool PLAT_WriteSurfaceBMP(const PlatSurface* surface, const char* path) {
    if (surface == nullptr) return false;
    std::vector<uint32_t> rgb(static_cast<size_t>(surface->Width()) * surface->Height());
    PLAT_SurfaceToRGB(surface, rgb.data(), surface->Width());
    return PLAT_WriteRGBBMP(rgb.data(), surface->Width(), surface->Height(), path);
}

bool PLAT_WriteRGBPNG(const uint32_t* pixels, int width, int height, const char* path) {
    if (pixels == nullptr || width <= 0 || height <= 0) return false;
    // Wraps the caller's pixels without copying, so they must outlive the surface; saving only
    // reads them, which makes the const_cast harmless. Rows have no gaps: 320 pixels are 1280
    // bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) return false;
    const bool ok = IMG_SavePNG(surface, path) == 0;
    // Frees only the wrapper; the pixels still belong to the caller.
    SDL_FreeSurface(surface);
    return ok;
}

bool PLAT_WriteSurfacePNG(const PlatSurface* surface, const char* path) {
    if (surface == nullptr) return false;
    std::vector<uint32_t> rgb(static_cast<size_t>(surface->Width()) * surface->Height());
    PLAT_SurfaceToRGB(surface, rgb.data(), surface->Width());
    return PLAT_WriteRGBPNG(rgb.data(), surface->Width(), surface->Height(), path);
}
