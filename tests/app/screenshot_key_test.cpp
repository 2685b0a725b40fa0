// The screenshot key in the real program: F12 writes the picture on screen as a
// PNG into the user folder's screenshots folder, on any screen.
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// Runs the game headless for 40 frames on its test pattern, presses two keys, and compares the
// PNGs left in the user folder with a bitmap that --screenshot takes at frame 19, before the first
// press. The pattern therefore has to stand still from frame 19 to frame 30. PngPixels turns each
// PNG into 24-bit colour values, so pictures are compared by pixel and not by file bytes. On a
// failed load or conversion it returns an empty vector and leaves w and h alone.
std::vector<uint32_t> PngPixels(const std::string& path, int* w, int* h) {
    std::vector<uint32_t> px;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return px;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(loaded);
    if (s == nullptr) return px;
    *w = s->w;
    *h = s->h;
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may be more than w * 4, so the row offset is added before the
        // cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) px.push_back(row[x] & 0xFFFFFFu);
    }
    SDL_FreeSurface(s);
    return px;
}

TEST(ScreenshotKey, F12WritesTheBackBufferAsAPngEachTimeItIsPressed) {
    qt::TempDir dir;
    ASSERT_TRUE(qt::WriteFile(dir.file("keys.txt"),
                              "20 press F12\n21 release F12\n30 press PRINTSCREEN\n31 release PRINTSCREEN\n"));
    const std::string user = dir.file("user");  // not there yet: the game makes it
    std::string out;
    ASSERT_EQ(qt::RunGame({"--headless", "--fixed-step", "16", "--frames", "40", "--test-pattern", "--data",
                           QOR_DATA_DIR_FOR_TESTS, "--user-dir", user, "--keys", dir.file("keys.txt"), "--screenshot",
                           "19:" + dir.file("before.bmp")},
                          &out),
              0)
        << out;
    EXPECT_EQ(out.find("ALSA"), std::string::npos) << out;
    std::vector<std::string> shots;
    for (const auto& entry : std::filesystem::directory_iterator(user + "/screenshots")) {
        shots.push_back(entry.path().string());
    }
    // One file for each press, F12 and PRINTSCREEN; if both presses gave the same name, the second
    // would overwrite the first and leave 1.
    ASSERT_EQ(shots.size(), 2u);
    for (const std::string& shot : shots) {
        EXPECT_NE(shot.find("/qorvand-"), std::string::npos);
        EXPECT_EQ(shot.substr(shot.size() - 4), ".png");
        int w = 0, h = 0;
        const std::vector<uint32_t> png = PngPixels(shot, &w, &h);
        ASSERT_EQ(w, 640);
        ASSERT_EQ(h, 480);
        EXPECT_TRUE(png == qt::BmpPixels(qt::ReadFile(dir.file("before.bmp")), 640, 480)) << shot;
    }
    const std::string log = qt::ReadFile(user + "/dderrors.log");
    EXPECT_NE(log.find("Screenshot saved: "), std::string::npos) << log;
}

}  // namespace
