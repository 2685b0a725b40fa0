// The theme tune, from a small step sequencer: bass, lead, pad, arpeggio and drums.
//
// The piece is 40 bars in A minor at about 122 beats a minute, five sections of eight bars.
// The last bar turns on the dominant and a snare fill so it leads back into the first, and
// every note's tail that runs past the end is wrapped round onto the start: the track loops
// with no gap and no seam. It is mixed a few dB under full scale so effects sit on top of it.

#include <array>
#include <complex>
#include <vector>

#include "dsp.hpp"

namespace qor::assetgen {

namespace {

using namespace dsp;
using Kind = Biquad::Kind;

constexpr int kStep = 5400;  // one sixteenth note in samples (122.5 bpm)
constexpr int kStepsPerBar = 16;
constexpr int kBars = 40;
constexpr int kLength = kStep * kStepsPerBar * kBars;

struct Stereo {
    Samples l, r;
    Stereo() : l(kLength, 0.0f), r(kLength, 0.0f) {}
    // Mixes a mono sound in at `at`, panned (-1 left .. 1 right); what runs past the end
    // continues at the start, so held notes and echoes cross the loop point intact.
    void add(const Samples& s, long at, float gain, float pan) {
        const float gl = gain * std::sqrt(0.5f * (1.0f - pan)), gr = gain * std::sqrt(0.5f * (1.0f + pan));
        for (size_t i = 0; i < s.size(); ++i) {
            const size_t k = static_cast<size_t>((at + static_cast<long>(i)) % kLength);
            l[k] += s[i] * gl;
            r[k] += s[i] * gr;
        }
    }
};

float step_sec(float steps) { return steps * kStep / kSr; }
float sec(size_t i) { return static_cast<float>(i) / kSr; }

// --- Instruments ---------------------------------------------------------------------------------
// Each renders one note into its own buffer (gate time plus release), so no state leaks
// from note to note and the result does not depend on the order of rendering.

Samples bass_note(float hz, float gate) {
    Samples s(static_cast<size_t>(samples_for(gate + 0.08f)));
    Osc a, b;
    Biquad lp;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(i);
        const float cutoff = 220.0f + 1400.0f * decay(t, 0.25f);
        if (i % 32 == 0) lp.set(Kind::LowPass, cutoff, 1.6f);
        const float env =
            std::min(1.0f, t / 0.004f) * (t < gate ? 1.0f - 0.3f * t / gate : 0.7f * decay(t - gate, 0.06f));
        s[i] = lp(0.7f * a.saw(hz) + 0.5f * b.square(hz * 0.5f)) * env;
    }
    return s;
}

Samples lead_note(float hz, float gate) {
    Samples s(static_cast<size_t>(samples_for(gate + 0.25f)));
    Osc a, b, vib;
    Biquad lp(Kind::LowPass, 3800.0f, 0.9f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(i);
        // Vibrato creeps in on held notes only.
        const float depth = 0.006f * std::min(1.0f, std::max(0.0f, (t - 0.18f) / 0.25f));
        const float f = hz * (1.0f + depth * vib.sine(5.2f));
        const float env =
            std::min(1.0f, t / 0.008f) * (t < gate ? 0.75f + 0.25f * decay(t, 0.3f) : 0.75f * decay(t - gate, 0.12f));
        s[i] = lp(0.55f * a.square(f, 0.32f) + 0.45f * b.saw(f * 1.004f)) * env;
    }
    return s;
}

Samples pad_note(float hz, float gate, float brightness) {
    Samples s(static_cast<size_t>(samples_for(gate + 0.6f)));
    Osc a, b, c;
    Biquad lp(Kind::LowPass, 900.0f + 1400.0f * brightness, 0.7f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(i);
        const float env = std::min(1.0f, t / 0.35f) * (t < gate ? 1.0f : decay(t - gate, 0.5f));
        s[i] = lp(a.saw(hz * 0.996f) + b.saw(hz * 1.004f) + 0.5f * c.triangle(hz * 2.0f)) * env;
    }
    return s;
}

Samples pluck_note(float hz, float brightness) {
    Samples s(static_cast<size_t>(samples_for(0.28f)));
    Osc a;
    Biquad lp;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(i);
        if (i % 32 == 0) lp.set(Kind::LowPass, 600.0f + 4500.0f * brightness * decay(t, 0.12f), 1.2f);
        s[i] = lp(a.square(hz, 0.25f)) * perc(t, 0.002f, 0.22f);
    }
    return s;
}

