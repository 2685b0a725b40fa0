// Pieces the screens share: hiding the actors when a screen without a room
// comes up, the black bands of the entry and exit wipes, and the score table
// laid out in three columns.
#pragma once

#include <cstddef>

#include "core/qor_settings.h"

// Hides the agent and deactivates the four robots, four zaps and the orb.
void QOR_SCREEN_HideActors();

// One frame of a 1000 ms wipe at `wipeTime` ms: the bands of height h close
// from the top and bottom edges (closing: h grows) or open (h shrinks).
void QOR_SCREEN_DrawWipe(int wipeTime, bool closing);

// Steps a running wipe by dt ms; true in the frame it ends, when `running` is
// cleared. A wipe that is not running does nothing. Draws nothing: a wipe
// still running after its step is drawn with QOR_SCREEN_DrawRunningWipe.
bool QOR_SCREEN_StepWipe(bool& running, int& wipeTime, int dt);
void QOR_SCREEN_DrawRunningWipe(bool running, int wipeTime, bool closing);

// What a screen does when its exit wipe has closed: the sprite clock starts
// again at `now` and the game goes to `state`.
void QOR_SCREEN_LeaveTo(int state, int now);

// The picture of screen `state` in the frame whose update left it (GameState
// is another screen now): its exit wipe has closed, so the frame is black.
// Returns whether it was so and the screen has nothing more to draw.
bool QOR_SCREEN_DrawClosed(int state);

// The 15 entries of a table from row y0, 22 pixels a row, three columns 200
// pixels apart, each with its rank. The entry at `newPos` (or none for -1)
// shows `newScore` and `newName` instead of the stored ones; the entry at
// `litPos` (or none for -1) is drawn in the highlighted look.
void QOR_SCREEN_DrawScoreTable(DifficultyType difficulty, int y0, int newPos, int newScore, const char* newName,
                               int litPos);

// The glass of the pocket computer's font behind a lit frame, as the menu's
// questions and the play screens' panels show it: the glass is (left, top) to
// (right, bottom), the frame two pixels around it.
void QOR_SCREEN_DrawGlassPanel(int left, int top, int right, int bottom);
// The mission time left as H:MM:SS (none below zero), into `out`.
void QOR_SCREEN_FormatTimeLeft(char* out, std::size_t size);
// A line of the pocket computer's font centred on x; `lit` gives the
// highlighted look.
void QOR_SCREEN_DrawCentredText(const char* text, int centreX, int y, bool lit);
