#include "engine/backend/sdl/FontLookup.h"

#include "engine/services/FileUtils.h"

namespace engine {

namespace {
// The two families the game's texts name, copied into the data bundle's
// "fonts/" folder by the browser build. Anything else gets the first, as
// fontconfig would hand out its default face.
struct Bundled {
    const char* family;
    const char* file;
};
constexpr Bundled kBundled[] = {
    {"DejaVu Sans", "fonts/DejaVuSans.ttf"},
    {"WenQuanYi Micro Hei", "fonts/wqy-microhei.ttf"},
};
} // namespace

std::pair<std::string, int> lookupFontFamily(const std::string& family) {
    const char* file = kBundled[0].file;
    for (const Bundled& b : kBundled) {
        if (family == b.family) {
            file = b.file;
        }
    }
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    return {path, 0};
}

std::vector<std::pair<std::string, int>> lookupFontsCovering(const std::vector<uint32_t>&) {
    // Only the bundle's fonts exist here; the caller tries each.
    std::vector<std::pair<std::string, int>> out;
    for (const Bundled& b : kBundled) {
        out.emplace_back(FileUtils::getInstance()->fullPathForFilename(b.file), 0);
    }
    return out;
}

} // namespace engine