Samples kick() {
    Samples s(static_cast<size_t>(samples_for(0.35f)));
    Osc o;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(i);
        const float hz = 45.0f + 110.0f * decay(t, 0.09f);
        s[i] = soft_clip(1.6f * o.sine(hz)) * perc(t, 0.001f, 0.32f);
    }
    return s;
}

Samples snare(std::uint64_t seed) {
    Samples s(static_cast<size_t>(samples_for(0.22f)));
    Rng rng(seed);
    Osc o;
    Biquad bp(Kind::BandPass, 1900.0f, 0.8f), hp(Kind::HighPass, 400.0f, 0.7f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = sec(i);
        s[i] = 0.9f * hp(bp(rng.bipolar())) * perc(t, 0.001f, 0.17f) + 0.5f * o.sine(185.0f) * perc(t, 0.001f, 0.07f);
    }
    return s;
}

Samples hat(std::uint64_t seed, float length) {
    Samples s(static_cast<size_t>(samples_for(length + 0.02f)));
    Rng rng(seed);
    Biquad hp(Kind::HighPass, 7000.0f, 0.8f), peak(Kind::Peak, 10000.0f, 1.0f, 5.0f);
    for (size_t i = 0; i < s.size(); ++i) s[i] = peak(hp(rng.bipolar())) * perc(sec(i), 0.0005f, length);
    return s;
}

// --- The score -------------------------------------------------------------------------------

struct Chord {
    int root;                // bass note (MIDI)
    std::array<int, 3> pad;  // voicing for pad and arpeggio
};
constexpr Chord Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, C{48, {55, 60, 64}}, G{43, {55, 59, 62}},
    Dm{38, {57, 62, 65}}, E{40, {56, 59, 64}}, Em{40, {55, 59, 64}};

struct Note {
    int step;  // within the bar
    int len;   // in steps
    int midi;
};
using Bar = std::vector<Note>;

// Theme A: eight bars over Am F C G Am F Dm E.
const std::array<Bar, 8> kThemeA = {{
    {{0, 3, 76}, {3, 1, 74}, {4, 2, 72}, {6, 2, 76}, {8, 4, 81}, {12, 2, 79}, {14, 2, 76}},
    {{0, 3, 77}, {3, 1, 76}, {4, 4, 72}, {8, 2, 69}, {10, 2, 72}, {12, 4, 77}},
    {{0, 3, 79}, {3, 1, 76}, {4, 2, 72}, {6, 2, 67}, {8, 2, 72}, {10, 2, 76}, {12, 2, 79}, {14, 2, 84}},
    {{0, 4, 83}, {4, 2, 81}, {6, 2, 79}, {8, 6, 74}},
    {{0, 3, 76}, {3, 1, 74}, {4, 2, 72}, {6, 2, 76}, {8, 3, 81}, {11, 1, 83}, {12, 4, 84}},
    {{0, 3, 81}, {3, 1, 79}, {4, 2, 77}, {6, 2, 76}, {8, 2, 77}, {10, 2, 81}, {12, 4, 84}},
    {{0, 4, 86}, {4, 2, 84}, {6, 2, 81}, {8, 4, 77}, {12, 4, 74}},
    {{0, 2, 76}, {2, 2, 80}, {4, 2, 83}, {6, 2, 88}, {8, 2, 86}, {10, 2, 83}, {12, 4, 80}},
}};

