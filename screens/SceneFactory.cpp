/*
 * Makes the scene for each screen and carries out the moves between them on the director's stack.
 * Each maker wraps a fresh layer in a scene, except that the level itself comes from a function
 * registered from outside. Screens replace one another, with or without a fade, while overlays are
 * pushed on top of a level and popped again. A null scene is logged and the move dropped, so the
 * player stays on the current screen.
 */
#include "screens/SceneFactory.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/services/Log.h"
#include "screens/Fail.h"
#include "screens/GameStart.h"
#include "screens/Guide.h"
#include "screens/Pause.h"
#include "screens/SelectLevel.h"
#include "screens/StoryShow.h"
#include "screens/Success.h"

namespace {

// The holder is made on first use, so a maker can be registered even while other files' statics
// are still being set up. The reference lets setGameSceneMaker assign to it.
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
    // A layer that could not be made still gives a scene, only an empty one. usable accepts it,
    // since it tests the scene and not its content.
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
    return sceneWith(SelectLevel::create());
}

engine::Scene* SceneFactory::sceneStoryShow() {
    return sceneWith(StoryShow::create());
}

engine::Scene* SceneFactory::sceneSuccess() {
    return sceneWith(Success::create());
}

engine::Scene* SceneFactory::sceneFail() {
    // With no cause key the board comes up without the line that explains the loss.
    return sceneWith(Fail::create());
}

engine::Scene* SceneFactory::sceneFailBecause(const std::string& causeKey) {
    return sceneWith(Fail::create(causeKey));
}

engine::Scene* SceneFactory::scenePause() {
    return sceneWith(Pause::create());
}

engine::Scene* SceneFactory::sceneGuide() {
    return sceneWith(Guide::create());
}

engine::Scene* SceneFactory::sceneGame() {
    if (auto& maker = gameSceneMaker()) {
        return maker();
    }
    // Keeps the log to one line however often a level is asked for.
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
    // When the fade cannot be made the scene is still shown, as a hard cut.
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
    // Checked before the pop, so a scene that could not be made leaves the overlay in place.
    if (!usable(scene, "pop and replace")) {
        return;
    }
    auto* director = engine::Director::getInstance();
    // With a level and an overlay the count is 2: the pop leaves the level on top and the
    // replacement then takes its place, so one scene remains. Replacing alone would swap out the
    // overlay and keep the old level underneath. With a single scene there is nothing to pop and
    // it is replaced directly.
    if (director->getSceneCount() >= 2) {
        director->popScene();
    }
    replaceWithFade(scene);
}
