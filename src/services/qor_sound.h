// Sound effects and music. Every effect is loaded once at start-up and plays
// on a channel of its own at the effect volume; the one music track is loaded
// whole and loops on its own channel at the music volume. Without an audio
// device every call still works and nothing is heard.
#pragma once

#include "engine/dd_enum.h"

enum QOR_SOUND_FxType : int {
    FX_NOTE = 0,
    FX_ELV_START,
    FX_ELV_STOP,
    FX_BEEP1,
    FX_BEEP2,
    FX_BEEP3,
    FX_BEEP4,
    FX_BEEP_GROUP,
    FX_EVIL_VISITOR,
    FX_EVIL_DESTROY,
    FX_EVIL_LAUGH,
    FX_EVIL_NO,
    FX_AGENT,
    FX_FOOT,
    FX_ROBOT,
    FX_ROBO_TURN,
    FX_ELECTRO,
    FX_DIALTONE,
    FX_DIAL_SEQ1,
    FX_DIAL_SEQ2,
    FX_MODEM_RING,
    FX_MODEM_CONNECT,
    FX_COMPUTER_ACCOMPLISHED,
    FX_COMPUTER_FAILED,
    FX_AGENT_ZAP,
};
constexpr int QOR_SOUND_NUM_FX = 25;

DDENUM_INCREMENT(QOR_SOUND_FxType)

enum QOR_SOUND_MusicType : int { MUSIC_THEME = 0, MUSIC_NONE = 1 };

// The effect files, by effect ("snd\note.wav"...); "" for none.
const char* QOR_SOUND_FxFileName(QOR_SOUND_FxType fx);

void QOR_SOUND_Initialise();
void QOR_SOUND_Cleanup();

// Returns the channel, or -1 when the effect is not loaded (or there is no
// sound): keep it to stop a looping effect, -1 meaning nothing to stop.
int QOR_SOUND_PlayFx(QOR_SOUND_FxType fx);
// While quiet, effects are not started (PlayFx gives -1): a planner running
// the game ahead makes no sound of what has not happened.
void QOR_SOUND_SetQuiet(bool quiet);
bool QOR_SOUND_Quiet();
// Plays the effect `semitones` equal-tempered semitones higher.
void QOR_SOUND_PlayFxPitch(QOR_SOUND_FxType fx, int semitones);
void QOR_SOUND_StopFx(int channel);
// Percent; effects already playing keep their volume.
void QOR_SOUND_SetFxVolume(int percent);

void QOR_SOUND_LoadNewMusic(QOR_SOUND_MusicType music);
void QOR_SOUND_PlayMusic(QOR_SOUND_MusicType music);
void QOR_SOUND_StopMusic();
QOR_SOUND_MusicType QOR_SOUND_CurrentMusic();
void QOR_SOUND_SetMusicVolume(int percent);
void QOR_SOUND_SetMusicFade(int percent);
// The channel the music plays on, -1 when none is loaded.
int QOR_SOUND_MusicChannel();
