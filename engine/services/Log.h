#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style; one line to stderr with a "[velorine] " prefix, or to the
// sink when one is set (tests capture lines this way).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setLogSink(std::function<void(const std::string&)> sink);

// As log(), for lines that a caller outside the game can repeat at will (a
// host flooding the game with calls): each format gives at most
// kLogBurst lines a second; the next line after a quiet spell says how many
// were left out.
constexpr int kLogBurst = 5;
void logLimited(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
