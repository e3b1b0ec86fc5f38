#pragma once

#include <string>
#include <vector>

namespace velorine {

// The command line of `velorine`. Scripted play adds its flags here.
struct Options {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool stretch = false; // windowed: fill the window, shape or not
    int windowWidth = 800;
    int windowHeight = 480;
    std::string art = "auto"; // "1x", "2x" or "auto" (by the window's size)
    bool verbose = false;
    bool headless = false;
    bool reducedMotion = false;
    int frames = -1;     // -1: not given
    std::string assets;  // empty: the default asset root
    std::string dataDir; // empty: the store's default folder
    std::string lang;    // "", "en" or "zh"
    std::string shot;    // headless: PNG of the last frame

    // Scripted play and recording.
    std::string script;        // headless: the play script to run
    std::string record;        // windowed: where to write the session as a script
    unsigned seed = 1;         // the one random generator's seed
    std::string clock;         // "YYYY-MM-DD HH:MM:SS" at launch; "": the system's
    std::string host = "auto"; // "auto" or "manual"
    std::string shots;         // where relative `shot` files go
    std::string dataFrom;      // a store folder the fresh temporary one starts as a copy of
    bool strict = false;       // any missing picture, sound, key ... fails the run
};

struct ParsedOptions {
    Options options;
    std::string error; // empty when the command line was good
};

// `args` without the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage();

// --art as a run's art scale: 1, 2, or 0 to pick by the window.
int artScaleOption(const Options& options);

// Frames a headless run without --frames runs.
constexpr int kDefaultHeadlessFrames = 60;

// Where the assets are when --assets is not given: the built tree
// `<build>/assets` beside the executable's folder, else `../share/velorine`
// next to an installed binary. `executable` is the program's own path.
std::string defaultAssetRoot(const std::string& executable);

} // namespace velorine
