// Fuzz target: the settings file. Whatever it holds, the settings read from
// it are in range, and saving them and reading them back gives them again.
#include <cstdlib>

#include "core/qor_settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qfuzz::Start(qfuzz::Needs::Files);
    qfuzz::WriteInput(data, size, "qorvand.ini");
    QOR_SETTINGS_Read();
    if (Difficulty < EASY || Difficulty > HARD) std::abort();
    const DifficultyType difficulty = Difficulty;
    int keys[sizeof MoveKeys / sizeof MoveKeys[0]];
    for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) keys[i] = MoveKeys[i];
    QOR_SETTINGS_Save();
    if (!QOR_SETTINGS_Read() || Difficulty != difficulty) std::abort();
    for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
        if (keys[i] != MoveKeys[i]) std::abort();
    }
    return 0;
}
