// The high-score tables and their file.
#include "screens/qor_scores.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/dd.h"
#include "platform/plat_files.h"

namespace {

constexpr const char* kFile = "qor_scores.dat";
constexpr int kEntrySize = 12;

QOR_SCORES_Entry ScoreData[3][QOR_SCORES_ENTRIES];
// The entries this run added, moved along with them.
bool Fresh[3][QOR_SCORES_ENTRIES];

// The file as it was at start-up: whether it could be read, its bytes (a
// missing file has none), and the tables made from them. A file that could
// not be read is never written over; tables equal to the start-up ones are
// not written at all, so a run without a new score leaves the file alone.
struct LoadedFile {
    bool unreadable = false;
    bool present = false;
    size_t size = 0;
    uint8_t bytes[QOR_SCORES_FILE_SIZE + 1] = {};
    uint8_t tables[QOR_SCORES_FILE_SIZE] = {};
};
LoadedFile Loaded;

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

// The tables as the file holds them: 45 entries of a little-endian score and
// the 8-byte name field.
void Encode(uint8_t (&bytes)[QOR_SCORES_FILE_SIZE]) {
    for (int k = 0; k < 3 * QOR_SCORES_ENTRIES; ++k) {
        const QOR_SCORES_Entry& e = ScoreData[k / QOR_SCORES_ENTRIES][k % QOR_SCORES_ENTRIES];
        uint32_t raw;
        std::memcpy(&raw, &e.score, sizeof raw);
        uint8_t* p = bytes + k * kEntrySize;
        for (int b = 0; b < 4; ++b) p[b] = static_cast<uint8_t>(raw >> (8 * b));
        std::memcpy(p + 4, e.name, QOR_SCORES_NAME_SIZE);
    }
}

enum class ReadResult { Missing, Read, Unreadable };

// Up to one byte more than a table, to tell a longer file. A missing file is
// no trouble (the defaults); one that is there but cannot be read all through
// (not a regular file, no permission, a read error) is.
ReadResult ReadFile(uint8_t (&bytes)[QOR_SCORES_FILE_SIZE + 1], size_t& size) {
    size = 0;
    PlatOpenError error = PlatOpenError::None;
    FILE* file = PLAT_OpenUser(kFile, "rb", &error);
    if (file == nullptr) return error == PlatOpenError::Missing ? ReadResult::Missing : ReadResult::Unreadable;
    size = std::fread(bytes, 1, sizeof bytes, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? ReadResult::Unreadable : ReadResult::Read;
}

// The tables of `bytes`, with this run's new entries added again.
void MergeInto(const uint8_t* bytes, size_t size) {
    QOR_SCORES_Entry mine[3 * QOR_SCORES_ENTRIES];
    DifficultyType difficulty[3 * QOR_SCORES_ENTRIES];
    int count = 0;
    for (int d = EASY; d <= HARD; ++d) {
        for (int i = 0; i < QOR_SCORES_ENTRIES; ++i) {
            if (!Fresh[d][i]) continue;
            mine[count] = ScoreData[d][i];
            difficulty[count++] = static_cast<DifficultyType>(d);
        }
    }
    SetDefaults();
    QOR_SCORES_ReadBytes(bytes, size);
    for (int k = 0; k < count; ++k) QOR_SCORES_Add(difficulty[k], mine[k].score, mine[k].name);
}

}  // namespace

void QOR_SCORES_ReadBytes(const uint8_t* data, size_t size) {
    std::memset(Fresh, 0, sizeof Fresh);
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
    Loaded = LoadedFile{};
    const ReadResult read = ReadFile(Loaded.bytes, Loaded.size);
    Loaded.present = read == ReadResult::Read;
    if (read == ReadResult::Unreadable) {
        Loaded.unreadable = true;
        DDErrorLog("Error: Failed to read scores. The file is left as it is.");
        DDErrorLog(kFile);
    } else if (Loaded.size > QOR_SCORES_FILE_SIZE) {
        DDErrorLog("qor_scores.dat is longer than a score table; only its first 540 bytes are read.");
    }
    QOR_SCORES_ReadBytes(Loaded.bytes, std::min<size_t>(Loaded.size, QOR_SCORES_FILE_SIZE));
    Encode(Loaded.tables);
    return true;
}

void QOR_SCORES_CleanUp() {
    uint8_t bytes[QOR_SCORES_FILE_SIZE];
    Encode(bytes);
    if (std::memcmp(bytes, Loaded.tables, sizeof bytes) == 0) return;
    if (Loaded.unreadable) {
        DDErrorLog("Error: Scores not saved, as the score table file could not be read.");
        DDErrorLog(kFile);
        return;
    }
    // Another copy of the game may have saved its scores since start-up: this
    // run's new entries then go into its table rather than over it.
    uint8_t now[QOR_SCORES_FILE_SIZE + 1];
    size_t size = 0;
    const ReadResult read = ReadFile(now, size);
    if (read == ReadResult::Unreadable) {
        DDErrorLog("Error: Scores not saved, as the score table file could not be read.");
        DDErrorLog(kFile);
        return;
    }
    const bool present = read == ReadResult::Read;
    if (present != Loaded.present || size != Loaded.size || std::memcmp(now, Loaded.bytes, size) != 0) {
        MergeInto(now, std::min<size_t>(size, QOR_SCORES_FILE_SIZE));
        Encode(bytes);
    }
    if (!PLAT_WriteUserFile(kFile, bytes, sizeof bytes)) DDErrorLog("Error: Failed to write scores.");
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
    for (int i = QOR_SCORES_ENTRIES - 1; i > pos; --i) {
        table[i] = table[i - 1];
        Fresh[difficulty][i] = Fresh[difficulty][i - 1];
    }
    Fresh[difficulty][pos] = true;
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
