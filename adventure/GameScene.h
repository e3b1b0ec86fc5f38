#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "adventure/Captions.h"
#include "adventure/Item.h"
#include "adventure/Velorine.h"
#include "adventure/WatchMarkers.h"
#include "engine/core/Layer.h"

namespace engine {
class ActionManager;
class Event;
class EventCustom;
class EventListenerTouchOneByOne;
class LayerColor;
class Menu;
class MenuItem;
class MenuItemImage;
class Ref;
class Scene;
class Scheduler;
class Sprite;
class Touch;
} // namespace engine

// The layer every level derives from: the scrolling world with the heroine
// and the items, taps that walk her and drags that pan, her per-frame walk
// and the items' proximity, the opening tips board and zoom, the game speed,
// and the end of the level.
//
// A level overrides what it needs (its items and characters, its sections
// and walking limits, its sounds), schedules its own per-frame step calling
// GameScene::update first, and says which events it hears while on screen.
class GameScene : public engine::Layer {
public:
    bool init() override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    virtual void scaleWorld();
    virtual void failScaleWorld();
    virtual void panForTranslation(const engine::Vec2& delta);
    virtual void initWorld();
    virtual void initItem();
    virtual void initRole();
    virtual void initBkg();
    virtual int checkInSceneNum(const engine::Vec2& p);
    virtual float limitVelorinePosX(float dx);
    virtual void fail();
    virtual void success();
    virtual void preloadSound();
    virtual void scaleCallback();
    // Ends a running overview zoom at once, as if it had run its course:
    // false when none runs.
    bool endOverview();
    virtual void foldCallback(engine::Ref* sender);

    engine::Vec2 boundLayerPos(const engine::Vec2& delta);
    // After a door, a ladder or a ride: when she is not (nearly) all in
    // view, her world layer moves, within the pan limits. Through a door
    // (`inSight` false) her head goes to the middle of the screen; seen
    // arriving, the view moves only as far as brings her whole into it.
    void followVelorine(bool inSight = false);
    // While she walks near the side of the screen she is heading for, the
    // world scrolls with her, within the pan limits, unless the level holds
    // the view.
    void scrollWithWalk();
    // A level holds the view still while a button that must be hit at once
    // is up: scrolled, it would slide away from the finger aimed at it.
    virtual bool holdsView() const { return false; }
    // A world button shown under one of the HUD's would never get its tap
    // (the HUD takes it first): the world moves until it is clear.
    void keepClearOfHud(engine::Node* button);
    // Whether the level of `node` (a button in one of its worlds) takes a
    // tap on it now: not once the level is over, nor while its touch is off
    // (a zoom, a scene it plays), nor while the heroine is carried through a
    // door. Nodes outside a level always take it.
    static bool takesWorldTap(const engine::Node* node);
    // The speed, guide and pause buttons of the level scene `levelScene`
    // shown or not: a board over the level shows a picture of it, and
    // buttons in it that do nothing would read as part of the board.
    static void showTopButtons(engine::Node* levelScene, bool shown);
    // Under the goal board the top buttons recede but still work, so the
    // walkthrough can be read before the level starts.
    static void dimTopButtons(engine::Node* levelScene, bool dimmed);
    static constexpr unsigned char kDimmedTopButtons = 70;
    static void dimMenu(engine::Node* menu, bool dimmed);
    // Why the level is being lost, by the layout key of the line the fail
    // board shows. A level names it before its failure zoom; the first one
    // named stands, as the first rule that fires is the one that ended it.
    void setLossCause(const char* key);
    // The action tag of the nod of a hiding place's button at a tap while
    // she hides there.
    static constexpr int kHiddenNodTag = 0x4e0d;
    const std::string& getLossCause() const { return mLossCause; }
    void tips();
    void tipsCallback();
    // Takes the item out of the proximity test. The level removes its
    // sprite and button; the item itself lives until the next frame, since
    // this is usually called from inside one of its own events.
    void removeItem(int key);

    // Effect animations by layout key, added at z-order 10 to `node`
    // (default mWorld). playEffect runs at the game speed; the repeated ones
    // keep the engine's own pace.
    engine::Sprite* playEffect(const std::string& key, const engine::Vec2& pos,
                               std::function<void()> callback = nullptr);
    engine::Sprite* playEffect(const std::string& key, const engine::Vec2& pos, engine::Node* node,
                               std::function<void()> callback);
    engine::Sprite* playEffectRepeat(const std::string& key, const engine::Vec2& pos, int count,
                                     std::function<void()> callback = nullptr);
    engine::Sprite* playEffectRepeat(const std::string& key, const engine::Vec2& pos, engine::Node* node,
                                     int count, std::function<void()> callback);
    engine::Sprite* playEffectRepeatForever(const std::string& key, const engine::Vec2& pos,
                                            engine::Node* node = nullptr);
    void effectCallback(const std::function<void()>& callback);

