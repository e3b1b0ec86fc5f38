#pragma once

#include "app/Options.h"
#include "engine/platform/Runner.h"

#include <string>
#include <vector>

namespace velorine {

struct CommandLine {
    ParsedOptions parsed;
    // Set when the script named cannot be read or its args line is bad.
    std::string scriptError;
};

// `args` without the program name. A script's own flags come first, so the
// command line wins over them.
CommandLine readCommandLine(const std::vector<std::string>& args);

// What a host brings to a launch besides the command line.
struct HostPlace {
    // Where the assets are when --assets is not given.
    std::string defaultAssets;
    // The store's folder when --data-dir is not given ("": the store's default).
    std::string dataDir;
    // A host that cannot keep a window's session says so here.
    bool canRecord = true;
    // One game per data folder: the host takes the folder's lock.
    bool lockStore = true;
    // The help follows the message of a bad command line.
    bool usageOnError = true;
    // An art set the host carries alone (1 or 2); 0: as the options say.
    int artScale = 0;
};

struct Launch {
    // -1: the game runs. Otherwise the host ends at once with this status:
    // help and version (0), a bad command line or flag value (2).
    int exitStatus = -1;
    Options options;
    engine::RunConfig settings;
    // The data folder whose lock this game took ("": none).
    std::string lockedStore;
};

// The options as the run's settings: window, art, fullscreen, and headless
// frames and picture.
engine::RunConfig runSettings(const Options& options);

// Every host starts here: reads the command line, checks that each path it
// names can serve, prints the help, the version or what is wrong, points the
// engine where the options say and takes the data folder's lock.
Launch prepareLaunch(const std::vector<std::string>& args, const HostPlace& place);

// Points the engine where the options say: assets, store folder, language,
// seed, strict checks. `defaultAssets` is used when --assets is not given.
void applyOptions(const Options& options, const std::string& defaultAssets);

// What --version shows.
const char* versionString();

// "" when `path` names a folder; otherwise why not, for the flag's message.
std::string folderProblem(const std::string& flag, const std::string& path);

} // namespace velorine
