#pragma once

#include "engine/core/Types.h"

namespace engine {
class Action;
class ActionManager;
class Animation;
class Node;
class Sprite;
} // namespace engine

// A character of a level: one sprite (the skin) that every action runs on,
// the layer it was last put in and the side it faces. Not a node: the level
// owns its roles, the role keeps its skin alive.
class Role {
public:
    Role() = default;
    Role(const Role&) = delete;
    Role& operator=(const Role&) = delete;

    virtual engine::Node* getParent();
    virtual void setParent(engine::Node* node);
    virtual engine::Sprite* getSkin();
    virtual engine::Animation* getWalkAnim();
    virtual void setWalkAnim(engine::Animation* animation);

    // Declared after the operations above so they keep their places; levels
    // delete characters through their own types and through this one.
    virtual ~Role();

    void addToDisplay(engine::Node* node, int z);
    // Moves the skin to another layer without stopping what it is doing.
    void switchDisplay(engine::Node* node);

    void setPostion(const engine::Vec2& pos);
    void setPostionX(float x);
    void setPostionY(float y);
    engine::Vec2 getPosition() const;
    float getPostionX() const;
    float getPostionY() const;
    void setZOrder(int z);
    void setVisible(bool visible);
    engine::Action* runAction(engine::Action* action);
    int getNumberOfRunningActions() const;

    engine::Rect getRect() const;
    // A character fading in or out counts as unseen.
    bool isVisible() const;

    // The pictures face left, so facing right is the mirrored picture.
    void setDir(int d);
    int getDir() const { return dir; }

    void removeFromParentAndCleanup(bool cleanup);

protected:
    // Takes a reference on the new skin and drops the old one.
    void setSkin(engine::Sprite* sprite);
    // Takes `sprite` as the skin at `pos`, its actions on the level's
    // manager when there is one, so the character follows the game speed.
    void initSkin(engine::Sprite* sprite, engine::ActionManager* actions, const engine::Vec2& pos);
    // Replaces what the skin is doing by the animation, looped; a missing
    // animation leaves the skin still.
    void loopAnimation(engine::Animation* animation);
    static void hold(engine::Animation*& slot, engine::Animation* animation);

    engine::Node* parent = nullptr;
    engine::Sprite* skin = nullptr;
    engine::Animation* walkAnim = nullptr;
    int dir = 0;
};
