// Audio output over OpenAL Soft: channels that play, loop, pitch and fade
// decoded samples.
#include "platform/plat_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/plat_display.h"
#include "platform/plat_soundfile.h"

namespace {

// While a device is looked for, ALSA and OpenAL print their complaints on the
// terminal ("cannot find card '0'"); on a machine without sound that is noise,
// and the log already says the game runs silent. Standard error goes to
// /dev/null for the scope and comes back afterwards.
class QuietStderr {
public:
    // Flushes first so that text already written still reaches the real standard error.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the old descriptor was saved; without it there would be no way back.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// A buffer of 0 marks an empty slot. Slots are emptied and reused but not erased, so the handles
// of other samples stay valid.
struct SampleSlot {
    ALuint buffer = 0;
    bool loop = false;
    int frames = 0;
    int rate = 0;
};

// The looping flag is copied from the sample at the start, so it describes the sound now on the
// channel even if the sample's setting changes later.
struct Channel {
    ALuint source = 0;
    PlatSample sample = 0;
    PlatChannelKind kind = PlatChannelKind::Effect;
    bool looping = false;
    bool held = false;     // started paused and not yet unpaused
    uint64_t started = 0;  // start order, for taking the oldest effect
    int volume = 255;
};

// The device, its context, the channel sources and the loaded samples; the
// destructor releases them in the order OpenAL needs (sources let go of their
// buffers before the buffers go, the context before the device).
class Output {
public:
    ~Output() {
        for (Channel& c : channels) {
            alSourceStop(c.source);
            alSourcei(c.source, AL_BUFFER, 0);
            alDeleteSources(1, &c.source);
        }
        for (SampleSlot& s : samples) {
            if (s.buffer != 0) alDeleteBuffers(1, &s.buffer);
        }
        alcMakeContextCurrent(nullptr);
        if (context != nullptr) alcDestroyContext(context);
        if (device != nullptr) alcCloseDevice(device);
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int rate = 0;
    std::vector<Channel> channels;
    std::vector<SampleSlot> samples;  // handle = index + 1
    uint64_t starts = 0;
    int lastChannel = -1;
    int effectMaster = 255;
};

std::unique_ptr<Output> g_out;
bool g_enabled = true;
bool g_useLoopback = false;

// Turns a handle into its slot; null when the output is closed, the handle is out of range or the
// sample was freed. The pointer goes into the vector, so it must not be kept across a load, which
// may move the slots.
SampleSlot* Slot(PlatSample sample) {
    if (!g_out || sample <= 0 || static_cast<size_t>(sample) > g_out->samples.size()) return nullptr;
    SampleSlot* s = &g_out->samples[static_cast<size_t>(sample) - 1];
    return s->buffer != 0 ? s : nullptr;
}

Channel* Chan(int channel) {
    if (!g_out || channel < 0 || static_cast<size_t>(channel) >= g_out->channels.size()) return nullptr;
    return &g_out->channels[static_cast<size_t>(channel)];
}

ALint SourceState(const Channel& c) {
    ALint state = AL_STOPPED;
    alGetSourcei(c.source, AL_SOURCE_STATE, &state);
    return state;
}

// A held channel has not been started in OpenAL, so its source state alone would make it look idle
// and the next sound would take it.
bool Busy(const Channel& c) {
    if (c.held) return true;
    const ALint state = SourceState(c);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Both factors are linear and multiply: an effect at volume 128 under a master of 128 gets about
// 0.25, music at 128 about 0.5. Needs an open output.
void ApplyGain(const Channel& c) {
    float gain = static_cast<float>(c.volume) / 255.0f;
    if (c.kind == PlatChannelKind::Effect) gain *= static_cast<float>(g_out->effectMaster) / 255.0f;
    alSourcef(c.source, AL_GAIN, gain);
}

// Takes the first idle channel, else the effect with the lowest start number that neither loops
// nor is held. With busy effects started as 7, 4 and 9 it returns index 1; if number 4 loops,
// index 0. Returns -1 when none may be taken.
int FindChannel() {
    auto& chans = g_out->channels;
    for (size_t i = 0; i < chans.size(); ++i) {
        if (!Busy(chans[i])) return static_cast<int>(i);
    }
    int oldest = -1;
    for (size_t i = 0; i < chans.size(); ++i) {
        const Channel& c = chans[i];
        if (c.kind != PlatChannelKind::Effect || c.looping || c.held) continue;
        if (oldest < 0 || c.started < chans[static_cast<size_t>(oldest)].started) oldest = static_cast<int>(i);
    }
    return oldest;
}

// Fills in an Output that already owns its device. On failure whatever was made stays in it, and
// its destructor cleans up.
bool MakeContext(Output& out, const ALCint* attributes, int numChannels) {
    out.context = alcCreateContext(out.device, attributes);
    if (out.context == nullptr || !alcMakeContextCurrent(out.context)) return false;
    // Clears an older error so that the check after each source sees only its own.
    alGetError();
    for (int i = 0; i < numChannels; ++i) {
        Channel c;
        alGenSources(1, &c.source);
        // Running out of sources is not a failure: the pool is simply smaller than asked for, and
        // only an empty one is refused.
        if (alGetError() != AL_NO_ERROR) break;
        // Sounds are not placed in space: no distance attenuation, no panning.
        alSourcei(c.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(c.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(c.source, AL_ROLLOFF_FACTOR, 0.0f);
        out.channels.push_back(c);
    }
    return !out.channels.empty();
}

}  // namespace

void PLAT_AUDIO_SetEnabled(bool enabled) { g_enabled = enabled; }
void PLAT_AUDIO_TestUseLoopback(bool on) { g_useLoopback = on; }

// Everything is built in a local Output that moves into g_out only when complete, so a failed open
// leaves the output closed. The old one must go first: its destructor clears the current context,
// which would otherwise be the new one.
bool PLAT_AUDIO_Open(int mixRate, int numChannels, std::string* why) {
    PLAT_AUDIO_Close();
    std::string reason;
    auto out = std::make_unique<Output>();
    out->rate = mixRate;
    if (g_useLoopback) {
        const auto openLoopback =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        out->device = openLoopback ? openLoopback(nullptr) : nullptr;
        out->loopback = true;
        // A loopback device has to be told the format it renders; 16-bit stereo matches the buffer
        // the test render call fills.
        const ALCint attributes[] = {
            ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, mixRate, 0};
        if (out->device == nullptr) reason = "no loopback device";
        else if (!MakeContext(*out, attributes, numChannels)) reason = "the loopback device refused a context";
    } else if (!g_enabled) {
        reason = "sound switched off";
    } else if (PLAT_Config().headless) {
        reason = "headless run";
    } else {
        const QuietStderr quiet;
        out->device = alcOpenDevice(nullptr);
        const ALCint attributes[] = {ALC_FREQUENCY, mixRate, 0};
        if (out->device == nullptr) reason = "no audio device";
        else if (!MakeContext(*out, attributes, numChannels)) reason = "the audio device refused a context";
        if (!reason.empty()) out.reset();  // closed while still quiet
    }
    if (!reason.empty()) {
        if (why) *why = reason;
        return false;
    }
    // The device may run at another rate than the one requested, so the real one is kept.
    ALCint rate = 0;
    alcGetIntegerv(out->device, ALC_FREQUENCY, 1, &rate);
    if (rate > 0) out->rate = rate;
    g_out = std::move(out);
    return true;
}

void PLAT_AUDIO_Close() { g_out.reset(); }
bool PLAT_AUDIO_IsOpen() { return g_out != nullptr; }

const char* PLAT_AUDIO_DeviceName() {
    if (!g_out) return "";
    const ALCchar* name = alcGetString(g_out->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

int PLAT_AUDIO_MixRate() { return g_out ? g_out->rate : 0; }

int PLAT_AUDIO_RefreshRate() {
    if (!g_out) return 0;
    ALCint refresh = 0;
    alcGetIntegerv(g_out->device, ALC_REFRESH, 1, &refresh);
    return refresh;
}

int PLAT_AUDIO_NumChannels() { return g_out ? static_cast<int>(g_out->channels.size()) : 0; }

// Decodes the file, copies it into a new OpenAL buffer and stores it in the first empty slot, or a
// new one at the end. The handle is the index plus one, so the first slot gives 1 and 0 stays free
// to mean failure.
PlatSample PLAT_AUDIO_LoadSample(const char* path, bool loop) {
    if (!g_out) return 0;
    PlatSoundData data;
    if (!PLAT_ReadSoundFile(path, &data)) return 0;
    alGetError();
    SampleSlot slot;
    alGenBuffers(1, &slot.buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = data.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(slot.buffer, format, data.samples.data(), static_cast<ALsizei>(data.samples.size() * sizeof(int16_t)),
                 data.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &slot.buffer);
        return 0;
    }
    slot.loop = loop;
    slot.frames = static_cast<int>(data.Frames());
    slot.rate = data.rate;
    auto& samples = g_out->samples;
    auto freeSlot = std::find_if(samples.begin(), samples.end(), [](const SampleSlot& s) { return s.buffer == 0; });
    // The insert returns an iterator to the new slot, which the handle calculation below needs
    // since the vector may have moved.
    if (freeSlot == samples.end()) freeSlot = samples.insert(samples.end(), slot);
    else *freeSlot = slot;
    return static_cast<PlatSample>(freeSlot - samples.begin()) + 1;
}

// OpenAL does not delete a buffer still attached to a source, so each channel that refers to the
// sample is detached first. That includes channels whose sound has ended, as they keep their
// sample.
void PLAT_AUDIO_FreeSample(PlatSample sample) {
    SampleSlot* s = Slot(sample);
    if (s == nullptr) return;
    for (Channel& c : g_out->channels) {
        if (c.sample != sample) continue;
        alSourceStop(c.source);
        alSourcei(c.source, AL_BUFFER, 0);
        c.sample = 0;
        c.held = false;
    }
    alDeleteBuffers(1, &s->buffer);
    *s = SampleSlot{};
}

int PLAT_AUDIO_SampleLength(PlatSample sample) {
    const SampleSlot* s = Slot(sample);
    return s ? s->frames : 0;
}

int PLAT_AUDIO_SampleRate(PlatSample sample) {
    const SampleSlot* s = Slot(sample);
    return s ? s->rate : 0;
}

bool PLAT_AUDIO_SetLoopPoints(PlatSample sample, int first, int last) {
    const SampleSlot* s = Slot(sample);
    if (s == nullptr) return false;
    // OpenAL's loop end is the frame after the last one played.
    const ALint points[2] = {std::max(first, 0), std::min(last, s->frames - 1) + 1};
    // For 1000 frames, a loop from 200 to 5000 becomes 200 and 1000; a first frame of 1000 leaves
    // nothing and is refused.
    if (points[0] >= points[1]) return false;
    alGetError();
    // OpenAL rejects new loop points while the buffer is attached to a source; that error becomes
    // the false result.
    alBufferiv(s->buffer, AL_LOOP_POINTS_SOFT, points);
    return alGetError() == AL_NO_ERROR;
}

// Only affects later starts; a channel already playing keeps the setting it began with.
void PLAT_AUDIO_SetLooping(PlatSample sample, bool loop) {
    SampleSlot* s = Slot(sample);
    if (s != nullptr) s->loop = loop;
}

bool PLAT_AUDIO_GetLoopPoints(PlatSample sample, int* first, int* endExclusive) {
    const SampleSlot* s = Slot(sample);
    if (s == nullptr) return false;
    ALint points[2] = {0, 0};
    alGetError();
    alGetBufferiv(s->buffer, AL_LOOP_POINTS_SOFT, points);
    if (alGetError() != AL_NO_ERROR) return false;
    *first = points[0];
    *endExclusive = points[1];
    return true;
}

// Sets up every property an earlier sound may have left on the channel, so volume and frequency
// must be set after this call, not before.
int PLAT_AUDIO_Play(PlatSample sample, PlatChannelKind kind, bool paused) {
    const SampleSlot* s = Slot(sample);
    if (s == nullptr) return -1;
    const int index = FindChannel();
    if (index < 0) return -1;
    Channel& c = g_out->channels[static_cast<size_t>(index)];
    // A taken channel may still be playing, and a source's buffer can't be exchanged until it is
    // stopped.
    alSourceStop(c.source);
    alSourcei(c.source, AL_BUFFER, 0);
    alSourcei(c.source, AL_BUFFER, static_cast<ALint>(s->buffer));
    alSourcei(c.source, AL_LOOPING, s->loop ? AL_TRUE : AL_FALSE);
    alSourcef(c.source, AL_PITCH, 1.0f);
    c.sample = sample;
    c.kind = kind;
    c.looping = s->loop;
    c.volume = 255;
    // Numbers grow with each start, so the smallest one in the pool is the oldest sound.
    c.started = ++g_out->starts;
    c.held = paused;
    // Must follow the kind and volume above, since the gain is worked out from both.
    ApplyGain(c);
    if (!paused) alSourcePlay(c.source);
    g_out->lastChannel = index;
    return index;
}

void PLAT_AUDIO_SetVolume(int channel, int volume) {
    Channel* c = Chan(channel);
    if (c == nullptr) return;
    c->volume = std::clamp(volume, 0, 255);
    ApplyGain(*c);
}

// Unpausing acts only on a held or paused channel, so it doesn't restart a sound that has ended or
// been stopped.
void PLAT_AUDIO_SetPaused(int channel, bool paused) {
    Channel* c = Chan(channel);
    if (c == nullptr || c->sample == 0) return;
    if (paused) {
        if (SourceState(*c) == AL_PLAYING) alSourcePause(c->source);
    } else if (c->held || SourceState(*c) == AL_PAUSED) {
        // The same play call starts a held sound from its beginning and resumes a paused one where
        // it stood.
        c->held = false;
        alSourcePlay(c->source);
    }
}

// Dropping the hold frees a channel that was never unpaused. The sample stays attached until the
// next start or until it is freed.
void PLAT_AUDIO_Stop(int channel) {
    Channel* c = Chan(channel);
    if (c == nullptr) return;
    c->held = false;
    alSourceStop(c->source);
}

int PLAT_AUDIO_GetFrequency(int channel) {
    const Channel* c = Chan(channel);
    const SampleSlot* s = c ? Slot(c->sample) : nullptr;
    if (s == nullptr) return 0;
    ALfloat pitch = 1.0f;
    alGetSourcef(c->source, AL_PITCH, &pitch);
    // Rounds because the pitch is a float: a 22050 Hz sample at pitch 1.5 reads back as 33075.
    return static_cast<int>(std::lround(static_cast<double>(s->rate) * pitch));
}

// OpenAL has no rate per source, so the frequency is set as a pitch: 44100 Hz on a 22050 Hz sample
// is 2.0.
void PLAT_AUDIO_SetFrequency(int channel, int hz) {
    const Channel* c = Chan(channel);
    const SampleSlot* s = c ? Slot(c->sample) : nullptr;
    if (s == nullptr || hz <= 0) return;
    alSourcef(c->source, AL_PITCH, static_cast<float>(static_cast<double>(hz) / s->rate));
}

// Applies to sounds already playing and is kept for later starts. It lives in the Output, so it is
// ignored while closed and is back at 255 after each open.
void PLAT_AUDIO_SetEffectMasterVolume(int volume) {
    if (!g_out) return;
    g_out->effectMaster = std::clamp(volume, 0, 255);
    for (const Channel& c : g_out->channels) ApplyGain(c);
}

int PLAT_AUDIO_GetVolume(int channel) {
    const Channel* c = Chan(channel);
    return c ? c->volume : -1;
}

float PLAT_AUDIO_GetGain(int channel) {
    const Channel* c = Chan(channel);
    if (c == nullptr) return 0.0f;
    ALfloat gain = 0.0f;
    alGetSourcef(c->source, AL_GAIN, &gain);
    return gain;
}

// False for a paused channel too, although such a channel still counts as busy when one is looked
// for.
bool PLAT_AUDIO_IsPlaying(int channel) {
    const Channel* c = Chan(channel);
    return c != nullptr && !c->held && SourceState(*c) == AL_PLAYING;
}

int PLAT_AUDIO_GetPosition(int channel) {
    const Channel* c = Chan(channel);
    if (c == nullptr) return 0;
    ALint offset = 0;
    alGetSourcei(c->source, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

// Names the last sample started here even after it has ended; 0 if there was none or it was freed.
PlatSample PLAT_AUDIO_ChannelSample(int channel) {
    const Channel* c = Chan(channel);
    return c ? c->sample : 0;
}

int PLAT_AUDIO_LastChannel() { return g_out ? g_out->lastChannel : -1; }

// Refuses a real device, which mixes by itself. The buffer needs two values per frame: 480 frames
// fill 960.
bool PLAT_AUDIO_TestRender(int16_t* out, int frames) {
    if (!g_out || !g_out->loopback || frames <= 0) return false;
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (render == nullptr) return false;
    render(g_out->device, out, frames);
    return true;
}
