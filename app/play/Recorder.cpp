/*
 * Records the touches and host numbers of a play, each with its frame, and turns them into a text
 * script of timed commands. Listening feeds touches from the engine's event dispatcher into the
 * same entry list that host numbers are appended to. Writing the script walks that list once,
 * turning the gaps between frame numbers into waits, so entries must be added in frame order.
 */
#include "app/play/Recorder.h"

#include "app/play/Script.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/Runner.h"

namespace velorine::play {

namespace {

// Before every listener of the game.
constexpr int kFirstPriority = -1000000;

// Falls back to frame 0 when there is no current runner.
unsigned currentFrame() {
    engine::Runner* runner = engine::Runner::current();
    return runner ? runner->getFrame() : 0;
}

std::string point(engine::Vec2 p) {
    return formatNumber(p.x) + " " + formatNumber(p.y);
}

} // namespace

// The callbacks hold a bare `this`, so the listener has to leave the dispatcher before the
// recorder is gone; the release pairs with the retain in listen().
Recorder::~Recorder() {
    if (mListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(mListener);
        mListener->release();
    }
}

// A second call does nothing, so no touch is recorded twice.
void Recorder::listen() {
    if (mListener) {
        return;
    }
    mListener = engine::EventListenerTouchOneByOne::create();
    mListener->retain();
    mListener->setSwallowTouches(false);
    const auto hear = [this](engine::TouchPhase phase) {
        return [this, phase](engine::Touch* t, engine::Event*) {
            touch(currentFrame(), phase, t->getLocation());
        };
    };
    mListener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
        touch(currentFrame(), engine::TouchPhase::BEGAN, t->getLocation());
        // Claimed, so that its moves and end are heard too; not swallowed.
        return true;
    };
    mListener->onTouchMoved = hear(engine::TouchPhase::MOVED);
    mListener->onTouchEnded = hear(engine::TouchPhase::ENDED);
    mListener->onTouchCancelled = hear(engine::TouchPhase::CANCELLED);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(mListener,
                                                                                             kFirstPriority);
}

void Recorder::touch(unsigned frame, engine::TouchPhase phase, engine::Vec2 p) {
    mEntries.push_back({frame, false, phase, p, 0});
}

// BEGAN and the empty point are only fillers; script() tests the host flag before it looks at the
// phase.
void Recorder::host(unsigned frame, int n) {
    mEntries.push_back({frame, true, engine::TouchPhase::BEGAN, {}, n});
}

std::string Recorder::script(const std::string& args, unsigned endFrame) const {
    std::string out = "# args: " + args + "\n";
    out += "# Recorded in a window; replays headless with the same seed and clock.\n";
    unsigned at = 0; // the frame the next line comes before
    // Writes nothing for a frame already reached, so entries of one frame follow each other
    // without a wait.
    const auto waitUntil = [&](unsigned frame) {
        if (frame > at) {
            out += "wait " + std::to_string(frame - at) + "\n";
            at = frame;
        }
    };
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        const Entry& e = mEntries[i];
        waitUntil(e.frame);
        if (e.host) {
            out += "host " + std::to_string(e.number) + "\n";
            continue;
        }
        // A tap is a beginning and an end at one point one frame apart, with
        // nothing else before the frame after.
        if (e.phase == engine::TouchPhase::BEGAN && i + 1 < mEntries.size()) {
            const Entry& end = mEntries[i + 1];
            // A tap moves the script on two frames, so an entry in the end's own frame would come
            // out late. Down at 10 and up at 11 merge only if the next entry is at 12 or later.
            const bool nothingAfter = i + 2 >= mEntries.size() || mEntries[i + 2].frame > e.frame + 1;
            if (!end.host && end.phase == engine::TouchPhase::ENDED && end.frame == e.frame + 1 &&
                end.point == e.point && nothingAfter) {
                out += "tap " + point(e.point) + "\n";
                // For a down at 10 the script now stands at 12; an entry at 15 then gets "wait 3".
                at = e.frame + 2;
                ++i;
                continue;
            }
        }
        const char* word = e.phase == engine::TouchPhase::BEGAN   ? "down"
                           : e.phase == engine::TouchPhase::MOVED ? "move"
                           : e.phase == engine::TouchPhase::ENDED ? "up"
                                                                  : "cancel";
        out += std::string(word) + " " + point(e.point) + "\n";
    }
    // Keeps the idle frames after the last entry; adds nothing if the script already stands at or
    // past endFrame.
    waitUntil(endFrame);
    return out;
}

} // namespace velorine::play
