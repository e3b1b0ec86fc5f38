#pragma once

#include "app/Launch.h"

namespace velorine::jvm {

// A game in a managed runtime: the assets and the store are where the host
// pointed the engine before start(); a window's session is not recorded.
HostPlace jvmPlace();

} // namespace velorine::jvm
