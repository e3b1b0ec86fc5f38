#include "screens/SceneFactory.h"

#include <string>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/services/Log.h"
#include "screens/GameStart.h"

// Screens that are still being written are stood in for by an empty layer
// that carries the screen's name, so the flow can be walked already.
#ifdef VELORINE_HAS_SELECTLEVEL
#include "screens/SelectLevel.h"
#endif
#ifdef VELORINE_HAS_STORYSHOW
#include "screens/StoryShow.h"
#endif
#ifdef VELORINE_HAS_SUCCESS
#include "screens/Success.h"
#endif
#ifdef VELORINE_HAS_FAIL
#include "screens/Fail.h"
#endif
#ifdef VELORINE_HAS_PAUSE
#include "screens/Pause.h"
#endif
#ifdef VELORINE_HAS_GUIDE
#include "screens/Guide.h"
#endif

namespace {

SceneFactory::GameSceneMaker& gameSceneMaker() {
    static SceneFactory::GameSceneMaker maker;
    return maker;
}

engine::Layer* standIn(const char* name) {
    auto* layer = engine::Layer::create();
    if (layer != nullptr) {
        layer->setName(name);
    }
    return layer;
}

// An empty scene with the layer added when it could be made.
template <typename L> engine::Scene* sceneWith(L* layer) {
    auto* scene = engine::Scene::create();
    if (scene != nullptr && layer != nullptr) {
        scene->addChild(layer);
    }
    return scene;
}

bool usable(engine::Scene* scene, const char* move) {
    if (scene == nullptr) {
        engine::log("%s: no scene to show, staying where we are", move);
        return false;
    }
    return true;
}

} // namespace

engine::Scene* SceneFactory::sceneGameStart() {
    return sceneWith(GameStart::create());
}

engine::Scene* SceneFactory::sceneSelectLevel() {
#ifdef VELORINE_HAS_SELECTLEVEL
    return sceneWith(SelectLevel::create());
#else
    return sceneWith(standIn("SelectLevel"));
#endif
}

engine::Scene* SceneFactory::sceneStoryShow() {
#ifdef VELORINE_HAS_STORYSHOW
    return sceneWith(StoryShow::create());
#else
    return sceneWith(standIn("StoryShow"));
#endif
}

engine::Scene* SceneFactory::sceneSuccess() {
#ifdef VELORINE_HAS_SUCCESS
    return sceneWith(Success::create());
#else
    return sceneWith(standIn("Success"));
#endif
}

engine::Scene* SceneFactory::sceneFail() {
#ifdef VELORINE_HAS_FAIL
    return sceneWith(Fail::create());
#else
    return sceneWith(standIn("Fail"));
#endif
}

engine::Scene* SceneFactory::scenePause() {
#ifdef VELORINE_HAS_PAUSE
    return sceneWith(Pause::create());
#else
    return sceneWith(standIn("Pause"));
#endif
}

engine::Scene* SceneFactory::sceneGuide() {
#ifdef VELORINE_HAS_GUIDE
    return sceneWith(Guide::create());
#else
    return sceneWith(standIn("Guide"));
#endif
}

engine::Scene* SceneFactory::sceneGame() {
    if (auto& maker = gameSceneMaker()) {
        return maker();
    }
    static bool told = false;
    if (!told) {
        told = true;
        engine::log("no level scene maker registered; showing an empty level");
    }
    return sceneWith(standIn("GameScene"));
}

void SceneFactory::setGameSceneMaker(GameSceneMaker maker) {
    gameSceneMaker() = std::move(maker);
}

void SceneFactory::replaceWithFade(engine::Scene* scene) {
    if (!usable(scene, "replace")) {
        return;
    }
    if (auto* fade = engine::TransitionFade::create(SwitchTime, scene)) {
        engine::Director::getInstance()->replaceScene(fade);
    } else {
        engine::Director::getInstance()->replaceScene(scene);
    }
}

void SceneFactory::replaceNow(engine::Scene* scene) {
    if (usable(scene, "replace")) {
        engine::Director::getInstance()->replaceScene(scene);
    }
}

void SceneFactory::pushOverlay(engine::Scene* scene) {
    if (usable(scene, "push")) {
        engine::Director::getInstance()->pushScene(scene);
    }
}

void SceneFactory::popOverlay() {
    auto* director = engine::Director::getInstance();
    // Popping the last scene would end the game; an overlay always has a level under it.
    if (director->getSceneCount() < 2) {
        engine::log("pop: no scene under this one, staying");
        return;
    }
    director->popScene();
}

void SceneFactory::popThenReplace(engine::Scene* scene) {
    if (!usable(scene, "pop and replace")) {
        return;
    }
    auto* director = engine::Director::getInstance();
    if (director->getSceneCount() >= 2) {
        director->popScene();
    }
    replaceWithFade(scene);
}
