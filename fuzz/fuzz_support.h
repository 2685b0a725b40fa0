// What every fuzz target shares: a private work folder that stands as the
// user folder (log, settings) and receives each input as a file, a log that
// starts afresh for every input so it never grows, and a headless display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qfuzz {

enum class Needs { Files, Display };

// Sets everything up once; call it first in LLVMFuzzerTestOneInput (it is
// cheap after the first time). The data folder is the game's generated
// content, so an input may name the game's real images.
void Start(Needs needs);

// Writes the input as `name` in the work folder and returns its full path.
std::string WriteInput(const uint8_t* data, size_t size, const char* name);

// The work folder (also the user folder).
const std::string& WorkDir();

}  // namespace qfuzz
