/*
 * Checks the page shown before a level: it takes its picture from the current level number, and
 * its ok button builds that level and makes it the running scene without a transition. The level
 * number must therefore be set before the scene is made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "screens/StoryShow.h"
#include "state/GameData.h"
#include "tests/screens/LevelStandIn.h"

namespace {

using Codes = std::vector<int>;

class StoryShowTest : public testsupport::LevelStandInTest {};

TEST_F(StoryShowTest, ShowsTheLevelsPictureAndOkStartsItAtOnce) {
    GameData::setLevelNum(5);
    mDriver.runScene(SceneFactory::sceneStoryShow());
    EXPECT_EQ(mHost.codes(), (Codes{3, 10003}));
    auto* story = mDriver.findNodeByName("story5", true);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getPosition(), engine::Vec2(400, 240));

    mHost.clear();
    tapNode("ok");
    // One frame is enough for the new scene to take over, which a fade would not allow.
    mDriver.step();
    EXPECT_EQ(mHost.codes(), (Codes{16}));
    EXPECT_EQ(countAudio("playEffect", "sound/buttonSound.wav"), 1);
    // No fade: the level is the running scene itself.
    EXPECT_FALSE(director()->getRunningScene()->isTransition());
    EXPECT_NE(shownLevel(5), nullptr);
    EXPECT_EQ(sceneCount(), 1u);
}

TEST_F(StoryShowTest, MissingPictureLeavesTheOkButtonOnAnEmptyPage) {
    // The pictures run from 1 to 8, so 9 has none, yet the page must still open and lead on.
    GameData::setLevelNum(9);
    mDriver.runScene(SceneFactory::sceneStoryShow());
    ASSERT_NE(shownLayer<StoryShow>(), nullptr);
    EXPECT_EQ(mDriver.findNodeByName("story9", false), nullptr);
    tapNode("ok");
    EXPECT_EQ(mLevelsBuilt, (std::vector<int>{9}));
}

} // namespace
