#include "engine/backend/sdl/GraphicsDevice.h"

#include <cctype>
#include <filesystem>

namespace engine {

#ifdef __linux__
namespace {

bool anyEntry(const std::filesystem::path& dir, bool (*matches)(const std::string&)) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (matches(it->path().filename().string())) {
            return true;
        }
    }
    return false;
}

bool isDrmNode(const std::string& name) {
    return name.starts_with("card") || name.starts_with("renderD");
}

// nvidia0, nvidia1, ...: the cards themselves, not the driver's control
// devices; dxg: the card of the Windows host under WSL.
bool isCardDevice(const std::string& name) {
    return (name.size() > 6 && name.starts_with("nvidia") &&
            std::isdigit(static_cast<unsigned char>(name[6]))) ||
           name == "dxg";
}

} // namespace
#endif

bool hasGraphicsDevice(const std::string& devRoot) {
#ifdef __linux__
    const std::filesystem::path root(devRoot);
    return anyEntry(root / "dri", isDrmNode) || anyEntry(root, isCardDevice);
#else
    (void)devRoot;
    return true;
#endif
}

} // namespace engine
