// The complex's private numbers, shared by its generation, its elevator
// queries and its log picture (and their tests).
#pragma once

// A shaft cell holds QOR_COMPLEX_SHAFT plus its door mask.
constexpr int QOR_COMPLEX_SHAFT = 2;
constexpr int QOR_DOOR_UPPER_LEFT = 1;
constexpr int QOR_DOOR_UPPER_RIGHT = 2;
constexpr int QOR_DOOR_LOWER_LEFT = 4;
constexpr int QOR_DOOR_LOWER_RIGHT = 8;

// The codes of one game: every puzzle piece once, ten snoozes, ten lift resets.
constexpr int QOR_COMPLEX_SNOOZE_CODES = 10;
constexpr int QOR_COMPLEX_LIFT_CODES = 10;
constexpr int QOR_COMPLEX_CODES_TO_HIDE = 36 + QOR_COMPLEX_SNOOZE_CODES + QOR_COMPLEX_LIFT_CODES;

// Steps of the generation that the tests drive on a hand-made arrangement:
// the shaft cells and their door masks from QOR_COMPLEX_RoomMap, and the
// trimming of the doorless shaft ends.
void QOR_COMPLEX_BuildMap();
void QOR_COMPLEX_TrimShafts();