// Theme B: a brighter answer over Dm Am F G Dm Am E E.
const std::array<Bar, 8> kThemeB = {{
    {{0, 2, 81}, {2, 2, 77}, {4, 2, 74}, {6, 1, 77}, {7, 1, 81}, {8, 6, 86}},
    {{0, 2, 84}, {2, 2, 81}, {4, 2, 76}, {6, 1, 81}, {7, 1, 84}, {8, 6, 88}},
    {{0, 2, 89}, {2, 2, 88}, {4, 2, 84}, {6, 2, 81}, {8, 3, 84}, {11, 1, 81}, {12, 4, 77}},
    {{0, 2, 79}, {2, 2, 83}, {4, 2, 86}, {6, 4, 91}, {10, 2, 89}, {12, 4, 86}},
    {{0, 2, 81}, {2, 2, 77}, {4, 2, 74}, {6, 1, 77}, {7, 1, 81}, {8, 6, 86}},
    {{0, 2, 84}, {2, 2, 81}, {4, 2, 76}, {6, 1, 81}, {7, 1, 84}, {8, 6, 88}},
    {{0, 2, 88}, {2, 2, 86}, {4, 2, 83}, {6, 2, 80}, {8, 2, 83}, {10, 2, 86}, {12, 4, 88}},
    {{0, 4, 83}, {4, 2, 80}, {6, 4, 76}, {12, 2, 71}, {14, 2, 74}},
}};

const std::array<Chord, 8> kProgA = {Am, F, C, G, Am, F, Dm, E};
const std::array<Chord, 8> kProgB = {Dm, Am, F, G, Dm, Am, E, E};

enum class Section { Intro, ThemeA, ThemeB, ThemeA2, Breakdown };
constexpr std::array<Section, 5> kForm = {Section::Intro, Section::ThemeA, Section::ThemeB, Section::ThemeA2,
                                          Section::Breakdown};

long bar_start(int bar) { return static_cast<long>(bar) * kStepsPerBar * kStep; }
long step_start(int bar, int step) { return bar_start(bar) + static_cast<long>(step) * kStep; }

void render_drums(Stereo& mix, Section sec, int bar, int bar_in_sec) {
    const Samples k = kick();
    const bool last_bar = bar == kBars - 1;
    for (int st = 0; st < kStepsPerBar; ++st) {
        const long at = step_start(bar, st);
        const std::uint64_t seed = static_cast<std::uint64_t>(bar * 16 + st);
        bool four = st % 4 == 0;
        if (sec == Section::Intro && bar_in_sec < 4) four = st % 8 == 0;
        if (sec == Section::Breakdown) four = st == 0 && !last_bar;
        if (four) mix.add(k, at, 0.75f, 0.0f);
        const bool backbeat =
            (st == 4 || st == 12) && !(sec == Section::Intro && bar_in_sec < 4) && sec != Section::Breakdown;
        if (backbeat) mix.add(snare(seed + 1000), at, 0.45f, 0.05f);
        // Hats: off-beat eighths, with soft sixteenths in the busier sections.
        if (st % 4 == 2) mix.add(hat(seed + 2000, st == 14 && bar_in_sec % 2 == 1 ? 0.18f : 0.05f), at, 0.22f, 0.3f);
        else if (st % 2 == 1 && (sec == Section::ThemeB || sec == Section::ThemeA2))
            mix.add(hat(seed + 3000, 0.03f), at, 0.09f, 0.35f);
    }
    // The fill that hands the last bar back to the first: snare sixteenths growing louder.
    if (last_bar)
        for (int st = 8; st < kStepsPerBar; ++st)
            mix.add(snare(static_cast<std::uint64_t>(5000 + st)), step_start(bar, st),
                    0.15f + 0.05f * static_cast<float>(st - 8), -0.1f);
}

