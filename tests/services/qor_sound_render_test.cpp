// An effect played through the real output path: OpenAL Soft's wave-file
// backend stands in for the sound card. OpenAL reads its configuration once
// per process, so the playing happens in a fresh child process that gets the
// configuration before its first OpenAL call; this process then analyses the
// written file.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include "services/sound_fixture.h"

namespace {

constexpr int kToneRate = 22050;
constexpr double kToneHz = 440.0;
constexpr int kToneFrames = kToneRate * 3 / 10;  // 0.3 s

[[noreturn]] void PlayThroughWaveBackend(const std::string& dir) {
    const std::string conf = dir + "/alsoft.conf";
    qt::WriteFile(conf, "[general]\nchannels = mono\nsample-type = int16\nfrequency = 44100\n[wave]\nfile = " + dir +
                            "/out.wav\n");
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    PLAT_SetDataDir(dir);
    PLAT_SetUserDir(dir);
    std::filesystem::create_directory(dir + "/snd");
    const std::vector<int16_t> tone = qt::Tone(kToneRate, kToneFrames, kToneHz);
    if (!PLAT_WriteSoundFile(PLAT_DataPath("snd\\note.wav").c_str(), PlatSoundFileType::Wav16, kToneRate, 1,
                             tone.data(), tone.size())) {
        std::_Exit(2);
    }
    DDOpenErrorLog();
    QOR_SOUND_Initialise();
    if (!PLAT_AUDIO_IsOpen()) std::_Exit(3);
    QOR_SOUND_PlayFxPitch(FX_NOTE, 12);
    const int channel = PLAT_AUDIO_LastChannel();
    // The backend mixes in real time: wait for the note to end (with a
    // generous cap), plus a little for the last update to be written.
    for (int waited = 0; PLAT_AUDIO_IsPlaying(channel) && waited < 5000; waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QOR_SOUND_Cleanup();
    DDCloseErrorLog();
    std::exit(0);
}

TEST(SoundRender, AnEffectComesOutOfTheDeviceAtItsPitch) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from the top: it finds the folder in the
    // environment instead of making its own.
    std::optional<qt::TempDir> own;
    std::string dir;
    if (const char* inherited = std::getenv("QOR_RENDER_DIR")) {
        dir = inherited;
    } else {
        own.emplace();
        dir = own->path();
        setenv("QOR_RENDER_DIR", dir.c_str(), 1);
    }
    EXPECT_EXIT(PlayThroughWaveBackend(dir), ::testing::ExitedWithCode(0), "");
    unsetenv("QOR_RENDER_DIR");

    PlatSoundData out;
    ASSERT_TRUE(PLAT_ReadSoundFile((dir + "/out.wav").c_str(), &out));
    ASSERT_EQ(out.channels, 1);
    ASSERT_EQ(out.rate, 44100);
    const std::vector<int16_t>& s = out.samples;

    // Where the note sounds: the first and last sample above a tenth of its
    // amplitude.
    size_t from = s.size(), to = 0;
    int peak = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const int a = std::abs(static_cast<int>(s[i]));
        peak = std::max(peak, a);
        if (a > 1600) {
            from = std::min(from, i);
            to = i;
        }
    }
    ASSERT_LT(from, to) << "the output is silent";
    EXPECT_GT(peak, 8000);
    // Twice the frequency plays the 0.3 s note in 0.15 s.
    EXPECT_NEAR(static_cast<double>(to - from) / out.rate, 0.15, 0.01);

    // The frequency from whole cycles between rising zero crossings.
    size_t first = 0, last = 0;
    int cycles = -1;
    for (size_t i = from + 1; i <= to; ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (cycles < 0) first = i;
            last = i;
            ++cycles;
        }
    }
    ASSERT_GT(cycles, 10);
    const double hz = cycles * static_cast<double>(out.rate) / static_cast<double>(last - first);
    EXPECT_NEAR(hz, 2 * kToneHz, 2 * kToneHz * 0.01);

    const std::vector<std::string> log = qt::SplitLines(qt::ReadFile(dir + "/dderrors.log"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].rfind("ErrorLog: QOR_SOUND_Initialise: ", 0), 0u) << log[0];
    std::cout << "[ output ] " << log[0].substr(10) << "\n";
}

}  // namespace
