#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace velorine {

struct Options;

namespace play {

// Reads the flags a script carries on its first line (see scriptArguments);
// relative folders after --data-from are taken from the script's folder.
// False with `error` set when the file cannot be read or the line is bad.
bool readScriptArguments(const std::string& file, std::vector<std::string>& args, std::string& error);

// `velorine --script FILE`: plays the script headless. 0 when every line held,
// 1 when one failed, 2 when it cannot be read or parsed; strict mode may turn
// 0 into 1.
int runScript(const Options& options, engine::Application& app, std::function<void(int)> answerHost);

// `velorine --record FILE`: a normal windowed game whose touches and host
// answers are written as a script when it ends.
int runRecord(const Options& options, engine::Application& app, std::function<void(int)> answerHost);

} // namespace play
} // namespace velorine
