// A 32-bit linear congruential generator handing out its upper 15 bits: small,
// fast and the same everywhere, which is all the rules ask of it.
#include "core/qor_random.h"

namespace {

std::uint32_t state = 1;

}  // namespace

void QOR_RANDOM_Seed(std::uint32_t seed) { state = seed; }

int QOR_RANDOM_Next() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & QOR_RANDOM_MAX);
}

std::uint32_t QOR_RANDOM_State() { return state; }
