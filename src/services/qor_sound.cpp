// Sound effects and music: the effect table, volumes, pitched notes and the theme.
#include "services/qor_sound.h"

#include <string>

#include "core/qor_settings.h"
#include "engine/dd.h"
#include "platform/plat_audio.h"
#include "platform/plat_files.h"

namespace {

constexpr int kMixRate = 44100;
constexpr int kChannels = 32;
// One equal-tempered semitone, the twelfth root of two. Kept as the double
// 1.0594631: its nearest float is a shade larger, enough to move the pitched
// frequency by a hertz after a dozen steps.
constexpr double kSemitone = 1.0594631;
bool Quiet = false;

// Loop positions are in frames, the last one included.
const char* const FxName[QOR_SOUND_NUM_FX] = {
    "snd\\note.wav",
    "snd\\elv_start.wav",
    "snd\\elv_stop.wav",
    "snd\\beep1.wav",
    "snd\\beep2.wav",
    "snd\\beep3.wav",
    "snd\\beep4.wav",
    "snd\\beep_group.wav",
    "snd\\evil_visitor.wav",
    "snd\\evil_destroy.wav",
    "snd\\evil_laugh.wav",
    "snd\\evil_no.wav",
    "snd\\agent.wav",
    "snd\\foot.wav",
    "snd\\robot.wav",
    "snd\\robo_turn.wav",
    "snd\\electro.wav",
    "snd\\dialtone.wav",
    "snd\\dial_seq1.wav",
    "snd\\dial_seq2.wav",
    "snd\\modem_ring.wav",
    "snd\\modem_connect.wav",
    "snd\\computer_accomplished.wav",
    "snd\\computer_failed.wav",
    "snd\\agent_zap.wav",
};
const bool FxLoop[QOR_SOUND_NUM_FX] = {
    false, true, false, false, false, false, false, false, false, false, false, false, false,
    false, true, true,  true,  true,  false, false, false, false, false, false, false,
};
const int FxLoopStart[QOR_SOUND_NUM_FX] = {0, 4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const int FxLoopEnd[QOR_SOUND_NUM_FX] = {0, 7999,  0,     0,     0,     0, 0, 0, 0, 0, 0, 0, 0,
                                         0, 44099, 44099, 19536, 44099, 0, 0, 0, 0, 0, 0, 0};
const char* const MusicName[2] = {"snd\\qortune.ogg", ""};

PlatSample Sample[QOR_SOUND_NUM_FX] = {};
PlatSample Stream = 0;
int StreamChannel = -1;
PlatSample NewStream = 0;
QOR_SOUND_MusicType NewMusic = MUSIC_NONE;
QOR_SOUND_MusicType CurrentMusic = MUSIC_NONE;
int MusicFade = 0;

bool ValidFx(int fx) { return fx >= 0 && fx < QOR_SOUND_NUM_FX; }
bool ValidMusic(int m) { return m == MUSIC_THEME || m == MUSIC_NONE; }

int FxVolume() { return SoundFxVol * 255 / 100; }
int MusicChannelVolume() { return (100 - MusicFade) * (MusicVol * 255 / 100) / 100; }

PlatSample LoadFile(const char* name, bool loop) {
    if (name == nullptr || name[0] == '\0') return 0;
    return PLAT_AUDIO_LoadSample(PLAT_DataPath(name).c_str(), loop);
}

// The table's loop runs from FxLoopStart to FxLoopEnd inclusive; an end past
// the sample (a shorter recording than the table was made for) loops to its
// last frame.
void SetFxLoop(int fx) {
    const PlatSample s = Sample[fx];
    const int length = PLAT_AUDIO_SampleLength(s);
    int last = FxLoopEnd[fx];
    if (last >= length) {
        DDErrorLogf("QOR_SOUND_Initialise: Loop end %d past the end of the sample (%d frames), clamped.", last, length);
        DDErrorLog(FxName[fx]);
        last = length - 1;
    }
    if (!PLAT_AUDIO_SetLoopPoints(s, FxLoopStart[fx], last)) {
        DDErrorLogf("QOR_SOUND_Initialise: Loop start %d not inside the sample, the whole sample loops.",
                    FxLoopStart[fx]);
        DDErrorLog(FxName[fx]);
    }
    PLAT_AUDIO_SetLooping(s, true);
}

void ResetState() {
    for (PlatSample& s : Sample) s = 0;
    Stream = 0;
    StreamChannel = -1;
    NewStream = 0;
    NewMusic = MUSIC_NONE;
    CurrentMusic = MUSIC_NONE;
    MusicFade = 0;
}

// Starts a loaded sample paused, gives it its volume, then lets it play.
int Start(PlatSample sample, PlatChannelKind kind, int volume) {
    const int channel = PLAT_AUDIO_Play(sample, kind, true);
    if (channel < 0) return -1;
    PLAT_AUDIO_SetVolume(channel, volume);
    PLAT_AUDIO_SetPaused(channel, false);
    return channel;
}

}  // namespace

const char* QOR_SOUND_FxFileName(QOR_SOUND_FxType fx) { return ValidFx(fx) ? FxName[fx] : ""; }

void QOR_SOUND_Initialise() {
    QOR_SOUND_Cleanup();
    std::string why;
    if (!PLAT_AUDIO_Open(kMixRate, kChannels, &why)) {
        DDErrorLogf(
            "QOR_SOUND_Initialise: No sound output (%s); the sound system starts without a device and the game runs "
            "silent.",
            why.c_str());
        return;
    }
    DDErrorLogf("QOR_SOUND_Initialise: %s, %d Hz, %d channels, %d updates a second.", PLAT_AUDIO_DeviceName(),
                PLAT_AUDIO_MixRate(), PLAT_AUDIO_NumChannels(), PLAT_AUDIO_RefreshRate());
    for (QOR_SOUND_FxType fx = FX_NOTE; fx <= FX_AGENT_ZAP; fx++) {
        Sample[fx] = 0;
        if (FxName[fx][0] == '\0') continue;
        Sample[fx] = LoadFile(FxName[fx], false);
        if (Sample[fx] == 0) {
            DDErrorLog("LoadSample failed");
            DDErrorLog(FxName[fx]);
        } else if (FxLoop[fx]) {
            SetFxLoop(fx);
        }
    }
    PLAT_AUDIO_SetEffectMasterVolume(FxVolume());
}

void QOR_SOUND_Cleanup() {
    // Closing the output releases every sample; the handles go with it, so
    // calls after the clean-up find nothing loaded instead of stale handles.
    PLAT_AUDIO_Close();
    ResetState();
}

void QOR_SOUND_SetQuiet(bool quiet) { Quiet = quiet; }

bool QOR_SOUND_Quiet() { return Quiet; }

int QOR_SOUND_PlayFx(QOR_SOUND_FxType fx) {
    if (Quiet || !ValidFx(fx) || Sample[fx] == 0) return -1;
    return Start(Sample[fx], PlatChannelKind::Effect, FxVolume());
}

void QOR_SOUND_PlayFxPitch(QOR_SOUND_FxType fx, int semitones) {
    if (Quiet || !ValidFx(fx) || Sample[fx] == 0) return;
    const int channel = PLAT_AUDIO_Play(Sample[fx], PlatChannelKind::Effect, true);
    if (channel < 0) return;
    float f = static_cast<float>(PLAT_AUDIO_GetFrequency(channel));
    // The frequency stays a single-precision float between the steps.
    for (int i = 0; i < semitones; ++i) f = static_cast<float>(f * kSemitone);
    // Hundreds of semitones would leave the range of an int; no mixer plays
    // that high anyway, so the frequency stops at a million hertz.
    if (!(f < 1.0e6f)) f = 1.0e6f;
    PLAT_AUDIO_SetFrequency(channel, static_cast<int>(f));
    PLAT_AUDIO_SetVolume(channel, FxVolume());
    PLAT_AUDIO_SetPaused(channel, false);
}

void QOR_SOUND_StopFx(int channel) { PLAT_AUDIO_Stop(channel); }

void QOR_SOUND_SetFxVolume(int percent) { SoundFxVol = percent; }

void QOR_SOUND_LoadNewMusic(QOR_SOUND_MusicType music) {
    if (!ValidMusic(music) || MusicName[music][0] == '\0') return;
    // A track loaded ahead and never played would otherwise stay loaded for
    // the rest of the run.
    PLAT_AUDIO_FreeSample(NewStream);
    NewStream = LoadFile(MusicName[music], true);
    NewMusic = music;
}

void QOR_SOUND_PlayMusic(QOR_SOUND_MusicType music) {
    if (!ValidMusic(music) || music == CurrentMusic) return;
    if (Stream != 0) {
        PLAT_AUDIO_Stop(StreamChannel);
        PLAT_AUDIO_FreeSample(Stream);
    }
    Stream = 0;
    StreamChannel = -1;
    if (music == NewMusic) {
        Stream = NewStream;
        NewStream = 0;
        NewMusic = MUSIC_NONE;
    } else {
        Stream = LoadFile(MusicName[music], true);
    }
    if (Stream != 0) StreamChannel = Start(Stream, PlatChannelKind::Music, MusicChannelVolume());
    CurrentMusic = music;
}

void QOR_SOUND_StopMusic() {
    if (Stream != 0) {
        PLAT_AUDIO_Stop(StreamChannel);
        PLAT_AUDIO_FreeSample(Stream);
        CurrentMusic = MUSIC_NONE;
    }
    Stream = 0;
    StreamChannel = -1;
}

QOR_SOUND_MusicType QOR_SOUND_CurrentMusic() { return CurrentMusic; }

void QOR_SOUND_SetMusicVolume(int percent) {
    MusicVol = percent;
    if (Stream != 0) PLAT_AUDIO_SetVolume(StreamChannel, MusicChannelVolume());
}

void QOR_SOUND_SetMusicFade(int percent) {
    MusicFade = percent;
    if (Stream != 0) PLAT_AUDIO_SetVolume(StreamChannel, MusicChannelVolume());
}

int QOR_SOUND_MusicChannel() { return Stream != 0 ? StreamChannel : -1; }
