// The sound module over a loopback output that mixes only when a test asks:
// no sound hardware, nothing advancing by itself between two checks. The
// effects are made by the fixture as short sine tones in a temporary data
// folder; the log goes to the same folder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "core/qor_settings.h"
#include "engine/dd.h"
#include "platform/plat_audio.h"
#include "platform/plat_files.h"
#include "platform/plat_soundfile.h"
#include "services/qor_sound.h"
#include "support/test_support.h"

namespace qt {

inline std::vector<int16_t> Tone(int rate, int frames, double hz, double amplitude = 0.5) {
    std::vector<int16_t> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        s[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * hz * i / rate)));
    }
    return s;
}

// "snd\x.wav" (a data file name) written as a mono tone of `frames` frames.
inline bool WriteSoundFile(const char* name, int rate, int frames, double hz = 440.0,
                           PlatSoundFileType type = PlatSoundFileType::Wav16) {
    const std::vector<int16_t> s = Tone(rate, frames, hz);
    return PLAT_WriteSoundFile(PLAT_DataPath(name).c_str(), type, rate, 1, s.data(), s.size());
}

// Every effect as one second at 44100 Hz (the loop table's lengths), and the
// music as two seconds of Ogg Vorbis, in the data folder's "snd" folder.
inline bool WriteAllSoundFiles() {
    std::filesystem::create_directories(PLAT_DataPath("snd"));
    for (QOR_SOUND_FxType fx = FX_NOTE; fx <= FX_AGENT_ZAP; fx++)
        if (!WriteSoundFile(QOR_SOUND_FxFileName(fx), 44100, 44100)) return false;
    return WriteSoundFile("snd\\qortune.ogg", 44100, 88200, 220.0, PlatSoundFileType::OggVorbis);
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        PLAT_SetUserDir(dir_.path());
        PLAT_SetDataDir(dir_.path());
        std::filesystem::create_directory(dir_.file("snd"));
        DDOpenErrorLog();
        PLAT_AUDIO_TestUseLoopback(true);
        SoundFxVol = 100;
        MusicVol = 80;
    }

    void TearDown() override {
        QOR_SOUND_Cleanup();
        PLAT_AUDIO_TestUseLoopback(false);
        PLAT_AUDIO_SetEnabled(true);
        DDCloseErrorLog();
        SoundFxVol = 100;
        MusicVol = 80;
    }

    // "snd\x.wav" written as a mono tone of `frames` frames.
    void WriteSound(const char* name, int rate, int frames, double hz = 440.0,
                    PlatSoundFileType type = PlatSoundFileType::Wav16) {
        ASSERT_TRUE(WriteSoundFile(name, rate, frames, hz, type));
    }

    void WriteAllSounds() { ASSERT_TRUE(WriteAllSoundFiles()); }

    // Mixes `frames` frames of the loopback output; returns them (stereo).
    std::vector<int16_t> Render(int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        EXPECT_TRUE(PLAT_AUDIO_TestRender(out.data(), frames));
        return out;
    }

    // The log without its "ErrorLog: " prefixes.
    std::vector<std::string> Log() {
        std::vector<std::string> lines;
        for (const std::string& l : LogLines()) lines.push_back(l.rfind("ErrorLog: ", 0) == 0 ? l.substr(10) : l);
        return lines;
    }

    TempDir dir_;
};

}  // namespace qt
