// Images read from BMP files, and the copy of an image onto a surface the way
// a device context would do it: colours keep their value at 24 and 32 bpp and
// lose their low bits at 16 bpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/plat_types.h"

class PlatSurface;

struct PlatImage {
    int width = 0;
    int height = 0;
    int fileBpp = 0;               // bits per pixel as stored in the file
    std::vector<uint32_t> rgb;     // 0x00RRGGBB per pixel, rows from the top
    std::vector<uint8_t> indices;  // palette index per pixel for paletted files
};

// Null when the file is missing or not a readable BMP. The header is judged
// before anything is decoded: an image wider or taller than 16384 pixels,
// holding more than 16 million, or stored in a depth or compression the game
// does not read is refused, and `refusal` (when given) says why. It stays
// untouched for a missing file.
PlatImage* PLAT_LoadImage(const char* gameName, std::string* refusal = nullptr);
void PLAT_FreeImage(PlatImage* image);

// Stretches the source rectangle (sw/sh of 0: the image's size) over the whole
// surface. Fails with E_FAIL when the surface or the image is missing.
HRESULT PLAT_CopyImageToSurface(PlatSurface* surface, const PlatImage* image, int sx, int sy, int sw, int sh);
