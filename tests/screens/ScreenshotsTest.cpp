/*
 * Draws screens into an 800 by 480 software surface, so the pixels can be checked and the pictures
 * saved. The fixture makes the surface and gives its renderer to the driver; a test then runs a
 * scene, steps it to the moment of interest and calls shot(). The overlay tests also judge two
 * pixels, while the book and the story page are pictured without a look at their colours.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engine/backend/headless/HeadlessSurface.h"
#include "screens/SelectLevel.h"
#include "state/GameData.h"
#include "tests/screens/LevelStandIn.h"

namespace {

// Draws for real. Pictures are written only when VELORINE_SHOTS_DIR names a
// folder, so an ordinary test run leaves the tree alone.
class ScreenPicturesTest : public testsupport::LevelStandInTest {
protected:
    void SetUp() override {
        mSurface = engine::HeadlessSurface::create(800, 480);
        if (!mSurface) {
            GTEST_SKIP() << "no software surface";
        }
        // The driver gets its renderer before the base set-up runs, so nothing done there starts
        // without one.
        mDriver.setRenderer(&mSurface->getRenderer());
        LevelStandInTest::SetUp();
    }
    void TearDown() override {
        // Every texture goes back to the surface that made it, before it goes.
        if (mSurface) {
            mDriver.reset();
            mDriver.setRenderer(nullptr);
        }
        LevelStandInTest::TearDown();
    }
    void shot(const char* name) {
        const char* dir = std::getenv("VELORINE_SHOTS_DIR");
        if (dir == nullptr || *dir == '\0') {
            return;
        }
        const std::string path = std::string(dir) + "/" + name + ".png";
        EXPECT_TRUE(engine::saveScreenshot(mSurface->getRenderer(), path)) << path;
    }
    // Red sits in the top byte, then green and blue; the lowest byte is ignored. 0xC81E1EFF
    // unpacks to 200, 30, 30 and passes, while a red of exactly 180 does not.
    bool reddish(int x, int y) const {
        const uint32_t p = mSurface->pixel(x, y);
        const int r = (p >> 24) & 0xff, g = (p >> 16) & 0xff, b = (p >> 8) & 0xff;
        return r > 180 && g < 80 && b < 80;
    }

    std::unique_ptr<engine::HeadlessSurface> mSurface;
};

// The level's red band runs along the top of the screen; the still under
// each overlay must keep it there.
class OverlayPicturesTest
    : public ScreenPicturesTest,
      public ::testing::WithParamInterface<std::pair<const char*, engine::Scene* (*)()>> {};

TEST_P(OverlayPicturesTest, StillOfTheLevelIsUpright) {
    playLevelUnder(1, GetParam().second);
    mDriver.step(62);
    EXPECT_TRUE(reddish(20, 10)) << "top of the screen";
    // An upside-down still would bring the band down here, so the two checks together catch a flip
    // as well as a lost picture.
    EXPECT_FALSE(reddish(20, 470)) << "bottom of the screen";
    shot(GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayPicturesTest,
                         ::testing::Values(std::make_pair("overlay_success", &SceneFactory::sceneSuccess),
                                           std::make_pair("overlay_fail", &SceneFactory::sceneFail),
                                           std::make_pair("overlay_pause", &SceneFactory::scenePause),
                                           std::make_pair("guide", &SceneFactory::sceneGuide)));

TEST_F(ScreenPicturesTest, BookMidTurn) {
    GameData::LimitLevel = 3;
    mDriver.runScene(SceneFactory::sceneSelectLevel());
    mDriver.step(30);
    shot("book");
    auto* book = shownLayer<SelectLevel>();
    ASSERT_NE(book, nullptr);
    book->flipLeft();
    // Twenty frames in, the old page is still folding; after forty, the next one is unfolding.
    mDriver.step(20);
    shot("book_turn_fold");
    mDriver.step(20);
    shot("book_turn_unfold");
}

TEST_F(ScreenPicturesTest, StoryPage) {
    GameData::setLevelNum(1);
    mDriver.runScene(SceneFactory::sceneStoryShow());
    mDriver.step(30);
    shot("story1");
}

} // namespace
