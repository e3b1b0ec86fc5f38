#pragma once

#include <string>

namespace engine {

// Whether the machine has a device that GL could draw with: a DRM card or
// render node, an NVIDIA card, or WSL's. Without one, GL would be drawn in
// software (Mesa's llvmpipe). `devRoot` is "/dev" except in tests.
bool hasGraphicsDevice(const std::string& devRoot = "/dev");

} // namespace engine
