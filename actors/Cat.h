#pragma once

#include <memory>

#include "adventure/Item.h"

namespace engine {
class ActionManager;
class Animation;
class LayerColor;
class Sprite;
} // namespace engine

// Level one's cat: an item that sleeps until the heroine comes near, wakes
// and miaows, and eats the fish if she has it. Its sleep bubble keeps the
// default action manager, so it bobs at the same pace at every game speed.
class Cat : public Item {
public:
    // What its "miaow" says: woken without a reason, or fed.
    static constexpr int kMiaowWoken = 1;
    static constexpr int kMiaowFed = 6;

    // Null when the cat's picture is missing.
    static std::unique_ptr<Cat> create(engine::ActionManager* actions);

    void setBeTouched() override;
    void setNoTouched() override;
    void callBack() override;

    virtual engine::Animation* getIdleAnim();
    virtual void setIdleAnim(engine::Animation* animation);
    virtual engine::Animation* getEatAnim();
    virtual void setEatAnim(engine::Animation* animation);
    virtual engine::Animation* getMiaowAnim();
    virtual void setMiaowAnim(engine::Animation* animation);
    virtual engine::Animation* getWalkAnim();
    virtual void setWalkAnim(engine::Animation* animation);

    ~Cat() override;

    void miaow();
    // The level walks the sprite away; the cat only turns and walks.
    void leave();
    // Back to sleep where it lies, with the rest of its fish: the next tap
    // feeds it again without one, and waking it makes no noise.
    void doze();
    bool getFed() const { return fed; }

    void setPostionX(float x);
    float getPostionX() const;
    void removeFromParentAndCleanup(bool cleanup);

    engine::Sprite* getSleepBubble() const { return sleepBubble; }
    // Under the fish bubble of a cat just woken: drains in the time left to
    // feed it before it miaows.
    engine::LayerColor* getWakeBar() const { return wakeBar; }
    unsigned getMiaowEffectId() const { return miaowEffectId; }

protected:
    Cat() = default;
    bool init(engine::ActionManager* actions);

private:
    void stop();
    void addWakeBar(engine::ActionManager* actions);
    void showWakeBar(bool shown);
    void loop(engine::Animation* animation);
    static void hold(engine::Animation*& slot, engine::Animation* animation);

    engine::Animation* idleAnim = nullptr;
    engine::Animation* eatAnim = nullptr;
    engine::Animation* miaowAnim = nullptr;
    engine::Animation* walkAnim = nullptr;
    engine::Sprite* sleepBubble = nullptr;
    engine::LayerColor* wakeBar = nullptr;
    unsigned miaowEffectId = 0;
    bool fed = false;
};
