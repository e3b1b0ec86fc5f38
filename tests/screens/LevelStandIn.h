#pragma once

#include <string>
#include <vector>

#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "layout/AgentCreater.h"
#include "screens/SceneFactory.h"
#include "state/GameData.h"
#include "tests/screens/ScreenTestSupport.h"

namespace testsupport {

// Until the levels exist, the overlays are pushed over this: a scene with a
// layer holding a picture, and a red band along the top so a picture of it
// shows which way up it is. SceneFactory::sceneGame() builds one too, named
// after the level it stands for.
class LevelStandInTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        loadMenuSheet();
        SceneFactory::setGameSceneMaker([this] {
            mLevelsBuilt.push_back(GameData::getLevelNum());
            return makeLevel();
        });
    }
    void TearDown() override {
        SceneFactory::setGameSceneMaker(nullptr);
        ScreenTest::TearDown();
    }

    // The start screen loads the menu pictures; screens opened straight away
    // need them too.
    static void loadMenuSheet() {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/uires.plist");
    }
    // A fresh engine between the cases of a table.
    void resetEngine() {
        mDriver.reset();
        loadMenuSheet();
        mHost.clear();
    }

    static engine::Scene* makeLevel() {
        auto* scene = engine::Scene::create();
        auto* layer = engine::Layer::create();
        layer->setName("level" + std::to_string(GameData::getLevelNum()));
        if (auto* picture = AgentCreater::getSprite("select.bkg")) {
            layer->addChild(picture);
        }
        auto* band = engine::LayerColor::create(engine::Color4B{220, 30, 30, 255}, 800, 60);
        band->setPosition(0, 420);
        band->setName("level.band");
        layer->addChild(band);
        scene->addChild(layer);
        return scene;
    }

    // Level `level` running, won or lost or paused under `overlay`.
    engine::Scene* playLevelUnder(int level, engine::Scene* (*overlay)()) {
        GameData::setLevelNum(level);
        mLevel = makeLevel();
        mDriver.runScene(mLevel);
        SceneFactory::pushOverlay(overlay());
        mDriver.step();
        return mLevel;
    }

    engine::Director* director() const { return engine::Director::getInstance(); }
    std::size_t sceneCount() const { return director()->getSceneCount(); }
    void answer(int number) {
        director()->getEventDispatcher()->dispatchCustomEvent("delayMessage", &number);
    }
    std::size_t delayListeners() const {
        return director()->getEventDispatcher()->getCustomListenerCount("delayMessage");
    }
    // The level stand-in the player sees now, or null.
    engine::Node* shownLevel(int level) const {
        auto* scene = shownScene();
        return scene == nullptr ? nullptr : scene->getChildByName("level" + std::to_string(level));
    }

    engine::Scene* mLevel = nullptr;
    std::vector<int> mLevelsBuilt;
};

} // namespace testsupport
