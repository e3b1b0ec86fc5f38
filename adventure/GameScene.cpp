#include "adventure/GameScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "adventure/GameUI.h"
#include "bridge/PxAdHandler.h"
#include "bridge/StatusCodes.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Log.h"
#include "engine/services/Scheduler.h"
#include "layout/AgentCreater.h"
#include "screens/SceneFactory.h"
#include "state/GameData.h"

namespace {

// A touch that ends further than this from where it began was a drag.
constexpr float kTapDistance = 10.0f;
// The share of her width on screen that counts as in view. Her height
// counts only whole: a head cut off by the top edge, or under the HUD, is
// not in view.
constexpr float kInView = 0.75f;
// The top of the screen where the HUD's row of buttons and the tools in the
// bar are drawn over the world: her head there is not in view either.
constexpr float kHudBand = 72.0f;
// Where her feet go, as a share of the screen's height, when a ladder or a
// ride has carried her out of view.
constexpr float kFeetFromBottom = 0.375f;
// Space left between a world button moved out from under the HUD and it.
constexpr float kHudGap = 4.0f;
// How far ahead of her the sign of a shut way stands.
constexpr float kWayShutGap = 14.0f;
// The overview zoom's action on the world it shows.
constexpr int kOverviewTag = 0x0f0f;
// The "seen" mark, drawn large enough to read through the failure zoom.
constexpr float kMarkScale = 1.6f;
constexpr float kMarkLift = 36.0f;
// The level whose sounds the captions follow.
GameScene* gCaptionOwner = nullptr;
// Walking closer than this to the screen's side edge scrolls the world.
constexpr float kFollowMargin = 100.0f;
// The scroll catches up with her at up to this many times her pace, so it
// eases in rather than jumps.
constexpr float kFollowCatchUp = 2.0f;

// It and every parent are visible, and it is in a scene.
bool shownOnScreen(const engine::Node* node) {
    if (node->getParent() == nullptr) {
        return false;
    }
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// The states in which she is free to act. onTouchEnded uses this to accept a new destination,
// update to let her begin touching an item.
bool takesTaps(int state) {
    return state == Velorine::kStateIdle || state == Velorine::kStateWalk;
}

} // namespace

GameScene::GameScene() {
    mRetiredItems.reserve(8);
}

GameScene::~GameScene() {
    auto* director = engine::Director::getInstance();
    if (mTouchListener != nullptr) {
        director->getEventDispatcher()->removeEventListener(mTouchListener);
        mTouchListener->release();
    }
    if (mZoomTapListener != nullptr) {
        director->getEventDispatcher()->removeEventListener(mZoomTapListener);
        mZoomTapListener->release();
    }
    mWatchMarkers.reset();
    forgetZoomTap();
    // A level built in our place may have taken the sounds over already.
    if (gCaptionOwner == this) {
        AgentCreater::setEffectHook(nullptr);
        AgentCreater::setEffectStopHook(nullptr);
        gCaptionOwner = nullptr;
    }
    mCaptions.reset();
    // Items and the heroine stop their actions on our action manager before
    // it goes; nodes that still use it keep it alive on their own.
    mRetiredItems.clear();
    mItems.clear();
    mVelorine.reset();
    if (mScheduler != nullptr) {
        director->getScheduler()->unscheduleUpdate(mScheduler);
        if (mActionManager != nullptr) {
            mScheduler->unscheduleUpdate(mActionManager);
        }
        mScheduler->release();
    }
    if (mActionManager != nullptr) {
        mActionManager->release();
    }
}

bool GameScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    if (GameData::musicOn()) {
        engine::AudioEngine::getInstance()->playBackgroundMusic("sound/background.mp3", true);
    }
    mLevel = GameData::getLevelNum();

    auto* director = engine::Director::getInstance();
    mScheduler = new engine::Scheduler();
    director->getScheduler()->scheduleUpdate(mScheduler, 0);
    mActionManager = new engine::ActionManager();
    mScheduler->scheduleUpdate(mActionManager, 0);

    initWorld();
    initBkg();
    initItem();
    initRole();
    if (mVelorine) {
        // Through a door she may land anywhere in the world; the player must
        // not have to hunt for her.
        mVelorine->setArrivalCallback([this](bool inSight) { followVelorine(inSight); });
    }

    mTouchListener = engine::EventListenerTouchOneByOne::create();
    mTouchListener->retain();
    mTouchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    mTouchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    mTouchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(mTouchListener, this);

    // Ahead of everything: a tap in the world during the overview zoom ends
    // the zoom at once and is then taken as usual, on what the player aimed
    // at in the picture they saw, so no tap is lost to the six seconds the
    // zoom lasts. The HUD's own buttons keep their taps as they were.
    mZoomTapListener = engine::EventListenerTouchOneByOne::create();
    mZoomTapListener->retain();
    mZoomTapListener->setSwallowTouches(true);
    mZoomTapListener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
        return beginZoomTap(t->getLocation());
    };
    mZoomTapListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { dragAfterZoom(t, e); };
    mZoomTapListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { finishZoomTap(t, e); };
    mZoomTapListener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        mZoomDrag = false;
        forgetZoomTap();
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(mZoomTapListener, -2);

    auto* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 5);
    mFoldMenu = menu;
    const auto fold = [this, menu](const char* key, int tag) {
        engine::MenuItemImage* button = AgentCreater::getMenuItemImageByPlist(key);
        if (button != nullptr) {
            button->setTag(tag);
            button->setCallback([this](engine::Ref* sender) { foldCallback(sender); });
            menu->addChild(button);
        }
        return button;
    };
    mFold1 = fold("fold1", 1);
    mFold2 = fold("fold2", 2);
    mFold4 = fold("fold4", 4);

    tips();
    return true;
}

