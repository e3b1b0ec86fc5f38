#pragma once

#include <string>
#include <vector>

#include "adventure/GameScene.h"
#include "bridge/StatusCodes.h"

namespace engine {
class EventCustom;
class MenuItemImage;
class Sprite;
} // namespace engine

// The baker's house, the barracks and the palace: the heroine must reach
// the prince's hall unseen. She hides from the baker in the cauldron and
// takes his cake, puts on the armour in the barracks so that the guards let
// her pass, drops the cake from the palace balcony to lure the stepmother and
// her daughters out of the hall, and walks in to become a princess.
//
// Sections: 1 the house's ground floor, 2 its kitchen upstairs, 3 and 4 the
// barracks' lower and upper floors, 5 the palace hall, 6 its balcony.
class LevelSix : public GameScene {
public:
    static constexpr int kLevelStatus = status::levelBuilt(6);

    static LevelSix* create();

    bool init() override;
    void update(float dt) override;

    void initWorld() override;
    void initItem() override;
    void initRole() override;
    int checkInSceneNum(const engine::Vec2& p) override;
    float limitVelorinePosX(float dx) override;
    void preloadSound() override;
    void scaleCallback() override;

    void listenerFunc(engine::EventCustom* event);
    void cakeCallback();
    void leaveCallback();
    void switchCallback();
    void transferCallback();

    // What tests and tools look at.
    engine::Sprite* getBaker() const { return mBaker; }
    const WatchMarkers* getSigns() const { return getWatchMarkers(); }
    engine::Sprite* getGuard() const { return mGuard; }
    engine::Sprite* getMother() const { return mMother; }
    engine::Sprite* getRedSister() const { return mRedSister; }
    engine::Sprite* getYellowSister() const { return mYellowSister; }
    engine::MenuItemImage* getCakeBtn() const { return mCakeBtn; }
    engine::MenuItemImage* getSwitchBtn() const { return mSwitchBtn; }
    engine::Sprite* getForbid() const { return mForbid; }
    bool getCakeDropped() const { return mCakeDropped; }
    bool getResetBaker() const { return mResetBaker; }

protected:
    LevelSix();
    ~LevelSix() override;

private:
    // A watcher walking his round between `left` and `right` at `speed`:
    // watching when he faces her, else walking away, warning before he turns.
    WatchMarkers::Cue patrolCue(const engine::Sprite& who, bool facingRight, float left, float right,
                                float speed) const;
    void addItem(int key, int type, const char* buttonKey, const char* pointKey, engine::Layer* world,
                 engine::Menu* menu, float scale = 1.0f);
    // Covers the door of `key` with the picture named by pointKey +
    // ".picture"; it lights up while the heroine stands at the door.
    void coverDoor(int key, const std::string& pointKey);
    void lightDoors();
    // The cake is small on the far table and often behind the baker: it
    // twinkles, over him too, until she takes it.
    void addCakeTwinkles();
    // Arrived in the kitchen, the view moves left to show the table with
    // the cake on it, as far as keeps her whole in view.
    void showCake();
    // The hall lies off the shop's left edge, through its open arch: while
    // that edge is out of view a sign there shows the prince, who waits in it.
    void addHallWay();
    void patrolBaker();
    void moveBaker();
    void showForbid();
    // Only a soldier may pass the fourth door.
    void throughGuardedDoor(Velorine& heroine);
    void putOnArmour(Velorine& heroine);
    // A daughter walks off after the cake; `walk` is her time to the door.
    void daughterLeaves(engine::Sprite* daughter, float walk, bool callsMother);

    // She has been seen by `watcher`: the shout, the mark above him on his
    // world layer and the failure zoom; `cause` is the fail board's line.
    void seenBy(engine::Sprite* watcher, const char* cause);
    void checkBaker(const engine::Rect& hero, float x);
    void checkHall(const engine::Rect& hero, float x);
    void checkBalcony(float x, float y);
    void checkGuard(const engine::Rect& hero, float x);

    engine::Sprite* mBaker = nullptr;
    engine::Sprite* mGuard = nullptr;
    engine::Sprite* mMother = nullptr;
    engine::Sprite* mRedSister = nullptr;
    engine::Sprite* mYellowSister = nullptr;
    engine::MenuItemImage* mCakeBtn = nullptr;
    engine::MenuItemImage* mSwitchBtn = nullptr;
    engine::Sprite* mForbid = nullptr;
    bool mCakeDropped = false;
    bool mResetBaker = false;
    bool mLeavingLeft = false;
    bool mLeavingRight = false;
    bool mSwitched = false;

    struct DoorCover {
        int key;
        engine::Sprite* sprite;
        std::string plain;
        std::string lit;
        bool isLit;
    };
    std::vector<DoorCover> mDoorCovers;
};
