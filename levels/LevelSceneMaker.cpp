/*
 * Puts a game scene together from the HUD and one level layer, which makeLevel() picks by number
 * from 1 to 8. Either part may be missing: a null HUD or layer is left out and the scene is still
 * returned, so the caller gets null only when the scene itself could not be made.
 */
#include "levels/LevelSceneMaker.h"

#include <set>

#include "adventure/GameUI.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "levels/LevelEight.h"
#include "levels/LevelFive.h"
#include "levels/LevelFour.h"
#include "levels/LevelOne.h"
#include "levels/LevelSeven.h"
#include "levels/LevelSix.h"
#include "levels/LevelThree.h"
#include "levels/LevelTwo.h"
#include "state/GameData.h"

namespace {

engine::Layer* makeLevel(int level) {
    switch (level) {
    case 1:
        return LevelOne::create();
    case 2:
        return LevelTwo::create();
    case 3:
        return LevelThree::create();
    case 4:
        return LevelFour::create();
    case 5:
        return LevelFive::create();
    case 6:
        return LevelSix::create();
    case 7:
        return LevelSeven::create();
    case 8:
        return LevelEight::create();
    default: {
        // Said once per level, not at every replay.
        static std::set<int> told;
        // insert() reports true in second just for a number not yet in the set, and the static set
        // outlives the scenes.
        if (told.insert(level).second) {
            engine::log("Level %d is not in the game yet; its scene has the HUD only", level);
        }
        return nullptr;
    }
    }
}

} // namespace

engine::Scene* LevelSceneMaker::makeScene() {
    auto* scene = engine::Scene::create();
    if (scene == nullptr) {
        return nullptr;
    }
    if (GameUI* hud = GameUI::create()) {
        scene->addChild(hud, 1);
    }
    const int level = GameData::getLevelNum();
    engine::Layer* layer = makeLevel(level);
    if (layer != nullptr) {
        scene->addChild(layer, 0);
    } else if (level == 1) {
        engine::log("Level %d could not be built", level);
    }
    return scene;
}
