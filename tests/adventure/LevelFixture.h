#pragma once

#include "adventure/GameUI.h"
#include "engine/services/Scheduler.h"
#include "tests/adventure/AdventureFixture.h"
#include "tests/adventure/TestLevel.h"

// The level scene as the game builds it: the HUD at z-order 1 over the
// test level at 0.
class LevelTest : public AdventureTest {
protected:
    // Past the tips board and the opening zoom unless told otherwise.
    TestLevel* start(bool intoPlay = true) {
        scene = engine::Scene::create();
        ui = GameUI::create();
        scene->addChild(ui, 1);
        level = TestLevel::create();
        scene->addChild(level, 0);
        driver.runScene(scene);
        if (intoPlay) {
            level->tipsCallback();
            driver.step(frames(0.8f + 6.0f) + 2);
        }
        return level;
    }

    Velorine& heroine() const { return *level->getVelorine(); }

    void setSpeed(float speed) {
        GameData::GameSpeed = speed;
        level->getLevelScheduler()->setTimeScale(speed);
    }

    // Steps until she stands still (or the frames run out).
    void walkOut(int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && heroine().getState() == Velorine::kStateWalk; ++i) {
            driver.step();
        }
    }

    engine::Scene* scene = nullptr;
    GameUI* ui = nullptr;
    TestLevel* level = nullptr;
};
