#pragma once

namespace engine {
class Scene;
}

// Builds the scene of the level being played, for SceneFactory::sceneGame():
// the HUD first at z-order 1, then the level layer of GameData::getLevelNum()
// under it at z-order 0. A level that is not built yet gets the HUD alone.
class LevelSceneMaker {
public:
    static engine::Scene* makeScene();
};
