#pragma once

#include <functional>
#include <string>

#include "engine/core/Types.h"

namespace engine {
class Action;
class EventCustom;
class Menu;
class MenuItemImage;
class Sprite;
} // namespace engine

// Where the heroine may walk on one floor of a level, ends included.
struct WalkRange {
    float lo;
    float hi;

    constexpr bool contains(float x) const { return x >= lo && x <= hi; }
};

// The proximity test of the item map for what a level keeps outside it:
// shown while her box meets its box, hidden once it no longer does.
template <typename Near> void touchTest(Near& near, const engine::Rect& hero) {
    const bool meets = hero.intersectsRect(near.getRect());
    if (near.getIsBeTouched() && !meets) {
        near.setNoTouched();
    } else if (!near.getIsBeTouched() && meets) {
        near.setBeTouched();
    }
}

// The int an event points at, or `fallback` for an event without one.
int payload(engine::EventCustom* event, int fallback);

// An animation of the layout played forever, or null when it is missing.
engine::Action* loopOf(const std::string& key);

// As loopOf, with a log line naming a missing animation.
engine::Action* loopOrLog(const std::string& key);

// `sprite` plays the layout animation `anim` for ever; nothing when either
// is missing.
void runLoop(engine::Sprite* sprite, const std::string& anim);

// Posts the custom event `name` pointing at `value`, which lives as long as
// the dispatch.
void post(const char* name, int value);

// The layout's button `key` added to `menu`, calling `tapped`; null when
// either is missing.
engine::MenuItemImage* addButton(const char* key, engine::Menu* menu, std::function<void()> tapped);
