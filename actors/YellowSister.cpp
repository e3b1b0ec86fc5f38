/*
 * Builds a sister who loops one walk animation from the moment she is made: init sets the
 * animation and a blank skin before starting the loop, and stop starts that loop again.
 */
#include "actors/YellowSister.h"

#include "engine/core/Sprite.h"
#include "layout/AgentCreater.h"

std::unique_ptr<YellowSister> YellowSister::create(engine::ActionManager* actions) {
    std::unique_ptr<YellowSister> sister(new YellowSister());
    if (!sister->init(actions)) {
        return nullptr;
    }
    return sister;
}

bool YellowSister::init(engine::ActionManager* actions) {
    setWalkAnim(AgentCreater::getAnimationByPlist("sister.walk"));
    initSkin(engine::Sprite::create(), actions, AgentCreater::getLayoutPoint("sister.pos"));
    loopAnimation(walkAnim);
    return true;
}

void YellowSister::stop() {
    loopAnimation(walkAnim);
}
