// BMP images read through SDL into plain pixel arrays, and their copy onto surfaces.
#include "platform/plat_image.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/dd_result.h"
#include "platform/plat_files.h"
#include "platform/plat_surface.h"

namespace {

// The largest image the game will decode. Its own pictures are screen-sized;
// the limits keep a hostile header (a few bytes declaring a huge picture, or a
// run-length-encoded one that expands to it) from costing gigabytes and
// seconds before it could be refused.
constexpr int64_t kMaxSide = 16384;
constexpr int64_t kMaxPixels = 16000000;

uint32_t Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

enum : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// What the header of a BMP file declares.
struct BmpHeader {
    int64_t width = 0;
    int64_t height = 0;  // always positive; rows may be stored top first
    int bpp = 0;
    uint32_t compression = kRgb;
};

// Reads and judges the header before anything is decoded: false for a file
// that is not a BMP, and with the reason for one the game cannot take or
// that declares more than it may hold. SDL 1- and 4-bit files come out as 8 bits, so the
// stored depth is taken from here too.
bool CheckBmpHeader(SDL_RWops* rw, BmpHeader* h, std::string* why) {
    const Sint64 fileSize = SDL_RWsize(rw);
    uint8_t b[54] = {};
    const size_t got = SDL_RWread(rw, b, 1, sizeof b);
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    // Not a BMP at all: nothing to explain beyond the caller's own message.
    if (got < 26 || b[0] != 'B' || b[1] != 'M') return false;
    const uint32_t offBits = Le32(b + 10);
    const uint32_t infoSize = Le32(b + 14);
    if (infoSize == 12) {
        h->width = Le16(b + 18);
        h->height = Le16(b + 20);
        h->bpp = static_cast<int>(Le16(b + 24));
        h->compression = kRgb;
    } else if (infoSize >= 40 && infoSize <= 124 && got >= 54) {
        h->width = static_cast<int32_t>(Le32(b + 18));
        h->height = static_cast<int32_t>(Le32(b + 22));
        if (h->height < 0) h->height = -h->height;
        h->bpp = static_cast<int>(Le16(b + 28));
        h->compression = Le32(b + 30);
    } else {
        *why = "BMP header of unknown size " + std::to_string(infoSize);
        return false;
    }
    const int bpp = h->bpp;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        *why = "BMP depth of " + std::to_string(bpp) + " bits";
        return false;
    }
    const bool compressionFits = h->compression == kRgb || (h->compression == kRle8 && bpp == 8) ||
                                 (h->compression == kRle4 && bpp == 4) ||
                                 (h->compression == kBitFields && (bpp == 16 || bpp == 32));
    if (!compressionFits) {
        *why = "BMP compression " + std::to_string(h->compression) + " at " + std::to_string(bpp) + " bits";
        return false;
    }
    if (h->width <= 0 || h->height <= 0 || h->width > kMaxSide || h->height > kMaxSide ||
        h->width * h->height > kMaxPixels) {
        *why = "BMP of " + std::to_string(h->width) + " by " + std::to_string(h->height) +
               " pixels; an image may be at most 16384 wide and tall and 16 million pixels";
        return false;
    }
    // Stored rows must all be there: a short file would be refused only
    // after its whole picture was allocated.
    if (h->compression == kRgb || h->compression == kBitFields) {
        const int64_t rowBytes = (h->width * bpp + 31) / 32 * 4;
        const int64_t start = offBits != 0 ? offBits : 14 + static_cast<int64_t>(infoSize);
        if (start + rowBytes * h->height > fileSize) {
            *why = "BMP file of " + std::to_string(fileSize) + " bytes too short for its " + std::to_string(h->width) +
                   " by " + std::to_string(h->height) + " pixels";
            return false;
        }
    }
    return true;
}

}  // namespace

PlatImage* PLAT_LoadImage(const char* gameName, std::string* refusal) {
    if (gameName == nullptr) return nullptr;
    FILE* file = PLAT_OpenData(gameName, "rb");
    if (file == nullptr) return nullptr;
    SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
    if (rw == nullptr) {
        std::fclose(file);
        return nullptr;
    }
    BmpHeader header;
    std::string why;
    if (!CheckBmpHeader(rw, &header, &why)) {
        SDL_RWclose(rw);
        if (refusal != nullptr) *refusal = why;
        return nullptr;
    }
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
    if (loaded == nullptr) return nullptr;
    auto* image = new PlatImage;
    image->width = loaded->w;
    image->height = loaded->h;
    image->fileBpp = header.bpp;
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
