// BMP loading: the header is judged before anything is decoded, so a tiny file
// that declares a huge picture, a depth or compression the game does not read,
// or more rows than it holds is refused with its reason.
#include "platform/plat_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/plat_files.h"
#include "support/test_support.h"

namespace {

void Put16(std::string& b, size_t at, uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A file header and a 40-byte info header declaring the given picture, with a
// two-colour palette below 16 bits, followed by `data`.
std::string Bmp(int32_t width, int32_t height, int bpp, uint32_t compression, const std::string& data) {
    const uint32_t palette = bpp <= 8 ? 2 * 4 : 0;
    std::string b(54 + palette, '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, 54 + palette);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(width));
    Put32(b, 22, static_cast<uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<uint32_t>(bpp));
    Put32(b, 30, compression);
    if (palette != 0) {
        Put32(b, 46, 2);
        Put32(b, 54, 0x000000);
        Put32(b, 58, 0xFFFFFF);
    }
    b += data;
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    return b;
}

// Run-length data that only ends the picture: every pixel is colour 0.
const std::string kRleEnd("\0\1", 2);

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override { PLAT_SetDataDir(dir_.path()); }
    PlatImage* Load(const std::string& bytes, std::string* refusal) {
        EXPECT_TRUE(qt::WriteFile(dir_.file("x.bmp"), bytes));
        return PLAT_LoadImage("x.bmp", refusal);
    }
    qt::TempDir dir_;
};

TEST_F(ImageTest, HostileHeadersAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    const std::string tooBig = " pixels; an image may be at most 16384 wide and tall and 16 million pixels";
    const Case cases[] = {
        {"54 bytes declaring 20000 by 20000 at 24 bits", Bmp(20000, 20000, 24, 0, ""),
         "BMP of 20000 by 20000" + tooBig},
        {"RLE8 of 16384 by 16384", Bmp(16384, 16384, 8, 1, kRleEnd), "BMP of 16384 by 16384" + tooBig},
        // Under the side limit but over the pixel limit, which a decoder
        // would otherwise expand in full.
        {"RLE8 of 4100 by 4100", Bmp(4100, 4100, 8, 1, kRleEnd), "BMP of 4100 by 4100" + tooBig},
        {"RLE8 one pixel too wide", Bmp(16385, 1, 8, 1, kRleEnd), "BMP of 16385 by 1" + tooBig},
        {"top-down with the lowest height", Bmp(4, INT32_MIN, 24, 0, ""), "BMP of 4 by 2147483648" + tooBig},
        {"no width", Bmp(0, 4, 24, 0, ""), "BMP of 0 by 4" + tooBig},
        {"negative width", Bmp(-4, 4, 24, 0, ""), "BMP of -4 by 4" + tooBig},
        {"7 bits", Bmp(2, 2, 7, 0, std::string(16, '\0')), "BMP depth of 7 bits"},
        {"RLE8 at 24 bits", Bmp(2, 2, 24, 1, kRleEnd), "BMP compression 1 at 24 bits"},
        {"RLE4 at 8 bits", Bmp(2, 2, 8, 2, kRleEnd), "BMP compression 2 at 8 bits"},
        {"JPEG inside", Bmp(2, 2, 24, 4, std::string(16, '\0')), "BMP compression 4 at 24 bits"},
        {"rows cut short", Bmp(300, 200, 24, 0, std::string(900, '\0')),
         "BMP file of 954 bytes too short for its 300 by 200 pixels"},
        {"unknown info header",
         [] {
             std::string b = Bmp(2, 2, 24, 0, std::string(16, '\0'));
             Put32(b, 14, 30);
             return b;
         }(),
         "BMP header of unknown size 30"},
        // Not a BMP at all: the caller's message says enough.
        {"not a BMP", std::string("GIF89a") + std::string(60, '\0'), ""},
    };
    for (const Case& c : cases) {
        std::string refusal;
        PlatImage* image = Load(c.bytes, &refusal);
        EXPECT_EQ(image, nullptr) << c.what;
        PLAT_FreeImage(image);
        EXPECT_EQ(refusal, c.reason) << c.what;
    }
}

TEST_F(ImageTest, ImagesAtTheLimitsStillLoad) {
    struct Case {
        const char* what;
        std::string bytes;
        int width, height, fileBpp;
    };
    // 16384 by 1 and 1 by 16384 sit on the side limit; 2 by 2 at 24 bits
    // holds exactly its padded rows (8 bytes each).
    const Case cases[] = {
        {"RLE8 16384 wide", Bmp(16384, 1, 8, 1, kRleEnd), 16384, 1, 8},
        {"RLE8 16384 tall", Bmp(1, 16384, 8, 1, kRleEnd), 1, 16384, 8},
        {"24 bits, rows complete", Bmp(2, -2, 24, 0, std::string(16, '\x7F')), 2, 2, 24},
        {"1 bit", Bmp(3, 2, 1, 0, std::string(8, '\xFF')), 3, 2, 1},
    };
    for (const Case& c : cases) {
        std::string refusal;
        PlatImage* image = Load(c.bytes, &refusal);
        ASSERT_NE(image, nullptr) << c.what << ": " << refusal;
        EXPECT_EQ(image->width, c.width) << c.what;
        EXPECT_EQ(image->height, c.height) << c.what;
        EXPECT_EQ(image->fileBpp, c.fileBpp) << c.what;
        EXPECT_EQ(image->rgb.size(), static_cast<size_t>(c.width) * c.height) << c.what;
        PLAT_FreeImage(image);
    }
}

TEST_F(ImageTest, MissingFileGivesNoRefusal) {
    std::string refusal = "untouched";
    EXPECT_EQ(PLAT_LoadImage("absent.bmp", &refusal), nullptr);
    EXPECT_EQ(refusal, "untouched");
}

}  // namespace
