// Tests of the sound module through its test seam.
#include <algorithm>
#include <filesystem>

#include "services/sound_fixture.h"

namespace {

using qt::SoundTest;

// Drives the sound module through its calls over files the fixture writes, and reads the outcome
// back from the audio platform and the log. Most tests write the sounds, alter or remove single
// files and only then call QOR_SOUND_Initialise, so that the effects are loaded from the altered
// files. Output moves on only in Render, so a position read twice without it has to be the same.
// The SoundRun tests start the game executable instead and read the log it leaves in a temporary
// user folder.
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// The line after `text`, or "" when there is none.
std::string LineAfter(const std::vector<std::string>& lines, const std::string& text) {
    auto it = std::find(lines.begin(), lines.end(), text);
    // A match on the last line has no successor, so both cases are ruled out before the iterator
    // moves on. When the text occurs more than once, the first occurrence decides.
    if (it == lines.end() || it + 1 == lines.end()) return "";
    return *(it + 1);
}

TEST_F(SoundTest, EffectVolumeFollowsThePercentSetting) {
    WriteAllSounds();
    QOR_SOUND_Initialise();
    struct Case {
        int percent;
        int volume;
    };
    // The expected volume is percent * 255 / 100 with the fraction dropped: 50 gives 127.5 and so
    // 127, 10 gives 25.5 and so 25.
    for (const Case c : {Case{100, 255}, Case{50, 127}, Case{10, 25}, Case{0, 0}}) {
        SCOPED_TRACE(c.percent);
        QOR_SOUND_SetFxVolume(c.percent);
        const int channel = QOR_SOUND_PlayFx(FX_BEEP1);
        ASSERT_GE(channel, 0);
        EXPECT_EQ(PLAT_AUDIO_GetVolume(channel), c.volume);
        // The gain follows the truncated volume and not the percentage: at 50 percent it is 127 /
        // 255 = 0.498, and a plain 0.5 would miss the tolerance.
        EXPECT_NEAR(PLAT_AUDIO_GetGain(channel), c.volume / 255.0f, 1e-4f);
        // This holds at 0 percent too: a muted effect still takes a channel and runs on it.
        EXPECT_TRUE(PLAT_AUDIO_IsPlaying(channel));
    }
}

// The setting is applied when an effect starts. Of two channels with the same effect, the first
// therefore stays at 255 and the second starts at 127.
TEST_F(SoundTest, EffectsAlreadyPlayingKeepTheirVolume) {
    WriteAllSounds();
    QOR_SOUND_Initialise();
    const int loud = QOR_SOUND_PlayFx(FX_ROBOT);
    QOR_SOUND_SetFxVolume(50);
    const int quiet = QOR_SOUND_PlayFx(FX_ROBOT);
    EXPECT_EQ(PLAT_AUDIO_GetVolume(loud), 255);
    EXPECT_EQ(PLAT_AUDIO_GetVolume(quiet), 127);
}

// The expected volume is the setting scaled to 255, less the share the fade takes, with the
// fraction dropped. Unlike an effect's volume, it changes on the channel that is already playing.
TEST_F(SoundTest, MusicVolumeAndFade) {
    WriteAllSounds();
    QOR_SOUND_Initialise();
    QOR_SOUND_PlayMusic(MUSIC_THEME);
    const int channel = QOR_SOUND_MusicChannel();
    ASSERT_GE(channel, 0);
    EXPECT_EQ(PLAT_AUDIO_GetVolume(channel), 204);  // 80 % with no fade
    QOR_SOUND_SetMusicFade(50);
    EXPECT_EQ(PLAT_AUDIO_GetVolume(channel), 102);  // 50 * 204 / 100
    // The fade of 50 is still in force, so the full setting shows up as 127 and not as 255.
    QOR_SOUND_SetMusicVolume(100);
    EXPECT_EQ(PLAT_AUDIO_GetVolume(channel), 127);  // 50 * 255 / 100
    QOR_SOUND_SetMusicFade(100);
    EXPECT_EQ(PLAT_AUDIO_GetVolume(channel), 0);
    // The fade is taken back before the next setting is tried, because under a fade of 100 every
    // setting would read 0.
    QOR_SOUND_SetMusicFade(0);
    QOR_SOUND_SetMusicVolume(33);
    EXPECT_EQ(PLAT_AUDIO_GetVolume(channel), 84);  // 33 * 255 / 100
    // The music is not an effect: the effect volume leaves it alone.
    QOR_SOUND_SetFxVolume(0);
    EXPECT_EQ(PLAT_AUDIO_GetVolume(channel), 84);
}

TEST_F(SoundTest, PitchRaisesTheFrequencyBySemitones) {
    WriteAllSounds();
    // The fixture writes every effect at 44100 Hz, so two are rewritten at other rates before
    // loading. Otherwise a base frequency fixed at 44100 would pass as well.
    WriteSound("snd\\beep2.wav", 22050, 22050);  // the rate is the sample's own, not the mixer's
    WriteSound("snd\\beep3.wav", 48000, 48000);
    QOR_SOUND_Initialise();
    struct Case {
        QOR_SOUND_FxType fx;
        int semitones;
        int frequency;
    };
    // A negative count leaves the frequency alone, so -3 expects the same 44100 as 0. One semitone
    // gives 44100 * 1.0594631 = 46722.3, cut to 46722, and twelve make an octave, 88200.
    const Case cases[] = {
        {FX_NOTE, 0, 44100},
        {FX_NOTE, -3, 44100},
        {FX_NOTE, 1, 46722},
        {FX_NOTE, 12, 88200},
        {FX_BEEP2, 0, 22050},
        {FX_BEEP2, 1, 23361},
        {FX_BEEP2, 12, 44100},
        // Each step multiplies the float frequency by 1.0594631 itself, not by
        // its float rounding, which would give 96000.
        {FX_BEEP3, 12, 95999},
        // Far past any useful pitch the frequency stops instead of overflowing.
        {FX_BEEP3, 400, 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fx << " +" << c.semitones);
        // The pitched effect's channel is found through PLAT_AUDIO_LastChannel. The value from
        // before the call shows that a new channel was started; without it the checks could read
        // the channel of the previous case.
        const int before = PLAT_AUDIO_LastChannel();
        QOR_SOUND_PlayFxPitch(c.fx, c.semitones);
        const int channel = PLAT_AUDIO_LastChannel();
        ASSERT_NE(channel, before);  // a channel of its own every time
        EXPECT_EQ(PLAT_AUDIO_GetFrequency(channel), c.frequency);
        EXPECT_EQ(PLAT_AUDIO_GetVolume(channel), 255);
        EXPECT_TRUE(PLAT_AUDIO_IsPlaying(channel));
    }
}

TEST_F(SoundTest, PlayMusicTwiceStartsOnceAndAfterStopFromTheBeginning) {
    WriteAllSounds();
    QOR_SOUND_Initialise();
    QOR_SOUND_PlayMusic(MUSIC_THEME);
    const int channel = QOR_SOUND_MusicChannel();
    ASSERT_GE(channel, 0);
    EXPECT_EQ(QOR_SOUND_CurrentMusic(), MUSIC_THEME);
    // This is a tenth of a second of the track. The check below asks for 4000 frames and not the
    // full 4410, which leaves the mixer some slack but is far enough from 0 to reveal a restart.
    Render(4410);
    const int position = PLAT_AUDIO_GetPosition(channel);
    EXPECT_GE(position, 4000);

    QOR_SOUND_PlayMusic(MUSIC_THEME);  // already playing: nothing happens
    EXPECT_EQ(QOR_SOUND_MusicChannel(), channel);
    // Nothing is rendered between the two reads, so any difference would mean that the second call
    // had touched the track.
    EXPECT_EQ(PLAT_AUDIO_GetPosition(channel), position);
    EXPECT_TRUE(PLAT_AUDIO_IsPlaying(channel));

    QOR_SOUND_StopMusic();
    EXPECT_EQ(QOR_SOUND_CurrentMusic(), MUSIC_NONE);
    EXPECT_EQ(QOR_SOUND_MusicChannel(), -1);
    // The channel number from before the stop is needed here, since the module itself now answers
    // -1.
    EXPECT_FALSE(PLAT_AUDIO_IsPlaying(channel));

    QOR_SOUND_PlayMusic(MUSIC_THEME);
    const int again = QOR_SOUND_MusicChannel();
    ASSERT_GE(again, 0);
    // A track that was resumed instead of restarted would stand at 4000 or later.
    EXPECT_EQ(PLAT_AUDIO_GetPosition(again), 0);
    EXPECT_TRUE(PLAT_AUDIO_IsPlaying(again));
}

TEST_F(SoundTest, MusicLoopsAndPlayingNoneStopsIt) {
    WriteAllSounds();
    QOR_SOUND_Initialise();
    QOR_SOUND_PlayMusic(MUSIC_THEME);
    const int channel = QOR_SOUND_MusicChannel();
    // That is 132300 frames against the 88200 in the file, so a track that did not loop would have
    // ended a second earlier.
    Render(44100 * 3);  // past the end of the two-second track
    EXPECT_TRUE(PLAT_AUDIO_IsPlaying(channel));
    // Playing MUSIC_NONE leaves the same state as QOR_SOUND_StopMusic: no current track and a
    // channel of -1.
    QOR_SOUND_PlayMusic(MUSIC_NONE);
    EXPECT_FALSE(PLAT_AUDIO_IsPlaying(channel));
    EXPECT_EQ(QOR_SOUND_CurrentMusic(), MUSIC_NONE);
    EXPECT_EQ(QOR_SOUND_MusicChannel(), -1);
}

TEST_F(SoundTest, MusicLoadedAheadPlaysWithoutLoading) {
    WriteAllSounds();
    QOR_SOUND_Initialise();
    QOR_SOUND_LoadNewMusic(MUSIC_THEME);
    // With the file gone, the music can only come from what QOR_SOUND_LoadNewMusic has already
    // taken in. A second attempt to open it by name would fail.
    std::filesystem::remove(PLAT_DataPath("snd\\qortune.ogg"));
    QOR_SOUND_PlayMusic(MUSIC_THEME);
    EXPECT_TRUE(PLAT_AUDIO_IsPlaying(QOR_SOUND_MusicChannel()));
}

TEST_F(SoundTest, MissingMusicIsSilentWithoutAMessage) {
    WriteAllSounds();
    std::filesystem::remove(PLAT_DataPath("snd\\qortune.ogg"));
    QOR_SOUND_Initialise();
    // Counted after the start-up, so that only lines added by the failed load and by the three
    // calls made without a channel can change the number.
    const size_t lines = Log().size();
    QOR_SOUND_PlayMusic(MUSIC_THEME);
    EXPECT_EQ(QOR_SOUND_MusicChannel(), -1);
    // The track counts as current although nothing is heard. Code that needs to know whether music
    // really plays has to look at the channel.
    EXPECT_EQ(QOR_SOUND_CurrentMusic(), MUSIC_THEME);
    QOR_SOUND_SetMusicVolume(50);
    QOR_SOUND_SetMusicFade(10);
    QOR_SOUND_StopMusic();
    EXPECT_EQ(Log().size(), lines);
}

TEST_F(SoundTest, AnEffectThatFailsToLoadIsLoggedAndSilent) {
    WriteAllSounds();
    std::filesystem::remove(PLAT_DataPath("snd\\beep3.wav"));
    const char truncated[] = "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0";  // a header cut short
    // The header contains zero bytes, so the string gets an explicit length, less 1 for the
    // terminator. Built from the pointer alone it would end at the first zero, after five bytes.
    ASSERT_TRUE(qt::WriteFile(PLAT_DataPath("snd\\foot.wav"), std::string(truncated, sizeof truncated - 1)));
    QOR_SOUND_Initialise();
    EXPECT_EQ(QOR_SOUND_PlayFx(FX_BEEP3), -1);
    EXPECT_EQ(QOR_SOUND_PlayFx(FX_FOOT), -1);
    const int before = PLAT_AUDIO_LastChannel();
    QOR_SOUND_PlayFxPitch(FX_FOOT, 3);
    // A pitched effect without a sample must not start a channel, so the last channel stays the
    // one FX_BEEP4 will come after.
    EXPECT_EQ(PLAT_AUDIO_LastChannel(), before);
    EXPECT_GE(QOR_SOUND_PlayFx(FX_BEEP4), 0);  // the others are not affected

    const std::vector<std::string> log = Log();
    // A missing file and a damaged one are reported alike, once each, however often the effect is
    // played afterwards.
    EXPECT_EQ(std::count(log.begin(), log.end(), "LoadSample failed"), 2);
    EXPECT_TRUE(Contains(log, "snd\\beep3.wav"));
    EXPECT_TRUE(Contains(log, "snd\\foot.wav"));
    // The file name is logged on the line after the message. The first failure belongs to
    // beep3.wav, so a name that came before its message, or was paired with the other failure,
    // would be noticed here.
    auto first = std::find(log.begin(), log.end(), "LoadSample failed");
    ASSERT_NE(first, log.end());
    EXPECT_EQ(*(first + 1), "snd\\beep3.wav");
}

TEST_F(SoundTest, LoopPointsComeFromTheEffectTable) {
    WriteAllSounds();
    QOR_SOUND_Initialise();
    struct Case {
        QOR_SOUND_FxType fx;
        int first;
        int end;  // the frame after the last one looped
    };
    // The table counts the last looped frame in, while the end read back is one past it: the
    // robot's 44099 becomes 44100, the whole one-second file. FX_ELV_START is the case that loops
    // over only a part, frames 4000 to 7999.
    for (const Case c : {Case{FX_ELV_START, 4000, 8000}, Case{FX_ROBOT, 0, 44100}, Case{FX_ELECTRO, 0, 19537},
                         Case{FX_DIALTONE, 0, 44100}}) {
        SCOPED_TRACE(c.fx);
        const int channel = QOR_SOUND_PlayFx(c.fx);
        ASSERT_GE(channel, 0);
        int first = -1, end = -1;
        // Loop points belong to the sample and not to the channel, hence the step through
        // PLAT_AUDIO_ChannelSample.
        ASSERT_TRUE(PLAT_AUDIO_GetLoopPoints(PLAT_AUDIO_ChannelSample(channel), &first, &end));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(end, c.end);
    }
}

TEST_F(SoundTest, LoopingEffectsPlayOnUntilStoppedOthersEnd) {
    WriteAllSounds();
    WriteSound("snd\\beep1.wav", 44100, 4410);
    QOR_SOUND_Initialise();
    const int motor = QOR_SOUND_PlayFx(FX_ELV_START);
    const int beep = QOR_SOUND_PlayFx(FX_BEEP1);
    ASSERT_GE(motor, 0);
    ASSERT_NE(beep, motor);
    // Two seconds are twice the length of the motor's file and far more than the beep's 4410
    // frames, so a channel still playing afterwards must be looping.
    Render(44100 * 2);
    EXPECT_TRUE(PLAT_AUDIO_IsPlaying(motor));
    // Once past the start, the motor runs round its loop: frames 4000 to 7999.
    const int position = PLAT_AUDIO_GetPosition(motor);
    EXPECT_GE(position, 4000);
    EXPECT_LT(position, 8000);
    EXPECT_FALSE(PLAT_AUDIO_IsPlaying(beep));
    // A looping effect does not end by itself, so whoever starts one has to keep the channel
    // number in order to stop it.
    QOR_SOUND_StopFx(motor);
    EXPECT_FALSE(PLAT_AUDIO_IsPlaying(motor));
    QOR_SOUND_StopFx(-1);  // "nothing playing" is safe to stop
}

TEST_F(SoundTest, ALoopEndPastTheSampleIsClampedAndNamed) {
    WriteAllSounds();
    WriteSound("snd\\robot.wav", 22050, 22050);     // the table loops to 44099
    WriteSound("snd\\elv_start.wav", 44100, 3000);  // the loop would start at 4000
    QOR_SOUND_Initialise();
    int first = -1, end = -1;
    const int robot = QOR_SOUND_PlayFx(FX_ROBOT);
    ASSERT_TRUE(PLAT_AUDIO_GetLoopPoints(PLAT_AUDIO_ChannelSample(robot), &first, &end));
    EXPECT_EQ(first, 0);
    // The loop is shortened to what the file holds, frames 0 to 22049, and is not dropped.
    EXPECT_EQ(end, 22050);
    const int motor = QOR_SOUND_PlayFx(FX_ELV_START);
    ASSERT_TRUE(PLAT_AUDIO_GetLoopPoints(PLAT_AUDIO_ChannelSample(motor), &first, &end));
    EXPECT_EQ(first, 0);  // nothing to loop at 4000: the whole sample loops
    EXPECT_EQ(end, 3000);
    // This is more than fourteen times the 3000 frames of the sample, so the motor can only be
    // playing still if the fallback loop works.
    Render(44100);
    EXPECT_TRUE(PLAT_AUDIO_IsPlaying(motor));

    const std::vector<std::string> log = Log();
    // LineAfter ties each message to the file it is about. Looking for the two lines separately
    // would not show that they belong together.
    EXPECT_EQ(
        LineAfter(log, "QOR_SOUND_Initialise: Loop end 44099 past the end of the sample (22050 frames), clamped."),
        "snd\\robot.wav");
    EXPECT_EQ(LineAfter(log, "QOR_SOUND_Initialise: Loop start 4000 not inside the sample, the whole sample loops."),
              "snd\\elv_start.wav");
}

TEST_F(SoundTest, EffectsNeverCutEachOtherOff) {
    WriteAllSounds();
    QOR_SOUND_Initialise();
    // The same effect is started twice with nothing rendered in between, so both must run at once
    // on channels of their own.
    const int a = QOR_SOUND_PlayFx(FX_NOTE);
    const int b = QOR_SOUND_PlayFx(FX_NOTE);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(PLAT_AUDIO_IsPlaying(a));
    EXPECT_TRUE(PLAT_AUDIO_IsPlaying(b));
}

TEST_F(SoundTest, AFullPoolGivesUpTheOldestEffectButNeverMusicOrLoops) {
    WriteAllSounds();
    QOR_SOUND_Initialise();
    ASSERT_EQ(PLAT_AUDIO_NumChannels(), 32);
    QOR_SOUND_PlayMusic(MUSIC_THEME);
    const int music = QOR_SOUND_MusicChannel();
    std::vector<int> loops, shots;
    // One music channel, 21 loops and 10 one-shots fill the 32 channels exactly.
    for (int i = 0; i < 21; ++i) loops.push_back(QOR_SOUND_PlayFx(FX_ROBOT));
    for (int i = 0; i < 10; ++i) shots.push_back(QOR_SOUND_PlayFx(FX_NOTE));
    ASSERT_EQ(std::count(shots.begin(), shots.end(), -1), 0);

    // All 32 are busy: each new effect takes the oldest one-shot, in turn.
    const PlatSample note = PLAT_AUDIO_ChannelSample(shots[0]);
    // The list is in starting order, so the oldest one-shot is shots[0], and the i-th new effect
    // has to land on the i-th channel.
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_EQ(QOR_SOUND_PlayFx(FX_BEEP1), shots[i]);
    // The ten beeps are now the one-shots, and the oldest of them is on shots[0] again, so the
    // order goes round.
    EXPECT_EQ(QOR_SOUND_PlayFx(FX_BEEP2), shots[0]);
    for (int c : shots) EXPECT_NE(PLAT_AUDIO_ChannelSample(c), note);
    // The loops were started before all the one-shots. A choice by age alone would have taken them
    // first.
    for (int c : loops) EXPECT_EQ(PLAT_AUDIO_ChannelSample(c), PLAT_AUDIO_ChannelSample(loops[0]));
    for (int c : loops) EXPECT_TRUE(PLAT_AUDIO_IsPlaying(c));
    EXPECT_TRUE(PLAT_AUDIO_IsPlaying(music));

    // With only music and looping effects left there is nothing to take.
    for (int c : shots) QOR_SOUND_StopFx(c);
    // FX_DIALTONE loops, so it refills the freed channels with effects that cannot be given up.
    // With one-shots here, the next call would find one to take.
    for (size_t i = 0; i < shots.size(); ++i) ASSERT_GE(QOR_SOUND_PlayFx(FX_DIALTONE), 0);
    EXPECT_EQ(QOR_SOUND_PlayFx(FX_NOTE), -1);
    const int before = PLAT_AUDIO_LastChannel();
    QOR_SOUND_PlayFxPitch(FX_NOTE, 2);
    EXPECT_EQ(PLAT_AUDIO_LastChannel(), before);
    EXPECT_TRUE(PLAT_AUDIO_IsPlaying(music));
}

TEST_F(SoundTest, WithoutOutputEveryCallStillBehaves) {
    WriteAllSounds();
    // SetUp has switched the loopback output on, so it is switched off again before sound is
    // disabled. TearDown enables sound for the tests that follow.
    PLAT_AUDIO_TestUseLoopback(false);
    PLAT_AUDIO_SetEnabled(false);
    QOR_SOUND_Initialise();
    const std::vector<std::string> log = Log();
    // The lack of an output is reported in a single line, with no load failure for each effect.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0],
              "QOR_SOUND_Initialise: No sound output (sound switched off); the sound system starts without a device "
              "and the game runs silent.");
    // All the effect files exist, so -1 comes from the missing output and not from a failed load.
    for (QOR_SOUND_FxType fx = FX_NOTE; fx <= FX_AGENT_ZAP; fx++) EXPECT_EQ(QOR_SOUND_PlayFx(fx), -1);
    QOR_SOUND_PlayFxPitch(FX_NOTE, 12);
    QOR_SOUND_StopFx(0);
    QOR_SOUND_StopFx(-1);
    QOR_SOUND_SetFxVolume(50);
    QOR_SOUND_LoadNewMusic(MUSIC_THEME);
    QOR_SOUND_PlayMusic(MUSIC_THEME);
    // As with a missing music file, the track is remembered although it has no channel.
    EXPECT_EQ(QOR_SOUND_CurrentMusic(), MUSIC_THEME);
    EXPECT_EQ(QOR_SOUND_MusicChannel(), -1);
    QOR_SOUND_SetMusicVolume(100);
    QOR_SOUND_SetMusicFade(30);
    QOR_SOUND_StopMusic();
    EXPECT_EQ(Log().size(), 1u);
}

