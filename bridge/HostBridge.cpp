#include "bridge/HostBridge.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Log.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace velorine {

namespace {

struct Letter {
    std::function<void()> call;
    Mail kind;
    int key;
};

std::mutex sLock;
std::optional<std::thread::id> sEngineThread;
bool sClosed = false;
std::vector<Letter> sMailbox;
// Where each touch's latest letter waits, so a move can take its place.
std::unordered_map<int, std::size_t> sLastTouch;
std::size_t sTouches = 0;
std::atomic<std::size_t> sDropped{0};
// Set once the mailbox or its share of touches is full, until the next
// frame empties it: a flooding thread then drops its call without waiting
// for the lock the engine's thread needs.
std::atomic<bool> sFull{false};
std::atomic<bool> sTouchesFull{false};
// sEngineThread as the lock-free path reads it.
std::atomic<std::thread::id> sEngineId{};

void emptyMailbox() {
    sMailbox.clear();
    sLastTouch.clear();
    sTouches = 0;
    sFull = false;
    sTouchesFull = false;
}

bool isTouch(Mail kind) {
    return kind != Mail::Call;
}

// Under the lock, off the engine's thread.
bool leave(std::function<void()>& call, Mail kind, int key) {
    auto last = isTouch(kind) ? sLastTouch.find(key) : sLastTouch.end();
    if (last != sLastTouch.end()) {
        const Mail before = sMailbox[last->second].kind;
        if (kind == Mail::TouchMove && before == Mail::TouchMove) {
            sMailbox[last->second].call = std::move(call);
            return true;
        }
        // A finger already lifted neither moves nor lifts again: the touch
        // is gone by then, and the engine would pass over both.
        if (before == Mail::TouchEnd && kind != Mail::TouchBegin) {
            return true;
        }
    }
    const bool thinned = kind == Mail::TouchBegin || kind == Mail::TouchMove;
    if (sMailbox.size() >= HostBridge::kMailboxLimit || (thinned && sTouches >= HostBridge::kTouchLimit)) {
        sFull = sMailbox.size() >= HostBridge::kMailboxLimit;
        sTouchesFull = sTouches >= HostBridge::kTouchLimit;
        ++sDropped;
        return false;
    }
    if (thinned) {
        ++sTouches;
    }
    if (isTouch(kind)) {
        sLastTouch[key] = sMailbox.size();
    }
    sMailbox.push_back({std::move(call), kind, key});
    return true;
}

} // namespace

void HostBridge::bindEngineThread() {
    std::lock_guard<std::mutex> guard(sLock);
    sEngineThread = std::this_thread::get_id();
    sEngineId = std::this_thread::get_id();
    sClosed = false;
    // Left over from a game that has ended: not this one's.
    emptyMailbox();
    sDropped = 0;
}

void HostBridge::unbindEngineThread() {
    std::lock_guard<std::mutex> guard(sLock);
    sEngineThread.reset();
    sEngineId = std::thread::id{};
    emptyMailbox();
}

void HostBridge::closeMailbox() {
    std::lock_guard<std::mutex> guard(sLock);
    sClosed = true;
    emptyMailbox();
}

bool HostBridge::onEngineThread() {
    std::lock_guard<std::mutex> guard(sLock);
    return !sEngineThread || *sEngineThread == std::this_thread::get_id();
}

bool HostBridge::post(std::function<void()> call, Mail kind, int key) {
    // The engine's own calls act at once however full it is; a move may
    // still merge with its touch's.
    if (kind != Mail::TouchMove && (sFull || (kind == Mail::TouchBegin && sTouchesFull)) &&
        sEngineId.load() != std::this_thread::get_id()) {
        ++sDropped;
        return false;
    }
    {
        std::lock_guard<std::mutex> guard(sLock);
        if (sClosed) {
            return false;
        }
        if (sEngineThread && *sEngineThread != std::this_thread::get_id()) {
            return leave(call, kind, key);
        }
    }
    call();
    return true;
}

void HostBridge::runMailbox() {
    std::vector<Letter> due;
    std::size_t dropped = 0;
    {
        std::lock_guard<std::mutex> guard(sLock);
        if (sEngineThread && *sEngineThread != std::this_thread::get_id()) {
            return;
        }
        due.swap(sMailbox);
        emptyMailbox();
        dropped = sDropped.exchange(0);
    }
    if (dropped > 0) {
        engine::logLimited("host: %zu calls from other threads dropped before this frame; too many at once",
                           dropped);
    }
    // Outside the lock: a call may post again, or another thread may.
    for (auto& letter : due) {
        letter.call();
    }
}

std::size_t HostBridge::pending() {
    std::lock_guard<std::mutex> guard(sLock);
    return sMailbox.size();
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
