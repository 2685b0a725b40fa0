// BMP images read through SDL into plain pixel arrays, and their copy onto surfaces.
#include "platform/plat_image.h"

#include <SDL.h>

#include <string>

#include "platform/dd_result.h"
#include "platform/plat_files.h"
#include "platform/plat_surface.h"

namespace {

// SDL expands 1- and 4-bit files to 8 bits, so the stored depth is read from
// the header itself (info header size 12 is the old core header).
int ReadFileBpp(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) return 0;
    uint8_t header[30] = {};
    const size_t got = SDL_RWread(rw, header, 1, sizeof header);
    SDL_RWclose(rw);
    if (got < 26 || header[0] != 'B' || header[1] != 'M') return 0;
    const uint32_t infoSize =
        header[14] | (header[15] << 8) | (header[16] << 16) | (static_cast<uint32_t>(header[17]) << 24);
    if (infoSize == 12) return header[24] | (header[25] << 8);
    if (got < 30) return 0;
    return header[28] | (header[29] << 8);
}

}  // namespace

PlatImage* PLAT_LoadImage(const char* gameName) {
    if (gameName == nullptr) return nullptr;
    const std::string path = PLAT_DataPath(gameName);
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (loaded == nullptr) return nullptr;
    auto* image = new PlatImage;
    image->width = loaded->w;
    image->height = loaded->h;
    image->fileBpp = ReadFileBpp(path);
    const size_t count = static_cast<size_t>(loaded->w) * static_cast<size_t>(loaded->h);
    if (loaded->format->format == SDL_PIXELFORMAT_INDEX8) {
        image->indices.resize(count);
        SDL_LockSurface(loaded);
        for (int y = 0; y < loaded->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(loaded->pixels) + static_cast<size_t>(y) * loaded->pitch;
            for (int x = 0; x < loaded->w; ++x) image->indices[static_cast<size_t>(y) * loaded->w + x] = row[x];
        }
        SDL_UnlockSurface(loaded);
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) {
        delete image;
        return nullptr;
    }
    image->rgb.resize(count);
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) +
                                                            static_cast<size_t>(y) * rgb->pitch);
        for (int x = 0; x < rgb->w; ++x) image->rgb[static_cast<size_t>(y) * rgb->w + x] = row[x] & 0xFFFFFFu;
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return image;
}

void PLAT_FreeImage(PlatImage* image) { delete image; }

HRESULT PLAT_CopyImageToSurface(PlatSurface* surface, const PlatImage* image, int sx, int sy, int sw, int sh) {
    if (surface == nullptr || image == nullptr) return E_FAIL;
    if (sw == 0) sw = image->width;
    if (sh == 0) sh = image->height;
    const int dw = surface->Width();
    const int dh = surface->Height();
    if (sw <= 0 || sh <= 0 || image->width <= 0 || image->height <= 0) return S_OK;
    for (int y = 0; y < dh; ++y) {
        const int srcY = sy + static_cast<int>((static_cast<int64_t>(y) * sh) / dh);
        if (srcY < 0 || srcY >= image->height) continue;
        for (int x = 0; x < dw; ++x) {
            const int srcX = sx + static_cast<int>((static_cast<int64_t>(x) * sw) / dw);
            if (srcX < 0 || srcX >= image->width) continue;
            const uint32_t c = image->rgb[static_cast<size_t>(srcY) * image->width + srcX];
            surface->GdiSetPixel(x, y, MakeColorRef((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
        }
    }
    return S_OK;
}