TEST_F(SoundTest, CallsAfterCleanupAndOutOfRangeFindNothing) {
    WriteAllSounds();
    QOR_SOUND_Initialise();
    QOR_SOUND_PlayMusic(MUSIC_THEME);
    EXPECT_EQ(QOR_SOUND_PlayFx(static_cast<QOR_SOUND_FxType>(25)), -1);
    EXPECT_EQ(QOR_SOUND_PlayFx(static_cast<QOR_SOUND_FxType>(-1)), -1);
    // An unknown music value is ignored. It does not act like MUSIC_NONE, which would stop the
    // theme.
    QOR_SOUND_PlayMusic(static_cast<QOR_SOUND_MusicType>(7));
    EXPECT_EQ(QOR_SOUND_CurrentMusic(), MUSIC_THEME);
    QOR_SOUND_Cleanup();
    EXPECT_EQ(QOR_SOUND_PlayFx(FX_NOTE), -1);
    EXPECT_EQ(QOR_SOUND_CurrentMusic(), MUSIC_NONE);
    // Both calls are made on a module already shut down; the start after them shows that they
    // leave it usable.
    QOR_SOUND_StopMusic();
    QOR_SOUND_Cleanup();
    QOR_SOUND_Initialise();  // and it comes back up
    EXPECT_GE(QOR_SOUND_PlayFx(FX_NOTE), 0);
}

