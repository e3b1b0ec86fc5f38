#pragma once

#include <string>

#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/HeadlessDriver.h"
#include "layout/AgentCreater.h"
#include "levels/LevelSceneMaker.h"
#include "state/GameData.h"

namespace levelstest {

// What a player's launch leaves behind: the built data, the shared sheets,
// English texts, sound on and the generator seeded.
inline void prepareGame() {
    engine::FileUtils::getInstance()->setAssetRoot(VELORINE_ASSET_DIR);
    AgentCreater::initialize();
    engine::Device::setLanguageOverride(engine::LanguageType::ENGLISH);
    engine::Device::seed(1);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("publicres.plist");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/uires.plist");
    GameData::HaveSound = true;
    GameData::IsEnglish = true;
}

// Level `number` chosen in the book and started: its level layer, named
// `name`, past the tips board and the opening zoom; null when it is missing.
template <typename Level>
Level* startLevel(engine::testing::HeadlessDriver& driver, int number, const std::string& name) {
    GameData::LimitLevel = number;
    GameData::setLevelNum(number);
    driver.runScene(LevelSceneMaker::makeScene());
    auto* scene = engine::Director::getInstance()->getRunningScene();
    auto* level = scene ? dynamic_cast<Level*>(scene->getChildByName(name)) : nullptr;
    if (level != nullptr) {
        level->tipsCallback();
        driver.step(420);
    }
    return level;
}

} // namespace levelstest
