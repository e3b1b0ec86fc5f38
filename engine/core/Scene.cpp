/*
 * Builds the autoreleased root node of a screen, sized to the Director's window and placed without
 * regard to its anchor point.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene::Scene() {
    mIgnoreAnchorPointForPosition = true;
    setContentSize(Director::getInstance()->getWinSize());
}

Scene* Scene::create() {
    auto* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
