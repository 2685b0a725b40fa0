// Pieces the screens share: hiding the actors when a screen without a room
// comes up, the black bands of the entry and exit wipes, and the score table
// laid out in three columns.
#pragma once

#include "core/qor_settings.h"

// Hides the agent and deactivates the four robots, four zaps and the orb.
void QOR_SCREEN_HideActors();

// One frame of a 1000 ms wipe at `wipeTime` ms: the bands of height h close
// from the top and bottom edges (closing: h grows) or open (h shrinks).
void QOR_SCREEN_DrawWipe(int wipeTime, bool closing);

// The 15 entries of a table from row y0, 22 pixels a row, three columns 200
// pixels apart. The entry at `newPos` (or none for -1) shows `newScore` and
// `newName` instead of the stored ones.
void QOR_SCREEN_DrawScoreTable(DifficultyType difficulty, int y0, int newPos, int newScore, const char* newName);
