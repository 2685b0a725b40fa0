// Fuzz target: sound files, with the loop table. The input stands as every
// effect the table loops (their loop points are set against whatever length
// it decodes to), as a plain effect and as the music; the sound module starts
// on a loopback output, plays them and mixes a little.
#include <filesystem>

#include "fuzz_support.h"
#include "platform/plat_audio.h"
#include "platform/plat_files.h"
#include "services/qor_sound.h"

namespace {

const QOR_SOUND_FxType kPlayed[] = {FX_NOTE, FX_ELV_START, FX_ROBOT, FX_ROBO_TURN, FX_ELECTRO, FX_DIALTONE};

// The data folder for this target is the work folder: a "snd" folder whose
// effect and music names all lead to the one input file.
void LinkNames() {
    namespace fs = std::filesystem;
    const fs::path work = qfuzz::WorkDir();
    fs::create_directories(work / "snd");
    std::string names[sizeof kPlayed / sizeof kPlayed[0] + 1];
    size_t n = 0;
    for (const QOR_SOUND_FxType fx : kPlayed) names[n++] = QOR_SOUND_FxFileName(fx);
    names[n++] = "snd\\qortune.ogg";
    for (std::string& name : names) {
        for (char& c : name) c = c == '\\' ? '/' : c;
        std::error_code ignored;
        fs::create_symlink(work / "sound.bin", work / name, ignored);
    }
    PLAT_SetDataDir(work.string());
    PLAT_AUDIO_TestUseLoopback(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qfuzz::Start(qfuzz::Needs::Files);
    static const bool linked = (LinkNames(), true);
    (void)linked;
    qfuzz::WriteInput(data, size, "sound.bin");
    QOR_SOUND_Initialise();
    for (const QOR_SOUND_FxType fx : kPlayed) QOR_SOUND_PlayFx(fx);
    QOR_SOUND_LoadNewMusic(MUSIC_THEME);
    QOR_SOUND_PlayMusic(MUSIC_THEME);
    int16_t mixed[2 * 1024];
    // Past the first loop end of the table (frame 7999), so looping is mixed too.
    for (int i = 0; i < 9; ++i) PLAT_AUDIO_TestRender(mixed, 1024);
    QOR_SOUND_Cleanup();
    return 0;
}
