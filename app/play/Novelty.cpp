/*
 * Turns events, status codes and the state of play into short text keys and keeps them in a set,
 * so each is new only once in the object's life. All of them pass through note, which also
 * remembers the newest.
 */
#include "app/play/Novelty.h"

#include "adventure/Velorine.h"
#include "app/play/Inspector.h"
#include "app/play/Script.h"

namespace velorine::play {

bool Novelty::note(std::string what) {
    if (!mSeen.insert(what).second) {
        return false;
    }
    // The set took a copy, so the text is still whole here and can be moved.
    mLast = std::move(what);
    return true;
}

bool Novelty::event(const std::string& name, const int* payload) {
    return note("event " + name + (payload ? " " + std::to_string(*payload) : ""));
}

bool Novelty::status(int code) {
    return note("status " + std::to_string(code));
}

bool Novelty::look(const Inspector& inspector) {
    bool fresh = false;
    static const std::vector<std::string> kTools = toolFlagNames();
    for (const std::string& tool : kTools) {
        if (toolFlag(tool)) {
            // note stands before the || so that it runs even when fresh is already true; the other
            // way round, a second new tool would go unrecorded.
            fresh = note("tool " + tool) || fresh;
        }
    }
    if (Velorine* hero = inspector.heroine()) {
        fresh = note("section " + std::to_string(hero->getInSceneNum())) || fresh;
    }
    if (inspector.result() == Inspector::Result::WON) {
        fresh = note("won") || fresh;
    } else if (inspector.result() == Inspector::Result::LOST) {
        fresh = note("lost") || fresh;
    }
    return fresh;
}

} // namespace velorine::play
