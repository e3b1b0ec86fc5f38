#include <benchmark/benchmark.h>

#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/HeadlessDriver.h"
#include "layout/AgentCreater.h"
#include "levels/LevelOne.h"
#include "levels/LevelSceneMaker.h"
#include "state/GameData.h"

namespace {

LevelOne* startLevelOne(engine::testing::HeadlessDriver& driver) {
    engine::FileUtils::getInstance()->setAssetRoot(VELORINE_ASSET_DIR);
    AgentCreater::initialize();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("publicres.plist");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/uires.plist");
    GameData::resetLevelOne();
    GameData::setLevelNum(1);
    driver.runScene(LevelSceneMaker::makeScene());
    auto* scene = engine::Director::getInstance()->getRunningScene();
    auto* level = dynamic_cast<LevelOne*>(scene->getChildByName("LevelOne"));
    if (level != nullptr) {
        level->tipsCallback();
        driver.step(420);
    }
    return level;
}

// One frame of the level's own step (the scene base's step first), with the
// heroine walking to and fro where every test of the step runs: the upper
// floor, clear of the cat and the sister.
void BM_LevelOneStepUpperFloor(benchmark::State& state) {
    engine::testing::HeadlessDriver driver;
    LevelOne* level = startLevelOne(driver);
    if (level == nullptr) {
        state.SkipWithError("level one could not be built");
        return;
    }
    Velorine* heroine = level->getVelorine();
    heroine->setInSceneNum(2);
    heroine->setPostion(engine::Vec2(800, 460));
    int dir = 1;
    for (auto _ : state) {
        if (!heroine->getIsMoving()) {
            dir = -dir;
            heroine->walk(dir);
            heroine->setIsMoving(true);
            heroine->setDesPosX(dir > 0 ? 1000.0f : 600.0f);
        }
        level->update(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(GameData::LevelOver);
}
BENCHMARK(BM_LevelOneStepUpperFloor);

// The ground floor at the start: the item map's proximity test and the cat's.
void BM_LevelOneStepGroundFloor(benchmark::State& state) {
    engine::testing::HeadlessDriver driver;
    LevelOne* level = startLevelOne(driver);
    if (level == nullptr) {
        state.SkipWithError("level one could not be built");
        return;
    }
    for (auto _ : state) {
        level->update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LevelOneStepGroundFloor);

} // namespace

BENCHMARK_MAIN();
