// The game in the browser. The page (page.js) mounts the store and loads the
// data before main() runs; main() then starts the game on the browser's
// animation frames and returns, leaving the game running. With a play script
// in the page's address it plays that instead, headless, as on the desktop.
#include "app/AppDelegate.h"
#include "app/Launch.h"
#include "app/play/PlaySession.h"
#include "bridge/HostBridge.h"
#include "engine/services/UserDefault.h"
#include "hosts/web/WebLoop.h"
#include "hosts/web/WebPlace.h"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace velorine;
    const Launch launch = prepareLaunch(std::vector<std::string>(argv + 1, argv + argc), web::webPlace());
    if (launch.exitStatus >= 0) {
        return launch.exitStatus;
    }
    const Options& options = launch.options;
    // Every save goes on to IndexedDB at once.
    engine::UserDefault::setWrittenHook([] {
        // clang-format off
        EM_ASM({ if (typeof velorine !== 'undefined') velorine.storeWritten(); });
        // clang-format on
    });

    if (!options.script.empty()) {
        AppDelegate app;
        int rc = AppDelegate::strictExitStatus(play::runScript(options, app, delayMessage));
        std::fflush(stdout);
        // clang-format off
        EM_ASM({ if (typeof velorine !== 'undefined') velorine.scriptDone($0); }, rc);
        // clang-format on
        return rc;
    }
    return web::startLoop(launch.settings) ? 0 : 1;
}
