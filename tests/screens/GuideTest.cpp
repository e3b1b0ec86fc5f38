#include <gtest/gtest.h>

#include <vector>

#include "screens/Guide.h"
#include "state/GameData.h"
#include "tests/screens/LevelStandIn.h"

namespace {

using Codes = std::vector<int>;

class GuideTest : public testsupport::LevelStandInTest {};

TEST_F(GuideTest, PageOfTheLevelComesDownAndGoesBackUpWithItsCloseButton) {
    playLevelUnder(3, &SceneFactory::sceneGuide);
    EXPECT_EQ(mHost.codes(), (Codes{7, 6, 10007}));
    auto* page = mDriver.findNodeByName("guide3", true);
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->getPositionX(), 400.0f, 0.01f);
    // The page starts above the 480 point high screen and comes to rest at its middle, 240.
    EXPECT_GT(page->getPositionY(), 700.0f);
    auto* close = mDriver.findNodeByName("close", true);
    ASSERT_NE(close, nullptr);

    mDriver.step(60);
    EXPECT_NEAR(page->getPositionY(), 240.0f, 0.01f);
    const engine::Vec2 down = engine::testing::worldCentre(close);
    EXPECT_LT(down.y, 480.0f) << "the close button came down with the page";

    mHost.clear();
    mDriver.tap(down);
    mDriver.tap(down); // a second press while the page leaves
    // Two presses, one code: the second is ignored once the page is leaving.
    EXPECT_EQ(mHost.codes(), (Codes{32}));
    // After 50 frames the guide is still on top and moving; 10 more finish the slide and remove
    // it, leaving the level.
    mDriver.step(50);
    EXPECT_EQ(sceneCount(), 2u);
    EXPECT_GT(engine::testing::worldCentre(close).y, down.y);
    mDriver.step(10);
    EXPECT_EQ(sceneCount(), 1u);
    EXPECT_EQ(director()->getRunningScene(), mLevel);
    // Counts cannot be negative, so a sum of 0 means the music was neither paused nor resumed.
    EXPECT_EQ(countAudio("pauseBackgroundMusic") + countAudio("resumeBackgroundMusic"), 0);
}

TEST_F(GuideTest, MissingWalkthroughPictureStillLetsThePlayerOut) {
    playLevelUnder(9, &SceneFactory::sceneGuide);
    mDriver.step(60);
    auto* close = mDriver.findNodeByName("close", true);
    ASSERT_NE(close, nullptr);
    mDriver.tap(engine::testing::worldCentre(close));
    mDriver.step(62);
    EXPECT_EQ(sceneCount(), 1u);
    EXPECT_EQ(director()->getRunningScene(), mLevel);
}

} // namespace