void GameScene::initWorld() {
    mWorld = engine::Layer::create();
    // With the anchor in the lower left corner, scaling shrinks the world toward its own origin,
    // which the zooms move to the screen's corner.
    mWorld->setAnchorPoint(engine::Vec2(0, 0));
    mWorld->setPosition(AgentCreater::getLayoutPoint(numbered("worldpos%d", mLevel)));
    addChild(mWorld);
    mWorldMenu = engine::Menu::create();
    mWorldMenu->setPosition(0, 0);
    mWorld->addChild(mWorldMenu, 1);
}

void GameScene::initBkg() {
    // The zooms shrink the world to half; what they uncover shows the
    // level's own colour, never black.
    mBackdropColour = AgentCreater::getLayoutColor3B(numbered("backdrop%d", mLevel));
    if (auto* backdrop = engine::LayerColor::create(engine::Color4B(mBackdropColour))) {
        backdrop->setName("backdrop");
        addChild(backdrop, -1);
        mBackdrop = backdrop;
    }
    // The rooms the level made have their pictures under the level's key
    // and the room's number: "bkg6.2", "bkg6.3".
    if (mWorld2 != nullptr) {
        addRoomBackground(numbered("bkg%d.2", mLevel).c_str(), mWorld2);
    }
    if (mWorld3 != nullptr) {
        addRoomBackground(numbered("bkg%d.3", mLevel).c_str(), mWorld3);
    }
    engine::Sprite* bkg = AgentCreater::getSprite(numbered("bkg%d", mLevel));
    if (bkg == nullptr) {
        // Without a background the world cannot be panned at all.
        engine::log("Level %d has no background; panning is off", mLevel);
        return;
    }
    mWorld->addChild(bkg);
    mBkgSize = bkg->getContentSize();
}

void GameScene::initItem() {}

void GameScene::initRole() {}

void GameScene::preloadSound() {}

// Answers with the heroine's own room whatever the point, so the same-room test in onTouchEnded
// lets each tap through.
int GameScene::checkInSceneNum(const engine::Vec2&) {
    return mVelorine ? mVelorine->getInSceneNum() : 0;
}

// Receives the step update wants to take and returns the part allowed. Zero means she stays in
// place even while her walk state goes on.
float GameScene::limitVelorinePosX(float) {
    return 0.0f;
}

// Falls back to the first world while there is no heroine or she has no parent yet. The result is
// null if that world has not been made either.
engine::Node* GameScene::heroWorld() const {
    if (mVelorine && mVelorine->getParent() != nullptr) {
        return mVelorine->getParent();
    }
    return mWorld;
}

// The format must hold exactly one %d: "bkg%d" with 3 gives "bkg3". A key longer than 63
// characters is cut off rather than overrunning the buffer.
std::string GameScene::numbered(const char* format, int n) {
    char key[64];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

void GameScene::hearOnScreen(const char* name, std::function<void(engine::EventCustom*)> handler) {
    mHeard.push_back({name, std::move(handler)});
}

void GameScene::hearOnScreen(std::span<const char* const> names,
                             const std::function<void(engine::EventCustom*)>& handler) {
    for (const char* name : names) {
        hearOnScreen(name, handler);
    }
}

void GameScene::forgetOnLeaving(const char* name) {
    mHeard.push_back({name, nullptr});
}

void GameScene::preloadSounds(std::span<const char* const> files) {
    auto* audio = engine::AudioEngine::getInstance();
    for (const char* file : files) {
        audio->preloadEffect(file);
    }
}

engine::Sprite* GameScene::playMarkAbove(const engine::Rect& box, engine::Node* layer) {
    engine::Sprite* mark =
        playEffectRepeat("mark", engine::Vec2(box.getMidX(), box.getMaxY() + kMarkLift), layer, 5, nullptr);
    // It is seen through the failure zoom, at half size, over any wall.
    mark->setScale(kMarkScale);
    return mark;
}

void GameScene::playMarkAbove(engine::Sprite* watcher) {
    if (watcher != nullptr) {
        playMarkAbove(watcher->getBoundingBox(), watcher->getParent());
    }
}

engine::Sprite* GameScene::addPerson(const std::string& pointKey, engine::Node* world, int z,
                                     const std::string& anim, bool mirrored) {
    auto* sprite = engine::Sprite::create();
    sprite->setActionManager(mActionManager);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    sprite->setPosition(AgentCreater::getLayoutPoint(pointKey));
    sprite->setFlippedX(mirrored);
    if (engine::Animation* animation = AgentCreater::getAnimationByPlist(anim)) {
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    world->addChild(sprite, z);
    return sprite;
}

void GameScene::addRoomBackground(const char* key, engine::Node* world) {
    if (engine::Sprite* bkg = AgentCreater::getSprite(key)) {
        world->addChild(bkg);
    } else {
        engine::log("Level %d: no background \"%s\"", mLevel, key);
    }
}

void GameScene::addHiddenWorld(engine::Layer*& world, engine::Menu*& menu, const engine::Vec2& pos) {
    world = engine::Layer::create();
    world->setAnchorPoint(engine::Vec2(0, 0));
    world->setPosition(pos);
    // Hidden until the level shows it; update passes over items whose parent is not visible, so
    // she cannot touch things in a world she has not entered.
    world->setVisible(false);
    addChild(world);
    menu = engine::Menu::create();
    menu->setPosition(0, 0);
    world->addChild(menu, 1);
}

std::unique_ptr<Item> GameScene::makeItem(int type, const char* buttonKey, engine::Node* world,
                                          engine::Menu* menu, int spriteZ) {
    std::unique_ptr<Item> item = Item::create(type, buttonKey);
    if (!item) {
        engine::log("Level %d: item %d (%s) could not be made", mLevel, type, Item::nameOfType(type));
        return nullptr;
    }
    item->setActionManager(mActionManager);
    item->addToDisplay(world, menu, spriteZ, 0);
    return item;
}

Item* GameScene::addLayoutItem(int key, int type, const char* buttonKey, const char* pointKey,
                               engine::Node* world, engine::Menu* menu, float scale, int spriteZ) {
    std::unique_ptr<Item> item = makeItem(type, buttonKey, world, menu, spriteZ);
    if (!item) {
        return nullptr;
    }
    if (pointKey != nullptr) {
        item->setPostion(AgentCreater::getLayoutPoint(pointKey),
                         AgentCreater::getLayoutPoint(std::string(pointKey) + ".btn"));
    }
    if (scale != 1.0f) {
        item->setScale(scale);
    }
    if (key != type) {
        item->setItemType(key);
    }
    Item* made = item.get();
    mItems[key] = std::move(item);
    return made;
}

Item* GameScene::getItem(int key) const {
    const auto it = mItems.find(key);
    return it == mItems.end() ? nullptr : it->second.get();
}

bool GameScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    mTouchBegin = convertToNodeSpace(touch->getLocation());
    mDragging = false;
    return true;
}

void GameScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!mTouchEnabled) {
        return;
    }
    const engine::Vec2 now = convertToNodeSpace(touch->getLocation());
    const engine::Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    if (!nearTouchBegin(now)) {
        mDragging = true;
    }
    panForTranslation(now - before);
}

