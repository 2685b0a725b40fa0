#include "core/qor_settings.h"

const char* const DifficultyText[3] = {"EASY", "MEDIUM", "HARD"};

DifficultyType Difficulty = HARD;
int MoveKeys[5] = {37, 39, 38, 40, 17};
bool UseJoystick = false;
int JoystickNumber = 0;
int SoundFxVol = 100;
int MusicVol = 80;
bool SpecialKeysEnabled = false;

DifficultyType operator++(DifficultyType& d, int) {
    const DifficultyType old = d;
    d = static_cast<DifficultyType>(d + 1);
    return old;
}

DifficultyType operator--(DifficultyType& d, int) {
    const DifficultyType old = d;
    d = static_cast<DifficultyType>(d - 1);
    return old;
}
