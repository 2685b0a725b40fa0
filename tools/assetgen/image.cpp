// Images of the asset generator: drawing helpers, BMP and PNG encoding, waveforms.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "assetgen.hpp"
#include "platform/bmp_encode.h"

namespace qor::assetgen {

// Clips the rectangle to the image first, so callers may pass one that is partly or wholly
// outside, and a zero or negative size draws nothing.
void Image::fill_rect(int x, int y, int w, int h, Rgb c) {
    for (int yy = std::max(0, y); yy < std::min(height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width, x + w); ++xx) at(xx, yy) = c;
}

// Pixels equal to key are skipped, so what was already there shows through; the rest is clipped
// pixel by pixel at the edges.
void Image::blit_keyed(const Image& src, int x, int y, Rgb key) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) {
            const Rgb c = src.at(sx, sy);
            if (c != key && contains(x + sx, y + sy)) at(x + sx, y + sy) = c;
        }
}

namespace {

// Most significant byte first, as PNG requires: 1040 becomes 00 00 04 10.
void put_u32_be(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

void png_chunk(Bytes& out, const char* type, const Bytes& data) {
    put_u32_be(out, static_cast<std::uint32_t>(data.size()));
    // The length written above counts only the data, while the checksum covers type and data, so
    // its range starts here, after the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    put_u32_be(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

Bytes encode_bmp(const Image& img) {
    std::vector<std::uint32_t> rgb(img.pixels.size());
    for (size_t i = 0; i < rgb.size(); ++i) {
        const Rgb c = img.pixels[i];
        // Packs to 0x00RRGGBB, so magenta becomes 0xFF00FF.
        rgb[i] = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
    return BMP_Encode24(rgb.data(), img.width, img.height);
}

Image waveform_image(const Samples& s, int width, int height, long loop_start, long loop_end) {
    Image img(width, height, {24, 28, 36});
    const int mid = height / 2;
    for (int x = 0; x < width; ++x) {
        const size_t from = s.size() * static_cast<size_t>(x) / static_cast<size_t>(width);
        // At least one sample per column, even when there are fewer samples than columns: with 100
        // samples over 400 columns, column 5 gets from 1 and to 2, not an empty range.
        const size_t to = std::max(from + 1, s.size() * static_cast<size_t>(x + 1) / static_cast<size_t>(width));
        float lo = 0.0f, hi = 0.0f;
        for (size_t i = from; i < to && i < s.size(); ++i) {
            lo = std::min(lo, s[i]);
            hi = std::max(hi, s[i]);
        }
        // A negative loop_end means no loop. The end is inclusive, and a column is judged by its
        // first sample alone.
        const bool in_loop =
            loop_end >= 0 && static_cast<long>(from) >= loop_start && static_cast<long>(from) <= loop_end;
        if (in_loop) img.fill_rect(x, 0, 1, height, {36, 52, 44});
        // At height 64, mid is 32, so a peak of 1.0 reaches row 1 and -1.0 row 63; louder samples
        // are clipped by fill_rect.
        const int y0 = mid - static_cast<int>(hi * static_cast<float>(mid - 1));
        const int y1 = mid - static_cast<int>(lo * static_cast<float>(mid - 1));
        img.fill_rect(x, y0, 1, y1 - y0 + 1, in_loop ? Rgb{120, 230, 150} : Rgb{110, 190, 250});
    }
    img.fill_rect(0, mid, width, 1, {70, 70, 90});
    return img;
}

Bytes encode_png(const Image& img) { return encode_png_alpha(img, {}); }

// An empty alpha gives an RGB file; otherwise it must hold one byte per pixel, row by row, since
// its size is not checked.
Bytes encode_png_alpha(const Image& img, const Bytes& alpha) {
    const int width = img.width, height = img.height;
    const bool has_alpha = !alpha.empty();
    const size_t channels = has_alpha ? 4 : 3;
    Bytes raw;
    raw.reserve(static_cast<size_t>(height) * (1 + channels * static_cast<size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const Rgb c = img.at(x, y);
            raw.push_back(c.r);
            raw.push_back(c.g);
            raw.push_back(c.b);
            if (has_alpha) raw.push_back(alpha[static_cast<size_t>(y) * width + x]);
        }
    }
    // zlen goes in as the buffer's capacity and comes back as the compressed size, hence the
    // resize afterwards.
    uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
    Bytes z(zlen);
    if (compress2(z.data(), &zlen, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        throw std::runtime_error("PNG compression failed");
    z.resize(zlen);

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    put_u32_be(ihdr, static_cast<std::uint32_t>(width));
    put_u32_be(ihdr, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), which must match the channels written above,
    // then default compression, filtering and no interlace.
    for (std::uint8_t v : std::array<std::uint8_t, 5>{8, static_cast<std::uint8_t>(has_alpha ? 6 : 2), 0, 0, 0})
        ihdr.push_back(v);
    png_chunk(out, "IHDR", ihdr);
    png_chunk(out, "IDAT", z);
    png_chunk(out, "IEND", {});
    return out;
}

}  // namespace qor::assetgen
