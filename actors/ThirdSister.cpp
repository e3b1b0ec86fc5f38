/*
 * Plays one of two walking loops or shows a still frame, with isWithChick remembering which loop
 * applies. walk and walkwithchick set that flag and stop reads it to restart the matching loop.
 * idle and the end of sit go through standStill, which leaves the flag as it was.
 */
#include "actors/ThirdSister.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animation.h"
#include "engine/core/Sprite.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"

namespace {

constexpr const char* kStandFrame = "sister_walk_1.png";
const engine::Vec2 kSeat(690.0f, 186.0f);
constexpr float kSitTime = 0.5f;
constexpr float kSitHeight = 10.0f;

} // namespace

std::unique_ptr<ThirdSister> ThirdSister::create(engine::ActionManager* actions, int direction) {
    std::unique_ptr<ThirdSister> sister(new ThirdSister());
    if (!sister->init(actions, direction)) {
        return nullptr;
    }
    return sister;
}

bool ThirdSister::init(engine::ActionManager* actions, int direction) {
    setWalkAnim(AgentCreater::getAnimationByPlist("sister.walk"));
    setWalkCAnim(AgentCreater::getAnimationByPlist("sister.walk.c"));
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kStandFrame);
    if (sprite == nullptr) {
        engine::log("Third sister: no frame %s, she starts blank", kStandFrame);
        // An empty sprite stands in, so the skin and the hat still have something to attach to and
        // create succeeds.
        sprite = engine::Sprite::create();
    }
    initSkin(sprite, actions, AgentCreater::getLayoutPoint("sister3"));
    // Her story tells of a third sister, not the yellow one of the house
    // again: her hat rides on her frames, on her head either way she looks.
    if (engine::Sprite* hat = AgentCreater::getSpriteByPlist("sister3.hat")) {
        sprite->addChild(hat, 1);
    }
    setDir(direction);
    return true;
}

ThirdSister::~ThirdSister() {
    // walkAnim belongs to Role; only the animation added by this class is let go here.
    hold(walkCAnim, nullptr);
}

engine::Animation* ThirdSister::getWalkCAnim() {
    return walkCAnim;
}
void ThirdSister::setWalkCAnim(engine::Animation* animation) {
    hold(walkCAnim, animation);
}

void ThirdSister::walk() {
    isWithChick = false;
    loopAnimation(walkAnim);
}

void ThirdSister::walkwithchick() {
    isWithChick = true;
    loopAnimation(walkCAnim);
}

void ThirdSister::idle() {
    standStill();
}

// The target is absolute, so she lands on kSeat from wherever she stands, in one hop 10 high.
void ThirdSister::sit() {
    // Whatever she was doing goes on until she lands.
    skin->runAction(engine::Sequence::create(engine::JumpTo::create(kSitTime, kSeat, kSitHeight, 1),
                                             engine::CallFunc::create([this] { standStill(); })));
}

void ThirdSister::stop() {
    loopAnimation(isWithChick ? walkCAnim : walkAnim);
}

void ThirdSister::standStill() {
    // Stopped first, or a running loop would soon draw its next picture over the still frame.
    skin->stopAllActions();
    skin->setSpriteFrame(kStandFrame);
}
