#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The font file (and face index inside a collection) for a family name, or
// an empty name when there is none. The desktop asks fontconfig; the browser
// has no fontconfig and reads the fonts shipped in its data bundle. The build
// links exactly one of the two.
std::pair<std::string, int> lookupFontFamily(const std::string& family);

// Installed font files (with face index) that may provide every one of the
// characters, likeliest first; the caller checks each font's real glyphs.
std::vector<std::pair<std::string, int>> lookupFontsCovering(const std::vector<uint32_t>& characters);

} // namespace engine
