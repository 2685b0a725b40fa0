// The 25 sound effects, synthesised from oscillators, envelopes, noise and filters.
//
// One-shots get a short fade at both ends so they never click. Looping effects are built so
// the loop region holds a whole number of periods of every component: tones run at
// frequencies that fit the loop exactly, noise comes from tables as long as the loop, and
// stateful filters run over the loop until they settle, so the seam is invisible.

#include "sfx.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "dsp.hpp"

namespace qor::assetgen {

namespace {

using namespace dsp;
using Kind = Biquad::Kind;

float sec(int i) { return static_cast<float>(i) / kSr; }

// --- Loop helpers -----------------------------------------------------------------------------

// Frequency nearest to `hz` that runs a whole number of cycles in `n` samples.
float fit_hz(float hz, int n) {
    const float base = kSr / static_cast<float>(n);
    return std::max(1.0f, std::round(hz / base)) * base;
}

// Sine at a fitted frequency, computed from the sample index so the seam is exact.
float loop_sine(float hz, int i, float phase = 0.0f) {
    return std::sin(kTwoPi * (hz * static_cast<float>(i) / kSr + phase));
}

// Filtered noise that repeats every n samples: white noise filtered round the table three
// times, keeping the last lap, by which time the filter state has wrapped round too.
Samples periodic_noise(int n, Rng& rng, const std::function<float(float)>& filter) {
    Samples white(static_cast<size_t>(n));
    for (float& w : white) w = rng.bipolar();
    Samples out(white.size());
    for (int lap = 0; lap < 3; ++lap)
        for (size_t i = 0; i < white.size(); ++i) out[i] = filter(white[i]);
    return out;
}

// Runs a periodic source through stateful processing until it is periodic too.
Samples settle_loop(int n, const std::function<float(int)>& source, const std::function<float(float)>& process) {
    Samples out(static_cast<size_t>(n));
    for (int lap = 0; lap < 4; ++lap)
        for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = process(source(i));
    return out;
}

// Adds src at position `at`, wrapping past the end back to the start (for loops).
void mix_wrapped(Samples& dst, const Samples& src, size_t at, float gain = 1.0f) {
    for (size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += src[i] * gain;
}

// --- Building blocks -------------------------------------------------------------------------

// A struck, bright tone: harmonics that die away faster the higher they are.
Samples bell_tone(float hz, float seconds, float t60, const std::array<float, 6>& partials) {
    Samples s(static_cast<size_t>(samples_for(seconds)));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        float v = 0.0f;
        for (size_t k = 0; k < partials.size(); ++k) {
            const float h = static_cast<float>(k + 1);
            if (hz * h > 16000.0f) break;
            v += partials[k] * std::sin(kTwoPi * hz * h * t) * decay(t, t60 / std::pow(h, 0.8f));
        }
        s[i] = v * std::min(1.0f, t / 0.003f);
    }
    return s;
}

// A short synth blip: a square through a low-pass, pitch sliding from `hz0` to `hz1`.
Samples blip(float hz0, float hz1, float seconds, float cutoff, float width = 0.5f) {
    Samples s(static_cast<size_t>(samples_for(seconds)));
    Osc o;
    Biquad lp(Kind::LowPass, cutoff, 0.8f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(s.size());
        const float hz = hz0 * std::pow(hz1 / hz0, x);
        const float env = std::min(1.0f, x * 40.0f) * (1.0f - x) * (1.0f - x * 0.5f);
        s[i] = lp(o.square(hz, width)) * env;
    }
    return s;
}

Samples sine_blip(float hz, float seconds, float t60) {
    Samples s(static_cast<size_t>(samples_for(seconds)));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        s[i] = (std::sin(kTwoPi * hz * t) + 0.25f * std::sin(kTwoPi * 2.0f * hz * t)) * perc(t, 0.004f, t60);
    }
    return s;
}

// Two-tone telephone signalling, band-limited like a phone line.
Samples dual_tone(float f1, float f2, float seconds) {
    Samples s(static_cast<size_t>(samples_for(seconds)));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        s[i] = 0.5f * (std::sin(kTwoPi * f1 * t) + std::sin(kTwoPi * f2 * t));
    }
    fade_edges(s, 0.004f, 0.004f);
    return s;
}

