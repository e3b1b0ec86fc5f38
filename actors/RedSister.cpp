/*
 * Changes the sister's pose by swapping what runs on her skin, and records it in state and dir for
 * others to read. init must set the skin before it calls idle, which plays on it. A shout is one
 * tagged action whose last step brings her back to idle and posts the event; shoutLeft finds the
 * action by that tag.
 */
#include "actors/RedSister.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/actions/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "layout/AgentCreater.h"

namespace {

constexpr unsigned kShoutTimes = 5;
// Her shouting, found by tag on her skin.
constexpr int kShoutTag = 1;

} // namespace

std::unique_ptr<RedSister> RedSister::create(engine::ActionManager* actions) {
    std::unique_ptr<RedSister> sister(new RedSister());
    if (!sister->init(actions)) {
        return nullptr;
    }
    return sister;
}

bool RedSister::init(engine::ActionManager* actions) {
    state = kIdle;
    setIdleAnim(AgentCreater::getAnimationByPlist("redsister.idle"));
    setShoutAnim(AgentCreater::getAnimationByPlist("redsister.shout"));
    initSkin(engine::Sprite::create(), actions, AgentCreater::getLayoutPoint("redsister.pos"));
    idle();
    return true;
}

RedSister::~RedSister() {
    hold(idleAnim, nullptr);
    hold(shoutAnim, nullptr);
}

int RedSister::getState() {
    return state;
}
void RedSister::setState(int s) {
    state = s;
}
engine::Animation* RedSister::getIdleAnim() {
    return idleAnim;
}
void RedSister::setIdleAnim(engine::Animation* animation) {
    hold(idleAnim, animation);
}
engine::Animation* RedSister::getShoutAnim() {
    return shoutAnim;
}
void RedSister::setShoutAnim(engine::Animation* animation) {
    hold(shoutAnim, animation);
}

// The direction is written straight into the field: her pictures already
// face the way each pose needs, so nothing is mirrored.
void RedSister::idle() {
    state = kIdle;
    loopAnimation(idleAnim);
    dir = 0;
}

// Leaves state alone, so after idle only dir tells the two poses apart.
void RedSister::back() {
    skin->stopAllActions();
    skin->setSpriteFrame("sister_back.png");
    dir = 1;
}

float RedSister::shoutLeft() const {
    if (state != kShouting || skin == nullptr) {
        return 0.0f;
    }
    const auto* shouting = dynamic_cast<const engine::ActionInterval*>(skin->getActionByTag(kShoutTag));
    // Nothing carries the tag when shout had no pictures to play, so the time left is zero.
    if (shouting == nullptr) {
        return 0.0f;
    }
    // If one play lasts 0.4 seconds, five last 2.0; after 0.5 this gives 1.5.
    return std::max(0.0f, shouting->getDuration() - static_cast<float>(shouting->getElapsed()));
}

void RedSister::shout() {
    dir = 1;
    state = kShouting;
    skin->stopAllActions();
    auto done = engine::CallFunc::create([this] {
        // Idle comes first, so listeners to the event already find her with dir 0 and state kIdle.
        idle();
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("shoutCat");
    });
    if (shoutAnim != nullptr) {
        engine::Action* shouting = engine::Sequence::create(
            engine::Repeat::create(engine::Animate::create(shoutAnim), kShoutTimes), done);
        // The tag goes on the whole sequence, so its duration spans all the repeats.
        shouting->setTag(kShoutTag);
        skin->runAction(shouting);
    } else {
        // Without the shout pictures she still ends her shouting, at once.
        skin->runAction(done);
    }
}
