/*
 * Keeps the mother walking to and fro over a fixed stretch and tells how long it is until she next
 * turns. init() places her, notes her starting x and starts the endless patrol; secondsToTurn()
 * works from that x and the direction the patrol sets.
 */
#include "actors/MotherIV.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Sprite.h"
#include "layout/AgentCreater.h"

namespace {

constexpr float kPatrolLength = 1020.0f;
constexpr float kPatrolTime = 30.0f;

} // namespace

std::unique_ptr<MotherIV> MotherIV::create(engine::ActionManager* actions) {
    std::unique_ptr<MotherIV> mother(new MotherIV());
    if (!mother->init(actions)) {
        return nullptr;
    }
    return mother;
}

bool MotherIV::init(engine::ActionManager* actions) {
    setWalkAnim(AgentCreater::getAnimationByPlist("mother.walk"));
    initSkin(engine::Sprite::create(), actions, AgentCreater::getLayoutPoint("mother.pos4"));
    loopAnimation(walkAnim);
    // Read after she is placed and before the patrol moves her, as it marks the right end of her
    // stretch.
    mHomeX = getPostionX();
    // Out to the left, turn, back again, turn.
    skin->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kPatrolTime, engine::Vec2(-kPatrolLength, 0.0f)),
                                 engine::CallFunc::create([this] { setDir(1); }),
                                 engine::MoveBy::create(kPatrolTime, engine::Vec2(kPatrolLength, 0.0f)),
                                 engine::CallFunc::create([this] { setDir(-1); }))));
    return true;
}

float MotherIV::secondsToTurn() const {
    // Before her first turn she is drawn facing left, walking left.
    const float left = dir == 1 ? mHomeX - getPostionX() : getPostionX() - (mHomeX - kPatrolLength);
    // Her pace is 1020 / 30 = 34 points a second, so 510 points left give 15 seconds. A slight
    // overshoot counts as 0.
    return std::max(0.0f, left) * kPatrolTime / kPatrolLength;
}

void MotherIV::stop() {
    loopAnimation(walkAnim);
}
