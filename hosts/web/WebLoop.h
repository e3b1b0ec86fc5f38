#pragma once

#include "engine/platform/Runner.h"

namespace velorine::web {

// Launches the game with the launch's settings and hands it to the
// browser's animation frames; returns at once. False when the canvas or the
// launch failed.
bool startLoop(const engine::RunConfig& settings);

} // namespace velorine::web
