// BMP encoding shared by the game, the asset generator and the tests.
#include "platform/bmp_encode.h"

#include <cstdio>

namespace {

// Builds a whole BMP in memory as a growing byte vector, which is then written to disk in one go.
// The two helpers append integers low byte first, whatever the host's own order. The header states
// the file size before a pixel exists, so whoever calls the header writer must then append exactly
// the palette and image bytes it announced.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

}  // namespace

void BMP_PutHeader(std::vector<uint8_t>& out, int width, int height, int bpp, uint32_t paletteEntries,
                   uint32_t imageBytes) {
    // Pixels start after 14 bytes of file header, 40 of information header and the palette: at 54
    // without a palette, at 62 with two entries.
    const uint32_t offset = 14 + 40 + 4 * paletteEntries;
    out.reserve(offset + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageBytes);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);  // the classic information header
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bpp));
    Put32(out, 0);  // uncompressed
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, paletteEntries);
    Put32(out, paletteEntries);
}

std::vector<uint8_t> BMP_Encode24(const uint32_t* rgb, int width, int height) {
    // Rounded up to a multiple of four: 5 pixels take 15 bytes, so the row is 16 with one byte of
    // padding.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    std::vector<uint8_t> out;
    BMP_PutHeader(out, width, height, 24, 0, rowBytes * static_cast<uint32_t>(height));
    for (int y = height - 1; y >= 0; --y) {
        const uint32_t* row = rgb + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // The lowest byte of 0x00RRGGBB is blue, so this gives the blue, green, red order the
            // format wants.
            out.push_back(static_cast<uint8_t>(row[x]));
            out.push_back(static_cast<uint8_t>(row[x] >> 8));
            out.push_back(static_cast<uint8_t>(row[x] >> 16));
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

bool BMP_WriteFile(const std::vector<uint8_t>& bytes, const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing comes first in the test so the file is closed even after a short write; a failed
    // last flush also counts as failure.
    return std::fclose(f) == 0 && ok;
}
