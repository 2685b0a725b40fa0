// Sound output over OpenAL Soft. A sample is a decoded sound held in one
// OpenAL buffer; a channel is one of a fixed pool of OpenAL sources. The calls
// mirror the small set of mixer operations the game was written against:
// load a sample (optionally looping between two frames), start it paused on a
// free channel, set the channel's volume (0-255) and frequency, unpause, stop.
//
// When every channel is busy, a new sound takes the channel of the oldest
// non-looping effect: the newest sound is the one the player is reacting to.
// The music's channel and looping effects are never taken, because their
// owners hold the channel number to stop them later; when only those are left
// the new sound is dropped and -1 returned.
#pragma once

#include <cstdint>
#include <string>

// A loaded sample; 0 is "no sample".
using PlatSample = int;

enum class PlatChannelKind { Effect, Music };

// --no-sound: Open then declines and the game runs silent. Headless runs
// (no window) are always silent.
void PLAT_AUDIO_SetEnabled(bool enabled);

// Opens the output device with `numChannels` channels. False, with the reason
// in `why`, when there is no output: every other call then does nothing and
// loading and playing fail quietly.
bool PLAT_AUDIO_Open(int mixRate, int numChannels, std::string* why);
void PLAT_AUDIO_Close();
bool PLAT_AUDIO_IsOpen();
const char* PLAT_AUDIO_DeviceName();
int PLAT_AUDIO_MixRate();
// Device updates a second (the mixing rate over the update size, which with
// the number of updates queued sets the latency of a new sound).
int PLAT_AUDIO_RefreshRate();
int PLAT_AUDIO_NumChannels();

// Reads a WAV or Ogg Vorbis file whole; 0 on failure.
PlatSample PLAT_AUDIO_LoadSample(const char* path, bool loop);
// Stops every channel playing the sample, then releases it.
void PLAT_AUDIO_FreeSample(PlatSample sample);
int PLAT_AUDIO_SampleLength(PlatSample sample);  // frames; 0 for no sample
int PLAT_AUDIO_SampleRate(PlatSample sample);
// Loop from frame `first` to frame `last`, both included. The caller keeps
// them inside the sample (a `last` past the end is cut to the last frame);
// false when nothing is left to loop or the sample is playing.
bool PLAT_AUDIO_SetLoopPoints(PlatSample sample, int first, int last);
void PLAT_AUDIO_SetLooping(PlatSample sample, bool loop);

// Starts the sample on a free channel (see above for a full pool); -1 when
// there is none or no such sample. A paused start holds the channel until
// it is unpaused or stopped.
int PLAT_AUDIO_Play(PlatSample sample, PlatChannelKind kind, bool paused);
void PLAT_AUDIO_SetVolume(int channel, int volume);  // 0-255, linear
void PLAT_AUDIO_SetPaused(int channel, bool paused);
void PLAT_AUDIO_Stop(int channel);
// The channel's playback rate in Hz: the sample's own rate times the pitch.
int PLAT_AUDIO_GetFrequency(int channel);
void PLAT_AUDIO_SetFrequency(int channel, int hz);
// Master volume (0-255) of the effect channels; music keeps its own volume.
void PLAT_AUDIO_SetEffectMasterVolume(int volume);

// Read-backs, for diagnostics and tests.
int PLAT_AUDIO_GetVolume(int channel);  // 0-255; -1 for no such channel
float PLAT_AUDIO_GetGain(int channel);  // the gain the mixer applies
bool PLAT_AUDIO_IsPlaying(int channel);
int PLAT_AUDIO_GetPosition(int channel);  // the frame being played
PlatSample PLAT_AUDIO_ChannelSample(int channel);
int PLAT_AUDIO_LastChannel();  // the channel of the latest start, or -1
// The loop as the buffer holds it: first frame and the frame after the last.
bool PLAT_AUDIO_GetLoopPoints(PlatSample sample, int* first, int* endExclusive);

// Test hooks: the next Open makes a device that mixes only when asked (no
// sound hardware, no real time), and Render mixes the next `frames` stereo
// 16-bit frames into `out`.
void PLAT_AUDIO_TestUseLoopback(bool on);
bool PLAT_AUDIO_TestRender(int16_t* out, int frames);
