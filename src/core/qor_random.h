// The game's own random numbers. Every draw of the rules (the complex, the
// robots' programs, the puzzle pieces, the items' animations) comes from this
// one seeded generator, so that a seed and a recording of the input give the
// same game on every machine and with every C library.
#pragma once

#include <cstdint>

// The largest value QOR_RANDOM_Next returns.
constexpr int QOR_RANDOM_MAX = 32767;

// Starts the sequence again from a seed.
void QOR_RANDOM_Seed(std::uint32_t seed);

// The next number of the sequence, 0 to QOR_RANDOM_MAX.
int QOR_RANDOM_Next();

// The generator's whole state, for recordings and tests.
std::uint32_t QOR_RANDOM_State();
