// The per-frame trace of repeatable runs.
#pragma once

#include <cstdio>

// One line per frame for repeatable runs: the frame number, the game clock,
// the screen, the game world record's numbers, what the play screens show and
// the pocket computer's mode, as "name value" pairs.
void QOR_TRACE_WriteFrame(FILE* out, int frame);
