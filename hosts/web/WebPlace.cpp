#include "hosts/web/WebPlace.h"

namespace velorine::web {

HostPlace webPlace() {
    HostPlace place;
    place.defaultAssets = "/assets";
    place.dataDir = "/store";
    // The store is this page's own IndexedDB mount: no folder lock to take.
    place.lockStore = false;
    place.usageOnError = false;
    // The window picks the art set, as on the desktop. The @2x art comes in
    // packages after the first frame (page.js); a picture loaded before its
    // twin has come shows at 1x.
    place.artScale = 0;
    return place;
}

} // namespace velorine::web
