/*
 * Drives one cat through sleeping, waking, miaowing, eating and leaving, and checks its pictures,
 * events and sounds at each stage. A test touches or taps the cat, steps the driver by a number of
 * frames, then reads what was heard and played since the start. The waits are checked from both
 * sides: nothing just before the moment, exactly one miaow just after it.
 */
#include <memory>

#include "actors/Cat.h"
#include "engine/core/MenuItem.h"
#include "tests/actors/ActorsFixture.h"

namespace {

class CatTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        cat = Cat::create(actions);
        ASSERT_NE(cat, nullptr);
        cat->addToDisplay(world, menu, 0, 0);
    }

    void TearDown() override {
        // The cat goes first, while what the base fixture set up is still there.
        cat.reset();
        ActorsTest::TearDown();
    }

    engine::Sprite* sprite() const { return cat->getSprite(); }
    bool buttonShown() const { return cat->getButton()->isVisible(); }

    std::unique_ptr<Cat> cat;
};

TEST_F(CatTest, SleepsOnTheLevelsActionsWithItsBubbleOnTheDefaultOnes) {
    EXPECT_EQ(cat->getItemType(), 50);
    EXPECT_EQ(cat->getName(), "cat");
    EXPECT_FALSE(cat->getIsUsed());
    EXPECT_EQ(sprite()->getActionManager(), actions);
    EXPECT_FALSE(buttonShown());

    engine::Sprite* bubble = cat->getSleepBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getParent(), sprite());
    EXPECT_FLOAT_EQ(bubble->getScale(), 0.5f);
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(92.0f, 62.0f));
    EXPECT_EQ(bubble->getActionManager(), engine::Director::getInstance()->getActionManager());

    driver.step();
    EXPECT_TRUE(plays(bubble, "sleep.anim"));
    // The cat itself shows its sleeping picture and does nothing.
    EXPECT_TRUE(shows(sprite(), "cat_sleep.png"));
    EXPECT_EQ(sprite()->getNumberOfRunningActions(), 0);
}

TEST_F(CatTest, LeavingWithinASecondCancelsTheMiaow) {
    cat->setBeTouched();
    // 30 steps fall short of the one-second wait and the next 180 run well past it, so a miaow
    // that was merely delayed would be caught too.
    driver.step(30);
    cat->setNoTouched();
    driver.step(180);

    EXPECT_EQ(heard("miaow").count, 0);
    EXPECT_TRUE(audio("playEffect").empty());
    EXPECT_FALSE(cat->getIsUsed());
    EXPECT_FALSE(cat->getIsBeTouched());
    EXPECT_FALSE(buttonShown());
    EXPECT_TRUE(cat->getSleepBubble()->isVisible());
    EXPECT_TRUE(shows(sprite(), "cat_sleep.png"));
    EXPECT_EQ(sprite()->getNumberOfRunningActions(), 0);
}

TEST_F(CatTest, OnceMiaowedItNoLongerSleepsOrWakes) {
    cat->setBeTouched();
    driver.step(frames(1.0f) + 2);
    ASSERT_EQ(heard("miaow").count, 1);

    // The miaow has marked the cat as used, so leaving now neither brings the bubble back nor
    // stops the loop, and a second touch starts no new wait.
    cat->setNoTouched();
    driver.step();
    EXPECT_FALSE(cat->getSleepBubble()->isVisible());
    EXPECT_TRUE(plays(sprite(), "cat.miaow"));

    cat->setBeTouched();
    driver.step(frames(2.0f));
    EXPECT_EQ(heard("miaow").count, 1);
    EXPECT_EQ(audio("playEffect").size(), 1u);
    EXPECT_TRUE(audio("stopEffect").empty());
}

// Without a fish the bubble shows dimmed, as a tool not yet held, and a tap
// on it is refused aloud; the cat carries on as before.
TEST_F(CatTest, TappingWithoutTheFishIsRefusedAndChangesNothing) {
    const auto bubbleColour = [this] { return cat->getButton()->getNormalImage()->getColor(); };
    cat->setBeTouched();
    // Ten steps stay inside the one-second wait, so the only sound by now is the refusal and not
    // yet a miaow.
    driver.step(10);
    EXPECT_NE(bubbleColour(), engine::Color3B::WHITE);
    cat->callBack();

    const auto played = audio("playEffect");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, "sound/unlock.wav");
    EXPECT_EQ(heard("tipClick").count, 0);
    EXPECT_FALSE(cat->getIsUsed());
    EXPECT_TRUE(buttonShown());
    // Still awake, and the miaow still comes.
    driver.step(frames(1.0f));
    EXPECT_EQ(heard("miaow").count, 1);
    // The value tells the two miaows apart: 1 for the one after waking, 6 for the one after
    // eating.
    EXPECT_EQ(heard("miaow").value, 1);
}

