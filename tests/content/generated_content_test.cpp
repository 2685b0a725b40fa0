// The content the build generated, read through the game's own loaders: the
// fonts with the font loader (every printable character drawn), the effects
// and the music with the sound module, without one complaint in the log.
#include <string>
#include <vector>

#include "core/qor_settings.h"
#include "engine/dd_bitmap.h"
#include "platform/plat_audio.h"
#include "platform/plat_files.h"
#include "services/qor_sound.h"
#include "support/test_support.h"

namespace {

class GeneratedFonts : public qt::DisplayTest, public ::testing::WithParamInterface<int> {};

// Counts back-buffer pixels that differ from the fill colour.
int ChangedPixels(uint32_t fill) {
    int changed = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) changed += g_pDDSBack->GdiGetPixel(x, y) != fill;
    }
    return changed;
}

TEST_P(GeneratedFonts, LoadAndDrawEveryPrintableCharacter) {
    OpenDisplay(GetParam());
    PLAT_SetDataDir(QOR_DATA_DIR_FOR_TESTS);
    struct FontCase {
        const char* image;
        const char* metrics;
        COLORREF key;
        int last;
    };
    for (const FontCase& f : {FontCase{"gfx\\sys_font.bmp", "gfx\\sys_font.txt", 0xFFFFFF, 127},
                              FontCase{"gfx\\palmcomp_font.bmp", "gfx\\palmcomp_font.txt", 0x000000, 126},
                              FontCase{"gfx\\palmcomp_font2.bmp", "gfx\\palmcomp_font.txt", 0x00FF00, 126}}) {
        DDBitmap* font = DDBITMAP_LoadFont(f.image, f.metrics);
        ASSERT_NE(font, nullptr) << f.image;
        DDBitmap_SetTransparent(font, f.key);
        DDBitmap_SetClip(0, 0, 640, 480);
        // Each character alone on a grey screen: the key hides the cell's
        // background, and every visible character leaves some pixels.
        const int grey = RGBToColourValue(96, 96, 96);
        const uint32_t greyRGB = 0x606060;  // 96 keeps its value in every layout
        for (int code = 33; code <= f.last; ++code) {
            DDFillSurface(g_pDDSBack, grey);
            const char text[2] = {static_cast<char>(code), '\0'};
            DDBitmap_DrawText(g_pDDSBack, font, text, 100, 100);
            const int changed = ChangedPixels(greyRGB);
            EXPECT_GT(changed, 0) << f.image << " draws nothing for code " << code;
            EXPECT_LT(changed, 20 * 20) << f.image << " shows its cell background for code " << code;
        }
        DDBitmap_Release(font);
    }
    for (const std::string& line : qt::LogLines()) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Content, GeneratedFonts, ::testing::Values(16, 24, 32),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "bpp"; });

TEST(GeneratedSounds, EveryEffectAndTheMusicLoad) {
    qt::TempDir user;
    PLAT_SetUserDir(user.path());
    PLAT_SetDataDir(QOR_DATA_DIR_FOR_TESTS);
    DDOpenErrorLog();
    PLAT_AUDIO_TestUseLoopback(true);
    QOR_SOUND_Initialise();
    for (QOR_SOUND_FxType fx = FX_NOTE; fx <= FX_AGENT_ZAP; fx++) {
        const int channel = QOR_SOUND_PlayFx(fx);
        EXPECT_GE(channel, 0) << QOR_SOUND_FxFileName(fx);
        QOR_SOUND_StopFx(channel);
    }
    QOR_SOUND_PlayMusic(MUSIC_THEME);
    EXPECT_EQ(QOR_SOUND_CurrentMusic(), MUSIC_THEME);
    QOR_SOUND_StopMusic();
    QOR_SOUND_Cleanup();
    PLAT_AUDIO_TestUseLoopback(false);
    DDCloseErrorLog();
    for (const std::string& line : qt::LogLines()) {
        EXPECT_EQ(line.find("LoadSample failed"), std::string::npos) << line;
        EXPECT_EQ(line.find("clamp"), std::string::npos) << line;
    }
}

}  // namespace
