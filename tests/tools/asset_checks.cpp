// Helpers of the generated-content tests: loading images and sounds as the game does.
#include "asset_checks.hpp"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace qor::test {

// Loads generated sounds, pictures and font descriptions into plain values and measures them. What
// cannot be loaded or parsed comes back as an empty optional, except in read_text, which gives an
// empty string. The sound measures each take a single channel, as read_sound separates them. The
// font parser works on text and not on a path, and checks the order of the sections as well as
// their values.
std::filesystem::path data_dir() { return QOR_DATA_DIR; }

std::optional<Sound> read_sound(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return std::nullopt;
    Sound s;
    s.rate = info.samplerate;
    s.channels = info.channels;
    s.format = info.format;
    std::vector<float> inter(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_float(f, inter.data(), info.frames);
    sf_close(f);
    // The channels are sized by the frames really read, which can be fewer than the header
    // announced.
    s.channel.assign(static_cast<size_t>(info.channels), std::vector<float>(static_cast<size_t>(got)));
    // The samples are interleaved, one for each channel in turn: in stereo, frame 5 is at
    // positions 10 and 11.
    for (sf_count_t i = 0; i < got; ++i)
        for (int c = 0; c < info.channels; ++c)
            s.channel[static_cast<size_t>(c)][static_cast<size_t>(i)] =
                inter[static_cast<size_t>(i * info.channels + c)];
    return s;
}

float peak(const std::vector<float>& s) {
    // Starting at 0 makes the peak of an empty sound 0.
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// Covers from up to but not including to, which must not be less than from nor greater than the
// size. The samples 0.5 and -0.5 give 0.5, and an empty range gives 0 because the divisor is at
// least 1.
float rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(1, to - from))));
}

// The sample at end is the one that s[start] replaces when the loop jumps back, so end must itself
// be a valid index. A result near 1 means the seam is no rougher than the steps around it; a jump
// of 0.1 among steps of 0.01 gives about 10.
float seam_jump_ratio(const std::vector<float>& s, size_t start, size_t end) {
    // A click stands out against the steps around it, so the reference is the mean step over
    // the 32 samples on each side of the seam rather than over the whole sound.
    constexpr size_t kSide = 32;
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = start; i < start + kSide && i < end; ++i, ++count) sum += std::abs(s[i + 1] - s[i]);
    // In a loop shorter than 32 samples the index begins before start, or wraps round below zero,
    // and this pass adds nothing; the first has already covered the loop. From 32 to 63 samples
    // the passes overlap and the shared steps count twice.
    for (size_t i = end - kSide; i < end && i >= start; ++i, ++count) sum += std::abs(s[i + 1] - s[i]);
    const double typical = sum / static_cast<double>(std::max<size_t>(count, 1));
    // A couple of 16-bit steps of slack so near-silent loops are not judged on rounding alone.
    const double jump = std::max(0.0, std::abs(static_cast<double>(s[start]) - s[end]) - 2.0 / 32768.0);
    // The lower bound keeps a silent loop, whose steps are all 0, from dividing by zero.
    return static_cast<float>(jump / std::max(typical, 1e-6));
}

std::optional<Bitmap> load_bmp(const std::filesystem::path& path) {
    SDL_Surface* raw = SDL_LoadBMP(path.c_str());
    if (!raw) return std::nullopt;
    Bitmap b;
    // Read before the conversion, because the converted surface has 24 bits whatever the file had.
    b.bits_per_pixel = raw->format->BitsPerPixel;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    if (!s) return std::nullopt;
    b.width = s->w;
    b.height = s->h;
    b.pixels.resize(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows in the surface are pitch bytes apart, which can be more than 3 * width, while
            // b.pixels is packed without gaps.
            const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 3;
            b.pixels[static_cast<size_t>(y) * s->w + x] = {p[0], p[1], p[2]};
        }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return b;
}

int FontMetrics::height() const {
    // A fixed font has one cell height for all characters. Otherwise the tallest rectangle
    // decides, and without rectangles the height is 0.
    if (fixed) return cell_h;
    int h = 0;
    for (const Rect& r : rects) h = std::max(h, r.bottom - r.top);
    return h;
}

