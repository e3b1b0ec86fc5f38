// The game in the browser. The page (page.js) mounts the store and loads the
// data before main() runs; main() then starts the game on the browser's
// animation frames and returns, leaving the game running. With a play script
// in the page's address it plays that instead, headless, as on the desktop.
#include "app/AppDelegate.h"
#include "app/Options.h"
#include "app/play/PlaySession.h"
#include "bridge/HostBridge.h"
#include "engine/services/Device.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "hosts/web/WebLoop.h"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
// Where page.js puts the data packages and mounts the IndexedDB store.
constexpr const char* kAssetRoot = "/assets";
constexpr const char* kStoreDir = "/store";
} // namespace

int main(int argc, char** argv) {
    using namespace velorine;
    const std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = parseOptions(args);
    if (parsed.error.empty() && !parsed.options.script.empty()) {
        std::vector<std::string> scriptArgs;
        std::string error;
        if (!play::readScriptArguments(parsed.options.script, scriptArgs, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        scriptArgs.insert(scriptArgs.end(), args.begin(), args.end());
        parsed = parseOptions(scriptArgs);
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velorine: %s\n", parsed.error.c_str());
        return 2;
    }
    const Options& options = parsed.options;

    engine::FileUtils::getInstance()->setAssetRoot(kAssetRoot);
    engine::UserDefault::setDataDirectory(options.dataDir.empty() ? kStoreDir : options.dataDir);
    // Every save goes on to IndexedDB at once.
    engine::UserDefault::setWrittenHook([] {
        // clang-format off
        EM_ASM({ if (typeof velorine !== 'undefined') velorine.storeWritten(); });
        // clang-format on
    });
    if (options.lang == "zh") {
        engine::Device::setLanguageOverride(engine::LanguageType::CHINESE);
    } else if (options.lang == "en") {
        engine::Device::setLanguageOverride(engine::LanguageType::ENGLISH);
    }
    engine::Device::seed(options.seed);
    engine::Diagnostics::setStrict(options.strict);

    if (!options.script.empty()) {
        AppDelegate app;
        int rc = AppDelegate::strictExitStatus(play::runScript(options, app, delayMessage));
        std::fflush(stdout);
        // clang-format off
        EM_ASM({ if (typeof velorine !== 'undefined') velorine.scriptDone($0); }, rc);
        // clang-format on
        return rc;
    }
    return web::startLoop() ? 0 : 1;
}