TEST_F(CatTest, LeaveStopsTheMiaowLoopAndWalks) {
    // The fish is held before the touch, because the bubble's colour is read right after it with
    // no step between.
    GameData::setHaveFish(true);
    cat->setBeTouched();
    EXPECT_EQ(cat->getButton()->getNormalImage()->getColor(), engine::Color3B::WHITE) << "the fish held";
    // Waiting for the first miaow before feeding makes two loops in all, one from waking and one
    // from eating, and both must end.
    driver.step(frames(1.0f) + 2);
    cat->callBack();
    driver.step(frames(6.0f) + 2);
    ASSERT_EQ(heard("miaow").count, 2);

    cat->leave();
    driver.step();

    // Every looping miaow started has been stopped by now.
    const auto played = audio("playEffect");
    ASSERT_EQ(played.size(), 2u);
    std::vector<unsigned> stopped;
    for (const auto& call : audio("stopEffect")) {
        stopped.push_back(call.id);
    }
    // Matched by id and not by order, so it does not matter whether a loop was stopped at the
    // feeding or at the leaving.
    for (const auto& call : played) {
        EXPECT_EQ(call.file, "sound/catMiaow.wav");
        EXPECT_TRUE(call.loop);
        EXPECT_NE(std::find(stopped.begin(), stopped.end(), call.id), stopped.end()) << "loop " << call.id;
    }
    EXPECT_EQ(cat->getMiaowEffectId(), 0u);
    EXPECT_TRUE(sprite()->isFlippedX());
    EXPECT_TRUE(plays(sprite(), "cat.walk"));
}

TEST_F(CatTest, MissingPictureMakesNoCat) {
    // The fixture's own cat was made while the picture was there, so only the new create() meets
    // the gap.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("cat_sleep.png");
    EXPECT_EQ(Cat::create(actions), nullptr);
}

// The cat's timing follows the game speed.
class CatSpeedTest : public CatTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        CatTest::SetUp();
        // Set after the cat exists but before the first touch, so the speed has to be taken up by
        // waits that start later.
        setSpeed(GetParam());
    }
};

TEST_P(CatSpeedTest, WakesAndMiaowsOneSecondLater) {
    cat->setBeTouched();
    EXPECT_TRUE(cat->getIsBeTouched());
    EXPECT_TRUE(buttonShown());
    EXPECT_FALSE(cat->getSleepBubble()->isVisible());
    driver.step();
    EXPECT_TRUE(plays(sprite(), "cat.idle"));

    // With the step above this makes frames(1.0f) - 2 steps, and the next four reach frames(1.0f)
    // + 2. If a second is 60 steps, the miaow must fall after step 58 and by step 62.
    driver.step(frames(1.0f) - 3);
    EXPECT_EQ(heard("miaow").count, 0);
    driver.step(4);
    const Heard miaow = heard("miaow");
    EXPECT_EQ(miaow.count, 1);
    EXPECT_TRUE(miaow.hasData);
    EXPECT_EQ(miaow.value, 1);
    EXPECT_TRUE(cat->getIsUsed());
    EXPECT_TRUE(plays(sprite(), "cat.miaow"));
    const auto played = audio("playEffect");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(cat->getMiaowEffectId(), played[0].id);
}

TEST_P(CatSpeedTest, FedItTellsAtOnceAndMiaowsSixSecondsLater) {
    GameData::setHaveFish(true);
    cat->setBeTouched();
    cat->callBack();

    const Heard tip = heard("tipClick");
    EXPECT_EQ(tip.count, 1);
    // 50 is the cat's item type, so the tip names the thing that was tapped.
    EXPECT_EQ(tip.value, 50);
    EXPECT_TRUE(cat->getIsUsed());
    EXPECT_FALSE(buttonShown());
    driver.step();
    EXPECT_TRUE(plays(sprite(), "cat.eat"));

    driver.step(frames(6.0f) - 3);
    EXPECT_EQ(heard("miaow").count, 0); // eating cancelled the waking miaow
    driver.step(4);
    EXPECT_EQ(heard("miaow").count, 1);
    EXPECT_EQ(heard("miaow").value, 6);
    EXPECT_TRUE(plays(sprite(), "cat.miaow"));
}

// Only the TEST_P cases run once per speed; those written with TEST_F on CatTest keep the
// fixture's speed.
INSTANTIATE_TEST_SUITE_P(Speeds, CatSpeedTest, ::testing::Values(1.0f, 4.0f));

} // namespace
