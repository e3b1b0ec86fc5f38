/*
 * Loads two animations for one sprite, loops the idle one from the start, and on run() swaps it
 * for the walk loop facing 1, without setting a position itself.
 */
#include "actors/Mouse.h"

#include "engine/actions/Animation.h"
#include "engine/core/Sprite.h"
#include "layout/AgentCreater.h"

std::unique_ptr<Mouse> Mouse::create(engine::ActionManager* actions) {
    std::unique_ptr<Mouse> mouse(new Mouse());
    if (!mouse->init(actions)) {
        return nullptr;
    }
    return mouse;
}

bool Mouse::init(engine::ActionManager* actions) {
    setIdleAnim(AgentCreater::getAnimationByPlist("mouse.idle"));
    setWalkAnim(AgentCreater::getAnimationByPlist("mouse.walk"));
    initSkin(engine::Sprite::create(), actions, AgentCreater::getLayoutPoint("mouse.pos"));
    loopAnimation(idleAnim);
    return true;
}

Mouse::~Mouse() {
    // Lets go of the idle animation through the same hold() that took it.
    hold(idleAnim, nullptr);
}

engine::Animation* Mouse::getIdleAnim() {
    return idleAnim;
}
void Mouse::setIdleAnim(engine::Animation* animation) {
    hold(idleAnim, animation);
}

void Mouse::run() {
    loopAnimation(walkAnim);
    setDir(1);
}
