/*
 * Reads the command line by means of one table of flags, which also supplies the help text.
 * parseOptions finds the row for each argument and lets that row's function check the value and
 * store it in Options; the first error text returned ends the parse. Rules that involve several
 * flags are checked after the loop, so the order of the flags does not matter to them. usage walks
 * the same rows, so a flag added to the table is parsed and listed without further work.
 */
#include "app/Options.h"

#include "app/DesktopKeys.h"

#include "app/play/Script.h"

#include <charconv>
#include <filesystem>
#include <functional>

namespace velorine {

namespace {

// One row of the table. Whether value is null decides if parseOptions takes a value for the flag;
// otherwise it is the placeholder shown in the help. A flag without a value gets an empty string
// in apply.
struct Flag {
    const char* name;
    const char* value; // null: takes no value
    const char* help;
    std::function<std::string(Options&, const std::string&)> apply; // returns an error or ""
};

// An empty path would quietly mean "not given" (a plain game for --script,
// the player's own store for --data-dir).
std::string setPath(std::string& field, const char* flag, const std::string& value) {
    // An empty word can arrive from "--script=" or from a quoted empty argument. The field keeps
    // its earlier content then.
    if (value.empty()) {
        return std::string(flag) + " needs a path, not an empty word";
    }
    field = value;
    return std::string();
}

// Built on the first call and kept for the whole run, so the row pointers parseOptions takes stay
// valid. The help lists the flags in this order.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = {
        {"--help", nullptr, "show this help and exit",
         [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
        {"--version", nullptr, "show the version and exit",
         [](Options& o, const std::string&) {
             o.version = true;
             return std::string();
         }},
        {"--fullscreen", nullptr, "fill the screen",
         [](Options& o, const std::string&) {
             o.fullscreen = true;
             return std::string();
         }},
        {"--window", "WxH", "size of the window at launch (default 800x480)",
         [](Options& o, const std::string& v) {
             // Both numbers must use up their whole part of the text. In "800x480" the x is at
             // index 3, the width stops there and the height stops at the end. "800x480px" fails
             // because the height stops before "px", and "800 x480" because the width stops at the
             // space. Without an x both ranges are empty, and the test ends at its first condition
             // before x is used as an offset. Numbers too large for an int come back as errors.
             int w = 0, h = 0;
             const char* end = v.data() + v.size();
             auto x = v.find('x');
             auto [wEnd, wErr] = std::from_chars(v.data(), v.data() + (x == std::string::npos ? 0 : x), w);
             auto [hEnd, hErr] = std::from_chars(x == std::string::npos ? end : v.data() + x + 1, end, h);
             if (x == std::string::npos || wErr != std::errc() || hErr != std::errc() ||
                 wEnd != v.data() + x || hEnd != end || w < 64 || h < 64 || w > 16384 || h > 16384) {
                 return std::string("--window takes WIDTHxHEIGHT in pixels (64 to 16384), not \"") + v + "\"";
             }
             // Stored only once both numbers have passed, so a bad size never leaves half of
             // itself behind.
             o.windowWidth = w;
             o.windowHeight = h;
             return std::string();
         }},
        {"--stretch", nullptr, "stretch the picture to the window as a phone does (default: keep its shape)",
         [](Options& o, const std::string&) {
             o.stretch = true;
             return std::string();
         }},
        {"--art", "1x|2x|auto",
         "art set; auto (default): the sharper 2x when a window magnifies 1x over 1.25 times, else 1x",
         [](Options& o, const std::string& v) {
             if (v != "1x" && v != "2x" && v != "auto") {
                 return std::string("--art takes 1x, 2x or auto, not \"") + v + "\"";
             }
             o.art = v;
             return std::string();
         }},
        {"--assets", "DIR", "where the game's pictures, sounds and layout are",
         [](Options& o, const std::string& v) { return setPath(o.assets, "--assets", v); }},
        {"--data-dir", "DIR", "where the progress is kept",
         [](Options& o, const std::string& v) { return setPath(o.dataDir, "--data-dir", v); }},
        {"--lang", "en|zh", "language of texts and titles (default: the system's)",
         [](Options& o, const std::string& v) {
             if (v != "en" && v != "zh") {
                 return std::string("--lang takes en or zh, not \"") + v + "\"";
             }
             o.lang = v;
             return std::string();
         }},
        {"--reduced-motion", nullptr, "no overview zooms or page turns, whatever the settings say",
         [](Options& o, const std::string&) {
             o.reducedMotion = true;
             return std::string();
         }},
        {"--verbose", nullptr, "log every host status code and custom event",
         [](Options& o, const std::string&) {
             o.verbose = true;
             return std::string();
         }},
        {"--headless", nullptr, "run without a window or sound card",
         [](Options& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", "N", "headless: frames to run (default 60)",
         [](Options& o, const std::string& v) {
             int n = 0;
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
             // The end check refuses "60fps", where the number stops early. Zero and negative
             // numbers are refused too, which keeps -1 free to mean "not given".
             if (ec != std::errc() || end != v.data() + v.size() || n < 1) {
                 return std::string("--frames takes a whole number above 0, not \"") + v + "\"";
             }
             o.frames = n;
             return std::string();
         }},
        {"--shot", "FILE.png", "headless: write the last frame as PNG",
         [](Options& o, const std::string& v) { return setPath(o.shot, "--shot", v); }},
        {"--script", "FILE", "play the game from a script (implies --headless)",
         [](Options& o, const std::string& v) {
             // Scripted play counts as headless from here on, so the checks at the end of
             // parseOptions accept --shot beside it and refuse --record.
             o.headless = true;
             return setPath(o.script, "--script", v);
         }},
        {"--record", "FILE", "windowed: write the session as a script that replays it",
         [](Options& o, const std::string& v) { return setPath(o.record, "--record", v); }},
        {"--seed", "N", "seed of the random generator (default 1)",
         [](Options& o, const std::string& v) {
             unsigned n = 0;
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
             // Reading into an unsigned number accepts no minus sign, so "-1" fails here, and a
             // number too large for the type is an error rather than wrapping round.
             if (ec != std::errc() || end != v.data() + v.size()) {
                 return std::string("--seed takes a whole number of 0 or more, not \"") + v + "\"";
             }
             o.seed = n;
             return std::string();
         }},
        {"--clock", "\"Y-M-D h:m:s\"", "local time at launch; it then advances with the frames",
         [](Options& o, const std::string& v) {
             int64_t seconds = 0;
             // Parsed only to check the form; the text itself is kept and the seconds are dropped.
             if (!play::parseClock(v, seconds)) {
                 return std::string("--clock takes \"YYYY-MM-DD HH:MM:SS\", not \"") + v + "\"";
             }
             o.clock = v;
             return std::string();
         }},
        {"--host", "auto|manual", "auto answers 11, 20, 24, 27 a frame later; manual only host lines",
         [](Options& o, const std::string& v) {
             if (v != "auto" && v != "manual") {
                 return std::string("--host takes auto or manual, not \"") + v + "\"";
             }
             o.host = v;
             return std::string();
         }},
        {"--shots", "DIR", "where a script's shot pictures go",
         [](Options& o, const std::string& v) { return setPath(o.shots, "--shots", v); }},
        {"--data-from", "DIR", "scripted play: the fresh store starts as a copy of DIR",
         [](Options& o, const std::string& v) { return setPath(o.dataFrom, "--data-from", v); }},
        {"--strict", nullptr, "report every missing picture, sound or key; fail if any",
         [](Options& o, const std::string&) {
             o.strict = true;
             return std::string();
         }},
    };
    return table;
}

} // namespace

// "auto" gives 0, which leaves the choice to the window's size. Other words cannot come from the
// command line, as the table refuses them.
int artScaleOption(const Options& options) {
    if (options.art == "1x") {
        return 1;
    }
    return options.art == "2x" ? 2 : 0;
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Both "--flag value" and "--flag=value".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Split at the first equals sign, so "--shot=a=b.png" keeps "a=b.png" as its value.
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : flags()) {
            if (arg == f.name) {
                flag = &f;
                break;
            }
        }
        if (!flag) {
            // Quotes the argument as it was typed, because arg has already lost anything after the
            // equals sign.
            result.error = "unknown option \"" + args[i] + "\"";
            return result;
        }
        if (flag->value && !inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value (" + flag->value + ")";
                return result;
            }
            // The next argument is the value even if it begins with dashes. Moving i on keeps the
            // loop from reading it again as a flag.
            value = args[++i];
        } else if (!flag->value && inlineValue) {
            result.error = arg + " takes no value";
            return result;
        }
        // A flag given twice is applied twice and the later value stays. readCommandLine relies on
        // this to let the command line win over a script's flags.
        result.error = flag->apply(result.options, value);
        if (!result.error.empty()) {
            return result;
        }
    }
    const Options& o = result.options;
    // The frame count starts at -1, so 0 or more means that --frames was given.
    if (!o.headless && (o.frames >= 0 || !o.shot.empty())) {
        result.error = "--frames and --shot need --headless";
    } else if (!o.record.empty() && o.headless) {
        result.error = "--record needs a window: not with --headless or --script";
    } else if (!o.dataFrom.empty() && !o.dataDir.empty()) {
        // Copying over the folder given could overwrite a player's progress.
        result.error = "--data-from starts a fresh store, so it cannot go with --data-dir";
    }
    return result;
}

std::string usage() {
    std::string text = "usage: velorine [options]\n\noptions:\n";
    for (const Flag& f : flags()) {
        std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
        // Lines the help texts up at column 24, with at least one space after a longer flag. The
        // longest now is --clock with its placeholder: 23 characters including the indent, so it
        // gets one space.
        if (left.size() < 24) {
            left.resize(24, ' ');
        } else {
            left += ' ';
        }
        text += left + f.help + "\n";
    }
    return text + "\n" + DesktopKeys::help();
}

std::string defaultAssetRoot(const std::string& executable) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Links are followed, so a program started through a link in another folder still finds the
    // assets near its real file. If that fails, the path is used as given.
    fs::path exe = fs::weakly_canonical(fs::path(executable), ec);
    if (ec) {
        exe = fs::path(executable);
    }
    // For /opt/game/bin/velorine this tries /opt/game/assets first and then answers
    // /opt/game/share/velorine. The second is returned without a check that it exists.
    fs::path dir = exe.parent_path();
    fs::path built = dir.parent_path() / "assets";
    if (fs::is_directory(built, ec)) {
        return built.string();
    }
    return (dir.parent_path() / "share" / "velorine").string();
}

} // namespace velorine
