/*
 * Walks through the screens with the diagnostics in strict mode and fails if anything they ask for
 * is missing. A test shows a screen, lets it play, then calls expectNothingMissing(), which checks
 * the count and empties it for the next screen. The start screen comes first because later screens
 * rely on what it loads, and the level number must be set before a story page or overlay is made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Director.h"
#include "engine/services/Diagnostics.h"
#include "screens/SceneFactory.h"
#include "screens/SelectLevel.h"
#include "state/GameData.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

// Every screen outside the levels, shown with the real assets: not one
// picture, frame, sound, key or lookup may be missing.
class StrictVisitTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Strict mode goes on after the base set-up, and the list is emptied, so the tests start
        // from a count of zero.
        engine::Diagnostics::setStrict(true);
        engine::Diagnostics::clear();
    }
    void TearDown() override {
        // The setting is static and would otherwise stay on for tests of other fixtures in the
        // same process.
        engine::Diagnostics::setStrict(false);
        engine::Diagnostics::clear();
        ScreenTest::TearDown();
    }

    // Shows a screen and lets its entrance play out.
    void visit(engine::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        mDriver.runScene(scene);
        settle();
    }
    // Pushes an overlay over a fresh level of the current number.
    void visitOverlay(engine::Scene* (*make)()) {
        mDriver.runScene(SceneFactory::sceneGame());
        engine::Scene* overlay = make();
        ASSERT_NE(overlay, nullptr);
        // The level is already running when the overlay is made, and pushing keeps it on the stack
        // beneath instead of replacing it.
        engine::Director::getInstance()->pushScene(overlay);
        mDriver.step(90);
    }
    void expectNothingMissing(const std::string& where) {
        EXPECT_EQ(engine::Diagnostics::count(), 0) << where << ":\n" << engine::Diagnostics::report();
        // Emptied even after a failure, so one screen's misses are not charged to the next.
        engine::Diagnostics::clear();
    }

    // The override alone does not change screens that already exist. The body has to build its
    // scenes itself, beginning with the start screen, whose reading of the store turns the
    // language into GameData::IsEnglish.
    void forBothLanguages(const std::function<void(const char*)>& body) {
        for (auto language : {engine::LanguageType::ENGLISH, engine::LanguageType::CHINESE}) {
            engine::Device::setLanguageOverride(language);
            body(language == engine::LanguageType::CHINESE ? "Chinese" : "English");
        }
    }
};

TEST_F(StrictVisitTest, StartScreen) {
    forBothLanguages([&](const char* language) {
        visit(SceneFactory::sceneGameStart());
        tapNode("start.sound");
        tapNode("start.sound");
        tapNode("start.play");
        expectNothingMissing(std::string("start screen, ") + language);
    });
}

TEST_F(StrictVisitTest, BookWithAllFourSpreads) {
    forBothLanguages([&](const char* language) {
        // Start screen first: it reads the store and loads the menu sheet.
        visit(SceneFactory::sceneGameStart());
        // Must follow the start screen, since reading the store overwrites the limit. With 5, the
        // spread of pages 5 and 6 shows an open button beside a locked one.
        GameData::LimitLevel = 5; // locked and open buttons both shown
        visit(SceneFactory::sceneSelectLevel());
        auto* book = shownLayer<SelectLevel>();
        ASSERT_NE(book, nullptr);
        for (int spread = 2; spread <= 6; spread += 2) {
            tapNode("flip.right");
            // Settled twice so that the turn is surely over: a tap during a turn is refused, and
            // the next spread check would then fail.
            settle();
            settle();
            ASSERT_EQ(book->getSpread(), spread);
        }
        for (int spread = 4; spread >= 0; spread -= 2) {
            tapNode("flip.left");
            settle();
            settle();
            ASSERT_EQ(book->getSpread(), spread);
        }
        expectNothingMissing(std::string("level book, ") + language);
    });
}

TEST_F(StrictVisitTest, EveryStoryPage) {
    // Nothing is checked between this visit and the first story page, so a miss on the start
    // screen is reported under story page 1.
    visit(SceneFactory::sceneGameStart());
    for (int level = 1; level <= 8; ++level) {
        GameData::setLevelNum(level);
        visit(SceneFactory::sceneStoryShow());
        expectNothingMissing("story page " + std::to_string(level));
    }
}

TEST_F(StrictVisitTest, Overlays) {
    visit(SceneFactory::sceneGameStart());
    GameData::setLevelNum(1);
    visitOverlay(SceneFactory::scenePause);
    expectNothingMissing("pause");
    visitOverlay(SceneFactory::sceneSuccess);
    expectNothingMissing("success");
    visitOverlay(SceneFactory::sceneFail);
    expectNothingMissing("fail");
}

TEST_F(StrictVisitTest, GuideOfEveryLevel) {
    visit(SceneFactory::sceneGameStart());
    for (int level = 1; level <= 8; ++level) {
        // Set before the overlay is made, since both the level beneath and its guide follow the
        // current number.
        GameData::setLevelNum(level);
        visitOverlay(SceneFactory::sceneGuide);
        expectNothingMissing("guide " + std::to_string(level));
    }
}

} // namespace
