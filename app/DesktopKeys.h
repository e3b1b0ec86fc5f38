#pragma once

#include "engine/core/Types.h"
#include "engine/events/Key.h"
#include "engine/events/Touch.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Node;
}

namespace velorine {

// The desktop's keys stand for the buttons a player would tap, so that a key
// does exactly what its button does, status codes and all:
//   Escape  the pause button in a level, close on the settings board, close
//           or resume on an overlay, back
//           in the level book; on a story page (which has no button for it)
//           back to the book
//   M       the sound switch, where one is shown
//   Start   (a controller's) the pause button, or play on
//   Tab, Shift+Tab, Up, Down move a focus among the buttons and tools shown;
//   Enter, Space tap the focused one; Left, Right walk her in a level (a
//   tap to her side) and move the focus elsewhere.
// The keys for walking, pause, sound and pressing are the player's choice
// (the settings board, kept in the store); the defaults are above.
// F11 and Alt+Enter (full screen) are the window's own.
class DesktopKeys {
public:
    // A key's word in scripts and help: "escape", "m"; empty for others.
    static std::string name(engine::Key key);
    static std::optional<engine::Key> fromName(const std::string& word);

    // The button `key` stands for on the screen shown now, or null.
    static engine::Node* buttonFor(engine::Key key);

    // Presses `key`: taps its button through `tap` (design points), or goes
    // back from a story page when `storyBack`. False when the key does
    // nothing here.
    static bool press(engine::Key key, const std::function<void(engine::Vec2)>& tap, bool storyBack = true);
    // Presses the keyboard's key `code` (engine/events/KeyCode.h) as the
    // player chose it to mean; while a row of the settings board waits for
    // a key, the key goes to that row and does nothing else.
    static bool pressCode(int code, const std::function<void(engine::Vec2)>& tap, bool storyBack = true);

    // Draws the ring around the focused button, where it is now; hides it
    // when the focus has gone. Called after every key and every frame.
    static void showFocus();
    // The focused button's name ("toolN" for the Nth tool of the bar), or "".
    static std::string focusedName();

    // Key help for --help and the README.
    static const char* help();
};

} // namespace velorine
