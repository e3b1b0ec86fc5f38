/*
 * Shows a walking chick and a button for it. addToDisplay() hands the skin to a node and the
 * button to a menu; beTouched() and noTouched() then show and hide the button, acting only when
 * isButtonShown changes. A tap accepted by callBack() hides the button and sends "chickMove"; the
 * moving itself is left to whoever listens.
 */
#include "actors/Chick.h"

#include "adventure/GameScene.h"

#include "engine/actions/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "layout/AgentCreater.h"

std::unique_ptr<Chick> Chick::create(engine::ActionManager* actions, int) {
    std::unique_ptr<Chick> chick(new Chick());
    if (!chick->init(actions)) {
        return nullptr;
    }
    return chick;
}

bool Chick::init(engine::ActionManager* actions) {
    setWalkAnim(AgentCreater::getAnimationByPlist("chick.walk"));
    initSkin(engine::Sprite::create(), actions, AgentCreater::getLayoutPoint("chick.pos3"));
    loopAnimation(walkAnim);
    button = AgentCreater::getMenuItemImageByPlist("chick.btn");
    if (button != nullptr) {
        // This reference is the chick's own, given back in the destructor; the menu takes another.
        button->retain();
        button->setCallback([this](engine::Ref*) { callBack(); });
    }
    return true;
}

Chick::~Chick() {
    if (button != nullptr) {
        // The button may outlive us in the world's menu.
        button->setCallback(nullptr);
        button->release();
    }
}

void Chick::addToDisplay(engine::Node* node, engine::Menu* menu) {
    // Either argument may be null, and then that half is not attached.
    if (node != nullptr && skin != nullptr) {
        node->addChild(skin);
        parent = node;
    }
    if (menu != nullptr && button != nullptr) {
        menu->addChild(button);
    }
}

void Chick::beTouched() {
    if (!canTouch || isButtonShown) {
        return;
    }
    isButtonShown = true;
    if (button != nullptr) {
        button->setVisible(true);
    }
}

void Chick::noTouched() {
    if (!isButtonShown) {
        return;
    }
    isButtonShown = false;
    if (button != nullptr) {
        button->setVisible(false);
    }
}

void Chick::callBack() {
    if (!GameScene::takesWorldTap(button)) {
        return;
    }
    // The shown flag stays set, so the button comes back only after the
    // heroine has left the chick and returned.
    if (button != nullptr) {
        button->setVisible(false);
    }
    // Lifts the chick above siblings left at the default order of 0.
    skin->setLocalZOrder(1);
    // Sent last, so listeners find the button hidden and the order already raised.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("chickMove");
}
