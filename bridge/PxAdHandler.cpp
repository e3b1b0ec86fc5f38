/*
 * Looks the host up on each call and hands it the code.
 */
#include "bridge/PxAdHandler.h"

#include "bridge/HostInterface.h"

void PxAdHandler::callAndroidFunction(int code) {
    if (auto* host = velorine::HostInterface::host()) {
        host->callBackPlayerStatus(code);
    }
}
