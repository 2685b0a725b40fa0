// Shared pieces of the asset generator: the output directory, images and sample buffers.
// Each content group (fonts, sound effects, music, ...) lives in its own source file and
// only talks to the rest through what is declared here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace qor::assetgen {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Image() = default;
    Image(int w, int h, Rgb fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void fill_rect(int x, int y, int w, int h, Rgb c);
    // Copies src onto this image at (x, y), leaving pixels of colour `key` out.
    void blit_keyed(const Image& src, int x, int y, Rgb key);
};

// 24-bit uncompressed Windows bitmap, bottom-up rows padded to four bytes.
Bytes encode_bmp(const Image& img);
// Plain RGB PNG for previews (people look at these, the game does not).
Bytes encode_png(const Image& img);
// RGBA PNG of `img` with one opacity byte a pixel, row by row (empty: plain RGB).
Bytes encode_png_alpha(const Image& img, const Bytes& alpha);

// Mono sample buffer in the range -1..1 at 44.1 kHz.
constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;

// A picture of a sound for the preview sheets: the waveform's envelope column by column,
// with the loop region (if any) shaded. Drawn on magenta, the preview key.
constexpr Rgb kPreviewKey{255, 0, 255};
Image waveform_image(const Samples& s, int width, int height, long loop_start = -1, long loop_end = -1);

// 16-bit PCM mono WAV through libsndfile.
Bytes encode_wav(const Samples& mono);
// Ogg Vorbis of interleaved stereo, with a fixed stream serial so the bytes never change.
Bytes encode_ogg_stereo(const Samples& left, const Samples& right, float quality);

// Where generated files go. Thread-safe: groups may run in parallel.
class Output {
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}

    // Writes <root>/<relative> unless the file already holds exactly these bytes,
    // so unchanged content keeps its time stamp.
    void write(const std::string& relative, const Bytes& bytes);

    // Whether preview images are wanted at all; groups skip making costly ones otherwise.
    void set_previews_wanted(bool wanted) { previews_wanted_ = wanted; }
    bool previews_wanted() const { return previews_wanted_; }

    // An image to show on the preview contact sheets; `key` is its transparent colour.
    void add_preview(const std::string& group, const std::string& name, const Image& img, Rgb key);

    struct PreviewEntry {
        std::string group;
        std::string name;
        Image image;
        Rgb key;
    };
    std::vector<PreviewEntry> previews() const;

    const std::filesystem::path& root() const { return root_; }
    std::size_t files_written() const;
    std::size_t files_unchanged() const;
    std::uintmax_t bytes_total() const;

private:
    std::filesystem::path root_;
    bool previews_wanted_ = false;
    mutable std::mutex mutex_;
    std::vector<PreviewEntry> previews_;
    std::size_t written_ = 0;
    std::size_t unchanged_ = 0;
    std::uintmax_t bytes_ = 0;
};

struct Options {
    std::filesystem::path font_dir;
    std::string espeak_path;
};

// One content group. Add new groups to the table in main.cpp.
void generate_fonts(Output& out, const Options& opt);
void generate_sfx(Output& out, const Options& opt);
void generate_music(Output& out, const Options& opt);
void generate_agent(Output& out, const Options& opt);
void generate_puzzle(Output& out, const Options& opt);
void generate_items(Output& out, const Options& opt);
void generate_rooms(Output& out, const Options& opt);
void generate_backdrops(Output& out, const Options& opt);
void generate_icon(Output& out, const Options& opt);
void generate_robots(Output& out, const Options& opt);
void generate_play(Output& out, const Options& opt);
void generate_scores(Output& out, const Options& opt);
void generate_frontend(Output& out, const Options& opt);
void generate_options(Output& out, const Options& opt);
void generate_credits(Output& out, const Options& opt);
void generate_win(Output& out, const Options& opt);

// SDL2_ttf shares one FreeType library between all fonts; groups run in parallel, so a
// session with it holds this lock.
std::mutex& ttf_mutex();

// Renders a line of label text for contact sheets (dark text on light ground).
Image render_label(const Options& opt, const std::string& text);

}  // namespace qor::assetgen
