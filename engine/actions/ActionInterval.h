#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

class Animation;
class SpriteFrame;

// Runs its actions one after the other. An action whose start time has come
// runs in the same step, so an instant action at the end runs in the step in
// which the one before it finishes. Null entries are skipped.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Sequence::create(a, b, c) or the traditional Sequence::create(a, b, c, nullptr).
    template <class... Args> static Sequence* create(Args... args) {
        std::vector<FiniteTimeAction*> list;
        list.reserve(sizeof...(Args));
        (appendAction(list, args), ...);
        return create(list);
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    ~Sequence() override;

private:
    template <class A> static void appendAction(std::vector<FiniteTimeAction*>& list, A a) {
        if constexpr (!std::is_same_v<A, std::nullptr_t>) {
            if (a) {
                list.push_back(a);
            }
        }
    }

    std::vector<FiniteTimeAction*> mActions;
    std::vector<float> mEnds; // end time of each action, cumulative
    std::size_t mCurrent = 0; // first action not yet finished
    bool mCurrentStarted = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Args> static Spawn* create(Args... args) {
        std::vector<FiniteTimeAction*> list;
        list.reserve(sizeof...(Args));
        (appendAction(list, args), ...);
        return create(list);
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    ~Spawn() override;

private:
    template <class A> static void appendAction(std::vector<FiniteTimeAction*>& list, A a) {
        if constexpr (!std::is_same_v<A, std::nullptr_t>) {
            if (a) {
                list.push_back(a);
            }
        }
    }

    std::vector<FiniteTimeAction*> mActions;
    std::vector<bool> mFinished;
};

// Runs its action `times` times back to back.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return mInner; }
    ~Repeat() override;

private:
    FiniteTimeAction* mInner = nullptr;
    unsigned mTimes = 0;
    unsigned mTotal = 0; // completed runs
};

// Restarts its action whenever it ends; never done. Time left over at the
// end of one run goes to the next.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return mInner; }
    ~RepeatForever() override;

private:
    ActionInterval* mInner = nullptr;
};

// Runs its action with its time multiplied by `speed`.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    void setSpeed(float speed) { mSpeed = speed; }
    float getSpeed() const { return mSpeed; }
    Speed* clone() const override;
    ~Speed() override;

private:
    ActionInterval* mInner = nullptr;
    float mSpeed = 1;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Moves by a distance. Moves of several actions at once add up: each applies
// its own share on top of wherever the node is.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 mDelta;
    Vec2 mStart;
    Vec2 mPrevious;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }

private:
    Vec2 mEnd;
};

// Jumps by a distance along `jumps` parabolas of the given height.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 mDelta;
    float mHeight = 0;
    int mJumps = 1;
    Vec2 mStart;
    Vec2 mPrevious;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }

private:
    Vec2 mEnd;
};

struct ccBezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};
using BezierConfig = ccBezierConfig;

// Cubic Bézier from the start point; BezierBy's points are relative to it,
// BezierTo's absolute.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const ccBezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    ccBezierConfig mConfig;
    Vec2 mStart;
    Vec2 mPrevious;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const ccBezierConfig& config);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }

private:
    ccBezierConfig mAbsolute;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float mEndX = 1, mEndY = 1;
    float mStartX = 1, mStartY = 1;
    float mDeltaX = 0, mDeltaY = 0;
};

// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
};

// Turns the short way round to the angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float mEnd = 0;
    float mStart = 0;
    float mDelta = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float mDelta = 0;
    float mStart = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    uint8_t mTo = 255;
    uint8_t mFrom = 255;
};

// Fades from the current opacity to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

// Fades from the current opacity to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Color3B mTo;
    Color3B mFrom;
};

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override;

private:
    int mBlinks = 1;
    bool mOriginalVisible = true;
};

// Shows the frames of an Animation on a Sprite target, each for the
// animation's delay per unit, `loops` times over.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;
    Animation* getAnimation() const { return mAnimation; }
    ~Animate() override;

private:
    Animation* mAnimation = nullptr;
    SpriteFrame* mOriginalFrame = nullptr;
    int mLastIndex = -1;
};

} // namespace engine
