// Fuzz target: the high-score file. Whatever it holds, every table reads in
// descending order with names of at most five printable characters, and
// saving the tables with a new score and reading them back gives them again.
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "screens/qor_scores.h"

namespace {

void CheckSane() {
    for (int d = EASY; d <= HARD; ++d) {
        int previous = 0;
        for (int i = 0; i < QOR_SCORES_ENTRIES; ++i) {
            int score = 0;
            const char* name = nullptr;
            QOR_SCORES_GetScore(static_cast<DifficultyType>(d), i, score, name);
            if (i > 0 && score > previous) std::abort();
            previous = score;
            const size_t length = std::strlen(name);
            if (length > QOR_SCORES_NAME_LENGTH) std::abort();
            for (size_t c = 0; c < length; ++c) {
                if (name[c] < 32 || name[c] > 126) std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qfuzz::Start(qfuzz::Needs::Files);
    qfuzz::WriteInput(data, size, "qor_scores.dat");
    QOR_SCORES_Initialise();
    CheckSane();
    // A new best score, so that the tables are written back.
    int best = 0;
    const char* bestName = nullptr;
    QOR_SCORES_GetScore(EASY, 0, best, bestName);
    if (best < 0x7fffffff) QOR_SCORES_Add(EASY, best + 1, "FUZZ");
    int before[3][QOR_SCORES_ENTRIES];
    for (int d = EASY; d <= HARD; ++d) {
        for (int i = 0; i < QOR_SCORES_ENTRIES; ++i) {
            const char* name = nullptr;
            QOR_SCORES_GetScore(static_cast<DifficultyType>(d), i, before[d][i], name);
        }
    }
    QOR_SCORES_CleanUp();
    QOR_SCORES_Initialise();
    for (int d = EASY; d <= HARD; ++d) {
        for (int i = 0; i < QOR_SCORES_ENTRIES; ++i) {
            int score = 0;
            const char* name = nullptr;
            QOR_SCORES_GetScore(static_cast<DifficultyType>(d), i, score, name);
            if (score != before[d][i]) std::abort();
        }
    }
    return 0;
}
