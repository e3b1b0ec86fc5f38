/*
 * Small helpers for level code: one reads an event's int with a default, one builds an endless
 * animation.
 */
#include "levels/LevelSupport.h"

#include "engine/actions/Actions.h"
#include "engine/events/EventCustom.h"
#include "layout/AgentCreater.h"

int payload(engine::EventCustom* event, int fallback) {
    // The cast is unchecked: user data must point to a live int.
    const auto* value = event ? static_cast<const int*>(event->getUserData()) : nullptr;
    return value ? *value : fallback;
}

engine::Action* loopOf(const std::string& key) {
    engine::Animation* animation = AgentCreater::getAnimationByPlist(key);
    if (animation == nullptr) {
        return nullptr;
    }
    return engine::RepeatForever::create(engine::Animate::create(animation));
}
