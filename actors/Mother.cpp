/*
 * Switches one sprite between a looping walk and a trip that is played once through. Both
 * animations are set before the walk loop starts, since the loop and trip() read them from the
 * fields. trip() hands the skin a single sequence whose last step is callback(), and that puts her
 * back on her layout point, turns her to -1, restarts the walk and posts "bathe".
 */
#include "actors/Mother.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "layout/AgentCreater.h"

namespace {

// Where she lies while tripping, whatever her place.
const engine::Vec2 kTripPlace(1040.0f, 140.0f);
constexpr unsigned kTripTimes = 4;

} // namespace

std::unique_ptr<Mother> Mother::create(engine::ActionManager* actions) {
    std::unique_ptr<Mother> mother(new Mother());
    if (!mother->init(actions)) {
        return nullptr;
    }
    return mother;
}

bool Mother::init(engine::ActionManager* actions) {
    setWalkAnim(AgentCreater::getAnimationByPlist("mother.walk"));
    setTripAnim(AgentCreater::getAnimationByPlist("mother.trip"));
    initSkin(engine::Sprite::create(), actions, AgentCreater::getLayoutPoint("mother.pos"));
    loopAnimation(walkAnim);
    setDir(1);
    return true;
}

Mother::~Mother() {
    hold(tripAnim, nullptr);
}

engine::Animation* Mother::getTripAnim() {
    return tripAnim;
}
void Mother::setTripAnim(engine::Animation* animation) {
    hold(tripAnim, animation);
}

void Mother::trip() {
    AgentCreater::playEffect("fellOff");
    // The walk loop has to go first, or it would keep setting frames while the trip plays.
    skin->stopAllActions();
    auto* place = engine::Place::create(kTripPlace);
    auto* done = engine::CallFunc::create([this] { callback(); });
    // With or without trip pictures the sequence ends in done, so "bathe" still follows.
    if (tripAnim != nullptr) {
        skin->runAction(engine::Sequence::create(
            place, engine::Repeat::create(engine::Animate::create(tripAnim), kTripTimes), done));
    } else {
        skin->runAction(engine::Sequence::create(place, done));
    }
}

void Mother::callback() {
    AgentCreater::playEffect("femaleAngry");
    setDir(-1);
    skin->setPosition(AgentCreater::getLayoutPoint("mother.pos"));
    loopAnimation(walkAnim);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("bathe");
}

void Mother::stop() {
    loopAnimation(walkAnim);
}