std::string read_text(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::optional<FontMetrics> parse_font_metrics(const std::string& text, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<FontMetrics> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            // The carriage return goes first, so that an empty line with Windows line ends is also
            // rejected as blank. Lines starting with # are dropped here and never reach the
            // parser.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) return fail("blank line");
            if (line[0] == '#') continue;
            lines.push_back(line);
        }
    }
    // The patterns are used with regex_match, which must cover the whole line, so anything left
    // over after a value makes it bad.
    static const std::regex kInt(R"(\s*(-?\d+)\s*)");
    static const std::regex kPoint(R"(\s*\(\s*(-?\d+)\s*,\s*(-?\d+)\s*\)\s*)");
    static const std::regex kRect(R"(\s*\(\s*(-?\d+)\s*,\s*(-?\d+)\s*\)\s*-\s*\(\s*(-?\d+)\s*,\s*(-?\d+)\s*\)\s*)");
    FontMetrics m;
    bool font = false, fixed_seen = false, size_seen = false, matrix_seen = false, ended = false;
    size_t i = 0;
    // A line is used up even if it does not match, which is harmless because the callers then give
    // up. The matches point into lines, so that list must not change from here on.
    auto next = [&](const std::regex& re, std::smatch& sm) {
        return i < lines.size() && std::regex_match(lines[i++], sm, re);
    };
    // Each turn reads one marker, and its branch takes the value lines that follow. The flags
    // enforce the order: a fixed font needs [SIZE], [MATRIX] and [ROWS] one after the other, with
    // [FIXED] and both character codes before [SIZE]. Parsing stops at [FONT_END].
    while (i < lines.size() && !ended) {
        const std::string marker = lines[i++];
        std::smatch sm;
        if (marker == "[FONT]") {
            if (font) return fail("[FONT] twice");
            font = true;
        } else if (!font) {
            return fail(marker + " before [FONT]");
        } else if (marker == "[FIXED]") {
            if (!next(kInt, sm)) return fail("bad [FIXED]");
            // Only 1 means fixed; any other number selects the layout with one rectangle for each
            // character.
            m.fixed = std::stoi(sm[1]) == 1;
            fixed_seen = true;
        } else if (marker == "[FIRST_CHAR]") {
            if (!next(kInt, sm)) return fail("bad [FIRST_CHAR]");
            m.first = std::stoi(sm[1]);
        } else if (marker == "[LAST_CHAR]") {
            if (!next(kInt, sm)) return fail("bad [LAST_CHAR]");
            m.last = std::stoi(sm[1]);
        } else if (marker == "[SIZE]") {
            if (!fixed_seen || !m.fixed || m.first < 0 || m.last < 0) return fail("[SIZE] out of place");
            if (!next(kPoint, sm)) return fail("bad [SIZE]");
            m.cell_w = std::stoi(sm[1]);
            m.cell_h = std::stoi(sm[2]);
            size_seen = true;
        } else if (marker == "[MATRIX]") {
            if (!size_seen) return fail("[MATRIX] before [SIZE]");
            if (!next(kPoint, sm)) return fail("bad [MATRIX]");
            m.per_row = std::stoi(sm[1]);
            m.per_column = std::stoi(sm[2]);
            matrix_seen = true;
        } else if (marker == "[ROWS]") {
            if (!matrix_seen) return fail("[ROWS] before [MATRIX]");
            m.rows = true;
        } else if (marker == "[CHAR_RECTS]") {
            if (!fixed_seen || m.fixed || m.first < 0 || m.last < m.first) return fail("[CHAR_RECTS] out of place");
            // Both end codes are included, so 32 to 126 needs 95 lines, and the rectangles are
            // stored in code order.
            for (int c = m.first; c <= m.last; ++c) {
                if (!next(kRect, sm)) return fail("bad rectangle for code " + std::to_string(c));
                m.rects.push_back({std::stoi(sm[1]), std::stoi(sm[2]), std::stoi(sm[3]), std::stoi(sm[4])});
            }
        } else if (marker == "[FONT_END]") {
            // A fixed font is complete once [ROWS] has been seen, which already implies a size and
            // a matrix. The other kind needs at least one rectangle.
            if (m.fixed ? !m.rows : m.rects.empty()) return fail("[FONT_END] before the layout");
            ended = true;
        } else {
            return fail("unknown line: " + marker);
        }
    }
    if (!ended) return fail("no [FONT_END]");
    return m;
}

}  // namespace qor::test
