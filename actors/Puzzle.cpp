/*
 * Builds one maze block from its type number: the picture, the open sides and, for some types, a
 * ladder with its button. Sides and type are fixed in initWith(), while the drag flags, the moving
 * flag and the climb code are plain state that the board writes and reads back. A tap on the
 * button passes the current climb code on as an event, so the code has to be set before the tap.
 * The four side points let the board probe what lies next to a block.
 */
#include "actors/Puzzle.h"

#include "adventure/GameScene.h"

#include <cstdio>

#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"

namespace {

// The field order is the column order of the table below, which is filled by position.
struct Crossings {
    bool up;
    bool down;
    bool right;
    bool left;
    bool ladder;
};

// By type 1..8; any other type is a plain corridor from left to right.
Crossings crossingsOf(int type) {
    static constexpr Crossings kTable[] = {
        {false, false, true, false, false}, // 1
        {false, true, true, false, false},  // 2
        {false, false, false, true, false}, // 3
        {true, false, false, true, true},   // 4
        {false, false, true, true, false},  // 5
        {false, false, true, true, false},  // 6
        {false, true, false, true, false},  // 7
        {true, false, true, false, true},   // 8
    };
    // The table starts at type 1, hence the minus one: type 7 reads kTable[6], open below and to
    // the left.
    if (type >= 1 && type <= 8) {
        return kTable[type - 1];
    }
    return {false, false, true, true, false};
}

constexpr float kLadderScale = 1.1f;
// Far enough to leave the block's own box, and far less than a cell, so the point falls inside the
// neighbour.
constexpr float kOutside = 10.0f;

} // namespace

Puzzle* Puzzle::create(int type) {
    auto* puzzle = new Puzzle();
    if (puzzle->initWith(type)) {
        // The caller gets an autoreleased block and must retain it or add it to a parent to keep
        // it. A block that failed to load was not autoreleased yet, so it is deleted directly.
        puzzle->autorelease();
        return puzzle;
    }
    delete puzzle;
    return nullptr;
}

bool Puzzle::initWith(int type) {
    char key[32];
    std::snprintf(key, sizeof key, "puzzle%d", type);
    const std::string name = AgentCreater::getLayoutString(key);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr || !initWithSpriteFrame(frame)) {
        engine::log("Failed to load puzzle frame : %s", key);
        return false;
    }
    puzzleType = type;
    const Crossings c = crossingsOf(type);
    upCross = c.up;
    downCross = c.down;
    rightCross = c.right;
    leftCross = c.left;
    if (c.ladder) {
        ladder = AgentCreater::getSpriteByPlist("puzzle.ladder");
        if (ladder != nullptr) {
            ladder->setScale(kLadderScale);
            // The child list keeps the ladder alive; the field is a plain pointer, and stays null
            // for types without one.
            addChild(ladder);
        }
        ladderBtn = AgentCreater::getMenuItemImageByPlist("puzzle.btn");
        if (ladderBtn != nullptr) {
            ladderBtn->setCallback([this](engine::Ref*) { callback(); });
            engine::Menu* menu = engine::Menu::create(ladderBtn);
            menu->setPosition(engine::Vec2(0.0f, 0.0f));
            addChild(menu);
        }
    }
    return true;
}

Puzzle::~Puzzle() {
    if (ladderBtn != nullptr) {
        // The button's callback captures this block, so it is cleared in case something else still
        // holds the button.
        ladderBtn->setCallback(nullptr);
    }
}

int Puzzle::getCanDragDir() {
    return canDragDir;
}
void Puzzle::setCanDragDir(int dir) {
    canDragDir = dir;
}
bool Puzzle::getCanDragUp() {
    return canDragUp;
}
void Puzzle::setCanDragUp(bool can) {
    canDragUp = can;
}
bool Puzzle::getCanDragDown() {
    return canDragDown;
}
void Puzzle::setCanDragDown(bool can) {
    canDragDown = can;
}
bool Puzzle::getCanDragLeft() {
    return canDragLeft;
}
void Puzzle::setCanDragLeft(bool can) {
    canDragLeft = can;
}
bool Puzzle::getCanDragRight() {
    return canDragRight;
}
void Puzzle::setCanDragRight(bool can) {
    canDragRight = can;
}
bool Puzzle::getIsMoving() {
    return isMoving;
}
void Puzzle::setIsMoving(bool moving) {
    isMoving = moving;
}
int Puzzle::getPuzzleType() {
    return puzzleType;
}
bool Puzzle::getUpCross() {
    return upCross;
}
bool Puzzle::getDownCross() {
    return downCross;
}
bool Puzzle::getRightCross() {
    return rightCross;
}
bool Puzzle::getLeftCross() {
    return leftCross;
}
engine::Sprite* Puzzle::getLadder() {
    return ladder;
}
engine::MenuItemImage* Puzzle::getLadderBtn() {
    return ladderBtn;
}

void Puzzle::callback() {
    if (!GameScene::takesWorldTap(this)) {
        return;
    }
    // Listeners receive the address of this local copy, so they must read the value during the
    // dispatch and not keep the pointer.
    int dir = moveDir;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("clickPuzzleBtn", &dir);
}

void Puzzle::setMoveDir(int dir) {
    moveDir = dir;
}

// For a box 239 high centred on y 505.5 the top is 625, so the point is at 635, inside the cell
// above.
engine::Vec2 Puzzle::getUpPos() const {
    return engine::Vec2(getPositionX(), getBoundingBox().getMaxY() + kOutside);
}

engine::Vec2 Puzzle::getDownPos() const {
    return engine::Vec2(getPositionX(), getBoundingBox().getMinY() - kOutside);
}

engine::Vec2 Puzzle::getLeftPos() const {
    return engine::Vec2(getBoundingBox().getMinX() - kOutside, getPositionY());
}

engine::Vec2 Puzzle::getRightPos() const {
    return engine::Vec2(getBoundingBox().getMaxX() + kOutside, getPositionY());
}
