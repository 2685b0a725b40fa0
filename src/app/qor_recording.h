// Recorded games. --record FILE writes, as the game runs, everything that
// decides the run: the options and settings it started with, every clock value
// the game read, every event the frame loop took, each frame's quantised game
// clock and every change of the polled controls. --replay FILE plays such a
// file back with no live clock or input, and so repeats the run exactly.
// Both sides are no-ops while they are not started.
#pragma once

#include <cstdint>
#include <string>

#include "platform/plat_events.h"

// The command-line options that shape a run, kept in the recording's header.
struct QOR_RecordedOptions {
    int depth = 32;
    int fixedStep = 0;  // --fixed-step: the clock is virtual and repeats by itself
    bool rgb555 = false;
    bool testPattern = false;
    bool hasSeed = false;
    unsigned seed = 0;
    bool continueMission = false;  // --continue: the run starts in the saved mission
};

// Recording: opens the file and writes the header; hooks the clock and the
// controls. False with a message when the file cannot be written.
bool QOR_RECORD_Start(const char* path, const QOR_RecordedOptions& options, std::string* error);
// A start-up step after the settings and scores are read: writes them, and
// the saved mission the run starts with (as `save` lines of hex).
bool QOR_RECORD_UserFilesRead();
void QOR_RECORD_BeginFrame(int frame);
void QOR_RECORD_Event(const PlatEvent& event);  // each event the loop took
void QOR_RECORD_FrameTime(uint32_t time);       // the quantised clock of an updated frame
void QOR_RECORD_EndFrame();
void QOR_RECORD_Stop();

// Replay: reads and checks the whole file; false with a message for a file
// that does not fit this game (wrong version line, broken line, a line cut
// short). Then hooks the clock and the controls.
bool QOR_REPLAY_Load(const char* path, QOR_RecordedOptions* options, std::string* error);
bool QOR_REPLAY_Active();
// With a window the replay keeps the recorded pace; headless it runs flat out.
void QOR_REPLAY_SetPaced(bool paced);
// A start-up step after the settings and scores are read: puts the recorded
// ones in their place, and the recorded saved mission in place of the file.
bool QOR_REPLAY_UserFilesRead();
// False once the recording has run out: the caller shuts down as usual.
bool QOR_REPLAY_BeginFrame(int frame);
// The recorded event of this frame, if any (the loop takes at most one).
bool QOR_REPLAY_TakeEvent(PlatEvent* event);
void QOR_REPLAY_FrameTime(uint32_t time);  // checks it against the recording
void QOR_REPLAY_EndFrame();
// True when the run left the recorded one (logged and on stderr once).
bool QOR_REPLAY_OutOfStep();
void QOR_REPLAY_Stop();
