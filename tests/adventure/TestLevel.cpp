/*
 * Supplies two concrete levels on which the GameScene framework can be run. TestLevel adds a
 * hidden second room, the heroine, two floors with their own walking limits and a keyed store of
 * items; PlainLevel adds only the heroine. Both are made through create(), which runs init() and
 * hands the level over autoreleased, so it must be added to a scene to live on.
 */
#include "tests/adventure/TestLevel.h"

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "state/GameData.h"

TestLevel* TestLevel::create() {
    auto* level = new TestLevel();
    if (!level->init()) {
        delete level;
        return nullptr;
    }
    level->autorelease();
    return level;
}

TestLevel::TestLevel() {
    hearOnScreen("chickMove", [this](engine::EventCustom*) { ++mHeardChickMoves; });
    forgetOnLeaving("bathe");
}

TestLevel::~TestLevel() {
    unscheduleUpdate();
    // Updates stop first, and the items go while the level's layers and menus still exist.
    mItems.clear();
    GameData::resetLevelTwo();
}

bool TestLevel::init() {
    if (!GameScene::init()) {
        return false;
    }
    scheduleUpdate();
    return true;
}

void TestLevel::initWorld() {
    GameScene::initWorld();
    mWorld2 = engine::Layer::create();
    mWorld2->setAnchorPoint(engine::Vec2(0, 0));
    mWorld2->setVisible(false);
    addChild(mWorld2);
    mWorld2Menu = engine::Menu::create();
    mWorld2Menu->setPosition(0, 0);
    mWorld2->addChild(mWorld2Menu, 1);
}

void TestLevel::initRole() {
    mVelorine = Velorine::create(engine::Vec2(500, 100), mActionManager, -1);
    mVelorine->addToDisplay(mWorld, 2);
    mVelorine->setInSceneNum(1);
}

void TestLevel::update(float dt) {
    GameScene::update(dt);
}

int TestLevel::checkInSceneNum(const engine::Vec2& p) {
    return p.y <= 300 ? 1 : 2;
}

// A step is taken whole or refused, never shortened. On the ground at x = 1390 a dx of 20 would
// reach 1410, past 1400, so she idles and stays at 1390.
float TestLevel::limitVelorinePosX(float dx) {
    const bool ground = mVelorine->getInSceneNum() == 1;
    const float lo = ground ? kGroundMinX : kUpperMinX;
    const float hi = ground ? kGroundMaxX : kUpperMaxX;
    const float x = mVelorine->getPostionX() + dx;
    if (x < lo || x > hi) {
        mVelorine->idle();
        return 0;
    }
    return dx;
}

Item* TestLevel::addItem(int key, int type, const engine::Vec2& pos, engine::Layer* world) {
    auto item = Item::create(type, "");
    if (!item) {
        return nullptr;
    }
    engine::Layer* holder = world ? world : mWorld;
    engine::Menu* menu = holder == mWorld2 ? mWorld2Menu : mWorldMenu;
    item->addToDisplay(holder, menu, 0, 0);
    item->setPostion(pos, engine::Vec2(pos.x, pos.y + 60));
    item->setActionManager(mActionManager);
    Item* raw = item.get();
    // The map owns the item and the caller gets a plain pointer. Using a key again destroys the
    // earlier item and leaves old pointers to it dangling.
    mItems[key] = std::move(item);
    return raw;
}

PlainLevel* PlainLevel::create() {
    auto* level = new PlainLevel();
    if (!level->init()) {
        delete level;
        return nullptr;
    }
    level->autorelease();
    return level;
}

bool PlainLevel::init() {
    if (!GameScene::init()) {
        return false;
    }
    mVelorine = Velorine::create(engine::Vec2(500, 100), mActionManager, -1);
    mVelorine->addToDisplay(mWorld, 2);
    mVelorine->setInSceneNum(1);
    scheduleUpdate();
    return true;
}
