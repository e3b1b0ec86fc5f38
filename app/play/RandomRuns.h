#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velorine::play {

// `velorine-random monkey ...` and `velorine-random deadends ...`: many seeded random
// plays, each in a process of its own so that a crash, a hang or a
// sanitizer report is caught with the play that caused it.
bool isRandomCommand(const std::string& word);
std::string randomUsage();

// `args` from the command's name on; `defaultAssets` is where the assets
// are when --assets is not given. Exit status as randomUsage() tells.
int runRandomCommand(const std::vector<std::string>& args, const std::string& defaultAssets,
                     std::function<void(int)> answerHost);

} // namespace velorine::play
