#pragma once

#include <string>

namespace engine {

// Counts missing data (a picture, frame, sound, key, node ...) so that
// scripted runs in strict mode can fail on the first problem. Categories used
// by the game: "node", "frame", "sound", "key", "lookup", "picture".
class Diagnostics {
public:
    static void setStrict(bool strict);
    static bool isStrict();
    // One problem, also logged.
    static void missing(const std::string& category, const std::string& detail);
    // A problem that is not something missing (two sheets disagreeing on a
    // frame): counted under its category, logged as given.
    static void problem(const std::string& category, const std::string& message);
    static int count();
    static int count(const std::string& category);
    // One line per problem, "category: detail".
    static std::string report();
    static void clear();
};

} // namespace engine
