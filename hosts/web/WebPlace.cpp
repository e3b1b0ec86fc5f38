#include "hosts/web/WebPlace.h"

namespace velorine::web {

HostPlace webPlace() {
    HostPlace place;
    place.defaultAssets = "/assets";
    place.dataDir = "/store";
    // The store is this page's own IndexedDB mount: no folder lock to take.
    place.lockStore = false;
    place.usageOnError = false;
    // The site carries the 1x art only.
    place.artScale = 1;
    return place;
}

} // namespace velorine::web
