/*
 * Runs the cat through sleeping, waking, eating and leaving, each waking state being a looping
 * animation together with the flags isUsed, isBeTouched and fed. setBeTouched() wakes it and
 * starts a one-second wait for a miaow, which setNoTouched() undoes as long as isUsed is not set.
 * An accepted tap in callBack() replaces that wait with eating and a six-second one. Both waits
 * are actions on the sprite, so a call to loop() or stop() cancels them; both end in miaow()
 * followed by a "miaow" event. doze() clears isUsed but keeps fed, and the cycle can start again.
 */
#include "actors/Cat.h"

#include "adventure/GameScene.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "state/GameData.h"

namespace {

constexpr int kCatType = 50;
constexpr float kWakeMiaowDelay = 1.0f;
constexpr float kFedMiaowDelay = 6.0f;
// The bar under the fish bubble, in the bubble's own points.
constexpr float kWakeBarHeight = 8.0f;
constexpr float kWakeBarGap = 4.0f;
// The fish bubble without a fish to give: dimmed, as a tool not yet held.
const engine::Color3B kNoFishTint(150, 150, 150);

// Sends the address of its own parameter, so a listener has to read the number while the event is
// being dispatched; the pointer is dead afterwards.
void postMiaow(int value) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("miaow", &value);
}

} // namespace

std::unique_ptr<Cat> Cat::create(engine::ActionManager* actions) {
    std::unique_ptr<Cat> cat(new Cat());
    if (!cat->init(actions)) {
        return nullptr;
    }
    return cat;
}

// The missing picture is the one thing that makes this fail. A missing animation is kept as null,
// and loop() then leaves the sprite with no action running.
bool Cat::init(engine::ActionManager* actions) {
    itemType = kCatType;
    name = "cat";
    sprite = AgentCreater::getSpriteByPlist(name);
    if (sprite == nullptr) {
        engine::log("The cat has no picture");
        return false;
    }
    sprite->retain();
    // Done before the sprite gets its first action, so its loops and both miaow waits run in the
    // manager passed in.
    if (actions != nullptr) {
        sprite->setActionManager(actions);
    }
    button = AgentCreater::getMenuItemImageByPlist("cat.btn");
    if (button != nullptr) {
        button->retain();
        button->setCallback([this](engine::Ref*) { callBack(); });
    }
    resumeListener();
    // Comes after the button is made, because the bar takes its width from the button and becomes
    // its child.
    addWakeBar(actions);

    setWalkAnim(AgentCreater::getAnimationByPlist("cat.walk"));
    setMiaowAnim(AgentCreater::getAnimationByPlist("cat.miaow"));
    setIdleAnim(AgentCreater::getAnimationByPlist("cat.idle"));
    setEatAnim(AgentCreater::getAnimationByPlist("cat.eat"));

    // The bubble is a child so it follows the cat; it keeps the default
    // action manager.
    sleepBubble = engine::Sprite::create();
    sleepBubble->setScale(0.5f);
    sleepBubble->setPosition(AgentCreater::getLayoutPoint("cat.sleep"));
    if (engine::Animation* sleep = AgentCreater::getAnimationByPlist("sleep.anim")) {
        sleepBubble->runAction(engine::RepeatForever::create(engine::Animate::create(sleep)));
    }
    sprite->addChild(sleepBubble);
    return true;
}

Cat::~Cat() {
    // Storing null makes hold() give back the reference each setter took.
    for (engine::Animation** slot : {&idleAnim, &eatAnim, &miaowAnim, &walkAnim}) {
        hold(*slot, nullptr);
    }
}

void Cat::setBeTouched() {
    if (isUsed) {
        return;
    }
    sleepBubble->setVisible(false);
    isBeTouched = true;
    showButton(true);
    if (engine::Node* bubble = button->getNormalImage()) {
        // Bright under the same two conditions on which callBack() accepts the tap: a fish in
        // hand, or a cat already fed.
        bubble->setColor(GameData::getHaveFish() || fed ? engine::Color3B::WHITE : kNoFishTint);
    }
    // Has to come before the delay below is started, since loop() stops every action on the sprite
    // and would cancel the wait.
    loop(idleAnim);
    // A cat that has had fish wakes content and only waits for the rest.
    if (fed) {
        return;
    }
    showWakeBar(true);
    sprite->runAction(
        engine::Sequence::create(engine::DelayTime::create(kWakeMiaowDelay), engine::CallFunc::create([this] {
                                     // The sound starts before the event goes out, so a listener
                                     // that answers with leave() finds the effect's id set and can
                                     // stop it.
                                     miaow();
                                     postMiaow(kMiaowWoken);
                                 })));
}

// Does nothing once isUsed is set, so going away neither interrupts the meal nor silences a cat
// that is already miaowing.
void Cat::setNoTouched() {
    if (isUsed) {
        return;
    }
    sleepBubble->setVisible(true);
    isBeTouched = false;
    showButton(false);
    showWakeBar(false);
    // Also cancels the miaow still waiting for its second.
    stop();
    showLayoutFrame("cat");
}

