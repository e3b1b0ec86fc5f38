#pragma once

#include <memory>

#include "adventure/Role.h"

namespace engine {
class ActionManager;
class Animation;
} // namespace engine

// Level two's cat: miaows once when touched (and stays busy for good), or
// runs off to play when the level sends it, after which it ignores touches.
class CatEx : public Role {
public:
    static std::unique_ptr<CatEx> create(engine::ActionManager* actions);

    engine::Animation* getWalkAnim() override;
    void setWalkAnim(engine::Animation* animation) override;
    virtual engine::Animation* getIdleAnim();
    virtual void setIdleAnim(engine::Animation* animation);
    virtual engine::Animation* getMiaowAnim();
    virtual void setMiaowAnim(engine::Animation* animation);
    virtual engine::Animation* getPlayAnim();
    virtual void setPlayAnim(engine::Animation* animation);

    ~CatEx() override;

    void runTo(const engine::Vec2& point);
    void beTouched();

    bool getIsBusy() const { return isBusy; }
    bool getCanTouch() const { return canTouch; }
    bool getMiaowing() const { return miaowing; }

protected:
    CatEx() = default;
    bool init(engine::ActionManager* actions);

private:
    void stopMiaow();

    engine::Animation* idleAnim = nullptr;
    engine::Animation* miaowAnim = nullptr;
    // The cat's own walk, in place of the one every role has.
    engine::Animation* walkAnim = nullptr;
    engine::Animation* playAnim = nullptr;
    bool isBusy = false;
    bool canTouch = true;
    unsigned miaowEffectId = 0;
    bool miaowing = false;
};
