/*
 * Turns the command line into one of three runs: a script, a recording or a plain game.
 * Preparation may end the process first with its own status. For the plain game, the runner's
 * hooks are tied to the host, the keyboard and the stop check before run() takes over, and its
 * result becomes the exit status.
 */
#include "app/AppDelegate.h"
#include "app/DesktopKeys.h"
#include "app/Launch.h"
#include "app/StopSignal.h"
#include "app/play/PlaySession.h"
#include "bridge/HostBridge.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Runner.h"
#include "engine/services/Log.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/DesktopPlace.h"

#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace velorine;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Launch launch = prepareLaunch(args, desktopPlace(argv[0]));
    // Zero counts as finished too; only a negative status lets the launch go on.
    if (launch.exitStatus >= 0) {
        return launch.exitStatus;
    }
    const Options& options = launch.options;
    AppDelegate app;
    // A script wins when a recording is asked for as well.
    if (!options.script.empty()) {
        return play::runScript(options, app, delayMessage);
    }
    if (!options.record.empty()) {
        return play::runRecord(options, app, delayMessage);
    }

    // A window closes on SIGINT and SIGTERM by itself; a headless run is told.
    std::optional<StopSignal> stop;
    if (options.headless) {
        stop.emplace();
    }
    engine::Runner runner(launch.settings);
    runner.setQuitCheck(StopSignal::received);
    DesktopHost host(delayMessage, options.verbose);
    runner.setFrameHook([&host](unsigned frame) {
        host.onFrame(frame);
        DesktopKeys::showFocus();
    });
    // Both phases go out together under touch id 0, so a key acts as a complete tap.
    const auto tap = [&runner](engine::Vec2 p) {
        runner.touch(engine::TouchPhase::BEGAN, 0, p);
        runner.touch(engine::TouchPhase::ENDED, 0, p);
    };
    runner.setKeyHook([tap](engine::Key key) { DesktopKeys::press(key, tap); });
    runner.setKeyCodeHook([tap](int code) { DesktopKeys::pressCode(code, tap); });
    if (options.verbose) {
        // While verbose is on, a non-null payload is read as an int, so events must carry a
        // pointer to one.
        engine::Director::getInstance()->getEventDispatcher()->setCustomEventObserver(
            [&runner](const std::string& name, void* data) {
                if (data) {
                    engine::log("%u event %s %d", runner.getFrame(), name.c_str(), *static_cast<int*>(data));
                } else {
                    engine::log("%u event %s", runner.getFrame(), name.c_str());
                }
            });
    }
    return AppDelegate::strictExitStatus(runner.run(app));
}
