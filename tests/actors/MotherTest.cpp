/*
 * Checks two mothers at two game speeds: one who trips, gets up elsewhere and posts "bathe", and
 * one who patrols back and forth until stopped. The speed is set before either is made, and
 * positions, events and sounds are compared after counted frames.
 */
#include <memory>

#include "actors/Mother.h"
#include "actors/MotherIV.h"
#include "tests/actors/ActorsFixture.h"

namespace {

class MotherTest : public ActorsTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        setSpeed(GetParam());
    }
};

// Four trips of two 0.1 s pictures.
TEST_P(MotherTest, TripsWhereverSheIsAndComesBackToBathe) {
    auto mother = Mother::create(actions);
    ASSERT_NE(mother, nullptr);
    mother->addToDisplay(world, 0);
    EXPECT_EQ(mother->getDir(), 1);
    EXPECT_TRUE(mother->getSkin()->isFlippedX());
    // A place far from the fall, to show that trip() moves her to its own spot wherever she stood.
    mother->setPostion(engine::Vec2(100.0f, 300.0f));

    mother->trip();
    driver.step();
    EXPECT_EQ(mother->getPosition(), engine::Vec2(1040.0f, 140.0f));
    EXPECT_TRUE(plays(mother->getSkin(), "mother.trip"));
    ASSERT_EQ(audio("playEffect").size(), 1u);
    EXPECT_EQ(audio("playEffect")[0].file, "sound/fellOff.wav");
    EXPECT_FALSE(audio("playEffect")[0].loop);

    // With the frame already run, "bathe" has to come between two frames before and two frames
    // after 0.8 s.
    driver.step(frames(0.8f) - 3);
    EXPECT_EQ(heard("bathe").count, 0);
    driver.step(4);
    EXPECT_EQ(heard("bathe").count, 1);
    EXPECT_FALSE(heard("bathe").hasData);
    EXPECT_EQ(mother->getPosition(), engine::Vec2(500.0f, 220.0f));
    EXPECT_EQ(mother->getDir(), -1);
    EXPECT_FALSE(mother->getSkin()->isFlippedX());
    EXPECT_TRUE(plays(mother->getSkin(), "mother.walk"));
    ASSERT_EQ(audio("playEffect").size(), 2u);
    EXPECT_EQ(audio("playEffect")[1].file, "sound/femaleAngry.wav");

    driver.step(frames(2.0f));
    EXPECT_EQ(heard("bathe").count, 1);
}

TEST_P(MotherTest, TheFourthLevelsMotherPatrolsUntilStopped) {
    auto mother = MotherIV::create(actions);
    ASSERT_NE(mother, nullptr);
    mother->addToDisplay(world, 0);
    const float start = 1500.0f;
    EXPECT_EQ(mother->getPostionX(), start);
    // A few frames of her walk either side of each turn.
    const float slack = 1020.0f / 30.0f / 60.0f * GetParam() * 4.0f;

    driver.step(frames(30.0f) + 2);
    EXPECT_NEAR(mother->getPostionX(), start - 1020.0f, slack);
    EXPECT_EQ(mother->getDir(), 1);
    EXPECT_TRUE(mother->getSkin()->isFlippedX());

    driver.step(frames(30.0f));
    EXPECT_NEAR(mother->getPostionX(), start, slack);
    EXPECT_EQ(mother->getDir(), -1);
    EXPECT_FALSE(mother->getSkin()->isFlippedX());
    EXPECT_TRUE(plays(mother->getSkin(), "mother.walk"));

    driver.step(frames(10.0f));
    mother->stop();
    const float stoppedAt = mother->getPostionX();
    // Longer than a whole 30 s leg, so a patrol still running would have moved her. Her walking
    // pictures go on although she stands still.
    driver.step(frames(40.0f));
    EXPECT_EQ(mother->getPostionX(), stoppedAt);
    EXPECT_TRUE(plays(mother->getSkin(), "mother.walk"));
}

INSTANTIATE_TEST_SUITE_P(Speeds, MotherTest, ::testing::Values(1.0f, 4.0f));

} // namespace
