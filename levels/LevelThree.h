#pragma once

#include <memory>

#include "adventure/GameScene.h"
#include "bridge/StatusCodes.h"

namespace engine {
class EventCustom;
class Label;
class Sprite;
} // namespace engine

class Chick;
class ThirdSister;

// The mill: a bird in the hayloft would trade its shoes for an orange. The
// orange lies on the mill's top floor, past gaps that two hoisted packages
// bridge or block; the sister on her stump outside watches everything to
// one side of her, unless the chick leads her off.
//
// Sections: 1 the meadow, 2 the hayloft (both in mWorld); inside the mill
// (mWorld2) 3 the top floor, 4 the middle floor, 5 the bottom floor.
class LevelThree : public GameScene {
public:
    static constexpr int kLevelStatus = status::levelBuilt(3);

    // Where a package hangs when it is up and when it is down, and the
    // height above which it no longer blocks the bottom floor.
    static constexpr float kPackageUpY = 761.0f;
    static constexpr float kPackageDownY = 529.0f;
    static constexpr float kPackageHighY = 606.0f;
    // Hoisting covers the whole travel in a second; letting down takes twenty.
    static constexpr float kHoistSpeed = 232.0f;
    static constexpr float kLowerTime = 20.0f;
    static constexpr float kBirdSingInterval = 20.0f;

    static LevelThree* create();

    bool init() override;
    void update(float dt) override;

    void initWorld() override;
    void initItem() override;
    void initRole() override;
    float limitVelorinePosX(float dx) override;
    void preloadSound() override;
    void scaleCallback() override;

    void listenerFunc(engine::EventCustom* event);
    void birdSing(float dt);
    void package1Down();
    void package2Down();
    void runAfter();
    void backChick();
    void backSit();

    // What tests and tools look at.
    Chick* getChick() const { return mChick.get(); }
    ThirdSister* getSister() const { return mSister.get(); }
    // Beside her face: which way she looks.
    const engine::Node* getGaze() const;
    const WatchMarkers* getSigns() const { return getWatchMarkers(); }
    using GameScene::getWatchMarkers;
    engine::Sprite* getGoneHint() const { return mGoneHint; }
    engine::Sprite* getPackage(int n) const { return n == 1 ? mPackage1 : mPackage2; }
    bool getPackageRaised(int n) const { return n == 1 ? mPackage1Raised : mPackage2Raised; }
    bool getPackageLowered(int n) const { return n == 1 ? mPackage1Lowered : mPackage2Lowered; }
    bool getPackageHigh(int n) const { return n == 1 ? mPackage1High : mPackage2High; }
    bool isBirdSinging() const;

protected:
    LevelThree();
    ~LevelThree() override;

private:
    // One hoist: its package, its flags and the sound of its machine.
    struct Hoist {
        engine::Sprite*& package;
        bool& raised;
        bool& lowered;
        unsigned& effectId;
        bool& effectLooping;
        const char* soundKey;
    };
    Hoist hoist(int pole);

    void scheduleBirdSing();

    // A machine plays one sound at a time: a new one ends the one before,
    // which would otherwise loop on with nothing to stop it.
    static void playMachine(Hoist& h, bool loop);
    static void stopMachine(Hoist& h);
    void hoistUp(int pole, bool thenLetDown);
    // What the level does when its items are acted on.
    void bucketMoved(bool put, int pole);
    // False when t is none of the ladders.
    bool climbLadder(int t);
    void takeOrange();
    void itemTapped(int t);
    void letDown(int pole, float duration, float delay);
    void packageDown(int pole);

    void chickMove();
    void seen();
    void addGoneHint();
    void showGoneHint();
    // A walk under way in the meadow that ends in or past the sister.
    bool walksIntoSister() const;
    void checkSister(const engine::Rect& hero);
    // Beside the sister's face, which way she looks.
    void addGaze();
    void showGaze();
    void checkPackages(const engine::Rect& hero);
    void checkShutIn();

    std::unique_ptr<Chick> mChick;
    std::unique_ptr<ThirdSister> mSister;
    engine::Sprite* mPackage1 = nullptr;
    engine::Sprite* mPackage2 = nullptr;
    engine::Label* mGaze = nullptr;
    bool mPackage1Raised = false;
    bool mPackage1Lowered = true;
    bool mPackage2Raised = false;
    bool mPackage2Lowered = true;
    bool mPackage1High = false;
    bool mPackage2High = false;
    unsigned mChickEffectId = 0;
    unsigned mMachine1EffectId = 0;
    unsigned mMachine2EffectId = 0;

    bool mChickLooping = false;
    // From the chick's release to her hop off the stump, then her run after
    // it until she turns back at the fence with it.
    bool mChickLet = false;
    bool mGoneHintShown = false;
    engine::Sprite* mGoneHint = nullptr;
    bool mChasing = false;
    bool mMachine1Looping = false;
    bool mMachine2Looping = false;
};
