#pragma once

#include "Recipe.h"

#include <cstdint>
#include <vector>

namespace tools {

// Renders the recipe into 16-bit mono samples at the recipe's rate. The
// noise comes from a generator seeded by the recipe line, so the same
// recipe always gives the same samples.
std::vector<std::int16_t> render(const Recipe& recipe);

// A complete RIFF/WAVE file: PCM, 16 bits, one channel.
std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& samples, int rate);

} // namespace tools
