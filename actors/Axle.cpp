/*
 * Draws an axle and turns it by its current speed at each update(). That speed is a base set at
 * creation plus an extra that setAngularVEx() puts on top. Once the entering transition is over,
 * the axle listens for "beDrag", whose payload is an axle number, and drops the extra when the
 * number is its own. The gear flags and the axle number are only stored here, for the code that
 * seats gears.
 */
#include "actors/Axle.h"

#include <cstdio>

#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Log.h"

Axle* Axle::create(int type, float angularV) {
    auto* axle = new Axle();
    if (axle->initWith(type, angularV)) {
        // The caller must retain the axle to keep it beyond the autorelease pool.
        axle->autorelease();
        return axle;
    }
    delete axle;
    return nullptr;
}

bool Axle::initWith(int type, float v) {
    char name[32];
    std::snprintf(name, sizeof name, "axle%d.png", type);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr || !initWithSpriteFrame(frame)) {
        engine::log("Failed to load axle frame : %s", name);
        return false;
    }
    pictureNum = type;
    angularV = v;
    return true;
}

bool Axle::getIsPutGear() {
    return isPutGear;
}
void Axle::setIsPutGear(bool put) {
    isPutGear = put;
}
bool Axle::getCanPut() {
    return canPut;
}
void Axle::setCanPut(bool can) {
    canPut = can;
}
int Axle::getPutGearType() {
    return putGearType;
}
void Axle::setPutGearType(int type) {
    putGearType = type;
}
int Axle::getAxleNum() {
    return axleNum;
}
void Axle::setAxleNum(int num) {
    axleNum = num;
}

void Axle::update() {
    setRotation(getRotation() + angularV + angularVEx);
}

float Axle::getAngularV() const {
    return angularV + angularVEx;
}

void Axle::setAngularVEx(float v) {
    angularVEx = v;
}

void Axle::backOrig() {
    angularVEx = 0.0f;
}

void Axle::listenFunc(engine::EventCustom* event) {
    const auto* num = static_cast<const int*>(event->getUserData());
    // An event without a payload is ignored, and so is another axle's number, since all listeners
    // get the same event.
    if (num != nullptr && *num == axleNum) {
        backOrig();
    }
}

void Axle::onEnterTransitionDidFinish() {
    engine::Sprite::onEnterTransitionDidFinish();
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "beDrag", [this](engine::EventCustom* event) { listenFunc(event); });
}

void Axle::onExitTransitionDidStart() {
    // Every axle and gear leaves with the hall, so all of them go at once.
    engine::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners("beDrag");
    engine::Sprite::onExitTransitionDidStart();
}
