/*
 * Passes status codes out to the page's script and holds the page's answers until onFrame, which
 * delivers the messages in order and then the exit. The exported C functions reach the live host
 * through sCurrent and do nothing when there is none.
 */
#include "hosts/web/WebHost.h"

#include "bridge/HostBridge.h"

#include <emscripten.h>

namespace velorine {

namespace {
WebHost* sCurrent = nullptr;
}

WebHost::WebHost() {
    sCurrent = this;
    setHost(this);
}

WebHost::~WebHost() {
    if (host() == this) {
        setHost(nullptr);
    }
    if (sCurrent == this) {
        sCurrent = nullptr;
    }
}

WebHost* WebHost::current() {
    return sCurrent;
}

void WebHost::callBackPlayerStatus(int code) {
    // clang-format off
    EM_ASM({ if (typeof velorine !== 'undefined') velorine.status($0); }, code);
    // clang-format on
}

void WebHost::onFrame() {
    // Answers the page gives while these are delivered wait for the frame after.
    mDelivering.swap(mPending);
    for (int n : mDelivering) {
        delayMessage(n);
    }
    // The next swap hands this vector to mPending, so leftovers would be delivered again.
    mDelivering.clear();
    if (mExit) {
        mExit = false;
        exitGame();
    }
}

} // namespace velorine

extern "C" {

EMSCRIPTEN_KEEPALIVE void velorine_delay_message(int n) {
    if (auto* host = velorine::WebHost::current()) {
        host->queueMessage(n);
    }
}

EMSCRIPTEN_KEEPALIVE void velorine_exit_game() {
    if (auto* host = velorine::WebHost::current()) {
        host->queueExit();
    }
}
}