Samples dtmf_sequence(const std::string& digits, float on, float off) {
    static const std::array<float, 4> rows = {697.0f, 770.0f, 852.0f, 941.0f};
    static const std::array<float, 3> cols = {1209.0f, 1336.0f, 1477.0f};
    auto tone_of = [](char d) -> std::pair<float, float> {
        if (d == '0') return {rows[3], cols[1]};
        const int k = d - '1';
        return {rows[static_cast<size_t>(k / 3)], cols[static_cast<size_t>(k % 3)]};
    };
    Samples s;
    size_t at = static_cast<size_t>(samples_for(0.03f));
    for (char d : digits) {
        const auto [f1, f2] = tone_of(d);
        mix_into(s, dual_tone(f1, f2, on), at);
        at += static_cast<size_t>(samples_for(on + off));
    }
    s.resize(at);
    return s;
}

// A vowel sung by pulses through three formant resonators ("ah").
Samples yell(float hz0, float hz1, float seconds) {
    Samples s(static_cast<size_t>(samples_for(seconds)));
    Osc glottis, vib;
    Rng rng(77);
    Biquad f1(Kind::BandPass, 760.0f, 6.0f), f2(Kind::BandPass, 1220.0f, 8.0f), f3(Kind::BandPass, 2600.0f, 10.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(s.size());
        const float hz = hz0 * std::pow(hz1 / hz0, x * x) * (1.0f + 0.02f * vib.sine(5.5f));
        const float src = glottis.saw(hz) + 0.15f * rng.bipolar();
        const float v = 1.0f * f1(src) + 0.6f * f2(src) + 0.25f * f3(src);
        // Fading as the agent falls away below the room.
        const float env = std::min(1.0f, x * 12.0f) * (1.0f - x) * (1.0f - 0.6f * x);
        s[i] = v * env;
    }
    return s;
}

// --- The effects ------------------------------------------------------------------------------

Samples fx_note() {
    // C5: bright enough to carry, low enough that 15 semitones up still sounds sweet.
    return bell_tone(midi_hz(72), 0.9f, 1.4f, {1.0f, 0.45f, 0.22f, 0.12f, 0.05f, 0.03f});
}

constexpr int kElvLoopStart = 4000, kElvLoopLen = 4000;

// The car's motor: spins up over the first 3000 samples, then hums in a loop of 4000 samples.
Samples fx_elv_start() {
    const int n = kElvLoopStart + kElvLoopLen;
    const float hum = fit_hz(110.0f, kElvLoopLen);  // ten cycles per loop
    Rng rng(11);
    Biquad bp(Kind::BandPass, 900.0f, 1.5f);
    const Samples grind = periodic_noise(kElvLoopLen, rng, [&](float x) { return bp(x); });
    const int spin = 3000;
    // Phase of the spin-up is built backwards from the moment the hum is steady, so the motor
    // reaches the loop in step with it.
    std::vector<double> phase(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) phase[static_cast<size_t>(i)] = static_cast<double>(hum) * i / kSr;
    double lag = 0.0;
    for (int i = spin - 1; i >= 0; --i) {
        const float r = static_cast<float>(i) / spin;
        const float speed = 0.3f + 0.7f * (1.0f - (1.0f - r) * (1.0f - r));
        lag += static_cast<double>(hum * (1.0f - speed)) / kSr;
        phase[static_cast<size_t>(i)] -= lag;
    }
    Samples s(static_cast<size_t>(n));
    Rng clunk_rng(12);
    Biquad clunk_lp(Kind::LowPass, 700.0f, 1.0f);
    for (int i = 0; i < n; ++i) {
        const float t = sec(i);
        const float ramp = i < spin ? 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / spin) : 1.0f;
        const double ph = phase[static_cast<size_t>(i)];
        float v = 0.0f;
        const std::array<float, 6> amp = {1.0f, 0.55f, 0.35f, 0.2f, 0.0f, 0.12f};
        for (size_t k = 0; k < amp.size(); ++k)
            v += amp[k] * static_cast<float>(std::sin(2.0 * std::numbers::pi * ph * static_cast<double>(k + 1)));
        v += 0.35f * grind[static_cast<size_t>(i % kElvLoopLen)];
        v *= 0.2f + 0.8f * ramp;
        // The brake releasing: a short low knock at the very start.
        v += 1.6f * clunk_lp(clunk_rng.bipolar()) * perc(t, 0.001f, 0.05f);
        s[static_cast<size_t>(i)] = v;
    }
    // Only the opening may fade; the loop has to keep its level to the last sample.
    for (int i = 0; i < 80; ++i) s[static_cast<size_t>(i)] *= static_cast<float>(i) / 80.0f;
    return s;
}

