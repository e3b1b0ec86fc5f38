#include "bridge/HostBridge.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"

#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace velorine {

namespace {

std::mutex sLock;
std::optional<std::thread::id> sEngineThread;
std::vector<std::function<void()>> sMailbox;

} // namespace

void HostBridge::bindEngineThread() {
    std::lock_guard<std::mutex> guard(sLock);
    sEngineThread = std::this_thread::get_id();
    // Left over from a game that has ended: not this one's.
    sMailbox.clear();
}

void HostBridge::unbindEngineThread() {
    std::lock_guard<std::mutex> guard(sLock);
    sEngineThread.reset();
    sMailbox.clear();
}

bool HostBridge::onEngineThread() {
    std::lock_guard<std::mutex> guard(sLock);
    return !sEngineThread || *sEngineThread == std::this_thread::get_id();
}

void HostBridge::post(std::function<void()> call) {
    {
        std::lock_guard<std::mutex> guard(sLock);
        if (sEngineThread && *sEngineThread != std::this_thread::get_id()) {
            sMailbox.push_back(std::move(call));
            return;
        }
    }
    call();
}

void HostBridge::runMailbox() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> guard(sLock);
        if (sEngineThread && *sEngineThread != std::this_thread::get_id()) {
            return;
        }
        due.swap(sMailbox);
    }
    // Outside the lock: a call may post again, or another thread may.
    for (auto& call : due) {
        call();
    }
}

} // namespace velorine

void delayMessage(int n) {
    velorine::HostBridge::post([n]() mutable {
        // Listeners read the number during the dispatch; n lives exactly that long.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("delayMessage", &n);
    });
}

void exitGame() {
    velorine::HostBridge::post([] { engine::Director::getInstance()->end(); });
}
