// Pieces shared by the sound-effect sources (sfx.cpp, voice.cpp).
#pragma once

#include <string>

#include "assetgen.hpp"

namespace qor::assetgen {

// A villain line spoken by espeak-ng and shaped into the villain's voice: lower, slower,
// metallic, with a short echo as if from a loudspeaker in the complex.
Samples villain_line(const Options& opt, const std::string& words, int pitch, int speed);

// Mocking laughter, from the same voice.
Samples villain_laugh(const Options& opt);

}  // namespace qor::assetgen
