#pragma once

#include <memory>

#include "adventure/GameScene.h"

// A small level that drives the framework: two sections (ground y <= 300,
// upper floor above), each with its walking range, a hidden second room,
// and the heroine on the ground at (500, 100). Tests add items with
// addItem().
class TestLevel : public GameScene {
public:
    static TestLevel* create();

    void update(float dt) override;
    int checkInSceneNum(const engine::Vec2& p) override;
    float limitVelorinePosX(float dx) override;

    Item* addItem(int key, int type, const engine::Vec2& pos, engine::Layer* world = nullptr);
    std::map<int, std::unique_ptr<Item>>& items() { return mItems; }
    const engine::Size& bkgSize() const { return mBkgSize; }
    bool firstInWorld2() const { return mFirstInWorld2; }
    void followAhead() { mFollowAhead = true; }
    engine::MenuItemImage* fold(int tag) const { return tag == 1 ? mFold1 : tag == 2 ? mFold2 : mFold4; }
    // "chickMove" events it has heard; it also forgets "bathe" on leaving.
    int heardChickMoves() const { return mHeardChickMoves; }

    static constexpr float kGroundMinX = 100;
    static constexpr float kGroundMaxX = 1400;
    static constexpr float kUpperMinX = 200;
    static constexpr float kUpperMaxX = 1000;

protected:
    TestLevel();
    ~TestLevel() override;
    bool init() override;
    void initWorld() override;
    void initRole() override;

private:
    int mHeardChickMoves = 0;
};

// A level that keeps every base behaviour, limits included.
class PlainLevel : public GameScene {
public:
    static PlainLevel* create();
    void update(float dt) override { GameScene::update(dt); }

protected:
    bool init() override;
};
