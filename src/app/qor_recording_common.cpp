// The pieces the recording writer and the replay reader share.
#include <cstdio>
#include <cstring>
#include <sstream>

#include "app/qor_recording_internal.h"
#include "platform/plat_keys.h"
#include "screens/qor_scores.h"

// Turns held controls, key codes and the high-score tables into the words and hex digits of a
// recording, and turns the controls and scores back. The hold functions mirror each other, as do
// the two score functions; a key's text is read back through PLAT_KeyFromName. Nothing is kept
// here between calls: the scores come from and return to the score module.
void QOR_RECORDING_HoldText(bool jump, int dirX, int dirY, char (&out)[32]) {
    out[0] = '\0';
    auto add = [&out](const char* word) {
        if (out[0] != '\0') std::strncat(out, " ", sizeof out - std::strlen(out) - 1);
        std::strncat(out, word, sizeof out - std::strlen(out) - 1);
    };
    if (dirX < 0) add("left");
    if (dirX > 0) add("right");
    if (dirY < 0) add("up");
    if (dirY > 0) add("down");
    if (jump) add("jump");
    if (out[0] == '\0') add("none");
}

bool QOR_RECORDING_ParseHold(const std::string& words, bool& jump, int& dirX, int& dirY) {
    jump = false;
    dirX = dirY = 0;
    std::istringstream in(words);
    std::string word;
    int count = 0;
    bool none = false;
    while (in >> word) {
        ++count;
        // Each word needs its axis still unset, so a repeat or an opposite pair fails: in "left
        // right", dirX is already -1 when "right" arrives.
        if (word == "none") none = true;
        else if (word == "left" && dirX == 0) dirX = -1;
        else if (word == "right" && dirX == 0) dirX = 1;
        else if (word == "up" && dirY == 0) dirY = -1;
        else if (word == "down" && dirY == 0) dirY = 1;
        else if (word == "jump" && !jump) jump = true;
        else return false;
    }
    // "none" must stand alone, and a text without words is refused too.
    return none ? count == 1 : count > 0;
}

void QOR_RECORDING_KeyText(int vk, char (&out)[32]) {
    const char* name = PLAT_KeyName(vk);
    // A name that reads back as another key would replay the wrong one, so such a key is written
    // as a number.
    if (name != nullptr && *name != '\0' && PLAT_KeyFromName(name) == vk) std::snprintf(out, sizeof out, "%s", name);
    else std::snprintf(out, sizeof out, "0x%02X", vk & 0xFF);
}

std::string QOR_RECORDING_ScoresHex() {
    std::string hex;
    hex.reserve(2 * QOR_SCORES_FILE_SIZE);
    static const char kDigits[] = "0123456789abcdef";
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        for (int position = 0; position < QOR_SCORES_ENTRIES; ++position) {
            int score = 0;
            const char* name = nullptr;
            QOR_SCORES_GetScore(static_cast<DifficultyType>(difficulty), position, score, name);
            // Score first, low byte first, then the name padded with zeros: 1000 is 0x3E8 and
            // starts the entry as "e8030000".
            uint8_t entry[12] = {};
            const auto raw = static_cast<uint32_t>(score);
            for (int b = 0; b < 4; ++b) entry[b] = static_cast<uint8_t>(raw >> (8 * b));
            if (name != nullptr) std::memcpy(entry + 4, name, strnlen(name, QOR_SCORES_NAME_SIZE));
            for (const uint8_t byte : entry) {
                hex += kDigits[byte >> 4];
                hex += kDigits[byte & 15];
            }
        }
    }
    return hex;
}

bool QOR_RECORDING_ApplyScoresHex(const std::string& hex) {
    // The exact length keeps every index below inside the string.
    if (hex.size() != 2u * QOR_SCORES_FILE_SIZE) return false;
    uint8_t bytes[QOR_SCORES_FILE_SIZE];
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (int k = 0; k < QOR_SCORES_FILE_SIZE; ++k) {
        const int hi = digit(hex[2 * k]);
        const int lo = digit(hex[2 * k + 1]);
        // One bad digit leaves the tables untouched, since they are replaced only after all bytes
        // have decoded.
        if (hi < 0 || lo < 0) return false;
        bytes[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    QOR_SCORES_ReadBytes(bytes, sizeof bytes);
    return true;
}
