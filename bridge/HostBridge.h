#pragma once

#include <cstddef>
#include <functional>

// The game's entry points for its host. On the engine's thread they act at
// once; called from any other thread they wait in the mailbox and act at the
// start of the next frame.

// The host's delayed answer to a status code (or a message of its own).
void delayMessage(int n);
// The host asks the game to quit.
void exitGame();

namespace velorine {

// What a call in the mailbox is, so that a flood of touches can be thinned
// without losing the ones that end a touch.
enum class Mail {
    Call,       // kept, up to the mailbox's limit
    TouchBegin, // dropped beyond the touch limit
    TouchMove,  // replaces a move of the same touch still waiting
    TouchEnd,   // kept like a call: a lost lift would leave a finger down;
                // a move or lift of the same touch after it is passed over
};

// The hand-over from the host's threads to the engine's.
class HostBridge {
public:
    // Calls waiting for one frame, at most; a host that floods the game
    // loses the rest, not the frame rate or the memory.
    static constexpr std::size_t kMailboxLimit = 4096;
    // Touch downs and moves waiting for one frame, at most.
    static constexpr std::size_t kTouchLimit = 256;

    // The calling thread becomes the engine's and the mailbox opens empty.
    // Until a thread is bound, every call acts at once wherever it is made.
    static void bindEngineThread();
    // Back to acting at once, unless the mailbox is closed: that lasts until
    // the next bind.
    static void unbindEngineThread();
    // No game to go to: every call is refused, from any thread, and what was
    // waiting is dropped.
    static void closeMailbox();
    static bool onEngineThread();

    // Runs `call` now on the engine's thread, else leaves it in the mailbox.
    // A move of touch `key` replaces the one of the same touch still waiting.
    // False when the call was refused or dropped.
    static bool post(std::function<void()> call, Mail kind = Mail::Call, int key = 0);
    // On the engine's thread, before each frame: runs what has arrived, in
    // the order it arrived. Calls posted meanwhile wait for the next frame.
    static void runMailbox();
    // How many calls wait now.
    static std::size_t pending();
};

} // namespace velorine
