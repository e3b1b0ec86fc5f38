#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "adventure/GameUI.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/testing/HeadlessDriver.h"
#include "layout/AgentCreater.h"
#include "state/GameData.h"
#include "tests/levels/LevelTestSupport.h"

namespace {

// Places along the bar, as the game's layout gives them.
constexpr float kFirstPlace = 60.0f;
constexpr float kPlaceStep = 64.0f;

class BarPlacesTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        levelstest::prepareGame();
        GameData::setLevelNum(GetParam());
        auto* scene = engine::Scene::create();
        mUi = GameUI::create();
        ASSERT_NE(mUi, nullptr);
        scene->addChild(mUi, 1);
        mDriver.runScene(scene);
    }
    void TearDown() override { engine::Device::clearLanguageOverride(); }

    // The level's tools, by tag, with the place the layout gives each.
    std::vector<std::pair<float, int>> places() const {
        std::vector<std::pair<float, int>> found;
        for (const engine::Node* child : mUi->getChildren()) {
            if (child->getTag() != engine::INVALID_TAG) {
                found.emplace_back(child->getPositionX(), child->getTag());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    engine::testing::HeadlessDriver mDriver;
    GameUI* mUi = nullptr;
};

// A level's places are the first ones of the bar, one for each of its tools:
// a place skipped is a gap the tool taken last sits beyond, far from the rest.
TEST_P(BarPlacesTest, AreTheFirstOnesWithoutGaps) {
    const auto found = places();
    ASSERT_FALSE(found.empty());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE("tool " + std::to_string(found[i].second));
        EXPECT_FLOAT_EQ(found[i].first, kFirstPlace + kPlaceStep * static_cast<float>(i));
        EXPECT_FLOAT_EQ(mUi->getChildByTag(found[i].second)->getPositionY(),
                        mUi->getChildByTag(found[0].second)->getPositionY());
    }
}

// Taken in the order that puts most strain on the places (the rightmost
// first), every tool a player can hold lands next to the one before.
TEST_P(BarPlacesTest, ToolsTakenInAnyOrderSitSideBySide) {
    auto found = places();
    std::reverse(found.begin(), found.end());
    float next = kFirstPlace;
    for (const auto& [x, tag] : found) {
        int t = tag;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("tipClick", &t);
        const engine::Node* prop = mUi->getChildByTag(tag);
        // What only an opened thing gives (level one's fish and needle) is not
        // taken by itself.
        if (!prop->isVisible()) {
            continue;
        }
        SCOPED_TRACE("tool " + std::to_string(tag));
        EXPECT_FLOAT_EQ(prop->getPositionX(), next);
        next += kPlaceStep;
    }
    EXPECT_GT(next, kFirstPlace) << "no tool showed";
}

INSTANTIATE_TEST_SUITE_P(Levels, BarPlacesTest, ::testing::Range(1, 9));

} // namespace
