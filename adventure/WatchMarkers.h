#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace engine {
class Label;
class LayerColor;
class Node;
class Sprite;
} // namespace engine

// Small signs at the screen's edge for characters whose next move can end
// the level while they are out of view: each points towards its character,
// shows its picture as it is now and a word for what it is doing, and
// blinks while a turn or an arrival is near. In view, a character about to
// turn shows a blinking mark over its head instead.
class WatchMarkers {
public:
    enum class Doing { kNone, kWatching, kBusy, kComing };
    struct Cue {
        Doing doing = Doing::kNone;
        bool warning = false;
        // A layout key of a word of its own in place of the doing's.
        const char* word = nullptr;
        // For one who keeps to a beat: the share of the present stretch
        // still to go, 0 to 1, drawn as a bar that drains; negative: none.
        float left = -1.0f;
        // While a busy one warns, what it is about to do (a layout key);
        // "turns soon" unless given. A calm word on a warning sign would
        // tell the player the opposite of its colour.
        const char* soonWord = nullptr;
    };
    using CueOf = std::function<Cue()>;
    // A watcher that faces her side watches; one that faces away is busy
    // ("cue.away"), warning when it turns soon.
    static Cue lookout(bool facesHer, bool turnsSoon = false) {
        return facesHer ? Cue{Doing::kWatching, false} : Cue{Doing::kBusy, turnsSoon, "cue.away"};
    }

    // Markers are drawn in `layer`, which lies over the world unscaled.
    explicit WatchMarkers(engine::Node* layer);
    ~WatchMarkers();
    WatchMarkers(const WatchMarkers&) = delete;
    WatchMarkers& operator=(const WatchMarkers&) = delete;

    // `who` is kept alive as long as the markers are.
    void watch(engine::Sprite* who, CueOf cue);
    // A character the signs must not cover while it is in view (besides the
    // watched ones); the function gives its sprite now, or null.
    void keepClearOf(std::function<const engine::Node*()> who);
    // Places the markers for this frame. Only characters in `world` (the
    // layer she is in) are marked, and none unless `shown`.
    void update(const engine::Node* world, bool shown);

    // What tests look at: the marker of the i-th character, and its word.
    const engine::Node* markerOf(std::size_t i) const;
    // Where the i-th character's sign lies on screen; empty while not shown.
    engine::Rect signRect(std::size_t i) const;
    std::size_t size() const { return mEntries.size(); }
    const engine::Node* alertOf(std::size_t i) const;
    // The word on its sign.
    const engine::Node* wordLabelOf(std::size_t i) const;
    // The i-th sign's beat bar, shown or not, its width the share left.
    const engine::Node* beatOf(std::size_t i) const;
    std::string wordOf(std::size_t i) const;
    engine::Color3B tintOf(std::size_t i) const;

private:
    struct Entry {
        engine::Sprite* who = nullptr;
        CueOf cue;
        engine::Node* marker = nullptr;
        engine::LayerColor* panel = nullptr;
        engine::Sprite* face = nullptr;
        engine::Label* word = nullptr;
        engine::Label* arrow = nullptr;
        engine::LayerColor* beatTrack = nullptr;
        engine::LayerColor* beat = nullptr;
        // Over the character itself while in view and about to turn.
        engine::Label* alert = nullptr;
        std::string wordKey;
    };
    void place(Entry& entry, const Cue& cue);
    // Where along the edge a sign near `at` covers no character in view.
    engine::Vec2 clearOfCharacters(const engine::Vec2& at, const engine::Rect& limits) const;
    void show(Entry& entry, const Cue& cue);
    static void showFace(Entry& entry);
    // The arrow points from the sign at `at` towards `target`.
    static void pointArrow(Entry& entry, const engine::Vec2& at, const engine::Vec2& target);
    static void tintPanel(Entry& entry, const Cue& cue, bool blinkOn);
    static void showBeat(Entry& entry, const Cue& cue);

    engine::Node* mLayer = nullptr;
    std::vector<Entry> mEntries;
    std::vector<std::function<const engine::Node*()>> mKeptClear;
    int mFrame = 0;
};
