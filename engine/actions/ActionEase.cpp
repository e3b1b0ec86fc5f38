/*
 * Bends the timing of an interval action by passing it a reshaped t. The ease counts the elapsed
 * time through ActionInterval::step() and gives its inner action just start, update and stop, so
 * the inner action's own clock does not advance. Inner actions are retained on creation and
 * released with the ease. Cloning and reversing build a new ease around a cloned or reversed inner
 * action, and reversing gives null when the inner action has no reverse.
 */
#include "engine/actions/ActionEase.h"

#include "engine/services/Log.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kOvershoot = 1.70158f;
constexpr float kPi = 3.14159265358979323846f;

} // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ease: null action");
        return false;
    }
    action->retain();
    mInner = action;
    // Same length as the inner action, so one t serves both.
    initWithDuration(action->getDuration());
    return true;
}

ActionEase::~ActionEase() {
    if (mInner) {
        mInner->release();
    }
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mInner->startWithTarget(target);
}

void ActionEase::stop() {
    // An inner action without a target has not started or has already been stopped.
    if (mInner->getTarget()) {
        mInner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends are exact whatever the curve does in between.
    mInner->update(t <= 0 ? 0 : t >= 1 ? 1 : ease(t));
}

// Expects a parameter called action in the calling create(). The extra argument runs after a
// successful init, with e in scope; after a failed one e is deleted directly, as it is not yet in
// the autorelease pool.
#define VELORINE_EASE_CREATE(Class, ...)                                                                     \
    do {                                                                                                     \
        auto* e = new Class();                                                                               \
        if (!e->initWithAction(action)) {                                                                    \
            delete e;                                                                                        \
            return nullptr;                                                                                  \
        }                                                                                                    \
        __VA_ARGS__;                                                                                         \
        e->autorelease();                                                                                    \
        return e;                                                                                            \
    } while (0)

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    VELORINE_EASE_CREATE(EaseIn, e->mRate = rate);
}
EaseIn* EaseIn::clone() const {
    return create(mInner->clone(), mRate);
}
// Class and rate both flip, so the curve stays the same: rate 2 becomes EaseOut with 0.5, and t^(1
// / 0.5) is t^2 again.
ActionEase* EaseIn::reverse() const {
    ActionInterval* r = mInner->reverse();
    return r ? EaseOut::create(r, 1 / mRate) : nullptr;
}
float EaseIn::ease(float t) const {
    return std::pow(t, mRate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    VELORINE_EASE_CREATE(EaseOut, e->mRate = rate);
}
EaseOut* EaseOut::clone() const {
    return create(mInner->clone(), mRate);
}
ActionEase* EaseOut::reverse() const {
    ActionInterval* r = mInner->reverse();
    return r ? EaseIn::create(r, 1 / mRate) : nullptr;
}
float EaseOut::ease(float t) const {
    return std::pow(t, 1 / mRate);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    VELORINE_EASE_CREATE(EaseInOut, e->mRate = rate);
}
EaseInOut* EaseInOut::clone() const {
    return create(mInner->clone(), mRate);
}
EaseInOut* EaseInOut::reverse() const {
    ActionInterval* r = mInner->reverse();
    return r ? create(r, mRate) : nullptr;
}
// Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t =
// 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) {
        return 0.5f * std::pow(t, mRate);
    }
    return 1.0f - 0.5f * std::pow(2 - t, mRate);
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    VELORINE_EASE_CREATE(EaseBackIn, (void)0);
}
EaseBackIn* EaseBackIn::clone() const {
    return create(mInner->clone());
}
ActionEase* EaseBackIn::reverse() const {
    ActionInterval* r = mInner->reverse();
    return r ? EaseBackOut::create(r) : nullptr;
}
// Negative until t passes about 0.63: t = 0.5 gives about -0.088, so the inner action must accept
// a t below 0.
float EaseBackIn::ease(float t) const {
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    VELORINE_EASE_CREATE(EaseBackOut, (void)0);
}
EaseBackOut* EaseBackOut::clone() const {
    return create(mInner->clone());
}
ActionEase* EaseBackOut::reverse() const {
    ActionInterval* r = mInner->reverse();
    return r ? EaseBackIn::create(r) : nullptr;
}
// EaseBackIn turned about the middle: t = 0.5 gives about 1.088, so the inner action is driven
// past its end before returning.
float EaseBackOut::ease(float t) const {
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    VELORINE_EASE_CREATE(EaseSineInOut, (void)0);
}
EaseSineInOut* EaseSineInOut::clone() const {
    return create(mInner->clone());
}
EaseSineInOut* EaseSineInOut::reverse() const {
    ActionInterval* r = mInner->reverse();
    return r ? create(r) : nullptr;
}
float EaseSineInOut::ease(float t) const {
    return -0.5f * (std::cos(kPi * t) - 1);
}

} // namespace engine
