#pragma once

#include "app/Launch.h"

namespace velorine::web {

// The game in a page: page.js puts the data and mounts the store before
// main() runs.
HostPlace webPlace();

} // namespace velorine::web
