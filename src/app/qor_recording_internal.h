// What the recording writer and the replay reader share: the version line,
// the names of the controls and the high-score tables as bytes.
#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* kRecordingVersionLine = "qorvand-recording 1";

// "none", or the words of the held controls: left|right, up|down, jump.
// Written into `out` (never longer than 20 characters), so a frame allocates nothing.
void QOR_RECORDING_HoldText(bool jump, int dirX, int dirY, char (&out)[32]);
// Back from the words; false for anything else.
bool QOR_RECORDING_ParseHold(const std::string& words, bool& jump, int& dirX, int& dirY);

// A key code by name where the name reads back to it, else as 0x.. hex.
void QOR_RECORDING_KeyText(int vk, char (&out)[32]);

// The three high-score tables in the score file's layout, as hex.
std::string QOR_RECORDING_ScoresHex();
// Over the tables; false for text that is not the right number of hex digits.
bool QOR_RECORDING_ApplyScoresHex(const std::string& hex);

// The saved mission a run starts with is kept in "save" lines of at most this
// many hex digits each, so every line stays well inside a reader's limit.
inline constexpr int QOR_RECORDING_SAVE_HEX_PER_LINE = 2048;
