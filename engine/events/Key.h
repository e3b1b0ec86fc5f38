#pragma once

namespace engine {

// The keys the game listens to; every other key is ignored.
enum class Key { ESCAPE, ENTER, F11, M };

} // namespace engine
