// The high-score tables and their file.
#include "screens/qor_scores.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/dd.h"
#include "platform/plat_files.h"

namespace {

constexpr const char* kFile = "qor_scores.dat";
constexpr const char* kTempFile = "qor_scores.dat.tmp";
constexpr int kEntrySize = 12;

QOR_SCORES_Entry ScoreData[3][QOR_SCORES_ENTRIES];

bool ValidDifficulty(DifficultyType d) { return d >= EASY && d <= HARD; }

void SetDefaults() {
    for (auto& table : ScoreData) {
        for (QOR_SCORES_Entry& e : table) {
            e.score = 0;
            std::memset(e.name, 0, sizeof e.name);
            std::memcpy(e.name, "_____", 5);
        }
    }
}

// At most five characters, then NUL; whatever else the name field holds is
// kept as it came (the file keeps it too).
void CopyName(char* field, const char* name) {
    size_t n = 0;
    while (n < QOR_SCORES_NAME_LENGTH && name != nullptr && name[n] != '\0') ++n;
    std::memcpy(field, name, n);
    field[n] = '\0';
}

// A name from the file: printable characters up to the first NUL or the
// fifth, anything else a space, so a field without its NUL never runs on.
void SaneName(char* field) {
    size_t n = 0;
    while (n < QOR_SCORES_NAME_LENGTH && field[n] != '\0') {
        const unsigned char c = static_cast<unsigned char>(field[n]);
        if (c < 32 || c > 126) field[n] = ' ';
        ++n;
    }
    field[n] = '\0';
}

}  // namespace

void QOR_SCORES_ReadBytes(const uint8_t* data, size_t size) {
    const size_t entries = std::min<size_t>(size / kEntrySize, 3 * QOR_SCORES_ENTRIES);
    for (size_t k = 0; k < entries; ++k) {
        const uint8_t* p = data + k * kEntrySize;
        QOR_SCORES_Entry& e = ScoreData[k / QOR_SCORES_ENTRIES][k % QOR_SCORES_ENTRIES];
        const uint32_t raw = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
        std::memcpy(&e.score, &raw, sizeof e.score);
        std::memcpy(e.name, p + 4, QOR_SCORES_NAME_SIZE);
        SaneName(e.name);
    }
    // A table out of order would let a new score in at the wrong place: the
    // entries are put back in order, equal scores keeping their file order.
    for (auto& table : ScoreData) {
        std::stable_sort(std::begin(table), std::end(table),
                         [](const QOR_SCORES_Entry& a, const QOR_SCORES_Entry& b) { return a.score > b.score; });
    }
}

bool QOR_SCORES_Initialise() {
    SetDefaults();
    FILE* file = PLAT_OpenUser(kFile, "rb");
    if (file == nullptr) return true;
    uint8_t bytes[QOR_SCORES_FILE_SIZE];
    const size_t got = std::fread(bytes, 1, sizeof bytes, file);
    if (got == sizeof bytes && std::fgetc(file) != EOF) {
        DDErrorLog("qor_scores.dat is longer than a score table; only its first 540 bytes are read.");
    }
    std::fclose(file);
    QOR_SCORES_ReadBytes(bytes, got);
    return true;
}

void QOR_SCORES_CleanUp() {
    uint8_t bytes[QOR_SCORES_FILE_SIZE];
    for (int k = 0; k < 3 * QOR_SCORES_ENTRIES; ++k) {
        const QOR_SCORES_Entry& e = ScoreData[k / QOR_SCORES_ENTRIES][k % QOR_SCORES_ENTRIES];
        uint32_t raw;
        std::memcpy(&raw, &e.score, sizeof raw);
        uint8_t* p = bytes + k * kEntrySize;
        for (int b = 0; b < 4; ++b) p[b] = static_cast<uint8_t>(raw >> (8 * b));
        std::memcpy(p + 4, e.name, QOR_SCORES_NAME_SIZE);
    }
    // Written whole to a temporary file first: a crash or a full disk while
    // saving leaves the old table in place.
    FILE* file = PLAT_OpenUser(kTempFile, "wb");
    bool ok = file != nullptr;
    if (ok) {
        ok = std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
        ok = std::fflush(file) == 0 && ok;
        ok = std::fclose(file) == 0 && ok;
    }
    if (ok) ok = PLAT_ReplaceUserFile(kTempFile, kFile);
    if (!ok) {
        if (file != nullptr) PLAT_RemoveUserFile(kTempFile);
        DDErrorLog("Error: Failed to write scores.");
    }
}

int QOR_SCORES_GetPos(DifficultyType difficulty, int score) {
    if (!ValidDifficulty(difficulty)) return -1;
    for (int i = 0; i < QOR_SCORES_ENTRIES; ++i) {
        if (ScoreData[difficulty][i].score < score) return i;
    }
    return -1;
}

int QOR_SCORES_Add(DifficultyType difficulty, int score, const char* name) {
    const int pos = QOR_SCORES_GetPos(difficulty, score);
    if (pos < 0) return -1;
    QOR_SCORES_Entry* table = ScoreData[difficulty];
    for (int i = QOR_SCORES_ENTRIES - 1; i > pos; --i) table[i] = table[i - 1];
    table[pos].score = score;
    std::memset(table[pos].name, 0, sizeof table[pos].name);
    CopyName(table[pos].name, name);
    return pos;
}

void QOR_SCORES_SetName(DifficultyType difficulty, int position, const char* name) {
    if (!ValidDifficulty(difficulty) || position < 0 || position >= QOR_SCORES_ENTRIES) return;
    CopyName(ScoreData[difficulty][position].name, name);
}

void QOR_SCORES_GetScore(DifficultyType difficulty, int position, int& score, const char*& name) {
    if (!ValidDifficulty(difficulty) || position < 0 || position >= QOR_SCORES_ENTRIES) {
        score = 0;
        name = "";
        return;
    }
    score = ScoreData[difficulty][position].score;
    name = ScoreData[difficulty][position].name;
}
