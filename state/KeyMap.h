#pragma once

#include "engine/events/Key.h"

#include <string>

// The keyboard keys the player chose for what is done most (walking, pause,
// sound, pressing), kept in the store; the focus keys (Tab, Up, Down),
// Space and F11 keep their meaning, so a player can always find the way
// back to this choice.
class KeyMap {
public:
    enum class Action { kLeft, kRight, kPause, kSound, kPress };
    static constexpr int kActions = 5;

    // The key chosen for `action` now (engine/events/KeyCode.h) and the one
    // a fresh game has.
    static int code(Action action);
    static int defaultCode(Action action);
    // The game's meaning of `action`: walk left is Key::LEFT, and so on.
    static engine::Key key(Action action);
    // The row's part of its name ("left", ..., "press") and its store key.
    static std::string name(Action action);
    static std::string storeKey(Action action);

    // What a press of the keyboard's `code` means now: the action it was
    // chosen for, the fixed meaning of a focus key, or Key::NONE.
    static engine::Key meaning(int code);

    // Gives `code` to `action` and stores it. A key another action had
    // changes places with it, so no key means two things and none is lost.
    // False (and nothing changes) for a fixed key or one the game cannot read.
    static bool choose(Action action, int code);
    static bool canChoose(int code);

    // Reads the choice from the store; a store without it, or with keys
    // that clash (cut off half way through a change of places), reads the
    // defaults.
    static void load();

private:
    static int sCodes[kActions];
};
