#pragma once

namespace engine {

// The keys the game listens to; every other key is ignored. A controller's
// buttons arrive as the keys they stand for (see SdlInput::controllerKey);
// PAUSE is the controller's Start and has no key of its own. NONE is a key
// the game gives no meaning by default (a letter the player may choose).
enum class Key { ESCAPE, ENTER, F11, M, TAB, BACKTAB, SPACE, UP, DOWN, LEFT, RIGHT, PAUSE, NONE };

} // namespace engine
