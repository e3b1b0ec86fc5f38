#pragma once

#include "app/Options.h"

#include <string>
#include <vector>

namespace velorine {

struct CommandLine {
    ParsedOptions parsed;
    // Set when the script named cannot be read or its args line is bad.
    std::string scriptError;
};

// `args` without the program name. A script's own flags come first, so the
// command line wins over them.
CommandLine readCommandLine(const std::vector<std::string>& args);

// Points the engine where the options say: assets, store folder, language,
// seed, strict checks. `defaultAssets` is used when --assets is not given.
void applyOptions(const Options& options, const std::string& defaultAssets);

} // namespace velorine