Samples fx_elv_stop() {
    const float seconds = 0.9f;
    Samples s(static_cast<size_t>(samples_for(seconds)));
    Osc o;
    Rng rng(21);
    Biquad bp(Kind::BandPass, 900.0f, 1.5f), thump_lp(Kind::LowPass, 220.0f, 1.2f);
    const float hum = fit_hz(110.0f, kElvLoopLen);
    const float brake = 0.55f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        const float x = std::min(1.0f, t / brake);
        const float hz = hum * (1.0f - 0.65f * x * x);
        const float p = o.advance(hz);
        float v = std::sin(kTwoPi * p) + 0.55f * std::sin(2 * kTwoPi * p) + 0.35f * std::sin(3 * kTwoPi * p) +
                  0.35f * bp(rng.bipolar());
        v *= (1.0f - x) * (1.0f - x);
        // The car settling into the stop: a soft thump and a short metallic ring.
        const float tt = t - brake;
        if (tt > 0) {
            v += 2.4f * thump_lp(rng.bipolar()) * perc(tt, 0.002f, 0.12f);
            v += 0.25f * std::sin(kTwoPi * 1870.0f * tt) * perc(tt, 0.001f, 0.18f);
        }
        s[i] = v;
    }
    return s;
}

Samples fx_beep_group() {
    // A rising major arpeggio: a letter of the password falls into place.
    Samples s;
    const std::array<int, 4> notes = {84, 88, 91, 96};
    for (size_t k = 0; k < notes.size(); ++k)
        mix_into(s, bell_tone(midi_hz(static_cast<float>(notes[k])), 0.45f, 0.5f, {1.0f, 0.3f, 0.1f, 0.05f, 0, 0}),
                 static_cast<size_t>(samples_for(0.075f * static_cast<float>(k))), k == 3 ? 1.0f : 0.8f);
    return s;
}

Samples fx_agent() { return yell(480.0f, 150.0f, 1.3f); }

Samples fx_foot() {
    Samples s(static_cast<size_t>(samples_for(0.11f)));
    Rng rng(131);
    Biquad scuff(Kind::BandPass, 1600.0f, 1.2f), thud(Kind::LowPass, 180.0f, 0.9f);
    Osc o;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        const float n = rng.bipolar();
        s[i] = 0.8f * o.sine(95.0f - 300.0f * t) * perc(t, 0.002f, 0.07f) + 1.5f * thud(n) * perc(t, 0.001f, 0.05f) +
               0.35f * scuff(n) * perc(t, 0.001f, 0.025f);
    }
    return s;
}

// The robot's patrol drone: a low motor, a slow wobble and a faint tick of its tracks.
Samples fx_robot() {
    const int n = 44100;
    Rng rng(141);
    Biquad bp(Kind::BandPass, 420.0f, 2.0f);
    const Samples rumble = periodic_noise(n, rng, [&](float x) { return bp(x); });
    Samples s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float wob = 1.0f + 0.25f * loop_sine(2.0f, i);
        float v = 0.6f * loop_sine(60.0f, i) + 0.45f * loop_sine(120.0f, i, 0.1f) + 0.25f * loop_sine(180.0f, i, 0.3f) +
                  0.12f * loop_sine(300.0f, i, 0.7f) + 0.06f * loop_sine(660.0f, i, 0.2f) * wob;
        s[static_cast<size_t>(i)] = v * wob + 0.25f * rumble[static_cast<size_t>(i)];
    }
    Rng tick_rng(142);
    Biquad tick_bp(Kind::BandPass, 2500.0f, 3.0f);
    Samples tick(static_cast<size_t>(samples_for(0.02f)));
    for (size_t i = 0; i < tick.size(); ++i)
        tick[i] = tick_bp(tick_rng.bipolar()) * perc(sec(static_cast<int>(i)), 0.0005f, 0.012f);
    for (int k = 0; k < 4; ++k) mix_wrapped(s, tick, static_cast<size_t>(k * n / 4 + 300), 0.5f);
    return s;
}

