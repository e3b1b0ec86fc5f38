#pragma once

#include <gtest/gtest.h>

#include <string>

#include "adventure/GameUI.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/HeadlessDriver.h"
#include "layout/AgentCreater.h"
#include "levels/LevelOne.h"
#include "levels/LevelSceneMaker.h"
#include "state/GameData.h"
#include "tests/support/RecordingHost.h"

namespace testsupport {

// Level one built as the game builds it, with the built assets, past its
// tips board and opening zoom, so touch is on.
class LevelOneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setAssetRoot(VELORINE_ASSET_DIR);
        AgentCreater::initialize();
        engine::Device::setLanguageOverride(engine::LanguageType::ENGLISH);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("publicres.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/uires.plist");
        GameData::resetLevelOne();
        GameData::HaveSound = true;
        GameData::IsEnglish = true;
        GameData::LimitLevel = 1;
        GameData::setLevelNum(1);
        mDriver.runScene(LevelSceneMaker::makeScene());
        mLevel = level();
        ASSERT_NE(mLevel, nullptr);
        mLevel->tipsCallback();
        // Board out (0.8 s), then the zoom there and back (6 s).
        mDriver.step(420);
        ASSERT_TRUE(mLevel->isTouchEnabled());
    }
    void TearDown() override { engine::Device::clearLanguageOverride(); }

    LevelOne* level() const {
        auto* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<LevelOne*>(scene->getChildByName("LevelOne")) : nullptr;
    }
    Velorine& heroine() const { return *mLevel->getVelorine(); }
    // Puts her somewhere at once, standing.
    void place(int section, float x, float y) {
        heroine().setInSceneNum(section);
        heroine().setPostion(engine::Vec2(x, y));
        heroine().idle();
    }
    int countAudio(const std::string& op, const std::string& file) const {
        int n = 0;
        for (const auto& call : mDriver.recordedAudio()) {
            if (call.op == op && call.file.find(file) != std::string::npos) {
                ++n;
            }
        }
        return n;
    }

    engine::testing::HeadlessDriver mDriver;
    RecordingHost mHost;
    LevelOne* mLevel = nullptr;
};

} // namespace testsupport
