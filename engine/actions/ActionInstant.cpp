/*
 * Implements actions that take effect in a single update. ActionInstant::step() marks the action
 * done and calls update(1), while composites call update() directly, so the work sits in update()
 * and ignores t. The node to act on is mTarget, which is null before a start and after a stop.
 * Cloning builds a new action from the stored settings and leaves out any running state.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/core/Sprite.h"

namespace engine {

// Gives up the creator's reference, so a caller who wants to keep the action must retain it.
template <class T> static T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

Show* Show::create() {
    return autoreleased(new Show());
}
void Show::update(float) {
    if (mTarget) {
        mTarget->setVisible(true);
    }
}
Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
void Hide::update(float) {
    if (mTarget) {
        mTarget->setVisible(false);
    }
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return autoreleased(new ToggleVisibility());
}
void ToggleVisibility::update(float) {
    if (mTarget) {
        mTarget->setVisible(!mTarget->isVisible());
    }
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
// Toggling twice restores the visibility, so the action is its own reverse.
ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->mCleanup = cleanup;
    return autoreleased(a);
}
void RemoveSelf::update(float) {
    if (mTarget) {
        mTarget->removeFromParentAndCleanup(mCleanup);
    }
}
RemoveSelf* RemoveSelf::clone() const {
    return create(mCleanup);
}

FlipX* FlipX::create(bool flipped) {
    auto* a = new FlipX();
    a->mFlipped = flipped;
    return autoreleased(a);
}
void FlipX::update(float) {
    // The cast also gives null for a null target, so one test covers both cases.
    if (auto* sprite = dynamic_cast<Sprite*>(mTarget)) {
        sprite->setFlippedX(mFlipped);
    }
}
FlipX* FlipX::clone() const {
    return create(mFlipped);
}
FlipX* FlipX::reverse() const {
    // Sets the opposite value and does not recall the earlier one: reversing FlipX(true) gives
    // FlipX(false) even if the sprite was flipped before.
    return create(!mFlipped);
}

FlipY* FlipY::create(bool flipped) {
    auto* a = new FlipY();
    a->mFlipped = flipped;
    return autoreleased(a);
}
void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(mTarget)) {
        sprite->setFlippedY(mFlipped);
    }
}
FlipY* FlipY::clone() const {
    return create(mFlipped);
}
FlipY* FlipY::reverse() const {
    return create(!mFlipped);
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->mPosition = position;
    return autoreleased(a);
}
void Place::update(float) {
    if (mTarget) {
        mTarget->setPosition(mPosition);
    }
}
Place* Place::clone() const {
    return create(mPosition);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->mFunction = std::move(fn);
    return autoreleased(a);
}
void CallFunc::update(float) {
    if (mFunction) {
        // The function may stop this very action; keep it alive meanwhile.
        retain();
        mFunction();
        release();
    }
}
CallFunc* CallFunc::clone() const {
    return create(mFunction);
}
CallFunc* CallFunc::reverse() const {
    // A call cannot be undone; returning a copy lets a sequence that holds it still be reversed.
    return clone();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN();
    a->mFunction = std::move(fn);
    return autoreleased(a);
}
void CallFuncN::update(float) {
    // Unlike CallFunc this needs a target, and does nothing without one.
    if (mFunction && mTarget) {
        retain();
        mFunction(mTarget);
        release();
    }
}
CallFuncN* CallFuncN::clone() const {
    return create(mFunction);
}
CallFuncN* CallFuncN::reverse() const {
    return clone();
}

} // namespace engine