float GameScene::stepOrStop(bool allowed, float dx) {
    if (allowed) {
        return dx;
    }
    if (mVelorine) {
        mVelorine->idle();
    }
    return 0.0f;
}

void GameScene::addHeroine(const std::string& pointKey, int dir, int section) {
    mVelorine = Velorine::create(AgentCreater::getLayoutPoint(pointKey), mActionManager, dir);
    if (mVelorine) {
        mVelorine->addToDisplay(mWorld, 2);
        mVelorine->setInSceneNum(section);
    }
}

std::function<void()> GameScene::firstVisitZoom(bool first) {
    if (!first) {
        return nullptr;
    }
    return [this] { scaleWorld(); };
}

bool GameScene::nearTouchBegin(const engine::Vec2& p) const {
    return mTouchBegin.distance(p) <= kTapDistance;
}

void GameScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    mDragging = false;
    if (!mTouchEnabled || !mVelorine) {
        return;
    }
    const engine::Vec2 end = convertToNodeSpace(touch->getLocation());
    if (!nearTouchBegin(end)) {
        return;
    }
    // A tool in the bar is not a spot on the floor: a finger on it must not
    // send her walking to whatever lies under the bar.
    const std::vector<engine::Rect> above = coveringRects();
    const engine::Vec2 at = touch->getLocation();
    if (std::any_of(above.begin(), above.end(),
                    [&at](const engine::Rect& r) { return r.containsPoint(at); })) {
        return;
    }
    if (mVelorine->getState() == Velorine::kStateHidden) {
        answerWhileHidden();
        return;
    }
    const int state = mVelorine->getState();
    if (state == Velorine::kStateClimb || state == Velorine::kStateTransfer) {
        mHasQueuedTap = true;
        mQueuedTapWorld = heroWorld();
        mQueuedTap = end - mQueuedTapWorld->getPosition();
        return;
    }
    if (!takesTaps(state)) {
        return;
    }
    const engine::Vec2 p = end - heroWorld()->getPosition();
    if (checkInSceneNum(p) != mVelorine->getInSceneNum()) {
        return;
    }
    mVelorine->walk(p.x > mVelorine->getPostionX() ? 1 : -1);
    mVelorine->setIsMoving(true);
    mVelorine->setDesPosX(p.x);
}

void GameScene::takeQueuedTap(Velorine& heroine) {
    if (!mHasQueuedTap) {
        return;
    }
    const int state = heroine.getState();
    if (state == Velorine::kStateClimb || state == Velorine::kStateTransfer) {
        return;
    }
    mHasQueuedTap = false;
    if (state != Velorine::kStateIdle || !mTouchEnabled || GameData::LevelOver || heroWorld() != mQueuedTapWorld ||
        checkInSceneNum(mQueuedTap) != heroine.getInSceneNum()) {
        return;
    }
    heroine.walk(mQueuedTap.x > heroine.getPostionX() ? 1 : -1);
    heroine.setIsMoving(true);
    heroine.setDesPosX(mQueuedTap.x);
}

void GameScene::panForTranslation(const engine::Vec2& delta) {
    engine::Node* world = heroWorld();
    if (world == nullptr) {
        return;
    }
    world->setPosition(world->getPosition() + boundLayerPos(delta));
}

engine::Vec2 GameScene::boundLayerPos(const engine::Vec2& delta) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* world = heroWorld();
    const engine::Vec2 pos = world ? world->getPosition() : engine::Vec2();
    engine::Vec2 bounded = delta;
    // A step that would cross an edge is dropped whole, per axis.
    if (pos.x + delta.x > 0 || pos.x + delta.x < win.width - mBkgSize.width) {
        bounded.x = 0;
    }
    if (pos.y + delta.y > 0 || pos.y + delta.y < win.height - mBkgSize.height) {
        bounded.y = 0;
    }
    return bounded;
}

