// Checks a screen dump (xwd format) of the game showing its test pattern: the
// 640x480 picture must sit at the expected place and scale, with black bars
// around it. Usage: qor_xwd_check FILE.xwd ORIGIN_X ORIGIN_Y SCALE
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/qor_test_pattern.h"

namespace {

// Load fills the fields from the dump's header and keeps just the image rows in pixels, so the
// pixel (0,0) starts at byte 0. Raw and RGB do no bounds check: callers must keep x below width
// and y below height.
struct Dump {
    uint32_t width = 0, height = 0, bpp = 0, bytesPerLine = 0, byteOrder = 0;
    uint32_t redMask = 0, greenMask = 0, blueMask = 0;
    std::vector<uint8_t> pixels;

    // Rows are bytesPerLine apart, which may include padding. Building the value byte by byte
    // makes it independent of the host: bytes 01 02 03 04 give 0x04030201 when byteOrder is 0,
    // otherwise 0x01020304.
    uint32_t Raw(uint32_t x, uint32_t y) const {
        const uint8_t* p = pixels.data() + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * (bpp / 8);
        uint32_t v = 0;
        const uint32_t n = bpp / 8;
        for (uint32_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(byteOrder == 0 ? p[i] : p[n - 1 - i]) << (8 * i);
        return v;
    }
    static uint32_t Channel(uint32_t v, uint32_t mask) {
        // The loop below looks for the mask's lowest set bit and would find none in an empty mask.
        if (mask == 0) return 0;
        int shift = 0;
        while (((mask >> shift) & 1u) == 0) ++shift;
        const uint32_t bits = mask >> shift;
        const uint32_t c = (v & mask) >> shift;
        // Stretches the channel to 0..255, with half the divisor added to round to nearest. Five
        // bits holding 16 become (16 * 255 + 15) / 31 = 132.
        return bits == 0 ? 0 : (c * 255u + bits / 2) / bits;
    }
    uint32_t RGB(uint32_t x, uint32_t y) const {
        const uint32_t v = Raw(x, y);
        return (Channel(v, redMask) << 16) | (Channel(v, greenMask) << 8) | Channel(v, blueMask);
    }
};

// The header words are big-endian on every host; byteOrder applies to the pixels alone.
uint32_t BE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool Load(const char* path, Dump& d) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives no bytes and is refused here too. The 100 bytes cover
    // every header field read below.
    if (data.size() < 100) return false;
    const uint32_t headerSize = BE32(&data[0]);
    d.width = BE32(&data[16]);
    d.height = BE32(&data[20]);
    d.byteOrder = BE32(&data[28]);
    d.bpp = BE32(&data[44]);
    d.bytesPerLine = BE32(&data[48]);
    d.redMask = BE32(&data[56]);
    d.greenMask = BE32(&data[60]);
    d.blueMask = BE32(&data[64]);
    const uint32_t ncolors = BE32(&data[76]);
    // The pixels follow the header and a colour table of 12 bytes an entry: a header of 104 bytes
    // with 256 entries puts them at 3176.
    const size_t start = static_cast<size_t>(headerSize) + static_cast<size_t>(ncolors) * 12;
    const size_t need = static_cast<size_t>(d.bytesPerLine) * d.height;
    if (d.bpp < 16 || start + need > data.size()) return false;
    d.pixels.assign(data.begin() + static_cast<std::ptrdiff_t>(start),
                    data.begin() + static_cast<std::ptrdiff_t>(start + need));
    return true;
}

// Compares channel by channel, as signed numbers so that a difference cannot wrap. Against FF, F4
// passes (11 apart) and F2 fails (13 apart).
bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 12) return false;
    }
    return true;
}

}  // namespace

// Exits with 0 when the picture matches, 1 when it does not, and 2 when the arguments or the file
// cannot be used.
int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FILE.xwd ORIGIN_X ORIGIN_Y SCALE\n", argv[0]);
        return 2;
    }
    Dump d;
    if (!Load(argv[1], d)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const double ox = std::atof(argv[2]);
    const double oy = std::atof(argv[3]);
    const double scale = std::atof(argv[4]);
    int failures = 0;
    // A point of the 640x480 picture, sampled at the centre of its scaled pixel.
    auto expect = [&](double px, double py, uint32_t rgb, const char* what) {
        // With origin 100 and scale 2, picture column 639 is sampled at 100 + 639.5 * 2 = 1379,
        // the last column pair of the picture.
        const auto sx = static_cast<uint32_t>(ox + (px + 0.5) * scale);
        const auto sy = static_cast<uint32_t>(oy + (py + 0.5) * scale);
        if (sx >= d.width || sy >= d.height) {
            std::fprintf(stderr, "%s: (%u,%u) is off the screen\n", what, sx, sy);
            ++failures;
            return;
        }
        const uint32_t got = d.RGB(sx, sy);
        if (!Near(got, rgb)) {
            std::fprintf(stderr, "%s at picture (%.0f,%.0f), screen (%u,%u): %06X, expected %06X\n", what, px, py, sx,
                         sy, got, rgb);
            ++failures;
        }
    };
    // Bars are 80 wide, so the samples fall in their middles, from x = 40 to x = 600.
    for (int i = 0; i < 8; ++i) expect(80 * i + 40, 120, kTestPatternBars[i], "colour bar");
    expect(0, 30, 0xFFFFFF, "left border");
    expect(639, 30, 0xFFFFFF, "right border");
    expect(320, 0, 0xFFFFFF, "top border");
    expect(320, 479, 0xFFFFFF, "bottom border");
    // Together with the white samples at 0 and 639, these catch a picture that is off by a few
    // pixels.
    expect(2, 30, 0x000000, "inside the left border");
    expect(637, 30, 0x000000, "inside the right border");
    // Four different colours in the corners tell a mirrored or turned picture from an upright one.
    expect(10, 10, 0xFF0000, "top-left square");
    expect(630, 10, 0x00FF00, "top-right square");
    expect(10, 470, 0x0000FF, "bottom-left square");
    expect(630, 470, 0xFFFF00, "bottom-right square");
    expect(630, 240, 0xFFFFFF, "grey ramp end");
    // Everything outside the picture is black.
    const double right = ox + 640 * scale;
    const double bottom = oy + 480 * scale;
    for (uint32_t y = 0; y < d.height; y += 7) {
        for (uint32_t x = 0; x < d.width; x += 7) {
            // One pixel of slack on each side allows for a fractional origin or scale.
            const bool inside = x >= ox - 1 && x <= right && y >= oy - 1 && y <= bottom;
            if (!inside && d.RGB(x, y) != 0) {
                std::fprintf(stderr, "screen (%u,%u) outside the picture is %06X, not black\n", x, y, d.RGB(x, y));
                // Stops at the first bad pixel, since a wrong bar would otherwise print a line for
                // each sample.
                return 1;
            }
        }
    }
    std::printf("%s: %ux%u at %d bpp, %d failures\n", argv[1], d.width, d.height, d.bpp, failures);
    return failures == 0 ? 0 : 1;
}
