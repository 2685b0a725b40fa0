// The player's settings, with their defaults, and the settings file
// "qorvand.ini" that keeps the difficulty and the control keys between runs.
#pragma once

enum DifficultyType : int { EASY = 0, MEDIUM = 1, HARD = 2 };

DifficultyType operator++(DifficultyType& d, int);
DifficultyType operator--(DifficultyType& d, int);

extern const char* const DifficultyText[3];

extern DifficultyType Difficulty;
extern int MoveKeys[5];
extern bool UseJoystick;
extern int JoystickNumber;
extern int SoundFxVol;
extern int MusicVol;
extern bool SpecialKeysEnabled;

bool QOR_SETTINGS_Read();
void QOR_SETTINGS_Save();
