#include "levels/LevelSupport.h"

#include "engine/events/EventCustom.h"

int payload(engine::EventCustom* event, int fallback) {
    const auto* value = event ? static_cast<const int*>(event->getUserData()) : nullptr;
    return value ? *value : fallback;
}
