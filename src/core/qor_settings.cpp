// The player's settings and their defaults.
#include "core/qor_settings.h"

// Defines the global settings with their starting values; both text tables are indexed by enum
// value, so their orders must match.
const char* const DifficultyText[3] = {"EASY", "MEDIUM", "HARD"};

DifficultyType Difficulty = HARD;
int MoveKeys[5] = {37, 39, 38, 40, 17};
bool UseJoystick = false;
int JoystickNumber = 0;
int SoundFxVol = 100;
int MusicVol = 80;
bool SpecialKeysEnabled = false;
LookType Look = LOOK_DETAILED;
const char* const LookText[2] = {"DETAILED", "CLASSIC"};