void GameScene::followVelorine(bool inSight) {
    engine::Node* world = heroWorld();
    if (!mVelorine || world == nullptr || mBkgSize.width <= 0 || mBkgSize.height <= 0) {
        return;
    }
    // Arriving while a zoom runs (seen on the ladder, the failure zoom shows
    // the whole house): the zoom owns the view, and a framing worked out for
    // the unzoomed world would leave it on empty wall when the zoom ends.
    if (world->getScale() != 1.0f || world->getNumberOfRunningActions() > 0) {
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Rect hero = mVelorine->getRect();
    const engine::Vec2 at = world->getPosition();
    const auto inView = [](float pos, float low, float high, float screen, float share) {
        const float shown = std::min(pos + high, screen) - std::max(pos + low, 0.0f);
        return high > low && shown >= share * (high - low);
    };
    // Where she is (nearly) all in view the level keeps the framing it was
    // laid out with, such as a room showing its puzzle as she comes in.
    if (inView(at.x, hero.getMinX(), hero.getMaxX(), win.width, kInView) &&
        inView(at.y, hero.getMinY(), hero.getMaxY(), win.height - kHudBand, 1.0f)) {
        return;
    }
    const auto limit = [](float pos, float screen, float extent) {
        // A world no larger than the screen stays at its origin.
        return std::clamp(pos, std::min(0.0f, screen - extent), 0.0f);
    };
    // Centred across. Through a door her head goes to the middle, which
    // leaves the upper half for the buttons over the door she stands at.
    // Seen climbing or riding, her feet go to 3/8 of the height instead: room
    // below for the button of the ladder she came up, above for the buttons
    // over what she reaches.
    const float y = inSight ? win.height * kFeetFromBottom - hero.getMinY() : win.height / 2 - hero.getMaxY();
    world->setPosition(limit(win.width / 2 - hero.getMidX(), win.width, mBkgSize.width),
                       limit(y, win.height, mBkgSize.height));
}

void GameScene::scrollWithWalk() {
    engine::Node* world = heroWorld();
    // Not while a zoom or the player moves the view.
    if (!mTouchEnabled || mDragging || world == nullptr || mBkgSize.width <= 0 || world->getScale() != 1.0f ||
        world->getNumberOfRunningActions() > 0 || holdsView()) {
        return;
    }
    const float win = engine::Director::getInstance()->getWinSize().width;
    const engine::Rect hero = mVelorine->getRect();
    const float at = world->getPosition().x;
    const int dir = mVelorine->getDir();
    const float lead = mFollowAhead ? mVelorine->getDesPosX() - mVelorine->getPostionX() : 0.0f;
    float shift = 0.0f;
    // Only towards the edge she walks to: the view never runs away from a
    // player who has panned to look elsewhere.
    if (dir > 0 && at + hero.getMaxX() + std::max(lead, 0.0f) > win - kFollowMargin) {
        shift = win - kFollowMargin - (at + hero.getMaxX() + std::max(lead, 0.0f));
    } else if (dir < 0 && at + hero.getMinX() + std::min(lead, 0.0f) < kFollowMargin) {
        shift = kFollowMargin - (at + hero.getMinX() + std::min(lead, 0.0f));
    }
    if (shift == 0.0f) {
        return;
    }
    const float most = kFollowCatchUp * mVelorine->getSpeedX() * GameData::GameSpeed;
    shift = std::clamp(shift, -most, most);
    const float x = std::clamp(at + shift, std::min(0.0f, win - mBkgSize.width), 0.0f);
    world->setPosition(x, world->getPosition().y);
}

std::vector<engine::Rect> GameScene::coveringRects() const {
    std::vector<engine::Rect> above;
    const GameUI* hud = nullptr;
    if (getParent() != nullptr) {
        for (const engine::Node* sibling : getParent()->getChildren()) {
            if (const auto* ui = dynamic_cast<const GameUI*>(sibling)) {
                hud = ui;
                above = hud->getTouchRects();
            }
        }
    }
    // The tools shown in the bar hide what is under them.
    if (hud != nullptr) {
        const std::vector<engine::Rect> props = hud->getPropRects();
        above.insert(above.end(), props.begin(), props.end());
    }
    // The speed buttons are above the world too.
    for (const engine::MenuItemImage* fold : {mFold1, mFold2, mFold4}) {
        if (fold != nullptr && shownOnScreen(fold)) {
            above.push_back(GameUI::screenRect(fold->getParent(), fold->rect()));
        }
    }
    return above;
}

void GameScene::keepClearOfHud(engine::Node* button) {
    engine::Node* world = heroWorld();
    if (button == nullptr || !shownOnScreen(button) || world == nullptr) {
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    std::vector<engine::Rect> covers = coveringRects();
    // Above the screen's top edge nothing can be tapped either.
    covers.emplace_back(0.0f, win.height, win.width, win.height);
    for (const engine::Rect& cover : covers) {
        const engine::Rect mine = GameUI::screenRect(button);
        if (!mine.intersectsRect(cover)) {
            continue;
        }
        // Down below that row where the pan limits allow, else aside. The
        // HUD keeps its taps, so no button may be laid out where neither
        // move can free it.
        engine::Vec2 pos = world->getPosition();
        const float down = cover.getMinY() - mine.getMaxY() - kHudGap;
        const float aside = cover.getMinX() - mine.getMaxX() - kHudGap;
        if (pos.y + down >= win.height - mBkgSize.height) {
            pos.y += down;
        } else if (pos.x + aside >= win.width - mBkgSize.width) {
            pos.x += aside;
        } else {
            continue;
        }
        world->setPosition(pos);
    }
}

bool GameScene::onScreenNow() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running != nullptr && getParent() == running && isRunning();
}

// Climbs from a node to the level that holds it and asks whether a tap may act now. Taps are
// refused once the level is over, while touch is off, and while she is in the transfer state. A
// node outside any level is accepted.
bool GameScene::takesWorldTap(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (const auto* level = dynamic_cast<const GameScene*>(node)) {
            // While the view is zoomed out (or a scene of the level plays)
            // a door would take her where the view, coming back, does not.
            if (GameData::LevelOver || !level->mTouchEnabled) {
                return false;
            }
            return !level->mVelorine || level->mVelorine->getState() != Velorine::kStateTransfer;
        }
    }
    return true;
}

