#pragma once

#include "app/Launch.h"

namespace velorine {

// The desktop command's assets: the built tree beside the executable, or
// the installed one. `argv0` is how the program was started.
HostPlace desktopPlace(const char* argv0);

} // namespace velorine
