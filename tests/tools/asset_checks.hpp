// Readers and measures used by the asset tests: they look at the files the way the game will.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qor::test {

std::filesystem::path data_dir();

struct Sound {
    int rate = 0;
    int channels = 0;
    int format = 0;                           // libsndfile format word
    std::vector<std::vector<float>> channel;  // per channel, -1..1
    size_t frames() const { return channel.empty() ? 0 : channel[0].size(); }
};
std::optional<Sound> read_sound(const std::filesystem::path& path);

float peak(const std::vector<float>& s);
float rms(const std::vector<float>& s, size_t from, size_t to);
// How big the jump across a loop seam (from s[end] back to s[start]) is, in units of the
// typical sample-to-sample step around the seam: about 1 for a seamless loop.
float seam_jump_ratio(const std::vector<float>& s, size_t start, size_t end);

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
struct Bitmap {
    int width = 0, height = 0, bits_per_pixel = 0;
    std::vector<Rgb> pixels;
    const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// Loads through SDL_LoadBMP, the loader the game uses.
std::optional<Bitmap> load_bmp(const std::filesystem::path& path);

// A font metrics file, read by the rules of the game's loader.
struct FontMetrics {
    bool fixed = false;
    int first = -1, last = -1;
    int cell_w = 0, cell_h = 0, per_row = 0, per_column = 0;
    bool rows = false;
    struct Rect {
        int left, top, right, bottom;
    };
    std::vector<Rect> rects;  // variable width: one per character, first..last
    int height() const;
};
// Returns the metrics, or an error message.
std::optional<FontMetrics> parse_font_metrics(const std::string& text, std::string* error);
std::string read_text(const std::filesystem::path& path);

}  // namespace qor::test