void GameScene::setBackdropOf(const engine::Node* world, const std::string& colourKey) {
    mRoomBackdrops.emplace_back(world, AgentCreater::getLayoutColor3B(colourKey));
}

// The backdrop takes the colour of the room she is in.
void GameScene::followBackdrop() {
    const engine::Node* world = heroWorld();
    if (world == mBackdropWorld || mBackdrop == nullptr) {
        return;
    }
    mBackdropWorld = world;
    engine::Color3B colour = mBackdropColour;
    for (const auto& [room, roomColour] : mRoomBackdrops) {
        if (room == world) {
            colour = roomColour;
        }
    }
    mBackdrop->setColor(colour);
}

void GameScene::walkStep(Velorine& heroine) {
    if (!heroine.getIsMoving() || heroine.getState() != Velorine::kStateWalk) {
        return;
    }
    const float gap = heroine.getDesPosX() - heroine.getPostionX();
    // A stride longer than the stop window can step over it; once the
    // destination is behind her she has arrived.
    if (std::fabs(gap) < GameData::GameSpeed || gap * static_cast<float>(heroine.getDir()) < 0) {
        heroine.idle();
        return;
    }
    const float step = heroine.getSpeedX() * static_cast<float>(heroine.getDir()) * GameData::GameSpeed;
    heroine.setPostionX(heroine.getPostionX() + limitVelorinePosX(step));
    scrollWithWalk();
    // The level stopped her short of where the tap asked: her way
    // ends here, and a sign says so rather than the tap seeming lost.
    if (heroine.getState() == Velorine::kStateIdle && !GameData::LevelOver) {
        showWayShut();
    }
}

void GameScene::update(float) {
    mRetiredItems.clear();
    followBackdrop();
    if (!mVelorine) {
        return;
    }
    std::vector<engine::Rect> signs;
    if (mWatchMarkers) {
        engine::Node* world = heroWorld();
        mWatchMarkers->update(world, mTouchEnabled && !GameData::LevelOver && world->getScale() == 1.0f);
        for (std::size_t i = 0; i < mWatchMarkers->size(); ++i) {
            if (const engine::Rect sign = mWatchMarkers->signRect(i); sign.size.width > 0) {
                signs.push_back(sign);
            }
        }
    }
    // A caption at the edge goes above a sign there, not over its face;
    // nor does a sound she stands by cover her.
    if (mVelorine && mVelorine->getSkin() != nullptr && mVelorine->getSkin()->isVisible()) {
        signs.push_back(GameUI::screenRect(mVelorine->getSkin()));
    }
    if (mCaptions) {
        mCaptions->update(true, signs);
    }
    Velorine& heroine = *mVelorine;
    takeQueuedTap(heroine);
    walkStep(heroine);

    const engine::Rect hero = heroine.getRect();
    // An item's events may take items out of the map, so the walk goes by
    // key rather than by iterator.
    for (auto it = mItems.begin(); it != mItems.end();) {
        const int key = it->first;
        Item* item = it->second.get();
        if (item != nullptr && item->isParentVisible()) {
            const bool meets = hero.intersectsRect(item->getRect());
            if (item->getIsBeTouched()) {
                if (!meets) {
                    item->setNoTouched();
                }
            } else if (takesTaps(heroine.getState()) && meets) {
                item->setBeTouched();
                keepClearOfHud(item->getButton());
            }
        }
        it = mItems.upper_bound(key);
    }
}

void GameScene::showWayShut() {
    engine::Node* world = heroWorld();
    if (!mVelorine || world == nullptr) {
        return;
    }
    world->removeChildByName("wayshut");
    engine::Sprite* sign = AgentCreater::getSpriteByPlist("wayshut");
    if (sign == nullptr) {
        return;
    }
    const engine::Rect hero = mVelorine->getRect();
    const float ahead = mVelorine->getDir() > 0 ? hero.getMaxX() + kWayShutGap : hero.getMinX() - kWayShutGap;
    sign->setPosition(ahead, hero.getMidY());
    sign->setOpacity(0);
    world->addChild(sign, 10);
    sign->setActionManager(mActionManager);
    sign->runAction(engine::Sequence::create(engine::FadeIn::create(0.15f), engine::DelayTime::create(0.8f),
                                             engine::FadeOut::create(0.3f),
                                             engine::RemoveSelf::create(true)));
}

void GameScene::answerWhileHidden() {
    // Hidden, she goes nowhere until she comes out: the button that brings
    // her out nods, so a tap elsewhere is not taken for a lost one.
    for (const auto& [key, item] : mItems) {
        engine::MenuItemImage* button = item ? item->getButton() : nullptr;
        if (button == nullptr || !item->getIsBeTouched() || !button->isVisible() ||
            button->getActionByTag(kHiddenNodTag) != nullptr) {
            continue;
        }
        auto* nod = engine::Sequence::create(engine::ScaleBy::create(0.15f, 1.3f),
                                             engine::ScaleBy::create(0.15f, 1.0f / 1.3f));
        nod->setTag(kHiddenNodTag);
        button->runAction(nod);
    }
}

