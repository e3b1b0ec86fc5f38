#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "adventure/GameUI.h"
#include "adventure/Item.h"
#include "adventure/Velorine.h"

#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/HeadlessDriver.h"
#include "layout/AgentCreater.h"
#include "levels/LevelSceneMaker.h"
#include "state/GameData.h"
#include "tests/support/RecordingHost.h"

namespace levelstest {

constexpr int kFramesPerSecond = 60;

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

// How far below that row a board of the world stands, so that it reads as
// the world's and not as one of the HUD's buttons.
constexpr float kBelowTopButtons = 16.0f;

// The lowest edge, in screen points, of the row of buttons along the top
// of the running level scene: speed, walkthrough and pause.
inline float topButtonsRowBottom(const engine::testing::HeadlessDriver& driver) {
    std::vector<engine::Rect> buttons;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
        if (const auto* hud = dynamic_cast<const GameUI*>(child)) {
            buttons = hud->getButtonRects();
        }
    }
    if (const engine::Node* speed = driver.findNodeByName("fold1")) {
        buttons.push_back(GameUI::screenRect(speed));
    }
    EXPECT_EQ(buttons.size(), 3u) << "speed, walkthrough and pause";
    float bottom = engine::Director::getInstance()->getWinSize().height;
    for (const engine::Rect& button : buttons) {
        bottom = std::min(bottom, button.getMinY());
    }
    return bottom;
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

// A level, `Level` being its layer, built as the game builds it from a
// launched game (see prepareGame) and past its tips board and opening zoom,
// so touch is on.
template <typename Level> class LevelTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Device::clearLanguageOverride(); }

    // The game launched, then a fresh play of level `number`, whose layer is
    // named `name`; `reset` puts the level's state back as a new play has it.
    void start(int number, const std::string& name, std::function<void()> reset) {
        mNumber = number;
        mName = name;
        mReset = std::move(reset);
        prepareGame();
        restart();
    }
    // Another fresh play in the same game, as a replay makes it: the play
    // before goes with its tools.
    void restart() {
        mReset();
        mLevel = startLevel<Level>(mDriver, mNumber, mName);
        ASSERT_NE(mLevel, nullptr);
        ASSERT_TRUE(mLevel->isTouchEnabled());
    }

    Velorine& heroine() const { return *mLevel->getVelorine(); }
    // Stands her at once at (x, y) of `section`, in the layer she is in.
    void place(int section, float x, float y) {
        heroine().setInSceneNum(section);
        heroine().setPostion(engine::Vec2(x, y));
        heroine().idle();
    }
    // The same in the world layer `world`, which shows instead of hers, as
    // after a door.
    void place(engine::Node* world, int section, float x, float y) {
        if (heroine().getParent() != world) {
            heroine().getParent()->setVisible(false);
            heroine().switchDisplay(world);
            world->setVisible(true);
        }
        place(section, x, y);
    }
    void tap(int key) {
        Item* item = mLevel->getItem(key);
        ASSERT_NE(item, nullptr) << "item " << key;
        item->callBack();
    }
    void seconds(float s) { mDriver.step(static_cast<int>(s * kFramesPerSecond)); }
    // Recorded audio calls `op` of a file whose name holds `file`.
    int countAudio(const std::string& op, const std::string& file) const {
        int n = 0;
        for (const auto& call : mDriver.recordedAudio()) {
            if (call.op == op && call.file.find(file) != std::string::npos) {
                ++n;
            }
        }
        return n;
    }
    int countAudio(const std::string& file) const { return countAudio("playEffect", file); }

    engine::testing::HeadlessDriver mDriver;
    testsupport::RecordingHost mHost;
    Level* mLevel = nullptr;

private:
    int mNumber = 0;
    std::string mName;
    std::function<void()> mReset;
};

} // namespace levelstest