    // What tests and tools look at.
    Velorine* getVelorine() const { return mVelorine.get(); }
    Item* getItem(int key) const;
    const std::map<int, std::unique_ptr<Item>>& getItems() const { return mItems; }
    engine::Layer* getWorld() const { return mWorld; }
    engine::Layer* getWorld2() const { return mWorld2; }
    engine::Layer* getWorld3() const { return mWorld3; }
    engine::Menu* getWorldMenu() const { return mWorldMenu; }
    engine::Scheduler* getLevelScheduler() const { return mScheduler; }
    engine::ActionManager* getLevelActionManager() const { return mActionManager; }
    engine::Sprite* getTipsBoard() const { return mTipsBoard; }
    bool isTouchEnabled() const { return mTouchEnabled; }

protected:
    GameScene();
    ~GameScene() override;

    // A level's create(): `level` built and autoreleased, or gone and null
    // when it could not be built.
    template <typename Level> static Level* initOrDrop(Level* level) {
        if (level->init()) {
            level->autorelease();
            return level;
        }
        level->release();
        return nullptr;
    }

    // Whether `p`, in this layer's points, is within a tap's reach of where
    // the touch under way began: a touch that ends there is a tap, one that
    // moves further is a drag.
    bool nearTouchBegin(const engine::Vec2& p) const;
    // How a level's walking limit answers a step of `dx`: the step when
    // `allowed`, else she stops where she is and 0.
    float stepOrStop(bool allowed, float dx);
    // The heroine at the layout point `pointKey` facing `dir`, her actions
    // on the level's action manager, in mWorld (z-order 2) in `section`.
    void addHeroine(const std::string& pointKey, int dir, int section);
    // What runs as she arrives in a room: its overview zoom the first time
    // (`first`, one of the mFirstInWorld flags), else nothing.
    std::function<void()> firstVisitZoom(bool first);
    // The world layer that holds the heroine (mWorld before she exists).
    engine::Node* heroWorld() const;
    // A layout key with a number in it: numbered("tips%d", 2) is "tips2".
    static std::string numbered(const char* format, int n);

    // What the level hears while it is on screen: each time it has finished
    // entering, after its items, each of `names` goes to `handler`; when it
    // starts to leave, every listener of those names goes (its own and
    // anybody else's). Levels say so once, as they are made.
    void hearOnScreen(const char* name, std::function<void(engine::EventCustom*)> handler);
    void hearOnScreen(std::span<const char* const> names,
                      const std::function<void(engine::EventCustom*)>& handler);
    // A name whose listeners all go as the level leaves, though it does not
    // hear it itself.
    void forgetOnLeaving(const char* name);
    static void preloadSounds(std::span<const char* const> files);
    // The "mark" of a watcher who has seen her, five times above `box` in
    // `layer` (mWorld when null).
    engine::Sprite* playMarkAbove(const engine::Rect& box, engine::Node* layer);
    // The same above a watcher drawn as one sprite, in its own layer;
    // nothing when it is gone.
    void playMarkAbove(engine::Sprite* watcher);
    // A character of the level drawn as one sprite: its feet at the layout
    // point `pointKey`, looping the animation `anim` on the level's action
    // manager, added to `world` at `z`.
    engine::Sprite* addPerson(const std::string& pointKey, engine::Node* world, int z,
                              const std::string& anim, bool mirrored);
    // Another world layer of the level, at `pos` and hidden until she goes
    // there, with its menu for the item buttons.
    void addHiddenWorld(engine::Layer*& world, engine::Menu*& menu, const engine::Vec2& pos);
    // The background picture `key` of another world layer, with a log line
    // when it is missing.
    void addRoomBackground(const char* key, engine::Node* world);
    // What the zooms uncover around `world` while she is in it, where that
    // is not the level's own colour: a room's, so that no sky shows indoors.
    void setBackdropOf(const engine::Node* world, const std::string& colourKey);
    // An item of `type` entered in mItems under `key` (re-typed to the key
    // when they differ), its sprite and button placed at the layout point
    // `pointKey` and `pointKey` + ".btn" when given; null when it cannot be made.
    Item* addLayoutItem(int key, int type, const char* buttonKey, const char* pointKey, engine::Node* world,
                        engine::Menu* menu, float scale = 1.0f, int spriteZ = 0);
    // An item of `type` shown in `world` and `menu`, its actions on the
    // level's action manager so that the speed buttons and the pause reach
    // it; null when it cannot be made. Every item of a level is made here.
    std::unique_ptr<Item> makeItem(int type, const char* buttonKey, engine::Node* world, engine::Menu* menu,
                                   int spriteZ = 0);
    // She hides in `place` or comes out of it at its x. Hidden, she stands
    // at that x too and the place is touched: its button is her only way
    // out, and she may have walked off it before she got in (while a lid
    // opened, or while the button was held).
    void hideOrComeOut(Item& place);
    void answerWhileHidden();
    // A character whose next move can end the level gets a sign at the
    // screen's edge while out of view; `cue` says what it is doing.
    void watchOffScreen(engine::Sprite* who, WatchMarkers::CueOf cue);
    // A character in view whom those signs must not cover (she and the
    // watched ones are kept clear already).
    void keepSignsClearOf(engine::Sprite* who);
    // The same for something that comes and goes: `who` gives it now, or null.
    void keepSignsClearOf(std::function<const engine::Node*()> who);
    const WatchMarkers* getWatchMarkers() const { return mWatchMarkers.get(); }
    // A moment's sign just ahead of her that her way ends where she stopped.
    void showWayShut();
    // `who` makes the sound of `key`: while it plays its caption shows by it.
    void captionSource(const std::string& key, engine::Node* who);
    // A looping sound of `key` was stopped: its caption goes with it.
    void hushCaption(const std::string& key);
    const Captions* getCaptions() const { return mCaptions.get(); }

