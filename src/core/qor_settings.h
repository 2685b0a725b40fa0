// The player's settings, with their defaults, and the settings file
// "qorvand.ini" that keeps the difficulty and the control keys between runs.
#pragma once

#include "engine/dd_enum.h"

enum DifficultyType : int { EASY = 0, MEDIUM = 1, HARD = 2 };

DDENUM_INCREMENT(DifficultyType)
DDENUM_DECREMENT(DifficultyType)

extern const char* const DifficultyText[3];

// How rooms look: DETAILED draws each room's wall picture, CLASSIC the flat
// fill of its colour (as pixel-exact tests want it).
enum LookType : int { LOOK_DETAILED = 0, LOOK_CLASSIC = 1 };
extern const char* const LookText[2];

extern DifficultyType Difficulty;
extern int MoveKeys[5];
extern bool UseJoystick;
extern int JoystickNumber;
extern int SoundFxVol;
extern int MusicVol;
extern bool SpecialKeysEnabled;
extern LookType Look;

// The block markers of the settings file; entry 0 stands for no marker.
enum QOR_INI_BlockType : int {
    INI_NONE = 0,
    INI_QORVAND = 1,
    INI_INPUT = 2,
    INI_DIFFICULTY = 3,
    INI_END_QORVAND = 4,
    INI_LOOK = 5,
    INI_NUM_BLOCKS = 6
};

DDENUM_INCREMENT(QOR_INI_BlockType)

extern const char* const IniBlockStrings[INI_NUM_BLOCKS];

bool QOR_SETTINGS_Read();
void QOR_SETTINGS_Save();