TEST(SoundRun, HeadlessAndNoSoundRunsAreSilent) {
    struct Case {
        std::vector<std::string> options;
        const char* line;
    };
    // When both options are given, the log names the switched-off sound as the reason and not the
    // headless run.
    const Case cases[] = {
        {{"--headless"},
         "ErrorLog: QOR_SOUND_Initialise: No sound output (headless run); the sound system starts without a device and "
         "the game runs silent."},
        {{"--headless", "--no-sound"},
         "ErrorLog: QOR_SOUND_Initialise: No sound output (sound switched off); the sound system starts without a "
         "device and the game runs silent."},
    };
    for (const Case& c : cases) {
        qt::TempDir user;
        std::vector<std::string> args = c.options;
        // The folder's path is added right after this loop because --user-dir takes the argument
        // that follows it.
        for (const char* a : {"--frames", "3", "--user-dir"}) args.push_back(a);
        args.push_back(user.path());
        qt::RunGame(args);
        const std::vector<std::string> log = qt::SplitLines(qt::ReadFile(user.file("dderrors.log")));
        // These lines come straight from the file, so they keep the "ErrorLog: " prefix that the
        // fixture's Log() takes off.
        EXPECT_TRUE(Contains(log, c.line)) << c.line;
        // Running without an output still counts as a successful start of the sound system.
        EXPECT_TRUE(Contains(log, "ErrorLog: FMod Sound System initialised"));
    }
}

}  // namespace

namespace {

// Without --headless the game looks for a sound device. On a machine without
// one, the audio libraries' complaints stay off the terminal; the log says
// the game runs silent (or names the device where there is one).
TEST(SoundRun, LookingForADevicePrintsNothingOnTheTerminal) {
    qt::TempDir user;
    std::string out;
    ASSERT_EQ(qt::RunGame({"--fixed-step", "16", "--frames", "3", "--window", "--user-dir", user.path()}, &out), 0);
    // RunGame merges the error stream into the output, so an empty string covers both.
    EXPECT_EQ(out, "");
    const std::vector<std::string> log = qt::SplitLines(qt::ReadFile(user.file("dderrors.log")));
    // Only the start of the line is compared, because the rest depends on whether the machine has
    // a sound device.
    const auto sound = std::find_if(log.begin(), log.end(), [](const std::string& l) {
        return l.rfind("ErrorLog: QOR_SOUND_Initialise: ", 0) == 0;
    });
    ASSERT_NE(sound, log.end());
    const auto system = std::find(log.begin(), log.end(), "ErrorLog: FMod Sound System initialised");
    EXPECT_LT(sound - log.begin(), system - log.begin());
}

}  // namespace