    engine::Layer* mWorld = nullptr;
    engine::Menu* mWorldMenu = nullptr;
    engine::Layer* mWorld2 = nullptr;
    engine::Menu* mWorld2Menu = nullptr;
    engine::Layer* mWorld3 = nullptr;
    engine::Menu* mWorld3Menu = nullptr;
    engine::Size mBkgSize;
    std::unique_ptr<Velorine> mVelorine;
    std::map<int, std::unique_ptr<Item>> mItems;
    engine::Vec2 mTouchBegin;
    engine::Vec2 mSavedWorldPos;
    int mLevel = 0;
    bool mTouchEnabled = false;
    // Set, the view scrolling with her walk frames where she is going, not
    // where she is: it has settled by the time she gets there, so a button
    // she walks up to near the edge stands still under the finger.
    bool mFollowAhead = false;
    bool mFirstInWorld2 = true;
    bool mFirstInWorld3 = true;
    engine::Sprite* mTipsBoard = nullptr;
    engine::Scheduler* mScheduler = nullptr;
    engine::ActionManager* mActionManager = nullptr;
    engine::MenuItemImage* mFold1 = nullptr;
    engine::MenuItemImage* mFold2 = nullptr;
    engine::MenuItemImage* mFold4 = nullptr;

private:
    // The zooms uncover the colour of the room she is in.
    void followBackdrop();
    // One frame of her walk towards the tapped point.
    void walkStep(Velorine& heroine);
    engine::Menu* mFoldMenu = nullptr;
    engine::LayerColor* mBackdrop = nullptr;
    engine::Color3B mBackdropColour;
    const engine::Node* mBackdropWorld = nullptr;
    std::vector<std::pair<const engine::Node*, engine::Color3B>> mRoomBackdrops;
    engine::Sprite* makeEffectSprite(const std::string& key, const engine::Vec2& pos, engine::Node* node);

    // Items taken out of the map, destroyed at the start of the next frame.
    std::vector<std::unique_ptr<Item>> mRetiredItems;
    engine::EventListenerTouchOneByOne* mTouchListener = nullptr;
    // The touch under way has moved far enough to be a drag.
    bool mDragging = false;
    std::unique_ptr<WatchMarkers> mWatchMarkers;
    std::unique_ptr<Captions> mCaptions;

    // What is drawn above the world, in screen points: the HUD's buttons and
    // the speed buttons, which take taps first, and the tools in the bar.
    std::vector<engine::Rect> coveringRects() const;
    // The level is the running scene and on the stage.
    bool onScreenNow() const;
    // A tap during the overview: claimed when it ends the zoom, and played
    // on release at the spot (or the item button) it was aimed at.
    bool beginZoomTap(const engine::Vec2& p);
    void finishZoomTap(engine::Touch* touch, engine::Event* event);
    void forgetZoomTap();
    void dragAfterZoom(engine::Touch* touch, engine::Event* event);
    bool mZoomDrag = false;                     // a drag begun during the zoom, played as one
    engine::EventListenerTouchOneByOne* mZoomTapListener = nullptr;
    engine::MenuItem* mZoomTapButton = nullptr; // retained while pressed
    engine::Vec2 mZoomTapStart;
    engine::Vec2 mZoomTapAim;               // in the zoomed world's own points
    engine::Node* mOverviewWorld = nullptr; // one of our world layers, while its overview runs
    std::string mLossCause;
    struct Heard {
        const char* name;
        std::function<void(engine::EventCustom*)> handler; // null: only forgotten on leaving
    };
    std::vector<Heard> mHeard;

    // The last tap made while she climbs or goes through a door, taken when
    // she arrives if it lies on the floor she arrives on.
    void takeQueuedTap(Velorine& heroine);
    bool mHasQueuedTap = false;
    engine::Vec2 mQueuedTap;                    // in the world's points
    engine::Node* mQueuedTapWorld = nullptr;    // one of our world layers
};
