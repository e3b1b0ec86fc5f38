/*
 * Turns script lines into touches, host answers, checks and pictures, one game frame at a time.
 * Each call of beforeFrame first carries on what an earlier line left pending (queued taps, a wait
 * count, a drag, the rest of a pan, an until) and takes the next line only when nothing is left.
 * Work that needs a frame ends the call with true, while instant lines run on in the same call, so
 * several can act before one frame. A failure is recorded once and stops the play. Status checks
 * share a mark into the host's sent codes, moved whenever a check passes.
 */
#include "app/play/ScriptRunner.h"

#include "app/DesktopKeys.h"
#include "engine/events/KeyCode.h"

#include "adventure/Velorine.h"
#include "app/play/Inspector.h"
#include "app/play/PlayHost.h"
#include "engine/core/Director.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace velorine::play {

namespace {

// The longest single drag of a pan; longer pans are made of several.
constexpr float kPanChunkX = 500;
constexpr float kPanChunkY = 300;

} // namespace

// The inspector and host are held by reference and must outlive the runner. The touch, shot and
// clock hooks are called without a test for being set; only `more` may be left empty.
ScriptRunner::ScriptRunner(Script script, Inspector& inspector, PlayHost& host, Hooks hooks,
                           std::string shotsDir)
    : mScript(std::move(script)), mInspector(inspector), mHost(host), mHooks(std::move(hooks)),
      mShotsDir(std::move(shotsDir)) {}

void ScriptRunner::fail(const Command& c, const std::string& what) {
    mFailed = true;
    mFailure = mScript.file + ":" + std::to_string(c.line) + ": " + c.source + ": " + what;
}

void ScriptRunner::gameEnded() {
    if (finished() || mFailed) {
        return;
    }
    // Before the first line starts, mCurrent is null and nothing is pending, so a script that is
    // not finished must still have a line at mIndex.
    const Command& c = mCurrent ? *mCurrent : mScript.commands[mIndex];
    fail(c, "the game ended first");
}

bool ScriptRunner::beforeFrame() {
    if (mFailed) {
        return false;
    }
    mInspector.observe();
    // The ring follows its button as the world scrolls, as in the window.
    DesktopKeys::showFocus();
    // The order matters for pans: the drag is tested before the pan's remainder, so one chunk ends
    // before the next is planned.
    for (;;) {
        if (!mPlan.empty()) {
            for (const TouchOp& op : mPlan.front()) {
                mHooks.touch(op.phase, op.point);
            }
            mPlan.pop_front();
            return true;
        }
        // A wait of 3 returns true three times; a wait of 0 falls through to the next line without
        // using a frame.
        if (mWaitLeft > 0) {
            --mWaitLeft;
            return true;
        }
        if (mDrag.step <= mDrag.frames) {
            stepDrag();
            return true;
        }
        if (mPanLeft != engine::Vec2::ZERO) {
            if (!planPanChunk()) {
                return false;
            }
            // Looping again sends the new drag's first touch before this same frame.
            continue;
        }
        if (mUntil) {
            // Tested before the limit, so a limit of 5 allows five frames and six tests, and a
            // limit of 0 tests once.
            if (holds(mCurrent->condition)) {
                mUntil = false;
                passed(mCurrent->condition);
                continue;
            }
            if (mWaited >= mCurrent->count) {
                fail(*mCurrent, "not so after " + std::to_string(mCurrent->count) + " frames");
                return false;
            }
            ++mWaited;
            return true;
        }
        if (mIndex >= mScript.commands.size()) {
            Command next;
            if (!mHooks.more || !mHooks.more(next)) {
                return false;
            }
            // mCurrent is set again at once: the push may move the lines.
            mScript.commands.push_back(std::move(next));
        }
        // This pointer stays good while the line's work is pending, because lines are added only
        // when nothing is left to do.
        mCurrent = &mScript.commands[mIndex++];
        if (!start(*mCurrent)) {
            return false;
        }
    }
}

void ScriptRunner::planTap(engine::Vec2 p) {
    mPlan.push_back({{engine::TouchPhase::BEGAN, p}});
    mPlan.push_back({{engine::TouchPhase::ENDED, p}});
}

