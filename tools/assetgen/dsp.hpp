// Small synthesis toolkit shared by the sound effects, the voice shaping and the music.
// Everything is plain float maths with a seeded generator, so output is reproducible.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "assetgen.hpp"

namespace qor::assetgen::dsp {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kSr = static_cast<float>(kSampleRate);

inline int samples_for(float seconds) { return static_cast<int>(std::lround(seconds * kSr)); }
inline float semitones(float n) { return std::pow(2.0f, n / 12.0f); }
inline float midi_hz(float note) { return 440.0f * semitones(note - 69.0f); }

// Seeded xorshift; each sound owns one so that adding a sound never shifts another's noise.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    std::uint64_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    float uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }  // 0..1
    float bipolar() { return uniform() * 2.0f - 1.0f; }

private:
    std::uint64_t s_;
};

// Band-limited step correction for naive saw and square oscillators.
inline float poly_blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Phase-accumulating oscillator; phase is in cycles 0..1.
struct Osc {
    float phase = 0.0f;
    float advance(float hz) {
        const float p = phase;
        phase += hz / kSr;
        phase -= std::floor(phase);
        return p;
    }
    float sine(float hz) { return std::sin(kTwoPi * advance(hz)); }
    float saw(float hz) {
        const float dt = hz / kSr;
        const float p = advance(hz);
        return 2.0f * p - 1.0f - poly_blep(p, dt);
    }
    float square(float hz, float width = 0.5f) {
        const float dt = hz / kSr;
        const float p = advance(hz);
        float v = p < width ? 1.0f : -1.0f;
        v += poly_blep(p, dt);
        float q = p - width;
        q -= std::floor(q);
        v -= poly_blep(q, dt);
        return v;
    }
    float triangle(float hz) {
        const float p = advance(hz);
        return 4.0f * std::abs(p - 0.5f) - 1.0f;
    }
};

// RBJ biquad.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass, Peak };
    Biquad() = default;
    Biquad(Kind k, float hz, float q, float gain_db = 0.0f) { set(k, hz, q, gain_db); }
    void set(Kind k, float hz, float q, float gain_db = 0.0f) {
        hz = std::clamp(hz, 10.0f, kSr * 0.45f);
        const float w = kTwoPi * hz / kSr;
        const float cw = std::cos(w), sw = std::sin(w);
        const float alpha = sw / (2.0f * q);
        const float a = std::pow(10.0f, gain_db / 40.0f);
        float b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
        switch (k) {
        case Kind::LowPass:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case Kind::HighPass:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case Kind::BandPass:
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case Kind::Peak:
            b0 = 1 + alpha * a;
            b1 = -2 * cw;
            b2 = 1 - alpha * a;
            a0 = 1 + alpha / a;
            a1 = -2 * cw;
            a2 = 1 - alpha / a;
            break;
        }
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = a1 / a0;
        a2_ = a2 / a0;
    }
    float operator()(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Exponential decay that falls by 60 dB over `t60` seconds.
inline float decay(float t, float t60) { return std::exp(-6.9078f * t / t60); }

// Linear attack then exponential decay, a handy percussive shape.
inline float perc(float t, float attack, float t60) {
    if (t < 0) return 0.0f;
    if (t < attack) return t / attack;
    return decay(t - attack, t60);
}

// Raised-cosine ramps at both ends so a one-shot starts and stops without a click.
inline void fade_edges(Samples& s, float in_seconds, float out_seconds) {
    const int fi = std::min<int>(samples_for(in_seconds), static_cast<int>(s.size()));
    const int fo = std::min<int>(samples_for(out_seconds), static_cast<int>(s.size()));
    for (int i = 0; i < fi; ++i)
        s[static_cast<size_t>(i)] *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(fi));
    for (int i = 0; i < fo; ++i)
        s[s.size() - 1 - static_cast<size_t>(i)] *=
            0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(fo));
}

inline float peak(const Samples& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// Loudness of the sounding part: RMS over 10 ms blocks, leaving out blocks more than 30 dB
// below the loudest, so gaps in a dialling sequence don't count as quietness.
inline float active_rms(const Samples& s) {
    constexpr size_t kBlock = 441;
    std::vector<double> blocks;
    for (size_t at = 0; at < s.size(); at += kBlock) {
        double e = 0.0;
        const size_t end = std::min(s.size(), at + kBlock);
        for (size_t i = at; i < end; ++i) e += static_cast<double>(s[i]) * s[i];
        blocks.push_back(e / static_cast<double>(end - at));
    }
    const double loudest = blocks.empty() ? 0.0 : *std::max_element(blocks.begin(), blocks.end());
    double sum = 0.0;
    size_t n = 0;
    for (double b : blocks)
        if (b >= loudest * 1e-3) {
            sum += b;
            ++n;
        }
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

// Scales to a loudness (active RMS in dBFS), but never lets the peak rise above `ceiling_db`.
// Matching loudness rather than peaks keeps a buzzy beep from shouting over a soft one.
inline void level_to(Samples& s, float rms_db, float ceiling_db = -1.5f) {
    const float r = active_rms(s), p = peak(s);
    if (r <= 0.0f || p <= 0.0f) return;
    const float g = std::min(std::pow(10.0f, rms_db / 20.0f) / r, std::pow(10.0f, ceiling_db / 20.0f) / p);
    for (float& v : s) v *= g;
}

// Adds `src` into `dst` starting at `at`, growing dst as needed.
inline void mix_into(Samples& dst, const Samples& src, size_t at, float gain = 1.0f) {
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

// Gentle saturation for warmth and for keeping sums under control.
inline float soft_clip(float x) { return std::tanh(x); }

}  // namespace qor::assetgen::dsp
