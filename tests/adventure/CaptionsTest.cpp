#include "adventure/Captions.h"

#include <string>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "state/GameData.h"
#include "tests/adventure/AdventureFixture.h"

namespace {

class CaptionsTest : public AdventureTest {
protected:
    void SetUp() override {
        AdventureTest::SetUp();
        AgentCreater::mLayout.set("caption.catMiaow.en", std::string("[miaow]"));
        AgentCreater::mLayout.set("caption.catMiaow.frames", std::string("3"));
        scene = engine::Scene::create();
        level = engine::Layer::create();
        scene->addChild(level);
        world = engine::Layer::create();
        level->addChild(world);
        driver.runScene(scene);
        cat = engine::Sprite::createWithSpriteFrameName("play.png");
        world->addChild(cat);
    }
    void TearDown() override {
        GameData::ShowCaptions = true;
        AdventureTest::TearDown();
    }

    engine::Scene* scene = nullptr;
    engine::Layer* level = nullptr;
    engine::Layer* world = nullptr;
    engine::Sprite* cat = nullptr;
};

// Where the line goes and how long it stays, by where the cat is and the setting.
TEST_F(CaptionsTest, TheLineShowsByItsSourceOrAtTheEdgeTowardsItForItsFrames) {
    struct Case {
        engine::Vec2 at;
        bool captions;
        bool shown;
        const char* text;
        float minX, maxX; // where the line's centre may be
    };
    const Case cases[] = {
        {{400, 200}, true, true, "[miaow]", 390, 410},
        {{1300, 200}, true, true, "[miaow] \u25b6", 600, 800},
        {{-300, 200}, true, true, "\u25c0 [miaow]", 0, 200},
        {{400, 200}, false, false, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x);
        GameData::ShowCaptions = c.captions;
        Captions captions(level);
        captions.source("catMiaow", cat);
        captions.source("unknown", cat); // no caption for it: nothing happens
        cat->setPosition(c.at);
        captions.update(true);
        EXPECT_EQ(captions.lineOf("catMiaow"), nullptr) << "nothing heard yet";
        captions.heard("catMiaow");
        captions.heard("unknown");
        captions.update(true);
        const engine::Label* line = captions.lineOf("catMiaow");
        ASSERT_EQ(line != nullptr, c.shown);
        if (line != nullptr) {
            EXPECT_EQ(line->getString(), c.text);
            EXPECT_GE(line->getPositionX(), c.minX);
            EXPECT_LE(line->getPositionX(), c.maxX);
            EXPECT_LE(line->getPositionY(), 480 - 64);
            captions.update(false);
            EXPECT_EQ(captions.lineOf("catMiaow"), nullptr) << "hidden when not shown";
            captions.update(true);
            EXPECT_EQ(captions.lineOf("catMiaow"), nullptr) << "its three frames are over";
        }
    }
}

// At the edge the line keeps off a sign standing there, and a stopped
// sound takes its line away before its time is up.
TEST_F(CaptionsTest, AnEdgeLineClimbsOverASignAndAHushedOneGoes) {
    AgentCreater::mLayout.set("caption.catMiaow.frames", std::string("100"));
    Captions captions(level);
    captions.source("catMiaow", cat);
    cat->setPosition(1300, 200);
    captions.heard("catMiaow");
    captions.update(true);
    const engine::Label* line = captions.lineOf("catMiaow");
    ASSERT_NE(line, nullptr);
    const float freeY = line->getPositionY();
    const float half = line->getContentSize().height / 2;
    const engine::Rect sign(694, freeY - 40, 100, 78);
    captions.update(true, {sign});
    EXPECT_GE(line->getPositionY() - half, sign.getMaxY());
    // A sign elsewhere on the edge leaves it where it was.
    captions.update(true, {engine::Rect(0, freeY - 40, 100, 78)});
    EXPECT_FLOAT_EQ(line->getPositionY(), freeY);

    captions.hush("catMiaow");
    captions.update(true);
    EXPECT_EQ(captions.lineOf("catMiaow"), nullptr);
}

// A loop's line stays as long as the loop plays, heard or muted (a muted
// loop still has an id of its own, which its stop names), and at least its
// reading time; the level's end stops them all.
TEST_F(CaptionsTest, ALoopsLineStaysWhileItPlaysAndAtLeastItsReadingTime) {
    AgentCreater::mLayout.set("catMiaow", std::string("sound/catMiaow.wav"));
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "heard" : "muted");
        GameData::HaveEffects = effects;
        Captions captions(level);
        captions.source("catMiaow", cat);
        cat->setPosition(400, 200);
        AgentCreater::setEffectHook(
            [&captions](const std::string& key, unsigned id, bool loop) { captions.heard(key, id, loop); });
        AgentCreater::setEffectStopHook([&captions](unsigned id) { captions.stopped(id); });
        driver.clearRecordedAudio();

        unsigned id = AgentCreater::playEffect("catMiaow", true);
        ASSERT_NE(id, 0u);
        for (int frame = 0; frame < 10; ++frame) {
            captions.update(true);
        }
        EXPECT_NE(captions.lineOf("catMiaow"), nullptr) << "long past its three frames, the loop plays on";
        AgentCreater::stopEffect(id);
        captions.update(true);
        EXPECT_EQ(captions.lineOf("catMiaow"), nullptr) << "stopped";
        EXPECT_EQ(effectsPlayed().size(), effects ? 1u : 0u) << "a muted loop reaches no speaker";

        // Stopped at once, it still shows for its reading time.
        id = AgentCreater::playEffect("catMiaow", true);
        captions.update(true);
        AgentCreater::stopEffect(id);
        captions.update(true);
        EXPECT_NE(captions.lineOf("catMiaow"), nullptr);
        captions.update(true);
        EXPECT_EQ(captions.lineOf("catMiaow"), nullptr);

        // Another effect's stop is not this loop's.
        id = AgentCreater::playEffect("catMiaow", true);
        AgentCreater::stopEffect(id + 1);
        captions.update(true);
        captions.update(true);
        captions.update(true);
        EXPECT_NE(captions.lineOf("catMiaow"), nullptr);
        captions.stopAll();
        captions.update(true);
        EXPECT_EQ(captions.lineOf("catMiaow"), nullptr) << "the level's end stops every loop";

        AgentCreater::setEffectHook(nullptr);
        AgentCreater::setEffectStopHook(nullptr);
    }
    GameData::HaveEffects = true;
}

} // namespace
