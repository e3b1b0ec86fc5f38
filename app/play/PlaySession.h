#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
class Runner;
} // namespace engine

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

// Who hosts a scripted run.
struct SessionHost {
    // The game's delayed-message entry point, for the automatic answers.
    std::function<void(int)> answer;
    // Hears every status code as well (null: nobody).
    std::function<void(int)> status;
    // False: the host answers 11, 20, 24 and 27 itself, nothing automatic.
    bool answers = true;
    // Where the "FRAME status CODE" lines go (null: nowhere).
    std::FILE* out = stdout;
};

// A scripted run for a host that owns the loop: start once, step until it
// returns false, finish. runScript() is the same run to its end at once.
class ScriptSession {
public:
    ScriptSession(const Options& options, engine::Application& app, SessionHost host);
    ~ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // 0 when the script is under way (a launch that failed shows in
    // finish()); 2 when the script or the store cannot be had.
    int start();
    // One frame; false once the script or the game is over.
    bool step();
    // The exit status, as runScript; prints the result line.
    int finish();
    engine::Runner& runner();

private:
    struct State;
    std::unique_ptr<State> m;
    bool mStarted = false;
    int mLaunchStatus = 0;
};

// `velorine --record FILE`: a normal windowed game whose touches and host
// answers are written as a script when it ends.
int runRecord(const Options& options, engine::Application& app, std::function<void(int)> answerHost);

} // namespace play
} // namespace velorine
