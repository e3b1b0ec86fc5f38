#pragma once

#include <string>
#include <utility>

namespace engine {

// The font file (and face index inside a collection) for a family name, or
// an empty name when there is none. The desktop asks fontconfig; the browser
// has no fontconfig and reads the fonts shipped in its data bundle. The build
// links exactly one of the two.
std::pair<std::string, int> lookupFontFamily(const std::string& family);

} // namespace engine
