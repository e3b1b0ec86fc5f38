/*
 * Starts the desktop program and returns the status of the run it chose: a random command, a
 * script, a recorded session or a plain game. The random command is recognised by its first word
 * and handed over before option parsing here. The other runs share one path, on which the options
 * are applied and any needed folder lock is taken before an AppDelegate is made. The plain game
 * then connects the runner's frames to the host and its keys to taps.
 */
#include "app/AppDelegate.h"
#include "app/DesktopKeys.h"
#include "app/Launch.h"
#include "app/Options.h"
#include "app/play/PlaySession.h"
#include "app/play/RandomRuns.h"
#include "bridge/HostBridge.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Runner.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"
#include "hosts/desktop/DesktopHost.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace velorine {
const char* versionString();
}

namespace {

std::string executablePath(const char* argv0) {
    std::error_code ec;
    // This link to the running program exists on Linux. Elsewhere the read fails and the name the
    // program was started by is used.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}

} // namespace

int main(int argc, char** argv) {
    using namespace velorine;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && play::isRandomCommand(args[0])) {
        return play::runRandomCommand(args, defaultAssetRoot(executablePath(argv[0])), delayMessage);
    }
    CommandLine line = readCommandLine(args);
    if (!line.scriptError.empty()) {
        std::fprintf(stderr, "%s\n", line.scriptError.c_str());
        return 2;
    }
    const ParsedOptions& parsed = line.parsed;
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velorine: %s\n\n%s", parsed.error.c_str(), usage().c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::printf("%s", usage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("velorine %s\n", versionString());
        return 0;
    }

    // Must come before the lock and the launch pictures: it sets the data folder when --data-dir
    // is given, and the asset root.
    applyOptions(options, defaultAssetRoot(executablePath(argv[0])));

    // Games share a data folder, each save merged into it. One that has no
    // usable folder stops here rather than play on and lose what is won.
    // Scripted runs without --data-dir keep a fresh folder of their own.
    if ((options.script.empty() && options.record.empty()) || !options.dataDir.empty()) {
        std::string error;
        if (!engine::UserDefault::lockDataDirectory(engine::UserDefault::getDataDirectory(), error)) {
            std::fprintf(stderr, "velorine: %s\n", error.c_str());
            return 2;
        }
    }

    // At most one of this branch and the next applies, since --script implies --headless and
    // parseOptions refuses --record with that.
    if (!options.script.empty()) {
        AppDelegate app;
        return play::runScript(options, app, delayMessage);
    }
    if (!options.record.empty()) {
        AppDelegate app;
        return play::runRecord(options, app, delayMessage);
    }

    engine::RunConfig config;
    config.fullscreen = options.fullscreen;
    config.stretch = options.stretch;
    config.artScale = artScaleOption(options);
    // Headless pictures are the design size exactly, whatever the window would be.
    if (!options.headless) {
        config.width = options.windowWidth;
        config.height = options.windowHeight;
    }
    config.headless = options.headless;
    config.frames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
    config.shotPath = options.shot;
    if (!options.headless) {
        for (const std::string& name : AppDelegate::launchPictures()) {
            config.earlyPictures.push_back(engine::FileUtils::getInstance()->fullPathForFilename(name));
        }
    }
    engine::Runner runner(config);

    DesktopHost host(delayMessage, options.verbose);
    // This hook and the next hold references to host and runner, which is sound because both live
    // in main until after runner.run returns.
    runner.setFrameHook([&host](unsigned frame) { host.onFrame(frame); });
    runner.setKeyHook([&runner](engine::Key key) {
        DesktopKeys::press(key, [&runner](engine::Vec2 p) {
            // Began and ended at one point with the same touch number make a tap, so a key takes
            // the same route as a finger on the button.
            runner.touch(engine::TouchPhase::BEGAN, 0, p);
            runner.touch(engine::TouchPhase::ENDED, 0, p);
        });
    });
    if (options.verbose) {
        engine::Director::getInstance()->getEventDispatcher()->setCustomEventObserver(
            [&runner](const std::string& name, void* data) {
                // Data that is not null is read as an int, so a custom event that carries data
                // must point to one when --verbose is on.
                if (data) {
                    engine::log("%u event %s %d", runner.getFrame(), name.c_str(), *static_cast<int*>(data));
                } else {
                    engine::log("%u event %s", runner.getFrame(), name.c_str());
                }
            });
    }

    AppDelegate app;
    return AppDelegate::strictExitStatus(runner.run(app));
}
