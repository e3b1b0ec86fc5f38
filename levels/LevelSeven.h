#pragma once

#include <functional>
#include <string>

#include "adventure/GameScene.h"
#include "bridge/StatusCodes.h"

class Tray;

namespace engine {
class EventCustom;
class Label;
class LayerColor;
class MenuItemImage;
class Sprite;
} // namespace engine

// The castle lift: the heroine must reach her lost shoe before the soldier
// rides off. She gathers the cheese, the plate and the wood in the house,
// weighs the right tray of the pulley lift down with the wood and a mouse
// lured by the cheese so that the left tray lifts her to the door switch,
// drops the plate to turn the stepfamily away, and slips down to the shoe.
//
// Sections: 1 the house's ground floor, 2 its first floor, 3 its top floor;
// 4 the castle's upper floor, 5 its lower floor, 6 the bottom room.
class LevelSeven : public GameScene {
public:
    static constexpr int kLevelStatus = status::levelBuilt(7);
    // The time the soldier waits, in level seconds.
    static constexpr float kTimeLimit = 300.0f;
    // The last seconds, in which the clock warns that he is about to go.
    static constexpr float kTimeWarning = 60.0f;
    // Loads that the trays count.
    static constexpr int kHeroineLoad = 2;
    static constexpr int kMouseLoad = 2;
    static constexpr int kWoodLoad = 1;
    // Points of travel of one journey.
    static constexpr int kJourney = 250;

    static LevelSeven* create();

    bool init() override;
    void update(float dt) override;

    void initWorld() override;
    void initItem() override;
    void initRole() override;
    int checkInSceneNum(const engine::Vec2& p) override;
    float limitVelorinePosX(float dx) override;
    void preloadSound() override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void listenerFunc(engine::EventCustom* event);
    void plateCallback();
    void plate2Callback();
    void woodCallback();
    void cheeseCallback();
    void cheese2Callback();
    void mouseCallback();
    void mouse2Callback();
    void mouse3Callback();
    void mouse4Callback();
    // A small bar over the right tray, emptying while the mouse eats.
    void showMeal();
    void motherCallback();
    void redSisterCallback();
    void yellowSisterCallback();
    void timeCallback();
    // The clock's text for `seconds` left: "4:05".
    static std::string clockText(int seconds);

    // What tests and tools look at.
    Tray* getTrayA() const { return mTrayA; }
    Tray* getTrayB() const { return mTrayB; }
    engine::Sprite* getMother() const { return mMother; }
    engine::Sprite* getRedSister() const { return mRedSister; }
    engine::Sprite* getYellowSister() const { return mYellowSister; }
    engine::Sprite* getSoldier() const { return mSoldier; }
    engine::Sprite* getMouse() const { return mMouse; }
    engine::Sprite* getCheese() const { return mCheese; }
    // Over the right tray while the mouse eats: how much of its meal is left.
    engine::Node* getMealBar() const { return mMealBar; }
    engine::Sprite* getPlate() const { return mPlate; }
    engine::Sprite* getRopeLeft() const { return mRopeLeft; }
    engine::Sprite* getPulleyLeft() const { return mPulleyLeft; }
    engine::MenuItemImage* getPlateBtn() const { return mPlateBtn; }
    engine::MenuItemImage* getWoodBtn() const { return mWoodBtn; }
    engine::MenuItemImage* getCheeseBtn() const { return mCheeseBtn; }
    Item* getExitDoor() const { return mExitDoor.get(); }
    Item* getShoe() const { return mShoe; }
    bool getWoodDoorOpen() const { return mWoodDoorOpen; }
    bool getMachineOff() const { return mMachineOff; }
    int getWeightA() const { return mWeightA; }
    int getWeightB() const { return mWeightB; }
    bool getTrayADown() const { return mTrayADown; }
    bool getTrayBDown() const { return mTrayBDown; }
    bool getTrayMoving() const { return mTrayMoving; }
    engine::Label* getClock() const { return mClock; }
    engine::Node* getLoadTagA() const { return mLoadTagA; }
    engine::Node* getLoadTagB() const { return mLoadTagB; }
    engine::Sprite* getMouseWish() const { return mMouseWish; }
    float getTimeLeft() const { return mTimeLeft; }

protected:
    LevelSeven();
    ~LevelSeven() override;

private:
    // The dresser on the ground floor holds nothing she needs; a tap on it
    // says so rather than seeming lost.
    void answerDresser(const engine::Vec2& p);
    engine::Sprite* addLiftPart(const char* key);
    // A watcher's walk to the broken plate and back, stoppable by tag;
    // `turned` runs as the watcher turns back.
    void walkToPlate(engine::Sprite* who, bool mirroredBack, std::function<void()> turned = nullptr);
    // Ends the level when the plate is spent and the stairs down are
    // watched again while she is not yet in the bottom room.
    void giveUpIfWatched();

