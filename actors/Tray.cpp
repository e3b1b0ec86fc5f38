/*
 * Moves a pulley tray by counting down a distance, one step per update, and moves riders by that
 * same step. A journey needs both distance and dirY set; once the distance is used up, update
 * clears dirY and step becomes zero, so driveRole no longer carries anyone. The enter and out
 * tests keep one flag per passenger and answer true just when it flips.
 */
#include "actors/Tray.h"

#include <cmath>
#include <cstdlib>

#include "adventure/Velorine.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "state/GameData.h"

Tray* Tray::createWithSpriteFrame(engine::SpriteFrame* frame, int trayNum) {
    auto* tray = new Tray();
    if (tray->initWithSpriteFrame(frame, trayNum)) {
        tray->autorelease();
        return tray;
    }
    delete tray;
    return nullptr;
}

bool Tray::initWithSpriteFrame(engine::SpriteFrame* frame, int num) {
    trayNum = num;
    return frame != nullptr && engine::Sprite::initWithSpriteFrame(frame);
}

int Tray::getSpeedY() {
    return speedY;
}
void Tray::setSpeedY(int speed) {
    speedY = speed;
}
int Tray::getDirY() {
    return dirY;
}
void Tray::setDirY(int dir) {
    dirY = dir;
}
int Tray::getDistance() {
    return distance;
}
void Tray::setDistance(int d) {
    distance = d;
}

float Tray::step() const {
    return static_cast<float>(speedY * dirY) * GameData::GameSpeed;
}

void Tray::update() {
    if (distance > 0) {
        const float dy = step();
        setPositionY(getPositionY() + dy);
        // At speed 4 the last step overshoots: 250 points take 63 steps.
        distance -= std::abs(static_cast<int>(dy));
        return;
    }
    // The event carries the address of dirY, so it must still hold the finished journey's
    // direction while listeners run; clearing it first would hand them zero. The dirY test keeps
    // later idle updates from reporting again.
    if (trayNum == kReporter && dirY != 0) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("trayReach", &dirY);
    }
    dirY = 0;
}

void Tray::driveRole(engine::Sprite* rider) {
    if (rider == nullptr) {
        return;
    }
    float y = rider->getPositionY() + step();
    // A rider at 393 moved by -4 would reach 389 and is put at 392 instead.
    if (y <= kLowestRider) {
        y = kLowestRider;
    }
    rider->setPositionY(y);
}

bool Tray::containRect(const engine::Rect& rect) const {
    const engine::Rect box = getBoundingBox();
    return rect.getMaxX() <= box.getMaxX() && rect.getMaxY() <= box.getMaxY() &&
           box.getMinX() <= rect.getMinX() && box.getMinY() <= rect.getMinY();
}

bool Tray::velorineFirstEnter(Velorine* heroine) {
    if (heroine == nullptr || heroineOn || !getBoundingBox().containsPoint(heroine->getPosition())) {
        return false;
    }
    heroineOn = true;
    return true;
}

bool Tray::velorineFirstOut(Velorine* heroine) {
    if (heroine == nullptr || !heroineOn || getBoundingBox().containsPoint(heroine->getPosition())) {
        return false;
    }
    heroineOn = false;
    return true;
}

bool Tray::mouseFirstEnter(engine::Sprite* mouse) {
    if (mouse == nullptr || mouseOn || !containRect(mouse->getBoundingBox())) {
        return false;
    }
    mouseOn = true;
    return true;
}

bool Tray::mouseFirstOut(engine::Sprite* mouse) {
    // Leaving needs the mouse clear of the tray while entering needs it wholly inside, so a mouse
    // straddling the edge keeps its current flag.
    if (mouse == nullptr || !mouseOn || getBoundingBox().intersectsRect(mouse->getBoundingBox())) {
        return false;
    }
    mouseOn = false;
    return true;
}