void ScriptRunner::planDrag(engine::Vec2 from, engine::Vec2 to, int frames) {
    mDrag.from = from;
    mDrag.to = to;
    // At least one step is needed: with 0 frames the drag would stop after BEGAN, and the finger
    // would never be lifted.
    mDrag.frames = std::max(frames, 1);
    mDrag.step = 0;
}

// A drag of 10 frames takes 11 calls, steps 0 to 10. From x 100 to x 200, step 3 gives t = 0.3 and
// x 130. The last step sends both MOVED and ENDED.
void ScriptRunner::stepDrag() {
    const int i = mDrag.step++;
    if (i == 0) {
        mHooks.touch(engine::TouchPhase::BEGAN, mDrag.from);
        return;
    }
    const float t = static_cast<float>(i) / static_cast<float>(mDrag.frames);
    mHooks.touch(engine::TouchPhase::MOVED, mDrag.from + (mDrag.to - mDrag.from) * t);
    if (i == mDrag.frames) {
        mHooks.touch(engine::TouchPhase::ENDED, mDrag.to);
    }
}

// Cuts the next drag from what is left: a pan of (1200, -700) becomes (500, -300), (500, -300) and
// (200, -100). The last chunk equals the remainder, so the subtraction gives exactly zero and ends
// the pan.
bool ScriptRunner::planPanChunk() {
    engine::Vec2 chunk(std::clamp(mPanLeft.x, -kPanChunkX, kPanChunkX),
                       std::clamp(mPanLeft.y, -kPanChunkY, kPanChunkY));
    engine::Vec2 from;
    if (!mInspector.panStart(chunk, from)) {
        fail(*mCurrent, "no level with room to drag in on screen");
        return false;
    }
    planDrag(from, from + chunk, kDefaultDragFrames);
    mPanLeft = mPanLeft - chunk;
    return true;
}

std::size_t ScriptRunner::findStatus(int code) const {
    const auto& sent = mHost.sent();
    for (std::size_t i = mStatusMark; i < sent.size(); ++i) {
        if (sent[i].code == code) {
            return i;
        }
    }
    return sent.size();
}

// With codes 5, 7, 9 sent and the mark at 0, passing a check for 7 sets the mark to 2: 9 can still
// be found, 5 cannot. Passing any other kind of check skips everything sent so far.
void ScriptRunner::passed(const Condition& c) {
    // A status check sees the codes up to the one it waited for, so that
    // codes sent in the same frame after it can be checked one by one.
    mStatusMark =
        c.kind == Condition::Kind::STATUS ? findStatus(static_cast<int>(c.number)) + 1 : mHost.sent().size();
}

bool ScriptRunner::holds(const Condition& c) const {
    using K = Condition::Kind;
    Velorine* hero = nullptr;
    switch (c.kind) {
    case K::VISIBLE:
        return mInspector.findShownNode(c.name) != nullptr;
    case K::HIDDEN:
        return mInspector.findShownNode(c.name) == nullptr;
    case K::STATUS:
        return findStatus(static_cast<int>(c.number)) < mHost.sent().size();
    case K::SCENE:
        return mInspector.sceneName() == c.name;
    case K::FOCUS:
        return DesktopKeys::focusedName() == c.name;
    case K::WON:
        return mInspector.result() == Inspector::Result::WON;
    case K::LOST:
        return mInspector.result() == Inspector::Result::LOST;
    case K::FLAG:
        return toolFlag(c.name);
    case K::ONSCREEN:
        return mInspector.heroineOnScreen();
    case K::SCENES:
        return engine::Director::getInstance()->getSceneCount() == static_cast<std::size_t>(c.number);
    case K::STATE:
    case K::SECTION:
    case K::X_BELOW:
    case K::X_ABOVE:
        hero = mInspector.heroine();
        // Without a heroine all four kinds are false, even X_BELOW, so an until keeps waiting and
        // an expect fails.
        if (!hero) {
            return false;
        }
        if (c.kind == K::STATE) {
            return hero->getState() == static_cast<int>(c.number);
        }
        if (c.kind == K::SECTION) {
            return hero->getInSceneNum() == static_cast<int>(c.number);
        }
        return c.kind == K::X_BELOW ? hero->getPostionX() < c.number : hero->getPostionX() > c.number;
    }
    return false;
}

