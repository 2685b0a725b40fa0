// The high-score tables: one of 15 entries per difficulty, best first, kept
// for the run and stored in "qor_scores.dat" (45 entries of 12 bytes: a
// little-endian score and an 8-byte name field; 540 bytes, no header).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/qor_settings.h"

constexpr int QOR_SCORES_ENTRIES = 15;
constexpr int QOR_SCORES_NAME_SIZE = 8;  // at most 5 characters and a NUL are used
constexpr int QOR_SCORES_NAME_LENGTH = 5;
constexpr int QOR_SCORES_FILE_SIZE = 3 * QOR_SCORES_ENTRIES * 12;

struct QOR_SCORES_Entry {
    int32_t score = 0;
    char name[QOR_SCORES_NAME_SIZE] = {};
};

// Defaults, then whatever the file holds (a missing or short file leaves the
// defaults in the entries it does not hold). A file that is there but cannot
// be read through is logged and never written over. Always true: scores are
// never a reason to stop.
bool QOR_SCORES_Initialise();
// Writes the file only when the tables changed during the run, through a
// temporary file, so a failed write keeps the old table ("Error: Failed to
// write scores."). New entries join the file's table when another copy of the
// game saved its own since start-up.
void QOR_SCORES_CleanUp();

// The first position whose score is less than `score`, or -1.
int QOR_SCORES_GetPos(DifficultyType difficulty, int score);
// Inserts at QOR_SCORES_GetPos; the entries below move down and the last
// drops out. The position, or -1 when the score does not enter.
int QOR_SCORES_Add(DifficultyType difficulty, int score, const char* name);
void QOR_SCORES_SetName(DifficultyType difficulty, int position, const char* name);
// The name is the stored text itself. An out-of-range request reads score 0
// and an empty name.
void QOR_SCORES_GetScore(DifficultyType difficulty, int position, int& score, const char*& name);

// The file's bytes read over the tables (as at start-up), made sane: names cut
// to five printable characters, each table in descending order. Used by the
// start-up reader and its fuzz target.
void QOR_SCORES_ReadBytes(const uint8_t* data, size_t size);
