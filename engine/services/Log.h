#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style; one line to stderr with a "[velorine] " prefix, or to the
// sink when one is set (tests capture lines this way).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setLogSink(std::function<void(const std::string&)> sink);

} // namespace engine