void GameScene::hideOrComeOut(Item& place) {
    if (!mVelorine) {
        return;
    }
    Velorine& heroine = *mVelorine;
    const engine::Vec2 spot(place.getPostionX(), heroine.getPostionY());
    // grass() decides whether she hides or comes out, so her state is read only afterwards. The
    // spot takes the place's x and keeps her own height.
    heroine.grass(spot);
    if (heroine.getState() == Velorine::kStateHidden) {
        heroine.setPostion(spot);
        // update begins no new touch while she is hidden, so a place not yet touched has to be
        // marked here.
        if (!place.getIsBeTouched()) {
            place.keepTouched();
            keepClearOfHud(place.getButton());
        }
    }
}

void GameScene::captionSource(const std::string& key, engine::Node* who) {
    if (!mCaptions) {
        mCaptions = std::make_unique<Captions>(this);
        gCaptionOwner = this;
        AgentCreater::setEffectHook(
            [this](const std::string& sound, unsigned id, bool loop) { mCaptions->heard(sound, id, loop); });
        AgentCreater::setEffectStopHook([this](unsigned id) { mCaptions->stopped(id); });
    }
    mCaptions->source(key, who);
}

void GameScene::hushCaption(const std::string& key) {
    if (mCaptions) {
        mCaptions->hush(key);
    }
}

void GameScene::watchOffScreen(engine::Sprite* who, WatchMarkers::CueOf cue) {
    if (!mWatchMarkers) {
        mWatchMarkers = std::make_unique<WatchMarkers>(this);
        mWatchMarkers->keepClearOf(
            [this]() -> const engine::Node* { return mVelorine ? mVelorine->getSkin() : nullptr; });
    }
    mWatchMarkers->watch(who, std::move(cue));
}

void GameScene::keepSignsClearOf(engine::Sprite* who) {
    if (mWatchMarkers && who != nullptr) {
        // The level owns its characters and outlives its signs.
        mWatchMarkers->keepClearOf([who]() -> const engine::Node* { return who; });
    }
}

void GameScene::keepSignsClearOf(std::function<const engine::Node*()> who) {
    if (mWatchMarkers) {
        mWatchMarkers->keepClearOf(std::move(who));
    }
}

void GameScene::removeItem(int key) {
    const auto it = mItems.find(key);
    if (it != mItems.end()) {
        mRetiredItems.push_back(std::move(it->second));
        mItems.erase(it);
    }
}

void GameScene::tips() {
    PxAdHandler::callAndroidFunction(status::kTipsShown);
    mTipsBoard = AgentCreater::getSprite(numbered("tips%d", mLevel));
    engine::MenuItemImage* play = mTipsBoard ? AgentCreater::getMenuItemImageByPlist("start.play") : nullptr;
    if (play == nullptr) {
        // Nothing to press would leave the level without touch for good.
        engine::log("Level %d: no tips board to dismiss, starting the overview", mLevel);
        mTipsBoard = nullptr;
        scaleWorld();
        return;
    }
    mTipsBoard->setPosition(400, 770);
    addChild(mTipsBoard);
    // The top buttons would sit over the board's corner at full strength.
    dimTopButtons(getParent(), true);
    auto* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    mTipsBoard->addChild(menu);
    play->setPosition(307, -55);
    play->setCallback([this, play](engine::Ref*) {
        // One press is enough; the board is on its way out.
        play->setEnabled(false);
        tipsCallback();
    });
    menu->addChild(play);
    mTipsBoard->runAction(engine::EaseBackOut::create(engine::MoveBy::create(0.8f, engine::Vec2(0, -480))));
}

void GameScene::tipsCallback() {
    if (mTipsBoard == nullptr) {
        return;
    }
    PxAdHandler::callAndroidFunction(status::kTipsStart);
    AgentCreater::playEffect("buttonSound");
    // The board's own removal stops its actions, so the zoom starts first.
    mTipsBoard->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::MoveBy::create(0.8f, engine::Vec2(0, 480))),
        engine::CallFunc::create([this] {
            mTipsBoard = nullptr;
            dimTopButtons(getParent(), false);
            scaleWorld();
        }),
        engine::RemoveSelf::create(true)));
}

void GameScene::scaleWorld() {
    mTouchEnabled = false;
    engine::Node* world = heroWorld();
    mSavedWorldPos = world->getPosition();
    mOverviewWorld = world;
    if (GameData::ReducedMotion) {
        // The zoom would come back to where it began, so the world stays
        // still there; the level waits as long as the zoom lasts (or for a
        // tap), so its characters keep their times.
        auto* still =
            engine::Sequence::create(engine::DelayTime::create(6.0f), engine::CallFunc::create([this] {
                                         mOverviewWorld = nullptr;
                                         scaleCallback();
                                     }));
        still->setTag(kOverviewTag);
        world->runAction(still);
        return;
    }
    auto* zoom =
        engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(2.0f, 0.5f),
                                                       engine::MoveTo::create(2.0f, engine::Vec2(0, 0))),
                                 engine::DelayTime::create(2.0f),
                                 engine::Spawn::create(engine::ScaleTo::create(2.0f, 1.0f),
                                                       engine::MoveTo::create(2.0f, mSavedWorldPos)),
                                 engine::CallFunc::create([this] {
                                     mOverviewWorld = nullptr;
                                     scaleCallback();
                                 }));
    zoom->setTag(kOverviewTag);
    world->runAction(zoom);
}

bool GameScene::beginZoomTap(const engine::Vec2& p) {
    engine::Node* world = mOverviewWorld;
    if (!onScreenNow() || world == nullptr || world->getActionByTag(kOverviewTag) == nullptr ||
        GameData::LevelOver) {
        return false;
    }
    const std::vector<engine::Rect> above = coveringRects();
    if (std::any_of(above.begin(), above.end(), [&p](const engine::Rect& r) { return r.containsPoint(p); })) {
        return false;
    }
    // What the finger is on in the zoomed picture, before the view jumps.
    forgetZoomTap();
    mZoomDrag = false;
    mZoomTapStart = p;
    mZoomTapAim = world->convertToNodeSpace(p);
    for (const auto& [key, item] : mItems) {
        engine::MenuItemImage* button = item ? item->getButton() : nullptr;
        if (button != nullptr && button->isEnabled() && shownOnScreen(button) &&
            GameUI::screenRect(button).containsPoint(p)) {
            mZoomTapButton = button;
            mZoomTapButton->retain();
            break;
        }
    }
    endOverview();
    return true;
}

