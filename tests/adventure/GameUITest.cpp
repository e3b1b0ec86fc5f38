/*
 * Puts the HUD alone on a scene and checks its tool bar, its pause button and the waiting time of
 * its guide. The bar is driven the way a level does it, by custom events that carry an int, and is
 * read back through the HUD's children, whose tags are the tools' numbers. What the HUD holds
 * depends on the level number set before it is created. The guide tests add a fixed clock, so that
 * the time since the last walkthrough is exact.
 */
#include "adventure/GameUI.h"

#include "engine/core/Label.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Device.h"
#include "engine/services/UserDefault.h"
#include "tests/adventure/AdventureFixture.h"

namespace {

class GameUITest : public AdventureTest {
protected:
    // The level number has to be set before create(), which picks the tools by it. Calling show()
    // again replaces the running scene, so ui then points to the new HUD and pointers into the old
    // one must not be kept.
    GameUI* show(int levelNum) {
        GameData::setLevelNum(levelNum);
        auto* scene = engine::Scene::create();
        ui = GameUI::create();
        scene->addChild(ui, 1);
        driver.runScene(scene);
        return ui;
    }

    // The event carries the address of this parameter, which lives only as long as the call. That
    // is enough because dispatching runs the listeners before it returns.
    static void post(const char* name, int t) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &t);
    }

    // A tool the level does not have counts as not shown, so tests that need it to exist check the
    // child separately.
    bool propShown(int tag) const {
        engine::Node* prop = ui->getChildByTag(tag);
        return prop != nullptr && prop->isVisible();
    }

    // Belongs to the running scene; the fixture only points to it.
    GameUI* ui = nullptr;
};

TEST_F(GameUITest, EachLevelHasItsProps) {
    struct Case {
        int level;
        std::vector<int> tags;
    };
    const Case cases[] = {
        {1, {0, 70, 4, 5}},
        {2, {4}},
        {3, {5, 16, 17}},
        {4, {22, 23, 25, 26, 27, 28}},
        {5, {55, 33}},
        {6, {34}},
        {7, {22, 41, 42}},
        {8, {38, 39}},
        {9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        show(c.level);
        // Only tools carry a tag, so counting tagged children also catches a tool too many, which
        // looking up the expected ones would miss.
        int props = 0;
        for (engine::Node* child : ui->getChildren()) {
            props += child->getTag() != engine::INVALID_TAG ? 1 : 0;
        }
        EXPECT_EQ(props, static_cast<int>(c.tags.size()));
        for (int tag : c.tags) {
            ASSERT_NE(ui->getChildByTag(tag), nullptr) << tag;
            // Hidden by the layout until the tool is taken.
            EXPECT_FALSE(propShown(tag)) << tag;
        }
    }
}

TEST_F(GameUITest, TheBarFollowsTheItemEvents) {
    struct Step {
        int level;
        const char* event;
        // Either the tool's own number, which shows it, or that of something that uses it up: in
        // level one tipClick 4 shows tool 4, then tipClick 1 hides it and shows 70.
        int t;
        std::vector<std::pair<int, bool>> expect;
    };
    // Steps of one level run on the same HUD.
    const Step steps[] = {
        {1, "tipClick", 4, {{4, true}}},     {1, "tipClick", 1, {{70, true}, {4, false}}},
        {1, "tipClick", 16, {{70, true}}}, // no orange in level one
        {1, "tipClick", 50, {{70, false}}},  {1, "tipClick", 5, {{5, true}}},
        {1, "tipClick", 6, {{5, false}}},    {1, "tipClick", 0, {{0, true}}},
        {1, "useProp", 0, {{0, false}}},     {2, "tipClick", 4, {{4, true}}},
        {2, "tipClick", 9, {{4, false}}},    {3, "tipClick", 17, {{17, true}}},
        {3, "putBucket", 18, {{17, false}}}, {3, "takeBucket", 18, {{17, true}}},
        {3, "tipClick", 5, {{5, true}}},     {3, "tipClick", 14, {{5, false}}},
        {3, "tipClick", 16, {{16, true}}},   {3, "tipClick", 20, {{16, false}}},
        {4, "tipClick", 22, {{22, true}}},   {4, "tipClick", 29, {{22, false}}},
        {4, "tipClick", 28, {{28, true}}},   {4, "useProp", 28, {{28, false}}},
        {4, "useProp", 4, {{22, false}}},    {5, "tipClick", 55, {{55, true}}},
        {5, "useProp", 55, {{55, false}}},   {5, "tipClick", 33, {{33, true}}},
        {5, "tipClick", 30, {{33, false}}},  {8, "tipClick", 39, {{39, true}}},
        {8, "useProp", 39, {{39, true}}}, // the bomb goes with the iron door
        {8, "tipClick", 40, {{39, false}}},
    };
    int shownLevel = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.level) + " " + s.event + " " + std::to_string(s.t));
        // A new HUD only when the level changes, since many steps need what the earlier ones left
        // in the bar.
        if (s.level != shownLevel) {
            show(s.level);
            shownLevel = s.level;
        }
        post(s.event, s.t);
        for (const auto& [tag, shown] : s.expect) {
            EXPECT_EQ(propShown(tag), shown) << tag;
        }
    }
}

