// The villain's voice: espeak-ng speaks our lines, then filters and effects give them a
// character. espeak-ng is deterministic for the same text and settings, so the effects are too.

#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "dsp.hpp"
#include "sfx.hpp"

namespace qor::assetgen {

namespace {

struct Speech {
    Samples samples;
    int rate = 22050;
};

std::string shell_quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::uint32_t read_u32(const Bytes& b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// espeak-ng writes a 16-bit mono WAV to stdout; its size fields are placeholders because the
// stream cannot be rewound, so the data chunk is taken to run to the end of the output.
Speech speak(const Options& opt, const std::string& words, int pitch, int speed) {
    const std::string cmd = shell_quote(opt.espeak_path) + " -v en+m3 -a 160 -p " + std::to_string(pitch) + " -s " +
                            std::to_string(speed) + " --stdout " + shell_quote(words);
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) throw std::runtime_error("cannot run espeak-ng");
    Bytes wav;
    std::array<std::uint8_t, 65536> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        wav.insert(wav.end(), buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(n));
    const int status = pclose(p);
    if (status != 0 || wav.size() < 44 || std::memcmp(wav.data(), "RIFF", 4) != 0)
        throw std::runtime_error("espeak-ng failed for: " + words);
    Speech s;
    s.rate = static_cast<int>(read_u32(wav, 24));
    size_t at = 12;
    while (at + 8 <= wav.size() && std::memcmp(&wav[at], "data", 4) != 0) at += 8 + read_u32(wav, at + 4);
    at += 8;
    for (; at + 1 < wav.size(); at += 2)
        s.samples.push_back(static_cast<float>(static_cast<std::int16_t>(wav[at] | wav[at + 1] << 8)) / 32768.0f);
    return s;
}

// Resamples to 44.1 kHz and lowers the pitch by `factor` (< 1 also slows it down).
Samples lower(const Speech& s, float factor) {
    const double step = static_cast<double>(s.rate) / kSampleRate * factor;
    const size_t out_len = static_cast<size_t>(static_cast<double>(s.samples.size()) / step);
    Samples out(out_len);
    for (size_t i = 0; i < out_len; ++i) {
        const double pos = static_cast<double>(i) * step;
        const size_t k = static_cast<size_t>(pos);
        const float f = static_cast<float>(pos - static_cast<double>(k));
        const float a = s.samples[k], b = k + 1 < s.samples.size() ? s.samples[k + 1] : 0.0f;
        out[i] = a + (b - a) * f;
    }
    return out;
}

Samples shape_voice(Samples v) {
    using dsp::Biquad;
    Biquad lp1(Biquad::Kind::LowPass, 6500.0f, 0.7f), lp2(Biquad::Kind::LowPass, 6500.0f, 0.7f);
    Biquad hp(Biquad::Kind::HighPass, 90.0f, 0.7f);
    Biquad chest(Biquad::Kind::Peak, 220.0f, 0.9f, 5.0f);
    Biquad edge(Biquad::Kind::Peak, 2400.0f, 1.2f, 4.0f);
    dsp::Osc ring;
    for (float& x : v) {
        float y = lp2(lp1(x));
        // Part ring modulation: a metallic, not-quite-human edge.
        y = 0.7f * y + 0.45f * y * ring.sine(46.0f);
        y = dsp::soft_clip(2.2f * edge(chest(hp(y)))) * 0.6f;
        x = y;
    }
    // A short slap-back echo, as from the complex's loudspeakers.
    const size_t d1 = static_cast<size_t>(dsp::samples_for(0.085f)), d2 = static_cast<size_t>(dsp::samples_for(0.19f));
    Samples out(v.size() + d2 + static_cast<size_t>(dsp::samples_for(0.05f)), 0.0f);
    for (size_t i = 0; i < v.size(); ++i) {
        out[i] += v[i];
        out[i + d1] += 0.32f * v[i];
        out[i + d2] += 0.16f * v[i];
    }
    return out;
}

}  // namespace

Samples villain_line(const Options& opt, const std::string& words, int pitch, int speed) {
    return shape_voice(lower(speak(opt, words, pitch, speed), 0.84f));
}

Samples villain_laugh(const Options& opt) {
    // Spoken fast and high, then lowered: the "ha"s come out as a deep, rolling laugh.
    return shape_voice(lower(speak(opt, "Hah hah hah hah haa haaah!", 70, 190), 0.72f));
}

}  // namespace qor::assetgen