void GameScene::dragAfterZoom(engine::Touch* touch, engine::Event* event) {
    if (!mZoomDrag) {
        if (mZoomTapButton != nullptr || mZoomTapStart.distance(touch->getLocation()) <= kTapDistance) {
            return;
        }
        // A drag that ended the zoom begins where it was aimed in the zoomed
        // picture, so one that started on a gear takes the gear.
        mZoomDrag = true;
        auto* aimed = new engine::Touch();
        aimed->setTouchInfo(touch->getID(), heroWorld()->convertToWorldSpace(mZoomTapAim), true);
        onTouchBegan(aimed, event);
        aimed->release();
    }
    onTouchMoved(touch, event);
}

void GameScene::finishZoomTap(engine::Touch* touch, engine::Event* event) {
    if (mZoomDrag) {
        mZoomDrag = false;
        onTouchEnded(touch, event);
        return;
    }
    engine::MenuItem* button = mZoomTapButton;
    mZoomTapButton = nullptr;
    const bool tap = mZoomTapStart.distance(touch->getLocation()) <= kTapDistance;
    if (button != nullptr) {
        if (tap && button->isEnabled() && shownOnScreen(button)) {
            button->activate();
        }
        button->release();
        return;
    }
    if (!tap) {
        return;
    }
    // The same spot of the world, where the view now shows it, taken as
    // any tap on it would be.
    const engine::Vec2 at = heroWorld()->convertToWorldSpace(mZoomTapAim);
    touch->setTouchInfo(touch->getID(), at, false);
    mTouchBegin = convertToNodeSpace(at);
    onTouchEnded(touch, event);
}

void GameScene::forgetZoomTap() {
    if (mZoomTapButton != nullptr) {
        mZoomTapButton->release();
        mZoomTapButton = nullptr;
    }
}

bool GameScene::endOverview() {
    engine::Node* world = mOverviewWorld;
    if (world == nullptr || world->getActionByTag(kOverviewTag) == nullptr || GameData::LevelOver) {
        return false;
    }
    // Where the zoom would have come back to, then what its end does.
    world->stopActionByTag(kOverviewTag);
    world->setScale(1.0f);
    world->setPosition(mSavedWorldPos);
    mOverviewWorld = nullptr;
    scaleCallback();
    return true;
}

// Ends the overview and gives control back. In the second or third world it also clears that
// world's first-visit flag; the first world has none here.
void GameScene::scaleCallback() {
    mTouchEnabled = true;
    engine::Node* world = heroWorld();
    if (world != nullptr && world == mWorld2) {
        mFirstInWorld2 = false;
    } else if (world != nullptr && world == mWorld3) {
        mFirstInWorld3 = false;
    }
}

void GameScene::failScaleWorld() {
    mTouchEnabled = false;
    GameData::LevelOver = true;
    if (mVelorine) {
        mVelorine->setIsMoving(false);
    }
    if (GameData::ReducedMotion) {
        // Shown zoomed out at once, for as long as the zoom and its pause last.
        engine::Node* world = heroWorld();
        world->setScale(0.5f);
        world->setPosition(engine::Vec2(0, 0));
        world->runAction(engine::Sequence::create(engine::DelayTime::create(2.5f),
                                                  engine::CallFunc::create([this] { fail(); })));
        return;
    }
    heroWorld()->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(1.0f, 0.5f),
                              engine::MoveTo::create(1.0f, engine::Vec2(0, 0))),
        engine::DelayTime::create(1.5f), engine::CallFunc::create([this] { fail(); })));
}

void GameScene::fail() {
    engine::AudioEngine::getInstance()->stopAllEffects();
    if (mCaptions) {
        mCaptions->stopAll();
    }
    AgentCreater::playEffect("gameOver");
    showTopButtons(getParent(), false);
    SceneFactory::pushOverlay(SceneFactory::sceneFailBecause(mLossCause));
}

void GameScene::setLossCause(const char* key) {
    if (mLossCause.empty() && key != nullptr) {
        mLossCause = key;
    }
}

void GameScene::success() {
    engine::AudioEngine::getInstance()->stopAllEffects();
    if (mCaptions) {
        mCaptions->stopAll();
    }
    AgentCreater::playEffect("victory");
    GameData::LevelOver = true;
    GameData::unlockAfterWin(mLevel);
    showTopButtons(getParent(), false);
    SceneFactory::pushOverlay(SceneFactory::sceneSuccess());
}

void GameScene::foldCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::MenuItem*>(sender);
    if (!mTouchEnabled || button == nullptr) {
        return;
    }
    AgentCreater::playEffect("buttonSound");
    button->setVisible(false);
    int code = status::kSpeedOne;
    engine::MenuItemImage* next = mFold1;
    float speed = 1.0f;
    if (button->getTag() == 1) {
        code = status::kSpeedTwo;
        next = mFold2;
        speed = 2.0f;
    } else if (button->getTag() == 2) {
        code = status::kSpeedFour;
        next = mFold4;
        speed = 4.0f;
    }
    PxAdHandler::callAndroidFunction(code);
    if (next != nullptr) {
        next->setVisible(true);
    }
    mScheduler->setTimeScale(speed);
    GameData::GameSpeed = speed;
}

void GameScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    showTopButtons(getParent(), true);
    dimTopButtons(getParent(), mTipsBoard != nullptr);
    for (auto& [key, item] : mItems) {
        if (item) {
            item->resumeListener();
        }
    }
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const Heard& heard : mHeard) {
        if (heard.handler) {
            dispatcher->addCustomEventListener(heard.name, heard.handler);
        }
    }
    PxAdHandler::callAndroidFunction(status::levelEntered(mLevel));
}

void GameScene::showTopButtons(engine::Node* levelScene, bool shown) {
    if (levelScene == nullptr) {
        return;
    }
    for (engine::Node* child : levelScene->getChildren()) {
        if (auto* level = dynamic_cast<GameScene*>(child); level != nullptr && level->mFoldMenu != nullptr) {
            level->mFoldMenu->setVisible(shown);
        } else if (auto* hud = dynamic_cast<GameUI*>(child)) {
            hud->setButtonsShown(shown);
        }
    }
}

void GameScene::dimMenu(engine::Node* menu, bool dimmed) {
    menu->setCascadeOpacityEnabled(true);
    menu->setOpacity(dimmed ? kDimmedTopButtons : 255);
    for (engine::Node* item : menu->getChildren()) {
        item->setCascadeOpacityEnabled(true);
    }
}

void GameScene::dimTopButtons(engine::Node* levelScene, bool dimmed) {
    if (levelScene == nullptr) {
        return;
    }
    for (engine::Node* child : levelScene->getChildren()) {
        if (auto* level = dynamic_cast<GameScene*>(child); level != nullptr && level->mFoldMenu != nullptr) {
            dimMenu(level->mFoldMenu, dimmed);
        } else if (auto* hud = dynamic_cast<GameUI*>(child)) {
            hud->setButtonsDimmed(dimmed);
        }
    }
}

void GameScene::onExitTransitionDidStart() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const Heard& heard : mHeard) {
        dispatcher->removeCustomEventListeners(heard.name);
    }
    engine::Layer::onExitTransitionDidStart();
}

// Makes a sprite with no picture of its own, for an animation to fill. With no node given it goes
// into the first world, and the position is in the holder's coordinates. It bears the key as its
// name, so it can be looked up among the children.
engine::Sprite* GameScene::makeEffectSprite(const std::string& key, const engine::Vec2& pos,
                                            engine::Node* node) {
    engine::Node* holder = node != nullptr ? node : mWorld;
    auto* sprite = engine::Sprite::create();
    sprite->setPosition(pos);
    if (holder != nullptr) {
        holder->addChild(sprite, 10);
    }
    sprite->setName(key);
    return sprite;
}

engine::Sprite* GameScene::playEffect(const std::string& key, const engine::Vec2& pos,
                                      std::function<void()> callback) {
    return playEffect(key, pos, nullptr, std::move(callback));
}

engine::Sprite* GameScene::playEffect(const std::string& key, const engine::Vec2& pos, engine::Node* node,
                                      std::function<void()> callback) {
    engine::Sprite* sprite = makeEffectSprite(key, pos, node);
    // On the level's action manager, so the effect follows the speed buttons. The repeating
    // variants leave the sprite on the manager it was created with.
    sprite->setActionManager(mActionManager);
    engine::Animation* animation = AgentCreater::getAnimationByPlist(key);
    // The lambda keeps its own copy of the callback, as it runs long after this call has returned.
    // It comes before RemoveSelf, so the sprite is still in place while the callback runs.
    auto* done = engine::CallFunc::create([this, callback] { effectCallback(callback); });
    if (animation == nullptr) {
        // The script waiting for the effect still goes on.
        sprite->runAction(engine::Sequence::create(done, engine::RemoveSelf::create(true)));
    } else {
        sprite->runAction(engine::Sequence::create(engine::Animate::create(animation), done,
                                                   engine::RemoveSelf::create(true)));
    }
    return sprite;
}

engine::Sprite* GameScene::playEffectRepeat(const std::string& key, const engine::Vec2& pos, int count,
                                            std::function<void()> callback) {
    return playEffectRepeat(key, pos, nullptr, count, std::move(callback));
}

engine::Sprite* GameScene::playEffectRepeat(const std::string& key, const engine::Vec2& pos,
                                            engine::Node* node, int count, std::function<void()> callback) {
    engine::Sprite* sprite = makeEffectSprite(key, pos, node);
    engine::Animation* animation = AgentCreater::getAnimationByPlist(key);
    auto* done = engine::CallFunc::create([this, callback] { effectCallback(callback); });
    // A count below one is treated like a missing animation: nothing plays, but the callback still
    // runs once. Otherwise it runs once after the last repeat, not after each.
    if (animation == nullptr || count < 1) {
        sprite->runAction(engine::Sequence::create(done, engine::RemoveSelf::create(true)));
    } else {
        sprite->runAction(engine::Sequence::create(
            engine::Repeat::create(engine::Animate::create(animation), static_cast<unsigned>(count)), done,
            engine::RemoveSelf::create(true)));
    }
    return sprite;
}

// This one never removes itself and reports no end, so whoever starts it must take the sprite
// away. Without an animation the blank sprite is still returned.
engine::Sprite* GameScene::playEffectRepeatForever(const std::string& key, const engine::Vec2& pos,
                                                   engine::Node* node) {
    engine::Sprite* sprite = makeEffectSprite(key, pos, node);
    if (engine::Animation* animation = AgentCreater::getAnimationByPlist(key)) {
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    return sprite;
}

void GameScene::effectCallback(const std::function<void()>& callback) {
    // Effects may be started without a callback, and calling an empty std::function would throw.
    if (callback) {
        callback();
    }
}