// A tool's place comes from the order of taking, not from its own x in the layout. In level four
// 28, 23 and 22 get 60, 124 and 188; using 28 frees 60 without moving the others, 25 then takes
// 60, and 27 goes on to 252.
TEST_F(GameUITest, ToolsFillTheBarFromTheLeftAndKeepTheirPlaces) {
    struct Step {
        const char* event;
        int t;
        int tag;
        float x;
    };
    // Places 64 points apart from x 60, given in no particular order.
    const std::pair<const char*, float> places[] = {
        {"cheese.sprite.x", 188},    {"stool.sprite.x", 60},   {"pumpkin.sprite.x", 124},
        {"mouse.sprite.x", 252},     {"radish.sprite.x", 380}, {"candle.sprite.x", 316},
        {"fishingrod.sprite.x", 60}, {"fish.sprite.x", 124},   {"bronzekey.sprite.x", 188},
        {"goldkey.sprite.x", 252},
    };
    // Set before show(), so that the HUD is built with these places.
    for (const auto& [key, x] : places) {
        AgentCreater::mLayout.set(key, x);
    }
    const Step steps[] = {
        {"tipClick", 28, 28, 60},  {"tipClick", 23, 23, 124},
        {"tipClick", 22, 22, 188}, {"useProp", 28, 23, 124}, // the others stay where they are
        {"tipClick", 25, 25, 60},                            // the first free place
        {"tipClick", 27, 27, 252}, {"tipClick", 25, 25, 60}, // shown again, no move
    };
    show(4);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.event) + " " + std::to_string(s.t));
        post(s.event, s.t);
        ASSERT_TRUE(propShown(s.tag));
        EXPECT_FLOAT_EQ(ui->getChildByTag(s.tag)->getPositionX(), s.x);
    }

    // Level one's fish takes the place of the key traded for it.
    show(1);
    // Tool 5 takes 60 and tool 4 takes 124. Event 1 then uses up 4 and brings 70, which gets the
    // freed 124 and not the next place, 188.
    post("tipClick", 5);
    post("tipClick", 4);
    post("tipClick", 1);
    EXPECT_FLOAT_EQ(ui->getChildByTag(5)->getPositionX(), 60);
    EXPECT_FLOAT_EQ(ui->getChildByTag(70)->getPositionX(), 124);
}

TEST_F(GameUITest, ListenersOnEntryAndAllFourNamesDroppedOnExit) {
    show(2);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // A listener from outside the HUD, making two for this name. It is gone too after the exit, as
    // the names are dropped whole.
    dispatcher->addCustomEventListener("useProp", [](engine::EventCustom*) {});
    EXPECT_EQ(dispatcher->getCustomListenerCount("tipClick"), 1u);
    EXPECT_EQ(dispatcher->getCustomListenerCount("useProp"), 2u);
    driver.runScene(engine::Scene::create());
    for (const char* name : {"tipClick", "putBucket", "takeBucket", "useProp"}) {
        EXPECT_EQ(dispatcher->getCustomListenerCount(name), 0u) << name;
    }
}

