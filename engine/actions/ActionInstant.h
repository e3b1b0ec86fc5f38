/*
 * Declares one-shot actions that change a node's visibility, flip, position or parent, or call a
 * function. They are made by create(), which returns autoreleased objects, and do their work in
 * update(). A reverse() is given where an opposite exists; the others inherit a null one, and a
 * Sequence or Spawn holding such an action has no reverse either.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

#include <functional>

namespace engine {

// Its reverse is Hide, whatever the visibility was before.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

// Depends on the state it finds, so two in a row cancel out.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
};

// Removes its target from the parent (with cleanup when asked, the default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override;

private:
    bool mCleanup = true;
};

// Sets the horizontal flip of a Sprite target (other nodes are left alone).
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    void update(float t) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

private:
    bool mFlipped = false;
};

// Same rule as FlipX for the vertical flip: targets that are not a Sprite stay unchanged.
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    void update(float t) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

private:
    bool mFlipped = false;
};

// Does not record the old position, so it has no reverse.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;

private:
    Vec2 mPosition;
};

// Runs its function even when no target is set. Clones get a copy of the function object.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

protected:
    std::function<void()> mFunction;
};

// Like CallFunc, passing the target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

private:
    std::function<void(Node*)> mFunction;
};

} // namespace engine
