#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace engine {
class Label;
class LayerColor;
class Node;
} // namespace engine

// Lines of text for the sounds a player must act on, so that they are not
// lost on a player who cannot hear them or plays muted: each shows above
// its source while in view, else at the screen's edge towards it. A loop's
// line shows as long as the loop plays; every line shows at least the time
// its layout gives for reading it ("caption.KEY.frames", counted in
// frames), which is longer than any of the captioned sounds played once.
// Only sounds with a caption and a source are shown, and only while the
// captions setting is on; a muted sound's line shows all the same.
class Captions {
public:
    // Lines are drawn in `layer`, which lies over the world unscaled.
    explicit Captions(engine::Node* layer);
    ~Captions();
    Captions(const Captions&) = delete;
    Captions& operator=(const Captions&) = delete;

    // `who` makes the sound of `key`; it is kept alive as long as the captions are.
    void source(const std::string& key, engine::Node* who);
    // The sound of `key` was asked for, heard or not; `id` is its effect id
    // (playEffect's), which a loop keeps until stopped.
    void heard(const std::string& key, unsigned id = 0, bool loop = false);
    // The effect `id` was stopped: a loop's line goes once read.
    void stopped(unsigned id);
    // Every sound was stopped (the level is won or lost).
    void stopAll();
    // The sound of `key` stopped before its time was up.
    void hush(const std::string& key);
    // Places the lines for this frame and counts their time down; none is
    // shown unless `shown`. A line that would cover one of `clear` (screen
    // rectangles) is lifted above it.
    void update(bool shown, const std::vector<engine::Rect>& clear = {});

    // What tests look at: the line of `key`, when it shows.
    const engine::Label* lineOf(const std::string& key) const;

private:
    struct Entry {
        engine::Node* who = nullptr;
        engine::Label* line = nullptr;
        engine::LayerColor* panel = nullptr;
        std::string text;
        int framesLeft = 0;
        // The loops of this sound playing now.
        std::set<unsigned> loops;
    };
    void place(Entry& entry, const std::vector<engine::Rect>& clear);

    engine::Node* mLayer = nullptr;
    std::map<std::string, Entry> mEntries;
};
