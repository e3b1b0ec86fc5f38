/*
 * Checks in all eight levels that actions run through an item follow the game speed. Each case
 * starts a level, doubles the speed with the fold button, and gives a tagged one-second delay to
 * every item whose sprite is running. The probes must still be there shortly before half a second
 * of frames has passed and be gone shortly after.
 */
#include "tests/levels/LevelTestSupport.h"

#include <map>
#include <memory>
#include <ostream>

#include "adventure/GameScene.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Sprite.h"

// The speed buttons scale the level's own action manager, so an item's
// action runs at the game speed only when the item was put on it.
namespace {

struct LevelCase {
    int number;
    const char* name;
    void (*reset)();
};

const LevelCase kLevels[] = {
    {1, "LevelOne", GameData::resetLevelOne},     {2, "LevelTwo", GameData::resetLevelTwo},
    {3, "LevelThree", GameData::resetLevelThree}, {4, "LevelFour", GameData::resetLevelFour},
    {5, "LevelFive", GameData::resetLevelFive},   {6, "LevelSix", GameData::resetLevelSix},
    {7, "LevelSeven", GameData::resetLevelSeven}, {8, "LevelEight", GameData::resetLevelEight},
};

void PrintTo(const LevelCase& level, std::ostream* os) {
    *os << level.name;
}

// Marks the probe so it can be looked up among whatever other actions the sprite is running.
constexpr int kProbeTag = 7001;

class ItemSpeedTest : public ::testing::TestWithParam<LevelCase> {
protected:
    void TearDown() override {
        engine::Device::clearLanguageOverride();
        // The speed is static and outlives the test, so it is put back here, where it is reset
        // even after a failed assertion; otherwise the next test would begin at double speed.
        GameData::GameSpeed = 1.0f;
    }

    engine::testing::HeadlessDriver mDriver;
    testsupport::RecordingHost mHost;
};

// At speed 2 a one-second action of every item is over in thirty frames,
// and not before.
TEST_P(ItemSpeedTest, EveryItemsActionRunsAtTheGameSpeed) {
    const LevelCase& level = GetParam();
    levelstest::prepareGame();
    level.reset();
    auto* scene = levelstest::startLevel<GameScene>(mDriver, level.number, level.name);
    ASSERT_NE(scene, nullptr);
    scene->foldCallback(mDriver.findNodeByName("fold1"));
    ASSERT_EQ(GameData::GameSpeed, 2.0f);

    std::map<int, engine::Sprite*> probed;
    for (const auto& [key, item] : scene->getItems()) {
        engine::Sprite* sprite = item ? item->getSprite() : nullptr;
        // Items left out here are not in the map, so the later checks judge only sprites that were
        // given a probe.
        if (sprite == nullptr || !sprite->isRunning()) {
            continue;
        }
        engine::Action* probe = engine::DelayTime::create(1.0f);
        probe->setTag(kProbeTag);
        item->runAction(probe);
        probed[key] = sprite;
    }
    // With nothing probed, both loops below would pass without checking anything.
    ASSERT_FALSE(probed.empty());

    // At 60 frames a second and speed 2, 28 frames make 56/60 of a second, so the delay is still
    // running; the 3 more below make 62/60, just past its end.
    mDriver.step(28);
    for (const auto& [key, sprite] : probed) {
        EXPECT_NE(sprite->getActionByTag(kProbeTag), nullptr) << "item " << key << " ran ahead of the game";
    }
    mDriver.step(3);
    for (const auto& [key, sprite] : probed) {
        EXPECT_EQ(sprite->getActionByTag(kProbeTag), nullptr)
            << "item " << key << " is behind the game speed";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ItemSpeedTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in this
                             // suffix and needs it to be unique, which the level names satisfy.
                             return std::string(info.param.name);
                         });

} // namespace
