#pragma once

#include <functional>

// The game's entry points for its host. On the engine's thread they act at
// once; called from any other thread they wait in the mailbox and act at the
// start of the next frame.

// The host's delayed answer to a status code (or a message of its own).
void delayMessage(int n);
// The host asks the game to quit.
void exitGame();

namespace velorine {

// The hand-over from the host's threads to the engine's.
class HostBridge {
public:
    // The calling thread becomes the engine's and the mailbox starts empty.
    // Until a thread is bound, every call acts at once wherever it is made.
    static void bindEngineThread();
    static void unbindEngineThread();
    static bool onEngineThread();

    // Runs `call` now on the engine's thread, else leaves it in the mailbox.
    static void post(std::function<void()> call);
    // On the engine's thread, before each frame: runs what has arrived, in
    // the order it arrived. Calls posted meanwhile wait for the next frame.
    static void runMailbox();
};

} // namespace velorine
