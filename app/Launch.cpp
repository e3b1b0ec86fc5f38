/*
 * Turns the arguments into options and passes them to the engine's shared services.
 * readCommandLine may parse twice, as a script can bring flags of its own; applyOptions then sets
 * the assets, store, language, seed and strictness.
 */
#include "app/Launch.h"

#include "app/play/PlaySession.h"
#include "engine/services/Device.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

#include <filesystem>

namespace velorine {

namespace {

// Falls back to the path as given when it cannot be resolved.
std::string absolute(const std::string& path) {
    std::error_code ec;
    auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

} // namespace

CommandLine readCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    line.parsed = parseOptions(args);
    // The first parse serves to find the script. If it failed, its error is kept and the script is
    // not opened.
    if (line.parsed.error.empty() && !line.parsed.options.script.empty()) {
        std::vector<std::string> scriptArgs;
        if (!play::readScriptArguments(line.parsed.options.script, scriptArgs, line.scriptError)) {
            return line;
        }
        // Later flags overwrite earlier ones: "--seed 5" in the script and "--seed 7" on the
        // command line give 7.
        scriptArgs.insert(scriptArgs.end(), args.begin(), args.end());
        line.parsed = parseOptions(scriptArgs);
    }
    return line;
}

void applyOptions(const Options& options, const std::string& defaultAssets) {
    // Absolute, so that paths built from it do not depend on where files are looked up from.
    engine::FileUtils::getInstance()->setAssetRoot(options.assets.empty() ? defaultAssets
                                                                          : absolute(options.assets));
    if (!options.dataDir.empty()) {
        engine::UserDefault::setDataDirectory(absolute(options.dataDir));
    }
    if (options.lang == "zh") {
        engine::Device::setLanguageOverride(engine::LanguageType::CHINESE);
    } else if (options.lang == "en") {
        engine::Device::setLanguageOverride(engine::LanguageType::ENGLISH);
    }
    engine::Device::seed(options.seed);
    engine::Diagnostics::setStrict(options.strict);
}

} // namespace velorine
