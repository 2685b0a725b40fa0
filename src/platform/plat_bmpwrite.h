// Screenshots: surfaces and pixel buffers written as 24-bit BMP files, or as
// PNG files through SDL2_image.
#pragma once

#include <cstdint>

class PlatSurface;

// Writes a surface as a 24-bit uncompressed BMP, whatever its depth.
bool PLAT_WriteSurfaceBMP(const PlatSurface* surface, const char* path);
// Writes 0x00RRGGBB pixels as a 24-bit BMP.
bool PLAT_WriteRGBBMP(const uint32_t* pixels, int width, int height, const char* path);
// Writes 0x00RRGGBB pixels as a PNG (through SDL2_image).
bool PLAT_WriteRGBPNG(const uint32_t* pixels, int width, int height, const char* path);
bool PLAT_WriteSurfacePNG(const PlatSurface* surface, const char* path);
