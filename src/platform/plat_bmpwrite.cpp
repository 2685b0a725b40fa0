// Screenshots: a surface or a buffer of pixels written as a 24-bit BMP.
#include "platform/plat_bmpwrite.h"

#include <vector>

#include "platform/bmp_encode.h"
#include "platform/plat_display.h"
#include "platform/plat_surface.h"

bool PLAT_WriteRGBBMP(const uint32_t* pixels, int width, int height, const char* path) {
    return BMP_WriteFile(BMP_Encode24(pixels, width, height), path);
}

bool PLAT_WriteSurfaceBMP(const PlatSurface* surface, const char* path) {
    if (surface == nullptr) return false;
    std::vector<uint32_t> rgb(static_cast<size_t>(surface->Width()) * surface->Height());
    PLAT_SurfaceToRGB(surface, rgb.data(), surface->Width());
    return PLAT_WriteRGBBMP(rgb.data(), surface->Width(), surface->Height(), path);
}
