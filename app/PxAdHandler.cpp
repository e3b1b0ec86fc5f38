/*
 * Passes a status code on to the current host; without one it is dropped.
 */
#include "app/PxAdHandler.h"

#include "app/HostInterface.h"

void PxAdHandler::callAndroidFunction(int code) {
    if (auto* host = velorine::HostInterface::host()) {
        host->callBackPlayerStatus(code);
    }
}
