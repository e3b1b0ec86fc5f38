/*
 * Drives one sister through standing, turning her back and shouting, and checks her state number,
 * direction, picture and the shoutCat event. The fixture creates her with the level's action
 * manager and puts her in the world. A test then calls one of her methods, steps the driver and
 * reads the result.
 */
#include <memory>

#include "actors/RedSister.h"
#include "tests/actors/ActorsFixture.h"

namespace {

class RedSisterTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        sister = RedSister::create(actions);
        ASSERT_NE(sister, nullptr);
        sister->addToDisplay(world, 0);
    }

    // She is released before the base teardown because she was created with the base's action
    // manager and shown in its world.
    void TearDown() override {
        sister.reset();
        ActorsTest::TearDown();
    }

    engine::Sprite* skin() const { return sister->getSkin(); }

    std::unique_ptr<RedSister> sister;
};

TEST_F(RedSisterTest, StartsIdleFacingZeroOnTheLevelsActions) {
    EXPECT_EQ(sister->getState(), 200);
    EXPECT_EQ(sister->getDir(), 0);
    EXPECT_FALSE(skin()->isFlippedX());
    EXPECT_EQ(skin()->getPosition(), engine::Vec2(900.0f, 457.0f));
    EXPECT_EQ(skin()->getActionManager(), actions);
    driver.step();
    EXPECT_TRUE(plays(skin(), "redsister.idle"));
}

TEST_F(RedSisterTest, BackTurnsHerWithoutMirroringOrChangingState) {
    sister->back();
    driver.step(10);
    EXPECT_EQ(sister->getDir(), 1);
    EXPECT_FALSE(skin()->isFlippedX());
    EXPECT_TRUE(shows(skin(), "sister_back.png"));
    EXPECT_EQ(sister->getState(), 200);

    sister->idle();
    EXPECT_EQ(sister->getDir(), 0);
    EXPECT_FALSE(skin()->isFlippedX());
}

TEST_F(RedSisterTest, StoppedWhileShoutingSheNeverTellsTheCat) {
    sister->shout();
    driver.step(10);
    sister->back();
    // The wait is 3 s, twice the 1.5 s of a whole shout, so a shoutCat still pending would have
    // arrived. State 201 remains because back() leaves the state alone.
    driver.step(frames(3.0f));
    EXPECT_EQ(sister->getState(), 201);
    EXPECT_EQ(heard("shoutCat").count, 0);
}

class RedSisterSpeedTest : public RedSisterTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        RedSisterTest::SetUp();
        // The speed is set after she has been created, so it is the shout started in the test that
        // meets it.
        setSpeed(GetParam());
    }
};

// Five shouts of three 0.1 s pictures.
TEST_P(RedSisterSpeedTest, ShoutEndsIdleWithOneShoutCat) {
    sister->shout();
    EXPECT_EQ(sister->getState(), 201);
    EXPECT_EQ(sister->getDir(), 1);
    driver.step();
    EXPECT_TRUE(plays(skin(), "redsister.shout", 3));

    // With the single step above, this stops two frames short of the nominal end, and the next
    // four steps go two frames past it. The end may thus fall a frame early or late.
    driver.step(frames(1.5f) - 3);
    EXPECT_EQ(sister->getState(), 201);
    EXPECT_EQ(heard("shoutCat").count, 0);
    driver.step(4);
    EXPECT_EQ(sister->getState(), 200);
    EXPECT_EQ(sister->getDir(), 0);
    EXPECT_FALSE(skin()->isFlippedX());
    EXPECT_TRUE(plays(skin(), "redsister.idle"));
    EXPECT_EQ(heard("shoutCat").count, 1);
    EXPECT_FALSE(heard("shoutCat").hasData);

    driver.step(frames(3.0f));
    EXPECT_EQ(heard("shoutCat").count, 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RedSisterSpeedTest, ::testing::Values(1.0f, 4.0f));

} // namespace
