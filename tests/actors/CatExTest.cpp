/*
 * Checks the cat's two behaviours, miaowing when touched and running to a target where it then
 * plays, at normal and at fourfold speed. Waits go through frames(), so the same game time passes
 * at either speed.
 */
#include <memory>

#include "actors/CatEx.h"
#include "tests/actors/ActorsFixture.h"

namespace {

class CatExTest : public ActorsTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        setSpeed(GetParam());
        cat = CatEx::create(actions);
        // A fatal failure here skips the test body, so the tests may use `cat` unchecked.
        ASSERT_NE(cat, nullptr);
        cat->addToDisplay(world, 0);
        driver.step();
    }

    void TearDown() override {
        // The cat was created with `actions`, so it goes before the base class releases that
        // manager.
        cat.reset();
        ActorsTest::TearDown();
    }

    engine::Sprite* skin() const { return cat->getSkin(); }

    std::unique_ptr<CatEx> cat;
};

TEST_P(CatExTest, TouchedItMiaowsAndStaysBusyAndSentAfterAFruitFallsSilent) {
    EXPECT_TRUE(plays(skin(), "cat.idle"));
    EXPECT_EQ(skin()->getPosition(), engine::Vec2(300.0f, 200.0f));

    cat->beTouched();
    EXPECT_TRUE(cat->getIsBusy());
    driver.step();
    EXPECT_TRUE(plays(skin(), "cat.miaow"));
    const auto played = audio("playEffect");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, "sound/catMiaow.wav");
    EXPECT_TRUE(played[0].loop);

    // Brackets the half second: at speed 1 the checks come 28 and 32 frames after the touch,
    // around the due 30. At speed 4 they come after 6 and 10, around 7.5.
    driver.step(frames(0.5f) - 3);
    EXPECT_EQ(heard("miaow").count, 0);
    driver.step(4);
    EXPECT_EQ(heard("miaow").count, 1);
    EXPECT_FALSE(heard("miaow").hasData);

    // A touch while busy must neither report a second miaow nor start or stop a sound.
    cat->beTouched();
    driver.step(frames(2.0f));
    EXPECT_EQ(heard("miaow").count, 1);
    EXPECT_EQ(audio("playEffect").size(), 1u);
    EXPECT_TRUE(audio("stopEffect").empty());

    // Sent after a fruit it stops miaowing, sound and all.
    cat->runTo(engine::Vec2(600.0f, 250.0f));
    const auto stopped = audio("stopEffect");
    ASSERT_EQ(stopped.size(), 1u);
    // Compares ids, to prove that the looping miaow itself was stopped.
    EXPECT_EQ(stopped[0].id, played[0].id);
    EXPECT_FALSE(cat->getMiaowing());
}

TEST_P(CatExTest, AfterItsRunItPlaysForEverAndIgnoresTouches) {
    const engine::Vec2 target(600.0f, 250.0f);
    cat->runTo(target);
    EXPECT_FALSE(cat->getCanTouch());
    driver.step();
    EXPECT_TRUE(plays(skin(), "cat.walk"));

    // The run lasts two seconds: at speed 1 the cat is checked after 118 and 122 frames, at speed
    // 4 after 28 and 32.
    driver.step(frames(2.0f) - 3);
    EXPECT_LT(skin()->getPositionX(), target.x);
    driver.step(4);
    EXPECT_EQ(skin()->getPosition(), target);
    EXPECT_TRUE(plays(skin(), "cat.play"));

    cat->beTouched();
    driver.step(frames(1.0f));
    EXPECT_FALSE(cat->getIsBusy());
    EXPECT_TRUE(audio("playEffect").empty());
    EXPECT_EQ(heard("miaow").count, 0);
    EXPECT_TRUE(plays(skin(), "cat.play"));
}

INSTANTIATE_TEST_SUITE_P(Speeds, CatExTest, ::testing::Values(1.0f, 4.0f));

} // namespace
