#pragma once

#include "actors/GearTrain.h"
#include "actors/PuzzleBoard.h"
#include "adventure/GameScene.h"
#include "bridge/StatusCodes.h"

namespace engine {
class EventCustom;
class Label;
class Layer;
class Menu;
class MenuItemImage;
class Sprite;
} // namespace engine

// The tower. The prince sits in a cage on the hall's gallery behind three
// ghosts; the chained dragon in the gear hall can burn them once its chain
// is cut with the sword from the corridors. To reach the dragon the gears
// must push the ground over the fire, and the bomb must blow the iron door.
// The maze of sliding blocks joins the hall to the gear hall's gallery.
//
// Sections: 1 the hall's gallery, 2 its floor, 3 the corridors' upper
// floor, 4 and 5 the left and right cellars, 6 the gear hall's gallery,
// 7 its floor, 8 the maze.
class LevelEight : public GameScene {
public:
    static constexpr int kLevelStatus = status::levelBuilt(8);

    static LevelEight* create();

    bool init() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void panForTranslation(const engine::Vec2& delta) override;

    void initWorld() override;
    void initBkg() override;
    void initItem() override;
    void initRole() override;
    int checkInSceneNum(const engine::Vec2& p) override;
    float limitVelorinePosX(float dx) override;
    void preloadSound() override;
    void scaleCallback() override;

    void initAxle();
    void initGear();
    void checkAxleCanPut();
    void showFreePegs();
    void labelDrives();
    void initPuzzle();
    void checkPuzzleCanDrag();
    float limitVelorineInPuzzle(float dx);

    void listenerFunc(engine::EventCustom* event);
    void transferCallback();
    void swordCallback();
    void dragonCallback();
    void dragon2Callback();
    void fireCallback();
    void fire2Callback();
    void stopDragonFly();
    void bombCallback();
    void princeCallback();

    // What tests and tools look at.
    engine::Sprite* getGhost(int n) const;
    engine::Sprite* getDragon() const { return mDragon; }
    engine::Sprite* getPrince() const { return mPrince; }
    engine::Layer* getWorld4() const { return mWorld4; }
    engine::MenuItemImage* getSwordBtn() const { return mSwordBtn; }
    bool getBombUsed() const { return mBombUsed; }
    bool getChainCut() const { return mChainCut; }
    bool getFireSoundOn() const { return mFireSoundOn; }
    bool getDragonFlyOn() const { return mDragonFlyOn; }
    GearTrain& getGearTrain() { return mGearTrain; }
    PuzzleBoard& getPuzzleBoard() { return mPuzzleBoard; }

protected:
    LevelEight();
    ~LevelEight() override;

private:
    // Each door carries a sign, the same as the door it leads to.
    void signDoors();
    void caughtByGhosts();
    void fall();
    void blowIronDoor();
    // False when `what` is none of the plain doors.
    bool goThroughDoor(Velorine& heroine, int what);
    // The fire loops while she is in the hall of the gears, and only then.
    void keepFireSound(bool heard);
    void breakOut();
    // A tap point in the level layer's space, relative to `world`.
    engine::Vec2 inWorld(engine::Touch* touch, engine::Node* world) const;

    engine::Sprite* mGhost1 = nullptr;
    engine::Sprite* mGhost2 = nullptr;
    engine::Sprite* mGhost3 = nullptr;
    engine::Sprite* mDragon = nullptr;
    engine::Sprite* mPrince = nullptr;
    engine::Layer* mWorld4 = nullptr;
    engine::Menu* mWorld4Menu = nullptr;
    bool mFirstInWorld4 = true;
    engine::MenuItemImage* mSwordBtn = nullptr;
    bool mBombUsed = false;
    bool mLeavingHall = false;
    bool mLeavingGears = false;
    bool mChainCut = false;
    // The prince breaks out once; later taps on the open cage do nothing.
    bool mBreakingOut = false;
    GearTrain mGearTrain;
    engine::Label* mNoRoom = nullptr;
    PuzzleBoard mPuzzleBoard;
    Item* mPrison = nullptr;
    unsigned mFireSoundId = 0;
    bool mFireSoundOn = false;
    unsigned mDragonFlyId = 0;
    bool mDragonFlyOn = false;
};
