// The autoplayer: the agent plays himself, from the title to the high-score
// table, through exactly the controls a person has. Each frame it decides
// which of the five controls are held and which key is pressed, as a key
// script would, from what the screens show; it never moves an actor or
// changes the mission record itself, so a recording of an autoplayed mission
// replays without it.
#pragma once

#include <string>

// Starts the autoplayer; `name` is typed on the score table.
void QOR_AUTOPLAY_Start(const char* name);
// Whether it still plays (it stops when a person takes over).
bool QOR_AUTOPLAY_Active();
// Once a frame, before the frame's events are taken: holds the controls and
// queues the key press it has decided on for this frame.
void QOR_AUTOPLAY_Frame(int frame);
// A person pressed a key: from now on the game is theirs.
void QOR_AUTOPLAY_HandOver();
// Whether a mission was played to its end, and whether it was won.
bool QOR_AUTOPLAY_MissionOver();
bool QOR_AUTOPLAY_Won();
// One line on the mission: result, seed, difficulty, mission time used,
// deaths and rooms visited.
std::string QOR_AUTOPLAY_Summary();

// What the autoplayer's own thinking cost, in seconds of processor time.
struct QOR_AUTOPLAY_CostType {
    long frames = 0;           // frames it decided
    double total = 0.0;        // seconds spent deciding, over all frames
    double worst = 0.0;        // the longest single frame
    long worstFrame = 0;       // and which frame that was
    long simulatedFrames = 0;  // room frames it ran ahead
};
QOR_AUTOPLAY_CostType QOR_AUTOPLAY_Cost();

// A line per mission event (rooms entered, deaths, pieces, letters) for the
// report; empty unless asked for.
void QOR_AUTOPLAY_SetJournal(const char* path);
