#include "engine/services/Log.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}

void emit(const char* format, va_list args, const char* tail) {
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    std::string line = buffer;
    line += tail;
    // Lines from several threads go out one at a time, whole, to any sink.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "[velorine] %s\n", line.c_str());
    }
}

// The lines of one format in the current second.
struct Budget {
    std::chrono::steady_clock::time_point since;
    int shown = 0;
    long dropped = 0;
};

// Whether this line of `format` may show; `tail` gets the count left out
// before it. The wall clock is fine here: it paces the log, never the game.
bool allowed(const char* format, std::string& tail) {
    static std::mutex lock;
    static std::unordered_map<const char*, Budget> budgets;
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> guard(lock);
    Budget& budget = budgets[format];
    if (budget.shown == 0 || now - budget.since >= std::chrono::seconds(1)) {
        if (budget.dropped > 0) {
            tail = " (" + std::to_string(budget.dropped) + " more like it left out)";
        }
        budget = Budget{now, 0, 0};
    }
    if (budget.shown >= kLogBurst) {
        ++budget.dropped;
        return false;
    }
    ++budget.shown;
    return true;
}
} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(format, args, "");
    va_end(args);
}

void logLimited(const char* format, ...) {
    std::string tail;
    if (!allowed(format, tail)) {
        return;
    }
    va_list args;
    va_start(args, format);
    emit(format, args, tail.c_str());
    va_end(args);
}

void setLogSink(std::function<void(const std::string&)> s) {
    sink() = std::move(s);
}

} // namespace engine
