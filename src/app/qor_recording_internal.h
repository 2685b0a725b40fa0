// What the recording writer and the replay reader share: the version line,
// the names of the controls and the high-score tables as bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr const char* kRecordingVersionLine = "qorvand-recording 1";

// Recordings are shared, so the replay reads files nobody here wrote; these
// bound what it reads. No line the game writes is longer than 4 KiB (the
// scores line is 1085 bytes, a saved mission's lines at most 4 KiB). On the
// real clock a recording grows by about 36 bytes a frame, so six hours at
// 100 frames a second stay under 80 MB; on a fixed step far less.
inline constexpr size_t kRecordingLongestLine = 4096;
inline constexpr long long kRecordingLargest = 128LL << 20;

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