    void checkLowerFloor(float x);
    void checkBottomRoom(float x);

    // The lift: counting loads, then the machine's frame.
    void countLoads();
    void runMachine();
    void startJourney(int dirA);
    void switchMachine();
    // Through the square door, the first time with the overview zoom.
    void intoSecondWorld(Velorine& heroine);
    void openWoodDoor();
    // Whether she may step from `at` to `next` on the floor of the trays.
    bool mayWalkUpperFloor(const engine::Vec2& at, const engine::Vec2& next) const;
    void trayReach(int dir);
    // Ends the level when the lift can no longer take her to the door switch.
    void giveUpIfStranded();
    // Lost for `cause`: the view goes to the castle, where what ended the
    // level is, and zooms out; the soldier rides off only when his time is up.
    void loseInCastle(const char* cause, bool soldierLeaves);
    void startMachineSound();
    void stopMachineSound();
    void showTrayButton(bool shown);
    // The soldier's patience on screen, counting down with his wait.
    void addClock();
    void startSoldierWait();
    void reachLeverFromTray();
    void fadeClockUnderButtons();
    void showTimeLeft();
    // The mouse at its hole thinks of cheese until it comes out for it.
    void addMouseWish();
    // Each tray's tag shows a weight for each load it carries.
    engine::Node* addLoadTag(Tray* tray);
    void showLoads();
    // Up the ladder to the top floor, the view takes in the plate's shelf.
    void showPlate();

    engine::Sprite* mPulleyLeft = nullptr;
    engine::Sprite* mPulleyRight = nullptr;
    engine::Sprite* mRopeLeft = nullptr;
    engine::Sprite* mRopeRight = nullptr;
    engine::Sprite* mWoodDoor = nullptr;
    engine::Sprite* mMother = nullptr;
    engine::Sprite* mRedSister = nullptr;
    engine::Sprite* mYellowSister = nullptr;
    engine::Sprite* mSoldier = nullptr;
    engine::Sprite* mPlate = nullptr;
    engine::Sprite* mMouse = nullptr;
    engine::Sprite* mCheese = nullptr;
    engine::Node* mMealBar = nullptr;
    Tray* mTrayA = nullptr;
    Tray* mTrayB = nullptr;
    engine::MenuItemImage* mPlateBtn = nullptr;
    engine::MenuItemImage* mWoodBtn = nullptr;
    engine::MenuItemImage* mCheeseBtn = nullptr;
    // Not in the item map: the level decides when she is at it.
    std::unique_ptr<Item> mExitDoor;
    Item* mShoe = nullptr;
    bool mWoodDoorOpen = false;
    bool mCheeseSpent = false;
    bool mMachineOff = true;
    int mWeightA = 0;
    int mWeightB = 0;
    float mPulleyStep = 1.5f;
    int mPulleyDir = 0;
    bool mTrayADown = true;
    bool mTrayBDown = false;
    bool mTrayMoving = false;
    unsigned mMachineSoundId = 0;
    bool mMachineSoundOn = false;
    engine::Sprite* mMousePeek = nullptr;
    engine::Sprite* mMouseWish = nullptr;
    engine::Node* mLoadTagA = nullptr;
    engine::Node* mLoadTagB = nullptr;
    int mLoadShownA = -1;
    int mLoadShownB = -1;
    engine::Label* mClock = nullptr;
    engine::LayerColor* mClockPanel = nullptr;
    float mTimeLeft = kTimeLimit;
    int mClockShown = -1;
    bool mClockWarns = false;
    bool mClockStopped = false;
    bool mSoldierWaiting = false;
    // Her plate bubble was tapped away from its place: she walks there.
    bool mPlateWalk = false;
};
