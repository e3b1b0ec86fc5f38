/*
 * Declares the easing wrappers, which play an interval action with altered timing. The base class
 * keeps the elapsed time and forwards start, update and stop, and a subclass supplies the curve in
 * ease(). Objects come from the create() functions, which return null for a null action.
 */
#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Wraps an interval action and bends its time.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return mInner; }
    ~ActionEase() override;

protected:
    // Returns false on null; the half-made object must then be deleted by the caller.
    bool initWithAction(ActionInterval* action);
    // Asked for values strictly between 0 and 1; the result may lie outside that range.
    virtual float ease(float t) const = 0;

    // Owned through a retain in initWithAction(), undone by the destructor.
    ActionInterval* mInner = nullptr;
};

// t^rate: starts slowly.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;

private:
    float mRate = 2;
};

// t^(1/rate): ends slowly.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;

private:
    float mRate = 2;
};

// Slow at both ends for a rate above 1, fastest in the middle.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

protected:
    float ease(float t) const override;

private:
    float mRate = 2;
};

// Backs off a little before moving (overshoot 1.70158).
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// Overshoots a little and settles back.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// Half a cosine wave, slow at both ends, with no rate to set.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    EaseSineInOut* clone() const override;
    EaseSineInOut* reverse() const override;

protected:
    float ease(float t) const override;
};

} // namespace engine