void render_bass(Stereo& mix, Section sec, int bar, const Chord& ch) {
    // Root and octave bouncing in eighths; the breakdown plays half as often.
    const int every = sec == Section::Breakdown ? 4 : 2;
    for (int st = 0; st < kStepsPerBar; st += every) {
        const int note = ch.root + ((st / 2) % 2 == 1 && sec != Section::Breakdown ? 12 : 0);
        mix.add(bass_note(midi_hz(static_cast<float>(note)), step_sec(every == 4 ? 3.0f : 1.5f)), step_start(bar, st),
                0.32f, 0.0f);
    }
}

void render_pad(Stereo& mix, Section sec, int bar, const Chord& ch) {
    const float bright = sec == Section::Breakdown ? 0.8f : 0.3f;
    const float gain = sec == Section::Breakdown ? 0.09f : 0.06f;
    for (size_t v = 0; v < ch.pad.size(); ++v) {
        const float pan = -0.6f + 0.6f * static_cast<float>(v);
        mix.add(pad_note(midi_hz(static_cast<float>(ch.pad[v])), step_sec(kStepsPerBar - 0.5f), bright), bar_start(bar),
                gain, pan);
    }
}

void render_arp(Stereo& mix, Section sec, int bar, int bar_in_sec, const Chord& ch) {
    if (sec == Section::Intro && bar_in_sec < 4) return;
    static constexpr std::array<int, 8> kShape = {0, 1, 2, 3, 2, 1, 2, 3};
    const float bright = sec == Section::Breakdown ? 0.9f : 0.5f;
    for (int st = 0; st < kStepsPerBar; ++st) {
        const int idx = kShape[static_cast<size_t>(st % 8)];
        const int note = idx == 3 ? ch.pad[0] + 24 : ch.pad[static_cast<size_t>(idx)] + 12;
        const Samples p = pluck_note(midi_hz(static_cast<float>(note)), bright);
        const float pan = st % 2 == 0 ? -0.45f : 0.45f;
        mix.add(p, step_start(bar, st), 0.12f, pan);
        // A dotted-eighth echo on the other side widens it without muddying the beat.
        mix.add(p, step_start(bar, st) + 3L * kStep, 0.045f, -pan);
    }
}

void render_lead(Stereo& mix, const Bar& notes, int bar, float gain, int transpose) {
    for (const Note& n : notes) {
        const Samples s =
            lead_note(midi_hz(static_cast<float>(n.midi + transpose)), step_sec(static_cast<float>(n.len) - 0.3f));
        const long at = step_start(bar, n.step);
        mix.add(s, at, gain, 0.0f);
        mix.add(s, at + 3L * kStep, gain * 0.25f, -0.5f);
        mix.add(s, at + 6L * kStep, gain * 0.12f, 0.5f);
    }
}

// --- Preview ---------------------------------------------------------------------------------

