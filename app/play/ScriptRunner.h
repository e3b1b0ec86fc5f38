#pragma once

#include "app/play/Script.h"
#include "engine/core/Types.h"
#include "engine/events/Touch.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace velorine::play {

class Inspector;
class PlayHost;

// Plays a script one frame at a time. Called before every frame, it applies
// what the script does before that frame (touches, host answers, checks) and
// tells whether the frame is still the script's.
class ScriptRunner {
public:
    struct Hooks {
        // A touch into the game, in design points.
        std::function<void(engine::TouchPhase, engine::Vec2)> touch;
        // Draws the current frame and writes it; false when it could not.
        std::function<bool(const std::string& path)> shot;
        // The local calendar time from now on.
        std::function<void(int64_t seconds)> clock;
        // Asked for a further line once the script's own are done; false
        // ends the script. Random players hang off it.
        std::function<bool(Command& next)> more;
    };

    ScriptRunner(Script script, Inspector& inspector, PlayHost& host, Hooks hooks, std::string shotsDir);

    // False once the script is over or has failed: the frame is not wanted.
    bool beforeFrame();

    bool finished() const { return mIndex >= mScript.commands.size() && idle() && !mFailed; }
    bool failed() const { return mFailed; }
    // "FILE:LINE: what failed".
    const std::string& failure() const { return mFailure; }
    // The lines so far, with those `more` gave.
    const Script& script() const { return mScript; }
    // Lines started so far.
    std::size_t started() const { return mIndex; }
    // Called when the game ended before the script did.
    void gameEnded();

private:
    struct TouchOp {
        engine::TouchPhase phase;
        engine::Vec2 point;
    };

    bool idle() const {
        return mPlan.empty() && mWaitLeft == 0 && mDrag.step > mDrag.frames && !mUntil &&
               mPanLeft == engine::Vec2::ZERO;
    }
    // Starts a line; false when it failed.
    bool start(const Command& c);
    bool holds(const Condition& c) const;
    // Index of the first `code` sent since the mark, else the count sent.
    std::size_t findStatus(int code) const;
    void passed(const Condition& c);
    void planTap(engine::Vec2 p);
    void planDrag(engine::Vec2 from, engine::Vec2 to, int frames);
    void stepDrag();
    bool planPanChunk();
    void fail(const Command& c, const std::string& what);

    Script mScript;
    Inspector& mInspector;
    PlayHost& mHost;
    Hooks mHooks;
    std::string mShotsDir;

    std::size_t mIndex = 0;
    const Command* mCurrent = nullptr;
    // Touches to give before each of the coming frames, one entry a frame
    // (taps only: waits and drags are counted, however long they are).
    std::deque<std::vector<TouchOp>> mPlan;
    int mWaitLeft = 0;
    // A drag under way: step 0 puts the finger down, steps 1..frames move it.
    struct Drag {
        engine::Vec2 from, to;
        int frames = 0;
        int step = 1;
    } mDrag;
    bool mUntil = false;
    int mWaited = 0;
    engine::Vec2 mPanLeft;
    // Status codes before this index were seen by an earlier until / expect.
    std::size_t mStatusMark = 0;
    bool mFailed = false;
    std::string mFailure;
};

} // namespace velorine::play