// The robot turning: a servo whirr that wavers as the gears take the load.
Samples fx_robo_turn() {
    const int n = 44100;
    Biquad body(Kind::BandPass, 1300.0f, 1.2f), hp(Kind::HighPass, 150.0f, 0.7f);
    Rng rng(151);
    Biquad nb(Kind::BandPass, 3000.0f, 2.0f);
    const Samples hiss = periodic_noise(n, rng, [&](float x) { return nb(x); });
    auto source = [&](int i) {
        // Frequency modulation at 6 Hz, integrated analytically to keep the phase periodic.
        const float t = sec(i);
        const float base = 240.0f, dev = 18.0f, fm = 6.0f;
        // The offset keeps the saw's reset off the loop point.
        const float ph = base * t + dev / (kTwoPi * fm) * std::sin(kTwoPi * fm * t) + 0.37f;
        const float p = ph - std::floor(ph);
        const float saw = 2.0f * p - 1.0f;
        return saw + 0.4f * hiss[static_cast<size_t>(i)] + 0.3f * loop_sine(480.0f, i);
    };
    return settle_loop(n, source, [&](float x) { return soft_clip(1.5f * body(hp(x))); });
}

// A zap's crackle: a harsh mains-like buzz with sparks scattered over it.
Samples fx_electro() {
    const int n = 19537;
    const float buzz = fit_hz(100.0f, n);
    Rng rng(161);
    Biquad hp(Kind::HighPass, 120.0f, 0.7f), presence(Kind::Peak, 3200.0f, 1.0f, 6.0f);
    Biquad flick_lp(Kind::LowPass, 30.0f, 0.7f);
    const Samples flicker = periodic_noise(n, rng, [&](float x) { return flick_lp(x); });
    const float flicker_peak = peak(flicker);
    auto source = [&](int i) {
        float v = 0.0f;
        for (int k = 1; k <= 24; ++k)
            v += loop_sine(buzz * static_cast<float>(k), i, 0.13f * static_cast<float>(k * k)) / static_cast<float>(k);
        return v * (0.75f + 0.25f * flicker[static_cast<size_t>(i)] / flicker_peak);
    };
    Samples s = settle_loop(n, source, [&](float x) { return soft_clip(2.5f * presence(hp(x))); });
    Rng spark_rng(162);
    for (int k = 0; k < 26; ++k) {
        Samples spark(static_cast<size_t>(samples_for(0.004f + 0.012f * spark_rng.uniform())));
        Biquad sb(Kind::HighPass, 1500.0f + 3000.0f * spark_rng.uniform(), 0.8f);
        for (size_t i = 0; i < spark.size(); ++i)
            spark[i] = sb(spark_rng.bipolar()) * decay(sec(static_cast<int>(i)), 0.01f);
        mix_wrapped(s, spark, static_cast<size_t>(spark_rng.uniform() * n), 0.6f + 0.8f * spark_rng.uniform());
    }
    return s;
}

Samples fx_dialtone() {
    const int n = 44100;
    Samples s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = loop_sine(350.0f, i) + loop_sine(440.0f, i);
    return s;
}

Samples fx_modem_ring() {
    // Two short bursts, as heard from the calling end while the other side rings.
    Samples s(static_cast<size_t>(samples_for(1.15f)));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        const bool on = (t > 0.05f && t < 0.45f) || (t > 0.65f && t < 1.05f);
        s[i] = on ? 0.5f * (std::sin(kTwoPi * 400.0f * t) + std::sin(kTwoPi * 450.0f * t)) : 0.0f;
    }
    // Soften the gates so the bursts don't click.
    Biquad lp(Kind::LowPass, 2000.0f, 0.7f);
    Samples env(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        const float a = std::min({1.0f, std::max(0.0f, (t - 0.05f) / 0.01f), std::max(0.0f, (0.45f - t) / 0.01f)});
        const float b = std::min({1.0f, std::max(0.0f, (t - 0.65f) / 0.01f), std::max(0.0f, (1.05f - t) / 0.01f)});
        s[i] = lp(s[i]) * std::max(a, b);
    }
    return s;
}