void fft(std::vector<std::complex<float>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<float> w = std::polar(1.0f, -kTwoPi / static_cast<float>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> wk = 1.0f;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Log-frequency spectrogram, so a person can see the melody, the bass line and the sections.
Image spectrogram(const Samples& s, int width, int height) {
    constexpr size_t kN = 4096;
    std::vector<float> db(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::vector<std::complex<float>> buf(kN);
    for (int x = 0; x < width; ++x) {
        const size_t at = (s.size() - kN) * static_cast<size_t>(x) / static_cast<size_t>(width - 1);
        for (size_t i = 0; i < kN; ++i)
            buf[i] = s[at + i] * (0.5f - 0.5f * std::cos(kTwoPi * static_cast<float>(i) / kN));
        fft(buf);
        for (int y = 0; y < height; ++y) {
            const float hz =
                40.0f * std::pow(200.0f, static_cast<float>(height - 1 - y) / static_cast<float>(height - 1));
            const size_t bin = std::min(kN / 2 - 1, static_cast<size_t>(hz * kN / kSr));
            db[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                20.0f * std::log10(std::abs(buf[bin]) + 1e-6f);
        }
    }
    // 50 dB of range below the loudest point.
    const float top = *std::max_element(db.begin(), db.end());
    Image img(width, height, {0, 0, 0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float v = std::clamp(
                (db[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] - top + 50.0f) /
                    50.0f,
                0.0f, 1.0f);
            img.at(x, y) = {static_cast<std::uint8_t>(255 * std::min(1.0f, v * 1.5f)),
                            static_cast<std::uint8_t>(255 * v * v * v), static_cast<std::uint8_t>(120 * v * (1 - v))};
        }
    return img;
}

}  // namespace

void generate_music(Output& out, const Options&) {
    Stereo mix;
    for (int bar = 0; bar < kBars; ++bar) {
        const int section = bar / 8, in_sec = bar % 8;
        const Section sec = kForm[static_cast<size_t>(section)];
        const Chord& ch =
            sec == Section::ThemeB ? kProgB[static_cast<size_t>(in_sec)] : kProgA[static_cast<size_t>(in_sec)];
        render_drums(mix, sec, bar, in_sec);
        render_bass(mix, sec, bar, ch);
        render_pad(mix, sec, bar, ch);
        render_arp(mix, sec, bar, in_sec, ch);
        switch (sec) {
        case Section::ThemeA: render_lead(mix, kThemeA[static_cast<size_t>(in_sec)], bar, 0.24f, 0); break;
        case Section::ThemeB: render_lead(mix, kThemeB[static_cast<size_t>(in_sec)], bar, 0.22f, 0); break;
        case Section::ThemeA2:
            // The theme again, doubled an octave down for weight.
            render_lead(mix, kThemeA[static_cast<size_t>(in_sec)], bar, 0.22f, 0);
            render_lead(mix, kThemeA[static_cast<size_t>(in_sec)], bar, 0.1f, -12);
            break;
        case Section::Breakdown:
            // Only an echo of the theme's opening, quietly, before the loop comes round.
            if (in_sec == 4 || in_sec == 5) render_lead(mix, kThemeA[static_cast<size_t>(in_sec - 4)], bar, 0.1f, 12);
            break;
        case Section::Intro: break;
        }
    }
    // Gentle bus saturation that only rounds off the loudest kicks, then level: peaks 6 dB
    // down and an average near -20 dBFS, so effects at full level stand out over the music.
    for (size_t i = 0; i < mix.l.size(); ++i) {
        mix.l[i] = soft_clip(0.7f * mix.l[i]);
        mix.r[i] = soft_clip(0.7f * mix.r[i]);
    }
    const float p = std::max(peak(mix.l), peak(mix.r));
    const float g = std::pow(10.0f, -6.0f / 20.0f) / p;
    for (size_t i = 0; i < mix.l.size(); ++i) {
        mix.l[i] *= g;
        mix.r[i] *= g;
    }
    out.write("snd/qortune.ogg", encode_ogg_stereo(mix.l, mix.r, 0.4f));
    if (!out.previews_wanted()) return;
    out.add_preview("music", "qortune.ogg, left", waveform_image(mix.l, 1200, 120), kPreviewKey);
    out.add_preview("music", "qortune.ogg, spectrogram 40 Hz - 8 kHz", spectrogram(mix.l, 1200, 240), kPreviewKey);
    // The seam, magnified: the last 20 ms run straight on into the first 20 ms.
    const size_t seam = static_cast<size_t>(samples_for(0.02f));
    Samples around(mix.l.end() - static_cast<std::ptrdiff_t>(seam), mix.l.end());
    around.insert(around.end(), mix.l.begin(), mix.l.begin() + static_cast<std::ptrdiff_t>(seam));
    out.add_preview("music", "qortune.ogg, end into start", waveform_image(around, 600, 120), kPreviewKey);
}

}  // namespace qor::assetgen
