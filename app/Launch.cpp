/*
 * Turns a command line into a run that is ready to start. prepareLaunch drives it: the arguments
 * are parsed, the paths they name are checked, and only then are the engine's shared services set
 * and the data folder locked, so a refused command line returns before applyOptions has run. The
 * outcome travels in the Launch, where an exit status of -1 lets the host go on and any other
 * value ends it. The store's folder has to be set before the lock, because the lock is taken on
 * whatever folder the store then reports.
 */
#include "app/Launch.h"

#include "app/AppDelegate.h"
#include "app/play/PlaySession.h"
#include "engine/services/Device.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "state/GameData.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace velorine {

namespace fs = std::filesystem;

namespace {

constexpr int kBadCommandLine = 2;

// When the current folder cannot be read, the path stays as typed. The tidying works on the text
// alone, so the path need not exist: "a/../b" in /home comes out as /home/b.
std::string absolute(const std::string& path) {
    std::error_code ec;
    auto full = fs::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// A file the run writes at its end: better refused now than lost then.
std::string outputProblem(const std::string& flag, const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return flag + ": " + path + " is a folder";
    }
    // A bare name such as "out.png" has an empty parent, which is_directory would reject, so it is
    // checked as the current folder ".".
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    if (!fs::is_directory(folder, ec)) {
        return flag + ": there is no folder " + folder.string() + " to write " + path + " in";
    }
    return {};
}

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string tail = path.substr(path.size() - 4);
    // The character goes in as unsigned because tolower is undefined for negative values, which
    // non-ASCII bytes can be. "SHOT.PNG" passes as well.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

// The paths the options name, each able to do what its flag asks of it.
std::string pathProblem(const Options& o) {
    // The first problem wins: each later check runs only while this is still empty.
    std::string problem;
    if (!o.assets.empty()) {
        problem = folderProblem("--assets", o.assets);
    }
    std::error_code ec;
    // A data folder that does not exist yet is accepted; only something else of that name is
    // refused. The folders of --assets and --data-from must exist already.
    if (problem.empty() && !o.dataDir.empty() && fs::exists(o.dataDir, ec) &&
        !fs::is_directory(o.dataDir, ec)) {
        problem = "--data-dir: " + o.dataDir + " is not a folder";
    }
    if (problem.empty() && !o.dataFrom.empty()) {
        problem = folderProblem("--data-from", o.dataFrom);
    }
    if (problem.empty() && !o.shot.empty()) {
        problem = endsWithPng(o.shot)
                      ? outputProblem("--shot", o.shot)
                      : "--shot writes a PNG picture, so its name ends in .png, not \"" + o.shot + "\"";
    }
    if (problem.empty() && !o.record.empty()) {
        problem = outputProblem("--record", o.record);
    }
    return problem;
}

Launch ended(Launch launch, int status) {
    launch.exitStatus = status;
    return launch;
}

} // namespace

// A failed lookup counts as "does not exist", since the calls that take an error code return false
// instead of throwing.
std::string folderProblem(const std::string& flag, const std::string& path) {
    std::error_code ec;
    if (path.empty()) {
        return flag + " needs a folder, not an empty name";
    }
    if (fs::is_directory(path, ec)) {
        return {};
    }
    return flag + ": " + path + (fs::exists(path, ec) ? " is not a folder" : " does not exist");
}

// With a script the arguments are parsed twice: once to find the script, then again with the
// script's own flags in front. parseOptions lets the last value stand, so "--seed 5" in the script
// and "--seed 9" on the command line give 9. A switch the script sets stays set, as no flag clears
// one.
CommandLine readCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    line.parsed = parseOptions(args);
    if (line.parsed.error.empty() && !line.parsed.options.script.empty()) {
        std::vector<std::string> scriptArgs;
        if (!play::readScriptArguments(line.parsed.options.script, scriptArgs, line.scriptError)) {
            return line;
        }
        scriptArgs.insert(scriptArgs.end(), args.begin(), args.end());
        line.parsed = parseOptions(scriptArgs);
    }
    return line;
}