void Cat::callBack() {
    // Fed during the failure zoom, the cat would still take the fish.
    if (!GameScene::takesWorldTap(button)) {
        return;
    }
    // Without a fish the tap is still answered: the refusal a locked thing
    // gives, over the dimmed bubble.
    if (!GameData::getHaveFish() && !fed) {
        AgentCreater::playEffect("unlock");
        return;
    }
    showButton(false);
    showWakeBar(false);
    isUsed = true;
    fed = true;
    // Also cancels the waking miaow if the tap came within its second; kMiaowFed is then the only
    // value posted. After a later tap both values have been posted.
    loop(eatAnim);
    post("tipClick");
    sprite->runAction(
        engine::Sequence::create(engine::DelayTime::create(kFedMiaowDelay), engine::CallFunc::create([this] {
                                     miaow();
                                     postMiaow(kMiaowFed);
                                 })));
}

void Cat::miaow() {
    // A cat fed after waking miaows twice; one loop at a time, or leave()
    // could only silence the second.
    AgentCreater::stopEffect(miaowEffectId);
    miaowEffectId = AgentCreater::playEffect("catMiaow", true);
    // Uses up a cat that was woken but not fed, so setNoTouched() no longer sends it to sleep.
    // callBack() does not test isUsed, so it can still be fed.
    isUsed = true;
    showWakeBar(false);
    loop(miaowAnim);
}

void Cat::leave() {
    AgentCreater::stopEffect(miaowEffectId);
    miaowEffectId = 0;
    stop();
    sprite->setFlippedX(true);
    loop(walkAnim);
}

// Unlike setNoTouched() this also works on a used cat, and clearing isUsed is what lets
// setBeTouched() answer again.
void Cat::doze() {
    AgentCreater::stopEffect(miaowEffectId);
    miaowEffectId = 0;
    isUsed = false;
    isBeTouched = false;
    showButton(false);
    showWakeBar(false);
    stop();
    showLayoutFrame("cat");
    sleepBubble->setVisible(true);
}

void Cat::setPostionX(float x) {
    sprite->setPositionX(x);
}

float Cat::getPostionX() const {
    return sprite->getPositionX();
}

void Cat::removeFromParentAndCleanup(bool cleanup) {
    sprite->removeFromParentAndCleanup(cleanup);
}

engine::Animation* Cat::getIdleAnim() {
    return idleAnim;
}
void Cat::setIdleAnim(engine::Animation* animation) {
    hold(idleAnim, animation);
}
engine::Animation* Cat::getEatAnim() {
    return eatAnim;
}
void Cat::setEatAnim(engine::Animation* animation) {
    hold(eatAnim, animation);
}
engine::Animation* Cat::getMiaowAnim() {
    return miaowAnim;
}
void Cat::setMiaowAnim(engine::Animation* animation) {
    hold(miaowAnim, animation);
}
engine::Animation* Cat::getWalkAnim() {
    return walkAnim;
}
void Cat::setWalkAnim(engine::Animation* animation) {
    hold(walkAnim, animation);
}

void Cat::addWakeBar(engine::ActionManager* actions) {
    if (button == nullptr) {
        return;
    }
    const float width = button->getContentSize().width;
    wakeBar = engine::LayerColor::create(engine::Color4B(255, 170, 40, 235), width, kWakeBarHeight);
    if (wakeBar == nullptr) {
        return;
    }
    wakeBar->setName("cat.wakebar");
    // It drains at the game's speed, as the miaow it counts down to comes.
    if (actions != nullptr) {
        wakeBar->setActionManager(actions);
    }
    wakeBar->setPosition(0, -kWakeBarHeight - kWakeBarGap);
    auto* back = engine::LayerColor::create(engine::Color4B(60, 35, 20, 200), width, kWakeBarHeight);
    if (back != nullptr) {
        back->setPosition(0, -kWakeBarHeight - kWakeBarGap);
        back->setName("cat.wakebar.back");
        back->setVisible(false);
        button->addChild(back);
    }
    wakeBar->setVisible(false);
    button->addChild(wakeBar, 1);
}

void Cat::showWakeBar(bool shown) {
    if (wakeBar == nullptr) {
        return;
    }
    // Ends a drain left over from an earlier waking; otherwise it would go on shrinking the bar
    // after the scale is put back to 1.
    wakeBar->stopAllActions();
    wakeBar->setVisible(shown);
    if (engine::Node* back = button->getChildByName("cat.wakebar.back")) {
        back->setVisible(shown);
    }
    if (shown) {
        wakeBar->setScaleX(1.0f);
        wakeBar->runAction(engine::ScaleTo::create(kWakeMiaowDelay, 0.0f, 1.0f));
    }
}

void Cat::stop() {
    sprite->stopAllActions();
}

void Cat::loop(engine::Animation* animation) {
    stop();
    if (animation != nullptr) {
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
}

// Retains the new animation before releasing the old one, so storing the one already held cannot
// drop its last reference in between.
void Cat::hold(engine::Animation*& slot, engine::Animation* animation) {
    if (animation) {
        animation->retain();
    }
    if (slot) {
        slot->release();
    }
    slot = animation;
}
