/*
 * Collects reported problems in order as pairs of category and text, logging each one as it
 * arrives. The counts and the report are worked out from that list on demand. Strict mode is only
 * stored here; acting on it is up to the callers.
 */
#include "engine/services/Diagnostics.h"

#include "engine/services/Log.h"

#include <vector>

namespace engine {

namespace {
struct State {
    bool strict = false;
    std::vector<std::pair<std::string, std::string>> problems;
};
State& state() {
    static State s;
    return s;
}
} // namespace

void Diagnostics::setStrict(bool strict) {
    state().strict = strict;
}

bool Diagnostics::isStrict() {
    return state().strict;
}

void Diagnostics::missing(const std::string& category, const std::string& detail) {
    log("missing %s: %s", category.c_str(), detail.c_str());
    state().problems.emplace_back(category, detail);
}

void Diagnostics::problem(const std::string& category, const std::string& message) {
    // Passed through "%s" so that a percent sign in the message is not taken as a format.
    log("%s", message.c_str());
    state().problems.emplace_back(category, message);
}

int Diagnostics::count() {
    return static_cast<int>(state().problems.size());
}

int Diagnostics::count(const std::string& category) {
    int n = 0;
    for (const auto& p : state().problems) {
        n += p.first == category ? 1 : 0;
    }
    return n;
}

std::string Diagnostics::report() {
    std::string out;
    for (const auto& [category, detail] : state().problems) {
        out += category + ": " + detail + "\n";
    }
    return out;
}

void Diagnostics::clear() {
    // Strict mode is kept; only the list is emptied.
    state().problems.clear();
}

} // namespace engine
