#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {

// An action changes its target over time. The manager calls
// startWithTarget once, then step(dt) every tick until isDone(), then stop().
// Interval actions map their elapsed time to t in [0, 1] and call update(t);
// composites call update(t) of their parts.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh, not yet started copy (autoreleased).
    virtual Action* clone() const = 0;
    // The action that undoes this one, where that is natural (autoreleased);
    // null otherwise.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    virtual void step(float dt) = 0;
    virtual void update(float t);

    Node* getTarget() const { return mTarget; }
    void setTarget(Node* target) { mTarget = target; }
    Node* getOriginalTarget() const { return mOriginalTarget; }
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

protected:
    Action() = default;

    Node* mTarget = nullptr;
    Node* mOriginalTarget = nullptr;
    int mTag = INVALID_TAG;
};

// An action with a duration (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return mDuration; }
    void setDuration(float duration) { mDuration = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float mDuration = 0;
};

// Runs over its duration, driven by elapsed time: after steps adding up to
// the duration it has been updated with t = 1 and is done.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return mElapsed; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    void initWithDuration(float duration) { mDuration = duration; }

    double mElapsed = 0;
    bool mStarted = false;
};

// Happens at once: the first step does it and the action is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return mDone; }
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    bool mDone = false;
};

} // namespace engine
