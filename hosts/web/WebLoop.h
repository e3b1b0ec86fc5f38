#pragma once

namespace velorine::web {

// Launches the game and hands it to the browser's animation frames; returns
// at once. False when the canvas or the launch failed.
bool startLoop();

} // namespace velorine::web
