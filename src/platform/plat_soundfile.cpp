// Sound files decoded through libsndfile, with the loop points of WAV files.
#include "platform/plat_soundfile.h"

#include <sndfile.h>

#include <cstdio>
#include <memory>

#include "platform/plat_files.h"

namespace {

// The longest sound we decode: ten minutes of 48 kHz stereo. A damaged header
// can claim any length, so the reading stops here instead of eating memory.
constexpr size_t kMaxSamples = size_t{48000} * 60 * 10 * 2;
constexpr int kMaxRate = 384000;

class SndFile {
public:
    SndFile(const char* path, int mode, SF_INFO* info) : file_(sf_open(path, mode, info)) {}
    // A file the platform opened (and checked) already; it stays ours to close.
    SndFile(FILE* opened, int mode, SF_INFO* info) : file_(sf_open_fd(fileno(opened), mode, info, SF_FALSE)) {}
    ~SndFile() {
        if (file_ != nullptr) sf_close(file_);
    }
    SndFile(const SndFile&) = delete;
    SndFile& operator=(const SndFile&) = delete;
    SNDFILE* get() const { return file_; }

private:
    SNDFILE* file_;
};

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

bool PLAT_ReadSoundFile(const char* path, PlatSoundData* out) {
    *out = PlatSoundData{};
    if (path == nullptr) return false;
    const std::unique_ptr<FILE, FileCloser> opened(PLAT_OpenPath(path, "rb"));
    if (opened == nullptr) return false;
    SF_INFO info{};
    SndFile file(opened.get(), SFM_READ, &info);
    if (file.get() == nullptr) return false;
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.samplerate > kMaxRate) return false;
    // Vorbis decodes to floats that can overshoot full scale a little: clip
    // them instead of letting them wrap round into loud clicks.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

    std::vector<int16_t> samples;
    if (info.frames > 0 && static_cast<size_t>(info.frames) * info.channels <= kMaxSamples) {
        samples.reserve(static_cast<size_t>(info.frames) * info.channels);
    }
    constexpr sf_count_t kChunkFrames = 4096;
    int16_t chunk[kChunkFrames * 2];
    for (;;) {
        const sf_count_t got = sf_readf_short(file.get(), chunk, kChunkFrames);
        if (got <= 0) break;
        const size_t n = static_cast<size_t>(got) * info.channels;
        if (samples.size() + n > kMaxSamples) return false;
        samples.insert(samples.end(), chunk, chunk + n);
    }
    if (samples.empty()) return false;
    out->samples = std::move(samples);
    out->channels = info.channels;
    out->rate = info.samplerate;
    return true;
}

bool PLAT_WriteSoundFile(const char* path, PlatSoundFileType type, int rate, int channels, const int16_t* samples,
                         size_t frames) {
    if (path == nullptr || rate <= 0 || channels < 1 || channels > 2 || (samples == nullptr && frames > 0))
        return false;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format =
        type == PlatSoundFileType::OggVorbis ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SndFile file(path, SFM_WRITE, &info);
    if (file.get() == nullptr) return false;
    return sf_writef_short(file.get(), samples, static_cast<sf_count_t>(frames)) == static_cast<sf_count_t>(frames);
}
