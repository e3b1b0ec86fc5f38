/*
 * Locates the default assets from the running executable's path, or from argv[0] when
 * /proc/self/exe cannot be read.
 */
#include "hosts/desktop/DesktopPlace.h"

#include <filesystem>

namespace velorine {

HostPlace desktopPlace(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    HostPlace place;
    place.defaultAssets = defaultAssetRoot(ec ? std::string(argv0 ? argv0 : "") : self.string());
    return place;
}

} // namespace velorine