// True means the line was accepted, not that it is done: taps, drags, waits, pans and untils are
// carried out by beforeFrame.
bool ScriptRunner::start(const Command& c) {
    using K = Command::Kind;
    switch (c.kind) {
    case K::WAIT:
        mWaitLeft = c.count;
        return true;
    case K::TAP:
        planTap({c.x1, c.y1});
        return true;
    case K::DRAG:
        planDrag({c.x1, c.y1}, {c.x2, c.y2}, c.count);
        return true;
    case K::TAPNODE: {
        engine::Node* node = mInspector.findShownNode(c.text);
        if (!node) {
            fail(c, "no node \"" + c.text + "\" shown on screen");
            return false;
        }
        // A count of 3 makes one queue entry of six touches, all at a centre read once. A count of
        // 1 or less takes the ordinary tap below, spread over two frames.
        if (c.count > 1) {
            // Taps quicker than a frame: all of them before the next one.
            std::vector<TouchOp> taps;
            const engine::Vec2 p = Inspector::screenCentre(node);
            for (int i = 0; i < c.count; ++i) {
                taps.push_back({engine::TouchPhase::BEGAN, p});
                taps.push_back({engine::TouchPhase::ENDED, p});
            }
            mPlan.push_back(std::move(taps));
            return true;
        }
        planTap(Inspector::screenCentre(node));
        return true;
    }
    case K::KEY: {
        // As the window's key does, with the keys the player chose: its
        // button's tap, or going back from a story page. "start" is the
        // controller's, which no choice changes.
        const auto tap = [this](engine::Vec2 p) { planTap(p); };
        const int code = engine::keycode::fromName(c.text);
        if (!(code != engine::keycode::kNone ? DesktopKeys::pressCode(code, tap)
                                             : DesktopKeys::press(*DesktopKeys::fromName(c.text), tap))) {
            fail(c, "key " + c.text + " does nothing here");
            return false;
        }
        return true;
    }
    case K::TAPWORLD: {
        engine::Vec2 p;
        if (!mInspector.worldToScreen({c.x1, c.y1}, p)) {
            fail(c, "no heroine in the running level");
            return false;
        }
        if (!Inspector::onScreen(p)) {
            fail(c, "the point is off screen (" + formatNumber(p.x) + ", " + formatNumber(p.y) +
                        " from the bottom left, y up; pictures count y down from the top)");
            return false;
        }
        // The screen point is fixed here, so the finger lifts where it went down even if the level
        // scrolls in between.
        planTap(p);
        return true;
    }
    case K::PAN:
        mPanLeft = engine::Vec2(c.x1, c.y1);
        return true;
    case K::HOST:
        mHost.answer(c.count);
        return true;
    // The condition is first tested in the same beforeFrame call, so one that already holds costs
    // no frame.
    case K::UNTIL:
        mUntil = true;
        mWaited = 0;
        return true;
    case K::EXPECT:
        if (!holds(c.condition)) {
            fail(c, "not so");
            return false;
        }
        passed(c.condition);
        return true;
    case K::SHOT: {
        std::filesystem::path path(c.text);
        if (path.is_relative() && !mShotsDir.empty()) {
            path = std::filesystem::path(mShotsDir) / path;
        }
        // Taking the error code keeps a failed directory creation from throwing; the shot hook's
        // result alone decides whether the line fails.
        std::error_code ec;
        if (path.has_parent_path()) {
            std::filesystem::create_directories(path.parent_path(), ec);
        }
        if (!mHooks.shot(path.string())) {
            fail(c, "could not write " + path.string());
            return false;
        }
        return true;
    }
    case K::DOWN:
    case K::MOVE:
    case K::UP:
    case K::CANCEL: {
        const engine::TouchPhase phase = c.kind == K::DOWN   ? engine::TouchPhase::BEGAN
                                         : c.kind == K::MOVE ? engine::TouchPhase::MOVED
                                         : c.kind == K::UP   ? engine::TouchPhase::ENDED
                                                             : engine::TouchPhase::CANCELLED;
        // Sent at once, not queued, so a down and an up with no wait between them both come before
        // the same frame.
        mHooks.touch(phase, {c.x1, c.y1});
        return true;
    }
    case K::CLOCK:
        mHooks.clock(c.seconds);
        return true;
    }
    return true;
}

} // namespace velorine::play
