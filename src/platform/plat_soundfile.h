// Sound files through libsndfile: WAV and Ogg Vorbis decoded whole into 16-bit
// frames, and writing them (for the tools and tests that make sounds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PlatSoundData {
    std::vector<int16_t> samples;  // interleaved frames
    int channels = 0;              // 1 or 2
    int rate = 0;                  // frames per second
    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// False for a missing, unreadable or unsupported file (more than two channels,
// no frames, an absurd rate or length); `out` is then empty.
bool PLAT_ReadSoundFile(const char* path, PlatSoundData* out);

enum class PlatSoundFileType { Wav16, OggVorbis };

// Writes interleaved 16-bit frames as a 16-bit PCM WAV or an Ogg Vorbis file.
bool PLAT_WriteSoundFile(const char* path, PlatSoundFileType type, int rate, int channels, const int16_t* samples,
                         size_t frames);
