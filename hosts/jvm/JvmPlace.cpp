#include "hosts/jvm/JvmPlace.h"

#include "engine/services/FileUtils.h"

namespace velorine::jvm {

HostPlace jvmPlace() {
    HostPlace place;
    // On a phone the assets are read through the runtime's asset manager and
    // the store lives in the app's files folder, both handed in by the host.
    place.defaultAssets = engine::FileUtils::getInstance()->getAssetRoot();
    place.canRecord = false;
    return place;
}

} // namespace velorine::jvm