Samples fx_modem_connect() {
    // Answer tone, then two bands of warbling data tones, then the hiss of data.
    Samples s(static_cast<size_t>(samples_for(1.95f)));
    Osc a, b, c;
    Rng rng(211);
    Biquad hiss_bp(Kind::BandPass, 1800.0f, 0.7f), line(Kind::LowPass, 3400.0f, 0.7f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        float v = 0.0f;
        if (t < 0.55f) {
            v = a.sine(2100.0f) * std::min(1.0f, (0.55f - t) / 0.02f);
        } else if (t < 1.2f) {
            const float u = t - 0.55f;
            v = 0.6f * b.sine(1170.0f + 180.0f * std::sin(kTwoPi * 9.0f * u)) +
                0.5f * c.sine(2225.0f - 200.0f * (u / 0.65f));
            v *= std::min({1.0f, u / 0.02f, (1.2f - t) / 0.02f});
        } else {
            const float u = t - 1.2f;
            v = 1.2f * hiss_bp(rng.bipolar()) + 0.25f * b.sine(1650.0f + 600.0f * std::sin(kTwoPi * 37.0f * u));
            v *= std::min(1.0f, u / 0.03f);
        }
        s[i] = line(v);
    }
    return s;
}

Samples fx_computer_accomplished() {
    // A bright fanfare: quick rising arpeggio landing on a held major chord.
    Samples s;
    const std::array<int, 5> run = {72, 76, 79, 84, 88};
    for (size_t k = 0; k < run.size(); ++k)
        mix_into(s,
                 blip(midi_hz(static_cast<float>(run[k])), midi_hz(static_cast<float>(run[k])), 0.16f, 4000.0f, 0.3f),
                 static_cast<size_t>(samples_for(0.09f * static_cast<float>(k))), 0.7f);
    const size_t chord_at = static_cast<size_t>(samples_for(0.45f));
    for (int note : {72, 76, 79, 84}) {
        Samples c(static_cast<size_t>(samples_for(1.1f)));
        Osc o1, o2;
        Biquad lp(Kind::LowPass, 3000.0f, 0.7f);
        for (size_t i = 0; i < c.size(); ++i) {
            const float t = sec(static_cast<int>(i));
            const float hz = midi_hz(static_cast<float>(note));
            c[i] = lp(0.5f * o1.saw(hz * 1.003f) + 0.5f * o2.saw(hz * 0.997f)) * perc(t, 0.01f, 1.4f);
        }
        mix_into(s, c, chord_at, 0.35f);
    }
    return s;
}

Samples fx_computer_failed() {
    // Three sagging "bwow"s, each lower than the last.
    Samples s;
    const std::array<float, 3> starts = {311.0f, 262.0f, 196.0f};
    for (size_t k = 0; k < starts.size(); ++k) {
        const float len = k == 2 ? 0.75f : 0.32f;
        Samples w(static_cast<size_t>(samples_for(len)));
        Osc o1, o2;
        Biquad lp;
        for (size_t i = 0; i < w.size(); ++i) {
            const float x = static_cast<float>(i) / static_cast<float>(w.size());
            const float hz = starts[k] * (1.0f - 0.18f * x);
            lp.set(Kind::LowPass, 400.0f + 2200.0f * std::sin(kPi * std::min(1.0f, x * 1.6f)), 2.0f);
            w[i] =
                lp(0.5f * o1.saw(hz) + 0.5f * o2.square(hz * 0.5f * 1.004f)) * std::min(1.0f, x * 30.0f) * (1.0f - x);
        }
        mix_into(s, w, static_cast<size_t>(samples_for(0.3f * static_cast<float>(k))));
    }
    return s;
}

Samples fx_agent_zap() {
    // A hard electric hit: a falling FM buzz over crackling noise.
    Samples s(static_cast<size_t>(samples_for(0.85f)));
    Osc car, mod;
    Rng rng(241);
    Biquad hp(Kind::HighPass, 200.0f, 0.7f), crackle_bp(Kind::BandPass, 4000.0f, 0.8f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        const float x = t / 0.85f;
        const float hz = 900.0f * std::pow(0.15f, x);
        const float m = mod.sine(hz * 1.41f) * (3.0f - 2.0f * x);
        const float tone = std::sin(kTwoPi * car.advance(hz) + m);
        const float spark = (rng.uniform() < 0.02f * (1.0f - x) ? 1.0f : 0.3f) * crackle_bp(rng.bipolar());
        s[i] = hp(soft_clip(2.0f * (0.8f * tone + 0.9f * spark))) * perc(t, 0.003f, 0.75f);
    }
    return s;
}

