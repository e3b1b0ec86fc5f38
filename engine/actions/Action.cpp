/*
 * Turns frame times into progress: step() adds up dt and passes update() a t from 0 to 1, while
 * start and stop set and clear the target that subclasses work on.
 */
#include "engine/actions/Action.h"

namespace engine {

namespace {
// Frames of 1/60 s summed in doubles land a hair short of round durations.
constexpr double kEpsilon = 1e-6;
} // namespace

void Action::startWithTarget(Node* target) {
    mOriginalTarget = target;
    mTarget = target;
}

void Action::stop() {
    mTarget = nullptr;
}

void Action::update(float) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mElapsed = 0;
    mStarted = true;
}

bool ActionInterval::isDone() const {
    return mStarted && mElapsed + kEpsilon >= mDuration;
}

void ActionInterval::step(float dt) {
    mElapsed += dt;
    float t = 1;
    // A duration of 0 keeps t = 1, which also avoids dividing by it.
    if (mDuration > 0 && mElapsed + kEpsilon < mDuration) {
        t = static_cast<float>(mElapsed / mDuration);
        t = t < 0 ? 0 : t;
    }
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mDone = false;
}

void ActionInstant::step(float) {
    mDone = true;
    update(1);
}

} // namespace engine
