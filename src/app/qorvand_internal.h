// The frame loop's own state: its clocks and the frame statistics. Only the
// entry module, the trace, the replay and their tests include this.
#pragma once

#include <cstdint>

// On the real clock a frame lasts at least this many milliseconds: a shorter
// one waits out the rest, so the game never runs more frames than this allows.
constexpr int QOR_SHORTEST_FRAME = 10;

// Each field starts at its value at program start; QOR_ResetFrameLoop puts
// them all back.
struct QOR_FrameLoopState {
    bool FirstFrame = true;
    uint32_t FrameTime = 0;      // clock when the last frame ended
    uint32_t LastFrameTime = 0;  // clock when the frame before it ended
    int32_t DeltaTime = 0;       // duration of the last frame
    uint32_t UpdateTime = 0;     // the quantised game clock the screens get
    int32_t QuantizeFactor = 1;  // measured display period: the clock's step
    int32_t DeterminedRefresh = 0;
    bool Catchup = false;  // drifting toward the real clock
    int32_t Frame = 0;     // frames in the current one-second window
    uint32_t LastFPSTime = 0;
    int32_t FPSTime = 0;
    int32_t MinTime = 1000;
    int32_t MaxTime = 0;
    int32_t FPS = 0;
    int32_t MeanTime = 0;
    int32_t DMinTime = 0;
    int32_t DMaxTime = 0;
    int32_t LastMove = 0;     // what UpdateTime advanced by before catch-up
    bool QuitPosted = false;  // the window is gone: the loop ends
    // Whether a frame is drawn and presented: every frame in a window (and
    // with --draw-all); headless only a frame whose picture is wanted, for a
    // --screenshot after it or the screenshot key pressed in it.
    bool DrawEveryFrame = true;
    bool PictureWanted = false;   // a --screenshot is written after this frame
    bool ScreenshotKey = false;   // the key was pressed: the picture of this frame once drawn
    bool LastFrameDrawn = false;  // whether the last frame was drawn and presented
};

extern QOR_FrameLoopState FrameLoop;

// Back to the state at program start, for tests that run the loop repeatedly.
void QOR_ResetFrameLoop();

// One turn of the main loop: the frame's input (key script, autoplayer,
// recording or replay, else the event queue), the frame, and the recording's
// and replay's end of it. False when a quit ended the loop before the frame.
bool QOR_LoopFrame(int frame);
