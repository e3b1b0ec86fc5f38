/*
 * Gives levels shared helpers for looping animations, events that carry an int, and buttons. The
 * animation and button helpers look their assets up through AgentCreater and hand back null, or do
 * nothing, when one is missing. post and payload are two ends of one path: post sends the address
 * of an int, payload reads it back.
 */
#include "levels/LevelSupport.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"

int payload(engine::EventCustom* event, int fallback) {
    const auto* value = event ? static_cast<const int*>(event->getUserData()) : nullptr;
    return value ? *value : fallback;
}

engine::Action* loopOf(const std::string& key) {
    engine::Animation* animation = AgentCreater::getAnimationByPlist(key);
    // Stops before Animate is built, so callers test a single null instead of getting a loop
    // around nothing.
    if (animation == nullptr) {
        return nullptr;
    }
    return engine::RepeatForever::create(engine::Animate::create(animation));
}

engine::Action* loopOrLog(const std::string& key) {
    engine::Action* action = loopOf(key);
    if (action == nullptr) {
        engine::log("Level: no animation \"%s\"", key.c_str());
    }
    return action;
}

void runLoop(engine::Sprite* sprite, const std::string& anim) {
    engine::Action* action = loopOf(anim);
    if (sprite == nullptr || action == nullptr) {
        return;
    }
    sprite->runAction(action);
}

void post(const char* name, int value) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &value);
}

engine::MenuItemImage* addButton(const char* key, engine::Menu* menu, std::function<void()> tapped) {
    engine::MenuItemImage* button = AgentCreater::getMenuItemImageByPlist(key);
    if (button == nullptr || menu == nullptr) {
        return nullptr;
    }
    // The lambda owns the moved callback, so it lives on after addButton returns.
    button->setCallback([tapped = std::move(tapped)](engine::Ref*) { tapped(); });
    menu->addChild(button);
    return button;
}
