#pragma once

#include <string>

namespace engine {
class Action;
class EventCustom;
} // namespace engine

// Where the heroine may walk on one floor of a level, ends included.
struct WalkRange {
    float lo;
    float hi;

    constexpr bool contains(float x) const { return x >= lo && x <= hi; }
};

// The int an event points at, or `fallback` for an event without one.
int payload(engine::EventCustom* event, int fallback);

// An animation of the layout played forever, or null when it is missing.
engine::Action* loopOf(const std::string& key);
