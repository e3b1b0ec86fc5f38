#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

// Builds every screen of the game as a scene holding the screen's layer, and
// keeps the one fade duration and the ways of moving between screens.
class SceneFactory {
public:
    // Seconds of every fade between screens.
    static inline float SwitchTime = 0.5f;

    static engine::Scene* sceneGameStart();
    static engine::Scene* sceneSelectLevel();
    static engine::Scene* sceneStoryShow();
    static engine::Scene* sceneSuccess();
    static engine::Scene* sceneFail();
    // The fail board with the line of `causeKey` saying why the level was
    // lost; an empty key shows the board alone.
    static engine::Scene* sceneFailBecause(const std::string& causeKey);
    static engine::Scene* scenePause();
    static engine::Scene* sceneGuide();
    // The level being played: the HUD above the level of GameData::getLevelNum().
    static engine::Scene* sceneGame();

    // The level scene is made above the screens (HUD and levels); start-up
    // registers the maker. Until then sceneGame() gives an empty scene.
    using GameSceneMaker = std::function<engine::Scene*()>;
    static void setGameSceneMaker(GameSceneMaker maker);

    // The moves between screens. Each accepts a null scene (its screen could
    // not be built) and then leaves the stack as it is, with a log line.
    // A screen replaced by the next one through a fade of SwitchTime.
    static void replaceWithFade(engine::Scene* scene);
    // Replaced at once, without a transition (story page to level).
    static void replaceNow(engine::Scene* scene);
    // An overlay over the level, without a transition.
    static void pushOverlay(engine::Scene* scene);
    // Leaves an overlay back to the level under it.
    static void popOverlay();
    // From an overlay: the overlay leaves the stack and the level under it is
    // replaced by `scene` through a fade, in one step, so the level is
    // destroyed and one scene is left.
    static void popThenReplace(engine::Scene* scene);
};
