#pragma once

#include <memory>

#include "adventure/GameScene.h"
#include "bridge/StatusCodes.h"

namespace engine {
class EventCustom;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
} // namespace engine

class MotherIV;

// The pumpkin carriage: a cheese, a stool, a pumpkin, a candle, a mouse and
// a radish. The stepmother patrols the upper floor; the pot hides the
// heroine from her. In the garden the pumpkin and the mouse become a
// carriage, and the radish sets its horse going.
//
// Sections: 1 the lower floor, 2 the upper floor, 3 the garden (mWorld2).
class LevelFour : public GameScene {
public:
    static constexpr int kLevelStatus = status::levelBuilt(4);

    static LevelFour* create();

    bool init() override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;

    void initWorld() override;
    void initBkg() override;
    void showDarkEdge();
    void showCarriage();
    void initItem() override;
    void initRole() override;
    int checkInSceneNum(const engine::Vec2& p) override;
    float limitVelorinePosX(float dx) override;
    void preloadSound() override;

    void listenerFunc(engine::EventCustom* event);
    void stoolCallback();
    void candleCallback();
    void endCallback();
    void radishCallback();
    void transferCallback();
    void effectCallback();
    void riseCallback();

    // What tests and tools look at.
    MotherIV* getMotherIV() const { return mMotherIV.get(); }
    using GameScene::getWatchMarkers;
    Item* getPumpkin() const { return mPumpkin.get(); }
    Item* getHole() const { return mHole.get(); }
    engine::Sprite* getShadow1() const { return mShadow1; }
    engine::Sprite* getShadow2() const { return mShadow2; }
    engine::Node* getCarriage() const { return mCarriage; }
    engine::Sprite* getHorse() const { return mHorse; }
    engine::MenuItemImage* getStoolBtn() const { return mStoolBtn; }
    engine::MenuItemImage* getCandleBtn() const { return mCandleBtn; }
    engine::MenuItemImage* getEndBtn() const { return mEndBtn; }
    engine::MenuItemImage* getRadishBtn() const { return mRadishBtn; }
    bool getStoolUsed() const { return mStoolUsed; }
    bool getCandleUsed() const { return mCandleUsed; }
    bool getEndDone() const { return mEndDone; }
    bool getFirstInWorld2() const { return mFirstInWorld2; }

protected:
    LevelFour();
    ~LevelFour() override;

private:
    // A picture of the sheet set down in `world`, or null.
    engine::Sprite* putSprite(const char* key, engine::Node* world);
    // The stepmother on the upper floor: seen or walked into, she ends the level.
    void watchUpperFloor(const engine::Rect& hero);
    // Off the stool she hops down to the floor.
    bool onStool() const;
    void stepOffStool();
    void nearPumpkinAndHole(const engine::Rect& hero);
    void magic();

    engine::Sprite* mShadow1 = nullptr;
    engine::Sprite* mShadow2 = nullptr;
    std::unique_ptr<MotherIV> mMotherIV;
    std::unique_ptr<Item> mPumpkin;
    std::unique_ptr<Item> mHole;
    engine::Sprite* mSpiritSprite = nullptr;
    engine::Node* mCarriage = nullptr;
    engine::Sprite* mWheel1 = nullptr;
    engine::Sprite* mWheel2 = nullptr;
    engine::Sprite* mHorse = nullptr;
    engine::MenuItemImage* mStoolBtn = nullptr;
    engine::MenuItemImage* mCandleBtn = nullptr;
    engine::MenuItemImage* mEndBtn = nullptr;
    engine::MenuItemImage* mRadishBtn = nullptr;
    engine::Vec2 mStoolPos;
    engine::Vec2 mCandlePos;
    engine::Vec2 mEndPos;
    bool mStoolUsed = false;
    bool mCandleUsed = false;
    bool mEndDone = false;
    bool mGoingOut = false;
    bool mGoingIn = false;
    unsigned mCarriageSoundId = 0;
    bool mCarriageRolling = false;

    // The pumpkin is let go the frame after its own event told us it was taken.
    std::unique_ptr<Item> mTakenPumpkin;
};
