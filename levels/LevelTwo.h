#pragma once

#include <memory>
#include <vector>

#include "adventure/GameScene.h"
#include "bridge/StatusCodes.h"

namespace engine {
class EventCustom;
class Sprite;
} // namespace engine

class CatEx;
class Mother;
class Mouse;
class Role;
class YellowSister;

// The stepmother's jewelry. She watches the garden; the yellow stepsister
// walks up and down the room where the cage key lies. The mouse let out of
// its cage trips the stepmother, who goes in to bathe and puts her jewelry
// down on the way.
//
// Sections: 1 the garden (mWorld), 2 the stepmother's room (mWorld2).
class LevelTwo : public GameScene {
public:
    static constexpr int kLevelStatus = status::levelBuilt(2);

    static LevelTwo* create();

    bool init() override;
    void update(float dt) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void initWorld() override;
    void initItem() override;
    void initRole() override;
    float limitVelorinePosX(float dx) override;
    void preloadSound() override;
    void scaleCallback() override;

    void listenerFunc(engine::EventCustom* event);
    void bathe();
    void switchMother();
    void offJewelry();
    void removeMother();
    void removeMouse();

    // What tests and tools look at.
    engine::Sprite* getScreen() const { return mScreen; }
    Mouse* getMouse() const { return mMouse.get(); }
    CatEx* getCat() const { return mCat.get(); }
    Mother* getMother() const { return mMother.get(); }
    YellowSister* getSister() const { return mSister.get(); }
    bool getFruitDropped() const { return mFruitDropped; }
    int getFruitX() const { return mFruitX; }
    bool getGotJewelry() const { return mGotJewelry; }
    using GameScene::getWatchMarkers;
    // The board that says what an apple is for; null when it could not be made.
    engine::Sprite* getAppleHint() const { return mAppleHint; }

protected:
    LevelTwo();
    ~LevelTwo() override;

private:
    // The fruit under a point of mWorld, tested in tag order, or null.
    engine::Sprite* fruitAt(const engine::Vec2& p) const;
    void dropFruit(engine::Sprite* fruit);
    void runMouse();
    // Seen: the shout, the watcher stops, the mark above her, the zoom.
    // `cause` is the fail board's line for this way of being seen.
    void seenBy(Role& watcher, engine::Node* layer, const std::function<void()>& stop, const char* cause);
    void watchedByMother(Velorine& heroine, const engine::Rect& hero, float x);
    // Over the cottage door, for a player outside: whether the stepmother
    // is in the room, and whether she bathes.
    void addHouseSign();
    void updateHouseSign();
    // An apple lures the cat off the path, whichever apple it is: a board
    // by the tree says so when the tree is tapped, and as she walks
    // towards the cat still lying on the path.
    void addAppleHint();
    void showAppleHint();
    void warnOfCatOnPath(float x);
    // The cat still lies on the path, to miaow as she brushes it.
    bool catOnPath() const;
    // Characters let go from inside their own actions are kept one frame.
    void retire(std::unique_ptr<Role> role);

    engine::Sprite* mScreen = nullptr;
    engine::Node* mMotherInside = nullptr;
    engine::Node* mMotherBathing = nullptr;
    engine::Sprite* mAppleHint = nullptr;
    bool mAppleHintShown = false;
    // Over the cat on the path as she comes near, as level one warns of its cat.
    void showCatWarning(bool shown);
    engine::Label* mCatWarning = nullptr;
    std::unique_ptr<Mouse> mMouse;
    std::unique_ptr<CatEx> mCat;
    std::unique_ptr<Mother> mMother;
    std::unique_ptr<YellowSister> mSister;
    bool mFruitDropped = false;
    int mFruitX = 0;
    bool mGotJewelry = false;
    // The stepmother looks round at the cat's miaow.
    bool mLookingRound = false;
    unsigned mMouseEffectId = 0;
    unsigned mShowerEffectId = 0;

    bool mMouseRunning = false;
    bool mShowering = false;
    std::vector<std::unique_ptr<Role>> mGone;
};
