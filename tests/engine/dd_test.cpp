// Tests of the display device: start-up, colour values, fills and lost surfaces.
#include "engine/dd.h"

#include <string>
#include <vector>

#include "platform/plat_display.h"
#include "platform/plat_files.h"
#include "platform/plat_testing.h"
#include "support/test_support.h"

namespace {

// Checks colour conversion, surface fills, the fallback between screen depths and the wording of
// the error log. Display tests derive from qt::DisplayTest and must call OpenDisplay before they
// touch a surface, since the colour layout follows the depth chosen there. Log tests need no
// display: they point the user folder at a temporary directory, open the log, write to it, close
// it and read it back with qt::LogLines. Several tests change state that lasts beyond a single
// call, such as refused depths, so they restore it before they end.
struct ColourCase {
    int bpp;
    bool rgb555;
    int r, g, b;
    int value;
    int backR, backG, backB;
};

class ColourValues : public qt::DisplayTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourValues, ConvertBothWays) {
    const ColourCase& c = GetParam();
    OpenDisplay(c.bpp, c.rgb555);
    EXPECT_EQ(RGBToColourValue(c.r, c.g, c.b), c.value);
    // Starting at -1, a value no channel can take, makes an output that was left unwritten fail
    // the checks below.
    int r = -1, g = -1, b = -1;
    // The way back is lossy at 16 bits, hence separate expected channels. With five bits, 255
    // becomes 31 and returns as 248; green in 5-6-5 has six bits, so 255 becomes 63 and returns as
    // 252.
    EXPECT_EQ(ColourValueToRGB(c.value, &r, &g, &b), 1);
    EXPECT_EQ(r, c.backR);
    EXPECT_EQ(g, c.backG);
    EXPECT_EQ(b, c.backB);
    // PixelFormat is 1 for 5-5-5, 2 for 5-6-5 and -1 at depths other than 16.
    EXPECT_EQ(PixelFormat, c.bpp == 16 ? (c.rgb555 ? 1 : 2) : -1);
}

// The rows with 18, 52, 86 use three different channels, so swapped red and blue would show. In
// 5-5-5 they shrink to 2, 6 and 10, and 2<<10 | 6<<5 | 10 is 0x08CA.
INSTANTIATE_TEST_SUITE_P(Display, ColourValues,
                         ::testing::Values(ColourCase{16, false, 255, 0, 255, 0xF81F, 248, 0, 248},
                                           ColourCase{16, false, 255, 255, 255, 0xFFFF, 248, 252, 248},
                                           ColourCase{16, true, 255, 0, 255, 0x7C1F, 248, 0, 248},
                                           ColourCase{16, true, 255, 255, 255, 0x7FFF, 248, 248, 248},
                                           ColourCase{16, true, 18, 52, 86, 0x08CA, 16, 48, 80},
                                           ColourCase{24, false, 18, 52, 86, 0x123456, 18, 52, 86},
                                           ColourCase{32, false, 18, 52, 86, 0x123456, 18, 52, 86}),
                         [](const ::testing::TestParamInfo<ColourCase>& info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores. The 555 mark keeps the two 16-bit layouts apart where
                             // their colours are equal.
                             const ColourCase& c = info.param;
                             return std::to_string(c.bpp) + (c.rgb555 ? "bpp555_" : "bpp_") + std::to_string(c.r) +
                                    "_" + std::to_string(c.g) + "_" + std::to_string(c.b);
                         });

class DisplayDevice : public qt::DisplayTest {};

TEST_F(DisplayDevice, GdiColoursMatchTheNativeValue) {
    for (auto [bpp, rgb555, white] : {std::tuple{16, false, 0xFFFFu}, std::tuple{16, true, 0x7FFFu},
                                      std::tuple{24, false, 0xFFFFFFu}, std::tuple{32, false, 0xFFFFFFu}}) {
        OpenDisplay(bpp, rgb555);
        DDSurface* s = DDCreateOffscreen(4, 4, false);
        ASSERT_NE(s, nullptr);
        // A uniform fill gives pixel (0,0) the same value as its neighbour, which the last check
        // of the pass relies on.
        DDFillSurface(s, 0x1234);
        EXPECT_EQ(DDGDIColorMatch(s, 0xFFFFFF), white) << bpp;
        // Magenta reads the same in red-first and blue-first byte order, so no channel swap is
        // needed to compare the two functions.
        EXPECT_EQ(DDGDIColorMatch(s, 0xFF00FF), static_cast<uint32_t>(RGBToColourValue(255, 0, 255))) << bpp;
        EXPECT_EQ(s->GdiGetPixel(1, 0), s->GdiGetPixel(0, 0)) << "pixel (0,0) is put back";
        DDReleaseSurface(s);
        // Each pass closes its display before the next one opens at another depth. The framework
        // calls TearDown once more after the body.
        TearDown();
    }
}

TEST_F(DisplayDevice, FillsStayInsideTheirRectangle) {
    OpenDisplay(32);
    DDFillSurface(g_pDDSBack, 0);
    // Right and bottom are exclusive: 10,20,12,21 covers x 10 and 11 on row 20 only, so (12,20)
    // and (10,21) stay black.
    DDFillRect(g_pDDSBack, 0x00FF00, 10, 20, 12, 21);
    EXPECT_EQ(g_pDDSBack->GdiGetPixel(10, 20), 0x00FF00u);
    EXPECT_EQ(g_pDDSBack->GdiGetPixel(11, 20), 0x00FF00u);
    EXPECT_EQ(g_pDDSBack->GdiGetPixel(12, 20), 0u);
    EXPECT_EQ(g_pDDSBack->GdiGetPixel(10, 21), 0u);
}

