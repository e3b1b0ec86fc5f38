#pragma once

#include <memory>

#include "adventure/GameScene.h"
#include "bridge/StatusCodes.h"

namespace engine {
class EventCustom;
class MenuItemImage;
class Sprite;
} // namespace engine

class Cat;
class RedSister;

// The house: the heroine needs a needle from the cabinet and the cloth on
// the line above the upper floor. The stepsister watches the upper floor;
// only a fed cat's miaowing keeps her busy long enough to fish the cloth.
//
// Sections: 1 the ground floor, 2 the upper floor, 3 the ledge.
class LevelOne : public GameScene {
public:
    static constexpr int kLevelStatus = status::levelBuilt(1);

    static LevelOne* create();

    bool init() override;
    void update(float dt) override;

    void initItem() override;
    void initRole() override;
    int checkInSceneNum(const engine::Vec2& p) override;
    float limitVelorinePosX(float dx) override;
    void preloadSound() override;
    // While the woken cat's fish bubble is up.
    bool holdsView() const override;

    void listenerFunc(engine::EventCustom* event);
    void miaowListenFunc(engine::EventCustom* event);
    void leaveFunc(engine::EventCustom* event);
    void showTips(engine::EventCustom* event);
    void hideTips(engine::EventCustom* event);
    void fishing();

    // What tests and tools look at.
    RedSister* getSister() const { return mSister.get(); }
    Cat* getCat() const { return mCat.get(); }
    engine::MenuItemImage* getFishingBtn() const { return mFishingBtn; }
    engine::Sprite* getCloth() const { return mCloth; }
    // Boards 1 .. 5; null once a board has gone.
    engine::Sprite* getHint(int n) const;
    bool getHasNeedle() const { return mHasNeedle; }
    bool getHasCloth() const { return mHasCloth; }
    bool getSnoring() const { return mSnoring; }
    using GameScene::getWatchMarkers;
    // Between the fed cat's miaow and the stepsister's shout.
    bool getShoutComing() const { return mShoutComing; }

protected:
    LevelOne();
    ~LevelOne() override;

private:
    void addHint(engine::Sprite*& slot, int n);
    // Fades a board out and lets it go; the slot is cleared at once so no
    // later event reaches a board on its way out.
    void dismissHint(engine::Sprite*& slot);
    static void flashHint(engine::Sprite* hint);
    // The board of the item an event names: the rod's, the bronze key's,
    // else the lower door's.
    engine::Sprite* hintForItem(engine::EventCustom* event) const;
    // Scales a picture into the inventory bar after `delay`, then `done`.
    void flyToBar(engine::Sprite* sprite, float delay, std::function<void()> done);
    // She has been seen: the "mark" above the sister and the failure zoom.
    void markSister(const engine::Vec2& at);
    void updateSnore(float x);
    // A cat that sleeps is one that can still be woken.
    bool catAsleep() const;
    // On the upper floor, before she reaches a cat that will wake: say that
    // it must be fed at once.
    void warnOfCat(float x);

    std::unique_ptr<RedSister> mSister;
    std::unique_ptr<Cat> mCat;
    engine::MenuItemImage* mFishingBtn = nullptr;
    engine::Sprite* mCloth = nullptr;
    engine::Sprite* mHint1 = nullptr;
    engine::Sprite* mHint2 = nullptr;
    engine::Sprite* mHint3 = nullptr;
    engine::Sprite* mHint4 = nullptr;
    engine::Sprite* mHint5 = nullptr;
    engine::Sprite* mHint6 = nullptr;
    bool mHasNeedle = false;
    bool mHasCloth = false;
    unsigned mSnoreId = 0;
    bool mSnoring = false;
    bool mHint4Shown = false;
    bool mHint6Shown = false;
    bool mShoutComing = false;

    // The cat leaves from inside its own action; it is let go next frame.
    std::unique_ptr<Cat> mGoneCat;
};
