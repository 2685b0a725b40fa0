// The one BMP writer of the project: the game's screenshots, the asset
// generator's pictures and the tests' fixture images all go through it.
// Depends on nothing but the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A 24-bit uncompressed BMP (bottom-up rows padded to four bytes) of
// 0x00RRGGBB pixels given row by row from the top.
std::vector<uint8_t> BMP_Encode24(const uint32_t* rgb, int width, int height);

// A 1-bit BMP with a two-entry palette (index 0 = colour0, index 1 = colour1,
// each 0x00RRGGBB); bit(x, y) picks the index of each pixel.
template <class BitAt>
std::vector<uint8_t> BMP_Encode1(int width, int height, uint32_t colour0, uint32_t colour1, BitAt bit);

// Writes bytes to a file; false when it cannot be written completely.
bool BMP_WriteFile(const std::vector<uint8_t>& bytes, const char* path);

// Building blocks shared by the encoders.
void BMP_PutHeader(std::vector<uint8_t>& out, int width, int height, int bpp, uint32_t paletteEntries,
                   uint32_t imageBytes);

template <class BitAt>
std::vector<uint8_t> BMP_Encode1(int width, int height, uint32_t colour0, uint32_t colour1, BitAt bit) {
    const uint32_t rowBytes = ((static_cast<uint32_t>(width) + 31) / 32) * 4;
    std::vector<uint8_t> out;
    BMP_PutHeader(out, width, height, 1, 2, rowBytes * static_cast<uint32_t>(height));
    for (const uint32_t c : {colour0, colour1}) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(c >> shift));
    }
    // Rows are stored bottom first; bits from the most significant one.
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            if (bit(x, y)) row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}