// --- Table -------------------------------------------------------------------------------------

struct Effect {
    const char* file;
    std::function<Samples(const Options&)> make;
    float loudness_db;              // active RMS; quieter for sounds heard often or for long
    std::optional<int> loop_start;  // looping effects keep their level and have no fades
};

std::vector<Effect> effects() {
    auto fixed = [](Samples (*f)()) { return [f](const Options&) { return f(); }; };
    return {
        {"note.wav", fixed(fx_note), -17.0f, {}},
        {"elv_start.wav", fixed(fx_elv_start), -23.0f, kElvLoopStart},
        {"elv_stop.wav", fixed(fx_elv_stop), -22.0f, {}},
        {"beep1.wav", [](const Options&) { return sine_blip(1318.5f, 0.09f, 0.07f); }, -20.0f, {}},
        {"beep2.wav",
         [](const Options&) {
             Samples s = sine_blip(987.8f, 0.06f, 0.05f);
             mix_into(s, sine_blip(1480.0f, 0.08f, 0.06f), static_cast<size_t>(samples_for(0.05f)));
             return s;
         },
         -20.0f,
         {}},
        {"beep3.wav", [](const Options&) { return blip(330.0f, 262.0f, 0.16f, 1400.0f); }, -20.0f, {}},
        {"beep4.wav", [](const Options&) { return blip(2200.0f, 1500.0f, 0.06f, 5000.0f, 0.25f); }, -21.0f, {}},
        {"beep_group.wav", fixed(fx_beep_group), -18.0f, {}},
        {"evil_visitor.wav",
         [](const Options& o) { return villain_line(o, "A visitor! Welcome to my tower, agent.", 22, 150); },
         -16.0f,
         {}},
        {"evil_destroy.wav",
         [](const Options& o) { return villain_line(o, "Destroy the intruder!", 28, 140); },
         -16.0f,
         {}},
        {"evil_laugh.wav", villain_laugh, -16.0f, {}},
        {"evil_no.wav",
         [](const Options& o) { return villain_line(o, "No! No! Not my perfect plan!", 35, 165); },
         -16.0f,
         {}},
        {"agent.wav", fixed(fx_agent), -17.0f, {}},
        {"foot.wav", fixed(fx_foot), -26.0f, {}},
        {"robot.wav", fixed(fx_robot), -23.0f, 0},
        {"robo_turn.wav", fixed(fx_robo_turn), -23.0f, 0},
        {"electro.wav", fixed(fx_electro), -19.0f, 0},
        {"dialtone.wav", fixed(fx_dialtone), -21.0f, 0},
        {"dial_seq1.wav", [](const Options&) { return dtmf_sequence("7319402", 0.075f, 0.055f); }, -19.0f, {}},
        {"dial_seq2.wav", [](const Options&) { return dtmf_sequence("58026", 0.11f, 0.07f); }, -19.0f, {}},
        {"modem_ring.wav", fixed(fx_modem_ring), -19.0f, {}},
        {"modem_connect.wav", fixed(fx_modem_connect), -19.0f, {}},
        {"computer_accomplished.wav", fixed(fx_computer_accomplished), -16.0f, {}},
        {"computer_failed.wav", fixed(fx_computer_failed), -16.0f, {}},
        {"agent_zap.wav", fixed(fx_agent_zap), -16.0f, {}},
    };
}

}  // namespace

void generate_sfx(Output& out, const Options& opt) {
    for (const Effect& e : effects()) {
        Samples s = e.make(opt);
        level_to(s, e.loudness_db);
        if (!e.loop_start) fade_edges(s, 0.003f, 0.008f);
        out.write(std::string("snd/") + e.file, encode_wav(s));
        if (!out.previews_wanted()) continue;
        const long loop_end = e.loop_start ? static_cast<long>(s.size()) - 1 : -1;
        out.add_preview("sounds", e.file, waveform_image(s, 480, 64, e.loop_start.value_or(-1), loop_end), kPreviewKey);
    }
}

}  // namespace qor::assetgen
