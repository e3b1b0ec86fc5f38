/*
 * Keeps a reference-counted sprite and forwards placement, display and actions to it, with most
 * calls doing nothing or returning a zero value while there is no skin. The role holds its own
 * references on the skin and the walk animation, so the sprite survives being taken out of one
 * layer and put into another. The parent pointer is only a record of the last layer and holds no
 * reference.
 */
#include "adventure/Role.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animation.h"
#include "engine/core/Sprite.h"

// The layer may keep the sprite after the role is gone, so its actions are stopped first;
// callbacks that point back to the role would otherwise still fire.
Role::~Role() {
    if (skin != nullptr) {
        skin->stopAllActions();
        skin->release();
    }
    hold(walkAnim, nullptr);
}

engine::Node* Role::getParent() {
    return parent;
}

void Role::setParent(engine::Node* node) {
    parent = node;
}

engine::Sprite* Role::getSkin() {
    return skin;
}

engine::Animation* Role::getWalkAnim() {
    return walkAnim;
}

void Role::setWalkAnim(engine::Animation* animation) {
    hold(walkAnim, animation);
}

void Role::addToDisplay(engine::Node* node, int z) {
    if (node == nullptr || skin == nullptr) {
        return;
    }
    // A z below 1 leaves the order to the node's default.
    if (z < 1) {
        node->addChild(skin);
    } else {
        node->addChild(skin, z);
    }
    parent = node;
}

void Role::switchDisplay(engine::Node* node) {
    if (node == nullptr || skin == nullptr) {
        return;
    }
    // Passing false keeps the running actions, and the role's own reference keeps the sprite alive
    // between the two parents.
    if (skin->getParent() != nullptr) {
        skin->removeFromParentAndCleanup(false);
    }
    node->addChild(skin, 2);
    parent = node;
}

void Role::setPostion(const engine::Vec2& pos) {
    if (skin) {
        skin->setPosition(pos);
    }
}

void Role::setPostionX(float x) {
    if (skin) {
        skin->setPositionX(x);
    }
}

void Role::setPostionY(float y) {
    if (skin) {
        skin->setPositionY(y);
    }
}

engine::Vec2 Role::getPosition() const {
    return skin ? skin->getPosition() : engine::Vec2();
}

float Role::getPostionX() const {
    return skin ? skin->getPositionX() : 0.0f;
}

float Role::getPostionY() const {
    return skin ? skin->getPositionY() : 0.0f;
}

void Role::setZOrder(int z) {
    if (skin) {
        skin->setLocalZOrder(z);
    }
}

void Role::setVisible(bool visible) {
    if (skin) {
        skin->setVisible(visible);
    }
}

engine::Action* Role::runAction(engine::Action* action) {
    if (skin == nullptr || action == nullptr) {
        return nullptr;
    }
    return skin->runAction(action);
}

int Role::getNumberOfRunningActions() const {
    return skin ? skin->getNumberOfRunningActions() : 0;
}

engine::Rect Role::getRect() const {
    return skin ? skin->getBoundingBox() : engine::Rect();
}

bool Role::isVisible() const {
    return skin != nullptr && skin->isVisible() && skin->getOpacity() == 255;
}

// Only 1 mirrors the picture; 0 and -1 both show it as drawn. The side is remembered even without
// a skin.
void Role::setDir(int d) {
    if (d == dir) {
        return;
    }
    if (skin) {
        skin->setFlippedX(d == 1);
    }
    dir = d;
}

void Role::removeFromParentAndCleanup(bool cleanup) {
    if (skin) {
        skin->removeFromParentAndCleanup(cleanup);
    }
    parent = nullptr;
}

void Role::setSkin(engine::Sprite* sprite) {
    // Retained before the old one is released, so setting the current skin again cannot free it.
    if (sprite) {
        sprite->retain();
    }
    if (skin) {
        skin->release();
    }
    skin = sprite;
}

void Role::initSkin(engine::Sprite* sprite, engine::ActionManager* actions, const engine::Vec2& pos) {
    setSkin(sprite);
    if (actions != nullptr) {
        skin->setActionManager(actions);
    }
    skin->setPosition(pos);
}

void Role::loopAnimation(engine::Animation* animation) {
    if (skin == nullptr) {
        return;
    }
    // This also drops unfinished moves and their callbacks, so a caller that wants movement starts
    // it after the loop.
    skin->stopAllActions();
    if (animation != nullptr) {
        skin->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
}

void Role::hold(engine::Animation*& slot, engine::Animation* animation) {
    if (animation) {
        animation->retain();
    }
    if (slot) {
        slot->release();
    }
    slot = animation;
}
