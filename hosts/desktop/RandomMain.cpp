#include "app/play/RandomRuns.h"
#include "bridge/HostBridge.h"
#include "hosts/desktop/DesktopPlace.h"

#include <cstdio>
#include <string>
#include <vector>

// velorine-random monkey|deadends [options]: the random players, run beside
// the game from the same build folder so that they find its assets.
int main(int argc, char** argv) {
    using namespace velorine;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || !play::isRandomCommand(args[0])) {
        std::fprintf(stderr, "%s", play::randomUsage().c_str());
        return 2;
    }
    return play::runRandomCommand(args, desktopPlace(argv[0]).defaultAssets, delayMessage);
}