engine::RunConfig runSettings(const Options& options) {
    engine::RunConfig config;
    config.fullscreen = options.fullscreen;
    config.stretch = options.stretch;
    config.artScale = artScaleOption(options);
    config.headless = options.headless;
    if (options.headless) {
        // Headless pictures are the design size exactly, whatever the window
        // would be. A script decides itself when its run is over and which
        // pictures it takes.
        if (options.script.empty()) {
            // Without --frames the field is -1, so the default of 60 is used.
            config.frames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
            config.shotPath = options.shot;
        }
        return config;
    }
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    // The names are resolved to full paths here, so the asset root must be set before this
    // function is called.
    for (const std::string& name : AppDelegate::launchPictures()) {
        config.earlyPictures.push_back(engine::FileUtils::getInstance()->fullPathForFilename(name));
    }
    return config;
}

Launch prepareLaunch(const std::vector<std::string>& args, const HostPlace& place) {
    Launch launch;
    CommandLine line = readCommandLine(args);
    // Tested before the parse error, because the options of the first pass can be good even when
    // the script could not be read.
    if (!line.scriptError.empty()) {
        std::fprintf(stderr, "%s\n", line.scriptError.c_str());
        return ended(std::move(launch), kBadCommandLine);
    }
    std::string error = line.parsed.error;
    const Options& options = line.parsed.options;
    if (error.empty()) {
        error = pathProblem(options);
    }
    if (error.empty() && !options.record.empty() && !place.canRecord) {
        error = "--record is the desktop command's";
    }
    if (!error.empty()) {
        std::fprintf(stderr, "velorine: %s\n%s", error.c_str(),
                     place.usageOnError ? ("\n" + usage()).c_str() : "");
        return ended(std::move(launch), kBadCommandLine);
    }
    launch.options = options;
    // Reached only with a good command line: a wrong folder for --assets beside --help is reported
    // instead of the help. Given both switches, help wins over version.
    if (options.help) {
        std::printf("%s", usage().c_str());
        return ended(std::move(launch), 0);
    }
    if (options.version) {
        std::printf("velorine %s\n", versionString());
        return ended(std::move(launch), 0);
    }

    // The host's folder goes in first so that --data-dir, set in applyOptions, can replace it.
    if (!place.dataDir.empty()) {
        engine::UserDefault::setDataDirectory(place.dataDir);
    }
    applyOptions(options, place.defaultAssets);
    launch.settings = runSettings(options);
    // An art set fixed by the host overrides --art, since the other set may not be there to load.
    if (place.artScale != 0) {
        launch.settings.artScale = place.artScale;
    }

    // Games share a data folder, each save merged into it. One that has no
    // usable folder stops here rather than play on and lose what is won.
    // Scripted and recorded runs without --data-dir keep a fresh folder of
    // their own.
    const bool ownStore = options.script.empty() && options.record.empty();
    if (place.lockStore && (ownStore || !options.dataDir.empty())) {
        // Asked of the store rather than read from the options, so the lock fits whether the
        // folder came from --data-dir, the host or the store's default.
        const std::string dir = engine::UserDefault::getDataDirectory();
        std::string lockError;
        if (engine::UserDefault::lockDataDirectory(dir, lockError)) {
            launch.lockedStore = dir;
        } else {
            std::fprintf(stderr, "velorine: %s\n", lockError.c_str());
            launch.exitStatus = 2;
            return launch;
        }
    }
    return launch;
}

void applyOptions(const Options& options, const std::string& defaultAssets) {
    // Absolute, so that paths built from it do not depend on where files are looked up from.
    engine::FileUtils::getInstance()->setAssetRoot(options.assets.empty() ? defaultAssets
                                                                          : absolute(options.assets));
    if (!options.dataDir.empty()) {
        engine::UserDefault::setDataDirectory(absolute(options.dataDir));
    }
    // With no --lang neither branch runs, and the language override stays as it was.
    if (options.lang == "zh") {
        engine::Device::setLanguageOverride(engine::LanguageType::CHINESE);
    } else if (options.lang == "en") {
        engine::Device::setLanguageOverride(engine::LanguageType::ENGLISH);
    }
    GameData::ForceReducedMotion = options.reducedMotion;
    engine::Device::seed(options.seed);
    engine::Diagnostics::setStrict(options.strict);
}

} // namespace velorine
