/*
 * Runs a cat that idles, can be made to miaow once and can be sent off to play. beTouched() works
 * only while canTouch holds and isBusy is clear, and nothing here clears isBusy again. runTo()
 * shuts off touches, silences the miaow and loops the walk during the move, then the play
 * animation. miaowing tells whether miaowEffectId names a sound still looping, so stopMiaow() may
 * be called at any time.
 */
#include "actors/CatEx.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "layout/AgentCreater.h"

namespace {

constexpr float kRunTime = 2.0f;
constexpr float kMiaowDelay = 0.5f;

} // namespace

std::unique_ptr<CatEx> CatEx::create(engine::ActionManager* actions) {
    std::unique_ptr<CatEx> cat(new CatEx());
    if (!cat->init(actions)) {
        return nullptr;
    }
    return cat;
}

bool CatEx::init(engine::ActionManager* actions) {
    setWalkAnim(AgentCreater::getAnimationByPlist("cat.walk"));
    setMiaowAnim(AgentCreater::getAnimationByPlist("cat.miaow"));
    setIdleAnim(AgentCreater::getAnimationByPlist("cat.idle"));
    setPlayAnim(AgentCreater::getAnimationByPlist("cat.play"));
    // The skin is created without a picture; its frames come from the idle loop started next.
    initSkin(engine::Sprite::create(), actions, AgentCreater::getLayoutPoint("cat.ex"));
    loopAnimation(idleAnim);
    return true;
}

void CatEx::stopMiaow() {
    if (miaowing) {
        AgentCreater::stopEffect(miaowEffectId);
        miaowing = false;
    }
}

CatEx::~CatEx() {
    stopMiaow();
    for (engine::Animation** slot : {&idleAnim, &miaowAnim, &walkAnim, &playAnim}) {
        hold(*slot, nullptr);
    }
}

engine::Animation* CatEx::getWalkAnim() {
    return walkAnim;
}
void CatEx::setWalkAnim(engine::Animation* animation) {
    hold(walkAnim, animation);
}
engine::Animation* CatEx::getIdleAnim() {
    return idleAnim;
}
void CatEx::setIdleAnim(engine::Animation* animation) {
    hold(idleAnim, animation);
}
engine::Animation* CatEx::getMiaowAnim() {
    return miaowAnim;
}
void CatEx::setMiaowAnim(engine::Animation* animation) {
    hold(miaowAnim, animation);
}
engine::Animation* CatEx::getPlayAnim() {
    return playAnim;
}
void CatEx::setPlayAnim(engine::Animation* animation) {
    hold(playAnim, animation);
}

void CatEx::runTo(const engine::Vec2& point) {
    // Off after the fruit it miaows no more.
    stopMiaow();
    canTouch = false;
    loopAnimation(walkAnim);
    // The move takes two seconds whatever the distance, and the play loop starts on arrival.
    skin->runAction(engine::Sequence::create(engine::MoveTo::create(kRunTime, point),
                                             engine::CallFunc::create([this] { loopAnimation(playAnim); })));
}

void CatEx::beTouched() {
    if (!canTouch || isBusy) {
        return;
    }
    isBusy = true;
    loopAnimation(miaowAnim);
    // It miaows until it runs off after a fruit, or the level ends.
    miaowEffectId = AgentCreater::playEffect("catMiaow", true);
    miaowing = true;
    // The event follows the sound by half a second and carries no value, unlike the one Cat posts,
    // so a listener serving both must accept a missing payload.
    skin->runAction(engine::Sequence::create(
        engine::DelayTime::create(kMiaowDelay), engine::CallFunc::create([] {
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("miaow");
        })));
}
