// What the benchmarks share: one headless 640 by 480 display at 32 bpp for
// the whole run, a scratch folder for the pictures a benchmark writes for
// itself, the game's built content, and the yardsticks that drawing costs
// are set against.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/dd.h"

namespace qb {

// Opens the run's display at first use, with the log in the scratch folder;
// false when it cannot be opened. It stays open until the run ends, so every
// benchmark and its yardstick draw on the same surfaces.
bool OpenDisplay();
// The scratch folder: made at first use, removed when the run ends.
const std::string& ScratchDir();
// Content is read from the scratch folder, or from the content the build
// made for the game.
void UseScratchData();
void UseBuiltData();
// Writes a 24-bit picture into the scratch folder, pixel by pixel (0xRRGGBB).
bool WriteScratchPicture(const char* name, int w, int h, uint32_t (*pixel)(int x, int y));

// The yardstick of a drawing: an unkeyed 640 by 480 picture copied over the
// whole back buffer, once per iteration.
void FullScreenCopy(benchmark::State& state);
// The floor of a whole frame: the back buffer filled and presented, once per
// iteration.
void FillAndPresent(benchmark::State& state);

}  // namespace qb