TEST_F(GameUITest, PauseStopsTheSoundAndOpensThePause) {
    show(2);
    driver.clearRecordedAudio();
    host.clear();
    ui->callback();
    bool musicPaused = false;
    bool effectsPaused = false;
    for (const auto& call : driver.recordedAudio()) {
        musicPaused |= call.op == "pauseBackgroundMusic";
        effectsPaused |= call.op == "pauseAllEffects";
    }
    EXPECT_TRUE(musicPaused);
    EXPECT_TRUE(effectsPaused);
    EXPECT_EQ(host.codes().front(), 18);
    driver.step();
    // The pause scene is pushed over the level and counts only after a step.
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);
}

class GuideTest : public GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        // 10:00 on a day of 2024, by the device's clock.
        engine::Device::setClock([] { return int64_t{1718272800}; });
        // Read after the clock is fixed, as the stamps in the tests are counted back from it.
        now = GameData::getTimeNow();
    }
    int now = 0;
};

// The guide opens again once 18000 s have passed since the stamp, or if the stamp lies in the
// future. Level one is exempt and leaves the stamp alone. The warning gives whole hours and
// minutes, with 0 minutes shown as 1: 1 s left reads 0 hr. 1 min., and 10925 s, which is 3 h 2 min
// 5 s, reads 3 hr. 2 min.
TEST_F(GuideTest, CoolDownOfFiveHours) {
    struct Case {
        const char* label;
        int level;
        int sinceStamp; // now - GameData::Time
        bool opens;
        const char* text; // the warning when refused
    };
    const Case cases[] = {
        {"exactly five hours", 2, 18000, true, ""},
        {"one second short", 2, 17999, false, "0 hr. 1 min. before the next walkthrough"},
        {"14:59:30 after 10:00", 2, 17970, false, "0 hr. 1 min. before the next walkthrough"},
        {"three hours and a bit", 2, 18000 - (3 * 3600 + 125), false,
         "3 hr. 2 min. before the next walkthrough"},
        {"clock set back", 2, -100, true, ""},
        {"level one is free", 1, 10, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        show(c.level);
        // A negative value puts the stamp ahead of now: -100 gives now + 100, as after setting the
        // clock back.
        const int stamp = now - c.sinceStamp;
        GameData::Time = stamp;
        host.clear();
        ui->guideCallback();
        driver.step();
        // The code goes out for every press, whether the guide opens or not.
        EXPECT_EQ(host.codes().front(), 31);
        const bool pushed = engine::Director::getInstance()->getSceneCount() == 2;
        EXPECT_EQ(pushed, c.opens);
        // A refusal must not renew the stamp, or each press would start the five hours again.
        const bool stamped = c.opens && c.level != 1;
        EXPECT_EQ(GameData::Time, stamped ? now : stamp);
        // The default of -1 tells a stamp that was never written from one that was.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("time", -1), stamped ? now : -1);
        auto* label = dynamic_cast<engine::Label*>(ui->getChildByName("guide.warn.en"));
        if (c.opens) {
            EXPECT_EQ(label, nullptr);
        } else {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), c.text);
            EXPECT_EQ(label->getLocalZOrder(), 5);
            // It fades in and out again, then it is gone.
            driver.step(frames(1.5f) + 2);
            EXPECT_EQ(ui->getChildByName("guide.warn.en"), nullptr);
        }
        TearDown();
    }
}

TEST_F(GuideTest, WarningInChinese) {
    GameData::IsEnglish = false;
    show(3);
    // 17970 s ago leaves 30 s, so 0 hours and the smallest minute shown, 1.
    GameData::Time = now - 17970;
    ui->guideCallback();
    auto* label = dynamic_cast<engine::Label*>(ui->getChildByName("guide.warn.cn"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "0cn-h1cn-mcn-rest");
    // Exactly five hours left has no minutes over, and that 0 is shown as 1 here too.
    EXPECT_EQ(GameUI::guideWarning(18000, false), "5cn-h1cn-mcn-rest");
    EXPECT_EQ(GameUI::guideWarning(7260, true), "2 hr. 1 min. before the next walkthrough");
}

} // namespace
