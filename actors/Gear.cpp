/*
 * Keeps a gear's speed as one entry per drive, each with a value and the axle it came from, and
 * turns the sprite by their sum. addLinearV() fills the entries from outside; backOrig() empties
 * them when the gear is lifted and sends "beDrag" with its axle number. A gear that took speed
 * from that axle clears the entry in listenFunc() and sends its own number, so the loss runs down
 * the chain.
 */
#include "actors/Gear.h"

#include <cstdio>

#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"

Gear* Gear::create(int type) {
    auto* gear = new Gear();
    if (gear->initWith(type)) {
        gear->autorelease();
        return gear;
    }
    delete gear;
    return nullptr;
}

bool Gear::initWith(int type) {
    char name[32];
    std::snprintf(name, sizeof name, "gear%d.png", type);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr || !initWithSpriteFrame(frame)) {
        engine::log("Failed to load gear frame : %s", name);
        return false;
    }
    setGearType(type);
    speedTable[kDriveA] = LinearVType{};
    speedTable[kDriveB] = LinearVType{};
    return true;
}

Gear::~Gear() = default;

float Gear::getOuterRadius() {
    return outerRadius;
}
float Gear::getInnerRadius() {
    return innerRadius;
}
bool Gear::getIsDrag() {
    return isDrag;
}
void Gear::setIsDrag(bool drag) {
    isDrag = drag;
}
int Gear::getAxleNum() {
    return axleNum;
}
void Gear::setAxleNum(int num) {
    axleNum = num;
}
int Gear::getGearType() {
    return gearType;
}

// The outer radius serves for touching and meshing, the inner one for converting between speed and
// rotation.
void Gear::setGearType(int type) {
    gearType = type;
    const bool small = type == 0;
    outerRadius = small ? 48.0f : 80.0f;
    innerRadius = small ? 38.0f : 65.0f;
}

// An entry is a rotation step times an inner radius, so dividing by this gear's own radius gives
// its step. A drive turning 1 per frame gives a small gear 38; a large gear meshed with it gets
// -38 and turns -38 / 65, about -0.58.
void Gear::update() {
    float step = 0.0f;
    for (const auto& [key, entry] : speedTable) {
        step += entry.v / innerRadius;
    }
    setRotation(getRotation() + step);
}

float Gear::getLinearV() const {
    float sum = 0.0f;
    for (const auto& [key, entry] : speedTable) {
        sum += entry.v;
    }
    return sum;
}

float Gear::getLinearV(int key) {
    auto it = speedTable.find(key);
    if (it == speedTable.end()) {
        // Axle numbers start at 1, so the 0 stored here matches no axle.
        it = speedTable.emplace(key, LinearVType{0, 0.0f}).first;
    }
    return it->second.v;
}

void Gear::addLinearV(int key, int fromAxle, float v) {
    speedTable[key] = LinearVType{fromAxle, v};
}

void Gear::driveGround(engine::Sprite* ground) {
    if (!groundSoundOn) {
        groundSoundId = AgentCreater::playEffect("groundSound", true);
        groundSoundOn = true;
    }
    if (ground != nullptr) {
        // A speed of 38 moves the ground 38 / 60, about 0.63 points, to the left per call.
        ground->setPositionX(ground->getPositionX() - getLinearV() / 60.0f);
    }
}

void Gear::setGearSound(bool) {
    if (groundSoundOn) {
        AgentCreater::stopEffect(groundSoundId);
        groundSoundOn = false;
    }
}

void Gear::backOrig() {
    // Emptied before the event goes out, because this gear hears it too. On drive 10 its own entry
    // comes from axle 10; if still there, it would match and be sent round again.
    speedTable[kDriveA] = LinearVType{};
    speedTable[kDriveB] = LinearVType{};
    int num = axleNum;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("beDrag", &num);
}

void Gear::listenFunc(engine::EventCustom* event) {
    const auto* from = static_cast<const int*>(event->getUserData());
    if (from == nullptr) {
        return;
    }
    const int n = *from;
    // The entry is cleared before passing the news on, so the chain ends
    // even where gears feed each other in a ring.
    for (int key : {kDriveA, kDriveB}) {
        LinearVType& entry = speedTable[key];
        if (entry.fromAxle == n) {
            entry = LinearVType{};
            int num = axleNum;
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("beDrag", &num);
        }
    }
}

void Gear::onEnterTransitionDidFinish() {
    engine::Sprite::onEnterTransitionDidFinish();
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "beDrag", [this](engine::EventCustom* event) { listenFunc(event); });
}

void Gear::onExitTransitionDidStart() {
    // A gear leaving while it pushes the ground must not leave the loop playing.
    setGearSound(false);
    engine::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners("beDrag");
    engine::Sprite::onExitTransitionDidStart();
}
