// Tests of the generated sounds: format, levels, clicks and seamless loops.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "asset_checks.hpp"

namespace qor::test {
namespace {

constexpr float kMaxPeak = 0.891f;  // -1 dBFS

struct Effect {
    const char* file;
    size_t loop_start = 0, loop_end = 0;  // in samples, end inclusive; both 0 for one-shots
    bool loops() const { return loop_end > 0; }
    friend void PrintTo(const Effect& e, std::ostream* os) { *os << e.file; }
};

// The effects in the order the game numbers them, with the loop points it uses.
const Effect kEffects[] = {
    {"note.wav"},
    {"elv_start.wav", 4000, 7999},
    {"elv_stop.wav"},
    {"beep1.wav"},
    {"beep2.wav"},
    {"beep3.wav"},
    {"beep4.wav"},
    {"beep_group.wav"},
    {"evil_visitor.wav"},
    {"evil_destroy.wav"},
    {"evil_laugh.wav"},
    {"evil_no.wav"},
    {"agent.wav"},
    {"foot.wav"},
    {"robot.wav", 0, 44099},
    {"robo_turn.wav", 0, 44099},
    {"electro.wav", 0, 19536},
    {"dialtone.wav", 0, 44099},
    {"dial_seq1.wav"},
    {"dial_seq2.wav"},
    {"modem_ring.wav"},
    {"modem_connect.wav"},
    {"computer_accomplished.wav"},
    {"computer_failed.wav"},
    {"agent_zap.wav"},
};

std::vector<Effect> select(bool looping) {
    std::vector<Effect> v;
    for (const Effect& e : kEffects)
        if (e.loops() == looping) v.push_back(e);
    return v;
}

std::string test_name(const ::testing::TestParamInfo<Effect>& info) {
    const std::string f = info.param.file;
    return f.substr(0, f.find('.'));
}

class EffectTest : public ::testing::TestWithParam<Effect> {};
class OneShotTest : public EffectTest {};
class LoopTest : public EffectTest {};

TEST_P(EffectTest, IsMono16Bit44kWithHeadroom) {
    const auto s = read_sound(data_dir() / "snd" / GetParam().file);
    ASSERT_TRUE(s) << GetParam().file << " does not decode";
    EXPECT_EQ(s->rate, 44100);
    EXPECT_EQ(s->channels, 1);
    EXPECT_EQ(s->format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    ASSERT_GT(s->frames(), 1000u);
    const float p = peak(s->channel[0]);
    EXPECT_LE(p, kMaxPeak);
    EXPECT_GT(p, 0.05f) << "effectively silent";
}

TEST_P(OneShotTest, StartsAndEndsSilently) {
    const auto s = read_sound(data_dir() / "snd" / GetParam().file);
    ASSERT_TRUE(s);
    const auto& x = s->channel[0];
    EXPECT_LE(std::abs(x.front()), 0.002f);
    EXPECT_LE(std::abs(x.back()), 0.002f);
}

TEST_P(LoopTest, IsSeamlessAcrossItsLoopPoints) {
    const Effect& e = GetParam();
    const auto s = read_sound(data_dir() / "snd" / e.file);
    ASSERT_TRUE(s);
    const auto& x = s->channel[0];
    ASSERT_GT(x.size(), e.loop_end) << "shorter than its loop end";
    EXPECT_LE(seam_jump_ratio(x, e.loop_start, e.loop_end), 3.0f);
    // The level is the same on both sides of the seam (50 ms, or an eighth of a short loop).
    const size_t w = std::min<size_t>(2205, (e.loop_end - e.loop_start) / 8);
    const float head = rms(x, e.loop_start, e.loop_start + w), tail = rms(x, e.loop_end + 1 - w, e.loop_end + 1);
    EXPECT_NEAR(20.0f * std::log10(head / tail), 0.0f, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, EffectTest, ::testing::ValuesIn(kEffects), test_name);
INSTANTIATE_TEST_SUITE_P(OneShots, OneShotTest, ::testing::ValuesIn(select(false)), test_name);
INSTANTIATE_TEST_SUITE_P(Loops, LoopTest, ::testing::ValuesIn(select(true)), test_name);

TEST(EffectSet, BeepsDifferFromEachOther) {
    // Compare the dominant frequency and length of the four beeps: no two may be alike.
    struct Sig {
        size_t frames;
        float crossings_per_second;
    };
    std::vector<Sig> sigs;
    for (const char* f : {"beep1.wav", "beep2.wav", "beep3.wav", "beep4.wav"}) {
        const auto s = read_sound(data_dir() / "snd" / f);
        ASSERT_TRUE(s) << f;
        const auto& x = s->channel[0];
        size_t crossings = 0;
        for (size_t i = 1; i < x.size(); ++i) crossings += (x[i - 1] < 0) != (x[i] < 0);
        sigs.push_back({x.size(), static_cast<float>(crossings) * 44100.0f / static_cast<float>(x.size())});
    }
    for (size_t a = 0; a < sigs.size(); ++a)
        for (size_t b = a + 1; b < sigs.size(); ++b) {
            const bool same_length =
                std::abs(static_cast<long>(sigs[a].frames) - static_cast<long>(sigs[b].frames)) < 441;
            const bool same_pitch = std::abs(sigs[a].crossings_per_second - sigs[b].crossings_per_second) < 100.0f;
            EXPECT_FALSE(same_length && same_pitch) << "beep" << a + 1 << " and beep" << b + 1 << " sound alike";
        }
}

TEST(EffectSet, NoteHasAClearFundamental) {
    // The code panel transposes the note by rate change; the tone must be a clear pitch.
    const auto s = read_sound(data_dir() / "snd" / "note.wav");
    ASSERT_TRUE(s);
    const auto& x = s->channel[0];
    // Autocorrelation over the first 100 ms picks the period; it must be a musical pitch
    // between 200 Hz and 1 kHz with a strong peak.
    const size_t n = 4410;
    float best = 0.0f;
    size_t best_lag = 0;
    double energy = 0.0;
    for (size_t i = 0; i < n; ++i) energy += static_cast<double>(x[i]) * x[i];
    for (size_t lag = 44; lag < 221; ++lag) {
        double c = 0.0;
        for (size_t i = 0; i < n; ++i) c += static_cast<double>(x[i]) * x[i + lag];
        if (c / energy > best) {
            best = static_cast<float>(c / energy);
            best_lag = lag;
        }
    }
    EXPECT_GT(best, 0.8f);
    const float hz = 44100.0f / static_cast<float>(best_lag);
    EXPECT_GT(hz, 200.0f);
    EXPECT_LT(hz, 1000.0f);
}

// The seam measure itself: a loop of whole periods passes, a cut mid-period does not.
TEST(SeamMeasure, TellsWholePeriodsFromACut) {
    struct Case {
        double cycles;
        bool seamless;
    };
    for (const Case c : {Case{10.0, true}, Case{37.0, true}, Case{10.25, false}, Case{10.4, false}, Case{9.9, false}}) {
        std::vector<float> x(4000);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] =
                static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * c.cycles * static_cast<double>(i) / 4000.0));
        EXPECT_EQ(seam_jump_ratio(x, 0, x.size() - 1) <= 3.0f, c.seamless) << c.cycles << " cycles";
    }
}

TEST(Music, DecodesLastsOneToTwoMinutesAndLoopsSmoothly) {
    const auto s = read_sound(data_dir() / "snd" / "qortune.ogg");
    ASSERT_TRUE(s) << "qortune.ogg does not decode";
    EXPECT_EQ(s->format & SF_FORMAT_TYPEMASK, SF_FORMAT_OGG);
    EXPECT_EQ(s->format & SF_FORMAT_SUBMASK, SF_FORMAT_VORBIS);
    EXPECT_EQ(s->rate, 44100);
    EXPECT_TRUE(s->channels == 1 || s->channels == 2);
    const double seconds = static_cast<double>(s->frames()) / s->rate;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
    for (const auto& ch : s->channel) {
        EXPECT_LE(peak(ch), kMaxPeak);
        EXPECT_LE(seam_jump_ratio(ch, 0, ch.size() - 1), 3.0f);
        // No gap: the music is still playing in the last and first tenths of a second.
        EXPECT_GT(rms(ch, 0, 4410), 0.01f);
        EXPECT_GT(rms(ch, ch.size() - 4410, ch.size()), 0.01f);
    }
}

TEST(Music, SitsUnderTheEffects) {
    // Loud enough to hear, quiet enough that effects at full level stand out over it.
    const auto s = read_sound(data_dir() / "snd" / "qortune.ogg");
    ASSERT_TRUE(s);
    const float level = rms(s->channel[0], 0, s->frames());
    const float db = 20.0f * std::log10(level);
    EXPECT_GT(db, -30.0f);
    EXPECT_LT(db, -12.0f);
}

}  // namespace
}  // namespace qor::test