TEST_F(DisplayDevice, ARefusedDepthFallsBackOrFails) {
    PLAT_TestRefuseDepth(32, true);
    OpenDisplay(32);
    EXPECT_EQ(g_ScreenDepth, 24);
    const std::vector<std::string> log = qt::LogLines();
    ASSERT_GE(log.size(), 2u);
    // Only the last two lines are compared, because start-up may have logged others before them.
    EXPECT_EQ(log[log.size() - 2], "SetDisplayMode (DDERR_UNSUPPORTEDMODE)");
    EXPECT_EQ(log.back(), "ErrorLog: 32 BPP unsupported, trying 24 BPP");
    // The refusal is lifted before moving on, so that it does not reach later displays.
    PLAT_TestRefuseDepth(32, false);
    TearDown();

    PLAT_TestRefuseDepth(16, true);
    PLAT_SetUserDir(user_.path());
    PlatDisplayConfig config;
    config.headless = true;
    ASSERT_TRUE(PLAT_Init(config));
    // Unlike 32, which falls back to 24, a refused 16 makes creation fail. The platform is started
    // by hand here so that the false result can be checked directly.
    EXPECT_FALSE(DDCreateSurfaces(640, 480, 16));
    PLAT_TestRefuseDepth(16, false);
    DDClose();
    PLAT_Shutdown();
}

TEST(ErrorLog, FailCheckLogsFailuresByName) {
    qt::TempDir dir;
    PLAT_SetUserDir(dir.path());
    DDOpenErrorLog();
    EXPECT_FALSE(DDFailCheck(0, "fine"));
    // Success is decided by the sign of the code, not by comparing with zero: 1 is positive and so
    // counts as success.
    EXPECT_FALSE(DDFailCheck(1, "also fine"));
    EXPECT_TRUE(DDFailCheck(DDERR_SURFACELOST, "Blt"));
    // The top bit marks a failure even though the code has no known name.
    EXPECT_TRUE(DDFailCheck(static_cast<HRESULT>(0x80001234u), "Odd"));
    // The log adds its own line end after the one in the format, which is where the empty string
    // in the expected list comes from.
    DDErrorLogf("Hwnd = %d\n", 7);
    DDErrorLog("last");
    DDCloseErrorLog();
    DDErrorLog("after closing");
    EXPECT_EQ(qt::LogLines(), (std::vector<std::string>{"Blt (DDERR_SURFACELOST)", "Odd (UNKNOWN ERROR)",
                                                        "ErrorLog: Hwnd = 7", "", "ErrorLog: last"}));
}

// Log lines carry names and lines of files from outside: the log shows their
// control bytes escaped, whole, and keeps a line end the design puts last.
TEST(ErrorLog, ShowsControlBytesEscaped) {
    qt::TempDir dir;
    PLAT_SetUserDir(dir.path());
    DDOpenErrorLog();
    DDErrorLog("room \x1b]0;TITLE\x07\x1b[31mred");
    DDErrorLog(std::string(300, 'r').c_str());
    // Neither line end is trimmed: with the log's own one there are three, giving the text and two
    // empty lines.
    DDErrorLogf("two ends\n\n");
    DDErrorLog("last");
    DDCloseErrorLog();
    EXPECT_EQ(qt::LogLines(), (std::vector<std::string>{"ErrorLog: room \\x1b]0;TITLE\\x07\\x1b[31mred",
                                                        "ErrorLog: " + std::string(300, 'r'), "ErrorLog: two ends", "",
                                                        "", "ErrorLog: last"}));
}

TEST(ErrorLog, NamesCarryTheirClassicValues) {
    // The last two rows cover codes without a name: one shares its upper half with the named
    // display errors, and zero is not treated as a special success case.
    const std::vector<std::pair<uint32_t, const char*>> cases = {{0x80004001u, "DDERR_UNSUPPORTED"},
                                                                 {0x80004005u, "DDERR_GENERIC"},
                                                                 {0x800401F0u, "DDERR_NOTINITIALIZED"},
                                                                 {0x8007000Eu, "DDERR_OUTOFMEMORY"},
                                                                 {0x80070057u, "DDERR_INVALIDPARAMS"},
                                                                 {0x88760005u, "DDERR_ALREADYINITIALIZED"},
                                                                 {0x8876005Fu, "DDERR_INCOMPATIBLE_PRIMARY"},
                                                                 {0x887601C2u, "DDERR_SURFACELOST"},
                                                                 {0x8876021Cu, "DDERR_WASSTILLDRAWING"},
                                                                 {0x8876024Eu, "DDERR_UNSUPPORTEDMODE"},
                                                                 {0x887602A8u, "DDERR_NOTPAGELOCKED"},
                                                                 {0x88760000u, "UNKNOWN ERROR"},
                                                                 {0u, "UNKNOWN ERROR"}};
    for (const auto& [code, name] : cases)
        EXPECT_STREQ(DDErrorString(static_cast<HRESULT>(code)), name) << std::hex << code;
}

}  // namespace
