/*
 * Registers itself as the bridge's host for its lifetime, queues the status codes that need an
 * answer, and passes them to the callback on the next onFrame.
 */
#include "hosts/desktop/DesktopHost.h"

#include "bridge/HostBridge.h"
#include "engine/services/Log.h"

namespace velorine {

DesktopHost::DesktopHost(std::function<void(int)> answer, bool verbose)
    : mAnswer(std::move(answer)), mVerbose(verbose) {
    setHost(this);
}

DesktopHost::~DesktopHost() {
    // A host registered since then stays in place.
    if (host() == this) {
        setHost(nullptr);
    }
}

void DesktopHost::callBackPlayerStatus(int code) {
    if (mVerbose) {
        engine::log("%u status %d", mFrame, code);
    }
    if (isAnswered(code)) {
        mPending.push_back(code);
    }
}

void DesktopHost::onFrame(unsigned frame) {
    mFrame = frame;
    HostBridge::runMailbox();
    // Codes sent while answering wait for the frame after.
    mDelivering.swap(mPending);
    for (int code : mDelivering) {
        if (mAnswer) {
            mAnswer(code);
        }
    }
    // Without this, the next swap would put delivered codes back into mPending and answer them
    // twice.
    mDelivering.clear();
}

} // namespace velorine
