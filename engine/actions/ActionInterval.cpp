/*
 * Builds the timed actions that move, scale, turn, fade, tint, blink and animate a node, and the
 * composites that run other actions in turn, together or repeatedly. The plain actions record the
 * node's state in startWithTarget and compute each new value from it in update(t), so a start has
 * to come before the updates. Sequence, Spawn and Repeat turn their own t into a t for their parts
 * and start, update and stop those parts themselves; RepeatForever and Speed pass on step time
 * instead. Composites retain their parts until they are destroyed. What a part does may stop the
 * composite in the middle of an update, which is why they look at mTarget again after it.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/actions/Animation.h"
#include "engine/core/Sprite.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Absorbs float rounding where a time is compared with a boundary, so that a part ends in the step
// that reaches its end and not one step later. It is added to times in Sequence and Spawn, to a
// count of runs in Repeat and to a frame slot in Animate.
constexpr float kEpsilon = 1e-6f;

// Gives up the reference that came with new and returns the same pointer. A caller that wants to
// keep the action has to retain it.
template <class T> T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// Cubic Bézier whose first point is the origin, so that point's weight a adds nothing and the
// result is an offset from the start. At t = 0.5 the control points weigh 0.375 each and the end
// 0.125; at t = 1 only the end position is left.
Vec2 bezierAt(const ccBezierConfig& c, float t) {
    float u = 1 - t;
    float a = u * u * u, b = 3 * t * u * u, cc = 3 * t * t * u, d = t * t * t;
    return {b * c.controlPoint_1.x + cc * c.controlPoint_2.x + d * c.endPosition.x,
            b * c.controlPoint_1.y + cc * c.controlPoint_2.y + d * c.endPosition.y};
    (void)a;
}
} // namespace

// Durations of 1, 0 and 2 give the ends 1, 1 and 3 and a total of 3. An action without length
// shares its end with the one before it. An empty list gives a sequence of duration 0.
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    float total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            continue;
        }
        // Balanced by the release in the destructor; an action listed twice is retained and
        // released twice.
        a->retain();
        s->mActions.push_back(a);
        total += a->getDuration();
        s->mEnds.push_back(total);
    }
    s->initWithDuration(total);
    return autoreleased(s);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return create(std::vector<FiniteTimeAction*>{one, two});
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : mActions) {
        a->release();
    }
}

// No part is started here. update() starts each one when its turn comes, so that it records the
// node as the parts before it have left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mCurrent = 0;
    mCurrentStarted = false;
}

// Only the current part can still be running: update() has stopped the earlier ones, and the later
// ones have not been started.
void Sequence::stop() {
    if (mCurrentStarted && mCurrent < mActions.size() && mActions[mCurrent]->getTarget()) {
        mActions[mCurrent]->stop();
    }
    mCurrentStarted = false;
    ActionInterval::stop();
}

// One call may pass through several parts, and none is skipped by a long step. With ends 1, 1 and
// 3 and t = 0.5 the time is 1.5: the first part gets update(1) and is stopped, the second is
// started, finished and stopped, and the third is started and gets (1.5 - 1) / 2 = 0.25. mCurrent
// moves only forward within a run, so finished parts are not undone by a smaller t.
void Sequence::update(float t) {
    float time = t * mDuration;
    while (mCurrent < mActions.size()) {
        FiniteTimeAction* a = mActions[mCurrent];
        float start = mCurrent ? mEnds[mCurrent - 1] : 0;
        float end = mEnds[mCurrent];
        if (!mCurrentStarted) {
            if (time + kEpsilon < start && t < 1) {
                return;
            }
            a->startWithTarget(mTarget);
            mCurrentStarted = true;
        }
        // At t = 1 whatever is left is finished, even if rounding puts the time just short of an
        // end.
        if (time + kEpsilon >= end || t >= 1) {
            a->update(1);
            if (!mTarget) {
                return; // stopped by what the action did
            }
            a->stop();
            mCurrentStarted = false;
            ++mCurrent;
            continue;
        }
        float d = end - start;
        a->update(d > 0 ? (time - start) / d : 1);
        return;
    }
}

// Copies the parts as well, because an action holds the state of its own run and cannot serve two
// sequences at once.
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : mActions) {
        copies.push_back(a->clone());
    }
    return create(copies);
}

// Undoes the last part first: A then B becomes B reversed, then A reversed. One part without a
// reverse makes the whole result null, since a partial undo would not lead back to the start.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = mActions.rbegin(); it != mActions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) {
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            continue;
        }
        a->retain();
        s->mActions.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    // One flag for each part that was kept, at the same index; null entries have none.
    s->mFinished.assign(s->mActions.size(), false);
    s->initWithDuration(longest);
    return autoreleased(s);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return create(std::vector<FiniteTimeAction*>{one, two});
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : mActions) {
        a->release();
    }
}

// All parts start before any is updated, so each records the node as it was when the spawn began.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < mActions.size(); ++i) {
        mFinished[i] = false;
        mActions[i]->startWithTarget(target);
    }
}

// Parts that ended early were stopped by update(). Marking the rest as finished keeps a part from
// being stopped twice.
void Spawn::stop() {
    for (std::size_t i = 0; i < mActions.size(); ++i) {
        if (!mFinished[i] && mActions[i]->getTarget()) {
            mActions[i]->stop();
        }
        mFinished[i] = true;
    }
    ActionInterval::stop();
}

// Each part runs on its own duration. With durations 1 and 4 and t = 0.5 the time is 2: the first
// part gets update(1) and is stopped, the second gets 2 / 4 = 0.5. A part of duration 0 counts as
// finished at its first update, so the division by d is not reached for it.
void Spawn::update(float t) {
    float time = t * mDuration;
    for (std::size_t i = 0; i < mActions.size(); ++i) {
        if (mFinished[i]) {
            continue;
        }
        FiniteTimeAction* a = mActions[i];
        float d = a->getDuration();
        bool finished = t >= 1 || time + kEpsilon >= d;
        a->update(finished ? 1 : time / d);
        // The part's own effect has stopped this spawn, so the parts after it must not touch the
        // node any more.
        if (!mTarget) {
            return;
        }
        if (finished) {
            a->stop();
            mFinished[i] = true;
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : mActions) {
        copies.push_back(a->clone());
    }
    return create(copies);
}

// The order stays as it is, because the parts run together. One part without a reverse makes the
// result null.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : mActions) {
        FiniteTimeAction* r = a->reverse();
        if (!r) {
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

// An action of 0.5 repeated 3 times lasts 1.5. With times = 0 the duration is 0 and the inner
// action is never started.
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat::create: null action");
        return nullptr;
    }
    auto* r = new Repeat();
    action->retain();
    r->mInner = action;
    r->mTimes = times;
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    return autoreleased(r);
}

Repeat::~Repeat() {
    mInner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mTotal = 0;
    if (mTimes > 0) {
        mInner->startWithTarget(target);
    }
}

// After the last run update() has already stopped the inner action and not started it again.
void Repeat::stop() {
    if (mTotal < mTimes && mInner->getTarget()) {
        mInner->stop();
    }
    ActionInterval::stop();
}

// The position counts runs: with 3 times and t = 0.5 it is 1.5, so the first run gets update(1),
// is stopped and started again, and the second run gets 0.5. A jump straight to t = 1 still
// finishes every run one by one.
void Repeat::update(float t) {
    double position = t >= 1 ? mTimes : static_cast<double>(t) * mTimes;
    while (mTotal < mTimes && position + kEpsilon >= mTotal + 1) {
        mInner->update(1);
        if (!mTarget) {
            return;
        }
        mInner->stop();
        ++mTotal;
        if (mTotal < mTimes) {
            // The new start records the node afresh, so a repeated MoveBy goes on from where the
            // last run ended.
            mInner->startWithTarget(mTarget);
        }
    }
    if (mTotal < mTimes) {
        mInner->update(static_cast<float>(position - mTotal));
    }
}

bool Repeat::isDone() const {
    return ActionInterval::isDone();
}

Repeat* Repeat::clone() const {
    return create(mInner->clone(), mTimes);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = mInner->reverse();
    return r ? create(r, mTimes) : nullptr;
}

// The repeat's own duration stays 0; the time is kept by the inner action, which is why step() is
// overridden and not update().
RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever::create: null action");
        return nullptr;
    }
    auto* r = new RepeatForever();
    action->retain();
    r->mInner = action;
    return autoreleased(r);
}

RepeatForever::~RepeatForever() {
    mInner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mInner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (mInner->getTarget()) {
        mInner->stop();
    }
    ActionInterval::stop();
}

// With a run of length 1 at 0.9, a step of 0.3 ends the run and hands 0.2 to the next. A call
// restarts the inner action at most once, and an inner action of duration 0 gets no leftover time.
void RepeatForever::step(float dt) {
    mInner->step(dt);
    if (!mTarget || !mInner->isDone()) {
        return;
    }
    // Read before the restart, while the elapsed time still belongs to the run that has just
    // ended.
    double over = mInner->getElapsed() - mInner->getDuration();
    mInner->stop();
    mInner->startWithTarget(mTarget);
    // The rest of this step belongs to the next run.
    if (over > 0 && mInner->getDuration() > 0) {
        mInner->step(static_cast<float>(over));
    }
}

RepeatForever* RepeatForever::clone() const {
    return create(mInner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = mInner->reverse();
    return r ? create(r) : nullptr;
}

// A Speed is not a FiniteTimeAction and has no duration, so it cannot be a part of a Sequence,
// Spawn or Repeat.
Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action) {
        return nullptr;
    }
    auto* s = new Speed();
    action->retain();
    s->mInner = action;
    s->mSpeed = speed;
    return autoreleased(s);
}

Speed::~Speed() {
    mInner->release();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mInner->startWithTarget(target);
}

void Speed::stop() {
    if (mInner->getTarget()) {
        mInner->stop();
    }
    Action::stop();
}

// At speed 2 a step of 0.1 advances the inner action by 0.2; at speed 0 it stands still and does
// not finish. A change through setSpeed counts from the next step.
void Speed::step(float dt) {
    mInner->step(dt * mSpeed);
}

bool Speed::isDone() const {
    return mInner->isDone();
}

Speed* Speed::clone() const {
    return create(mInner->clone(), mSpeed);
}

DelayTime* DelayTime::create(float duration) {
    auto* d = new DelayTime();
    d->initWithDuration(duration);
    return autoreleased(d);
}
// Waiting changes nothing on the node; the duration alone holds back what follows in a sequence.
void DelayTime::update(float) {}
DelayTime* DelayTime::clone() const {
    return create(mDuration);
}
// A wait is its own reverse, so a sequence that contains one can still be reversed.
DelayTime* DelayTime::reverse() const {
    return create(mDuration);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* m = new MoveBy();
    m->initWithDuration(duration);
    m->mDelta = delta;
    return autoreleased(m);
}

// With mPrevious at the node's position, the first update finds no movement by others unless there
// really was some.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = mPrevious = target->getPosition();
}

// Moving by 10 from 0, t = 0.5 puts the node at 5. If something else then moves it to 8, the next
// update at t = 0.75 shifts mStart to 3 and sets 3 + 7.5 = 10.5.
void MoveBy::update(float t) {
    if (!mTarget) {
        return;
    }
    // Whatever else moved the node since our last update moves our path too.
    mStart += mTarget->getPosition() - mPrevious;
    Vec2 p = mStart + mDelta * t;
    mTarget->setPosition(p);
    mPrevious = p;
}

MoveBy* MoveBy::clone() const {
    return create(mDuration, mDelta);
}
MoveBy* MoveBy::reverse() const {
    return create(mDuration, -mDelta);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* m = new MoveTo();
    m->initWithDuration(duration);
    m->mEnd = position;
    return autoreleased(m);
}

// The distance is worked out at each start, so the same action can run again from another place.
// It ends on mEnd only if nothing else moves the node meanwhile; such a move shifts the end as
// well.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    mDelta = mEnd - target->getPosition();
}

MoveTo* MoveTo::clone() const {
    return create(mDuration, mEnd);
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* j = new JumpBy();
    j->initWithDuration(duration);
    j->mDelta = delta;
    j->mHeight = height;
    j->mJumps = jumps;
    return autoreleased(j);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = mPrevious = target->getPosition();
}

// frac is the progress within the current jump, and 4 * frac * (1 - frac) rises from 0 to 1 at its
// middle and falls back to 0. With 2 jumps of height 100, t = 0.25 gives frac 0.5 and so the full
// 100 plus a quarter of mDelta.y. At t = 1 frac is 0 and the node lands exactly mDelta from its
// start.
void JumpBy::update(float t) {
    if (!mTarget) {
        return;
    }
    float frac = std::fmod(t * static_cast<float>(mJumps), 1.0f);
    float y = mHeight * 4 * frac * (1 - frac) + mDelta.y * t;
    float x = mDelta.x * t;
    // The same correction as in MoveBy, so jumps and moves on one node add up.
    mStart += mTarget->getPosition() - mPrevious;
    Vec2 p = mStart + Vec2(x, y);
    mTarget->setPosition(p);
    mPrevious = p;
}

JumpBy* JumpBy::clone() const {
    return create(mDuration, mDelta, mHeight, mJumps);
}
// Only the distance is negated; the way back rises to the same height.
JumpBy* JumpBy::reverse() const {
    return create(mDuration, -mDelta, mHeight, mJumps);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* j = new JumpTo();
    j->initWithDuration(duration);
    j->mEnd = position;
    j->mHeight = height;
    j->mJumps = jumps;
    return autoreleased(j);
}

// Replaces mDelta by the way from the present position to mEnd; the update inherited from JumpBy
// then does the rest.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    mDelta = mEnd - target->getPosition();
}

JumpTo* JumpTo::clone() const {
    return create(mDuration, mEnd, mHeight, mJumps);
}

BezierBy* BezierBy::create(float duration, const ccBezierConfig& config) {
    auto* b = new BezierBy();
    b->initWithDuration(duration);
    b->mConfig = config;
    return autoreleased(b);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = mPrevious = target->getPosition();
}

void BezierBy::update(float t) {
    if (!mTarget) {
        return;
    }
    mStart += mTarget->getPosition() - mPrevious;
    Vec2 p = mStart + bezierAt(mConfig, t);
    mTarget->setPosition(p);
    mPrevious = p;
}

BezierBy* BezierBy::clone() const {
    return create(mDuration, mConfig);
}

// Runs the same curve backwards: the points are taken relative to the old end, and the two control
// points change places. End (10, 0) with controls (2, 5) and (8, 5) becomes end (-10, 0) with
// controls (-2, 5) and (-8, 5).
BezierBy* BezierBy::reverse() const {
    ccBezierConfig r;
    r.endPosition = -mConfig.endPosition;
    r.controlPoint_1 = mConfig.controlPoint_2 - mConfig.endPosition;
    r.controlPoint_2 = mConfig.controlPoint_1 - mConfig.endPosition;
    return create(mDuration, r);
}

BezierTo* BezierTo::create(float duration, const ccBezierConfig& config) {
    auto* b = new BezierTo();
    b->initWithDuration(duration);
    b->mAbsolute = config;
    return autoreleased(b);
}

// Fills mConfig with offsets from the present position. mAbsolute stays untouched, so a later
// start or a clone works from the points first given.
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 s = target->getPosition();
    mConfig.controlPoint_1 = mAbsolute.controlPoint_1 - s;
    mConfig.controlPoint_2 = mAbsolute.controlPoint_2 - s;
    mConfig.endPosition = mAbsolute.endPosition - s;
}

BezierTo* BezierTo::clone() const {
    return create(mDuration, mAbsolute);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* s = new ScaleTo();
    s->initWithDuration(duration);
    s->mEndX = scaleX;
    s->mEndY = scaleY;
    return autoreleased(s);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStartX = target->getScaleX();
    mStartY = target->getScaleY();
    mDeltaX = mEndX - mStartX;
    mDeltaY = mEndY - mStartY;
}

// Sets the scale outright from the values recorded at the start. Unlike moves, scale actions
// running together do not add up: the last update in a step wins.
void ScaleTo::update(float t) {
    if (mTarget) {
        if (t >= 1) {
            mTarget->setScale(mStartX + mDeltaX, mStartY + mDeltaY);
        } else {
            mTarget->setScale(mStartX + mDeltaX * t, mStartY + mDeltaY * t);
        }
    }
}

ScaleTo* ScaleTo::clone() const {
    return create(mDuration, mEndX, mEndY);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* s = new ScaleBy();
    s->initWithDuration(duration);
    s->mEndX = scaleX;
    s->mEndY = scaleY;
    return autoreleased(s);
}

// Here mEndX and mEndY hold factors, so the differences set by ScaleTo are replaced. A scale of 2
// with factor 1.5 gives a difference of 1 and ends at 3.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    mDeltaX = mStartX * mEndX - mStartX;
    mDeltaY = mStartY * mEndY - mStartY;
}

ScaleBy* ScaleBy::clone() const {
    return create(mDuration, mEndX, mEndY);
}
// The reciprocal factors lead back: doubling is undone by a factor of 0.5.
ScaleBy* ScaleBy::reverse() const {
    return create(mDuration, 1 / mEndX, 1 / mEndY);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* r = new RotateTo();
    r->initWithDuration(duration);
    r->mEnd = degrees;
    return autoreleased(r);
}

// fmod brings the difference within one turn, and the correction brings it to at most half a turn.
// From 350 to 10 the difference is -340, which becomes 20, so the node turns on through 360 and
// does not go back. A difference of exactly 180 keeps its sign.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getRotation();
    float diff = std::fmod(mEnd - mStart, 360.0f);
    if (diff > 180) {
        diff -= 360;
    } else if (diff < -180) {
        diff += 360;
    }
    mDelta = diff;
}

void RotateTo::update(float t) {
    if (mTarget) {
        // Ends on the exact angle asked for (the same direction either way).
        mTarget->setRotation(t >= 1 ? mEnd : mStart + mDelta * t);
    }
}

RotateTo* RotateTo::clone() const {
    return create(mDuration, mEnd);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* r = new RotateBy();
    r->initWithDuration(duration);
    r->mDelta = degrees;
    return autoreleased(r);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getRotation();
}

// The angle is not reduced, so 720 degrees turns the node round twice.
void RotateBy::update(float t) {
    if (mTarget) {
        mTarget->setRotation(mStart + mDelta * t);
    }
}

RotateBy* RotateBy::clone() const {
    return create(mDuration, mDelta);
}
RotateBy* RotateBy::reverse() const {
    return create(mDuration, -mDelta);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* f = new FadeTo();
    f->initWithDuration(duration);
    f->mTo = opacity;
    return autoreleased(f);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mFrom = target->getOpacity();
}

void FadeTo::update(float t) {
    if (mTarget) {
        float v = mFrom + (static_cast<float>(mTo) - mFrom) * t;
        // Rounds to the nearest step, as a plain cast would cut the fraction off: from 0 to 255, t
        // = 0.5 gives 127.5 and so 128. The clamp keeps the value within what uint8_t can hold.
        mTarget->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))));
    }
}

FadeTo* FadeTo::clone() const {
    return create(mDuration, mTo);
}

FadeIn* FadeIn::create(float duration) {
    auto* f = new FadeIn();
    f->initWithDuration(duration);
    f->mTo = 255;
    return autoreleased(f);
}
FadeIn* FadeIn::clone() const {
    return create(mDuration);
}
// Leads to 0, not to the opacity the node had before the fade.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(mDuration);
}

FadeOut* FadeOut::create(float duration) {
    auto* f = new FadeOut();
    f->initWithDuration(duration);
    f->mTo = 0;
    return autoreleased(f);
}
FadeOut* FadeOut::clone() const {
    return create(mDuration);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(mDuration);
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    a->initWithDuration(duration);
    a->mTo = color;
    return autoreleased(a);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mFrom = target->getColor();
}

// Mixes each channel separately: from 200 to 100, t = 0.25 gives 175. There is no clamp as in
// FadeTo, so t has to stay within 0 and 1.
void TintTo::update(float t) {
    if (!mTarget) {
        return;
    }
    auto mix = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
    };
    mTarget->setColor({mix(mFrom.r, mTo.r), mix(mFrom.g, mTo.g), mix(mFrom.b, mTo.b)});
}

TintTo* TintTo::clone() const {
    return create(mDuration, mTo);
}

Blink* Blink::create(float duration, int blinks) {
    auto* b = new Blink();
    b->initWithDuration(duration);
    // update() divides by the number of blinks, so it is at least 1.
    b->mBlinks = std::max(1, blinks);
    return autoreleased(b);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mOriginalVisible = target->isVisible();
}

// Restores the visibility found at the start, also when the action is cut short while the node is
// hidden. This has to come before the base class's stop, while the target is still at hand.
void Blink::stop() {
    if (mTarget) {
        mTarget->setVisible(mOriginalVisible);
    }
    ActionInterval::stop();
}

// Each blink hides the node for the first half of its slice and shows it for the second. With 2
// blinks a slice is 0.5: hidden at t = 0.1, shown at 0.3, hidden again at 0.6. At t = 1 nothing is
// set; stop() restores the node.
void Blink::update(float t) {
    if (mTarget && t < 1) {
        float slice = 1.0f / static_cast<float>(mBlinks);
        float m = std::fmod(t, slice);
        mTarget->setVisible(m > slice / 2);
    }
}

Blink* Blink::clone() const {
    return create(mDuration, mBlinks);
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate::create: null animation");
        return nullptr;
    }
    auto* a = new Animate();
    animation->retain();
    a->mAnimation = animation;
    a->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    return autoreleased(a);
}

Animate::~Animate() {
    if (mOriginalFrame) {
        mOriginalFrame->release();
    }
    mAnimation->release();
}

// The same action may be started again, so the frame kept from an earlier run is released first. A
// target that is not a Sprite leaves no frame to restore. Resetting mLastIndex makes the first
// update set a frame in any case.
void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (mOriginalFrame) {
        mOriginalFrame->release();
        mOriginalFrame = nullptr;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        mOriginalFrame = sprite->getSpriteFrame();
        if (mOriginalFrame) {
            mOriginalFrame->retain();
        }
    }
    mLastIndex = -1;
}

void Animate::stop() {
    if (mAnimation->getRestoreOriginalFrame() && mOriginalFrame) {
        if (auto* sprite = dynamic_cast<Sprite*>(mTarget)) {
            sprite->setSpriteFrame(mOriginalFrame);
        }
    }
    ActionInterval::stop();
}

// With 4 frames and 2 loops there are 8 slots: t = 0.7 gives slot 5, which is frame 1 of the
// second loop. At t = 1 the slot would be 8 and is held at 7, so the last frame stays instead of
// the first coming back.
void Animate::update(float t) {
    const auto& frames = mAnimation->getFrames();
    if (frames.empty()) {
        return;
    }
    // Frame k of each loop shows from k * delay on.
    std::size_t perLoop = frames.size();
    // Loops of 0 count as one, so total is at least 1 and total - 1 cannot wrap round.
    std::size_t total = perLoop * std::max(1u, mAnimation->getLoops());
    auto slot = static_cast<std::size_t>(std::floor(t * static_cast<float>(total) + kEpsilon));
    slot = std::min(slot, total - 1);
    int index = static_cast<int>(slot % perLoop);
    if (index == mLastIndex) {
        return;
    }
    // Looked up only when the frame changes: most updates show the same one.
    if (auto* sprite = dynamic_cast<Sprite*>(mTarget)) {
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
        mLastIndex = index;
    }
}

Animate* Animate::clone() const {
    return create(mAnimation->clone());
}

// Builds a new animation with the frames in reverse order and the same delay and loops; the
// present one stays as it is.
Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(mAnimation->getFrames().rbegin(), mAnimation->getFrames().rend());
    Animation* r =
        Animation::createWithSpriteFrames(frames, mAnimation->getDelayPerUnit(), mAnimation->getLoops());
    return create(r);
}

} // namespace engine
