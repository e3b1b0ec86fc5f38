/*
 * Checks how the mouse and two sisters stand, walk, stop and sit. Each test creates an actor with
 * the shared action manager, adds it to the world, starts it, and steps the driver before reading
 * position and picture. Movement runs as actions on the actor, while the pictures are read from
 * its skin, so one can end while the other goes on.
 */
#include <memory>

#include "actors/Mouse.h"
#include "actors/ThirdSister.h"
#include "actors/YellowSister.h"
#include "engine/actions/Actions.h"
#include "tests/actors/ActorsFixture.h"

namespace {

using WalkersTest = ActorsTest;

TEST_F(WalkersTest, TheMouseSitsUntilItRunsRight) {
    auto mouse = Mouse::create(actions);
    ASSERT_NE(mouse, nullptr);
    mouse->addToDisplay(world, 0);
    driver.step();
    EXPECT_EQ(mouse->getPosition(), engine::Vec2(250.0f, 120.0f));
    EXPECT_TRUE(plays(mouse->getSkin(), "mouse.idle"));

    mouse->run();
    driver.step();
    EXPECT_TRUE(plays(mouse->getSkin(), "mouse.walk"));
    EXPECT_EQ(mouse->getDir(), 1);
    EXPECT_TRUE(mouse->getSkin()->isFlippedX());
}

TEST_F(WalkersTest, TheYellowSisterStopsWhereTheLevelsMoveLeftHer) {
    auto sister = YellowSister::create(actions);
    ASSERT_NE(sister, nullptr);
    sister->addToDisplay(world, 0);
    EXPECT_EQ(sister->getPosition(), engine::Vec2(700.0f, 230.0f));
    // The move would take her 200 to the left in 2 s. Stopping after 1 s catches her on the way,
    // and the 2 s that follow would show any movement left over. Her walking pictures keep
    // playing, because stop() ends only the move.
    sister->runAction(engine::MoveBy::create(2.0f, engine::Vec2(-200.0f, 0.0f)));
    driver.step(frames(1.0f));
    sister->stop();
    const engine::Vec2 stoppedAt = sister->getPosition();
    EXPECT_LT(stoppedAt.x, 700.0f);
    driver.step(frames(2.0f));
    EXPECT_EQ(sister->getPosition(), stoppedAt);
    EXPECT_TRUE(plays(sister->getSkin(), "sister.walk"));
}

// Direction 1 mirrors the pictures and -1 shows them as they are.
struct DirCase {
    int dir;
    bool mirrored;
};

class ThirdSisterDirTest : public ActorsTest, public ::testing::WithParamInterface<DirCase> {};

TEST_P(ThirdSisterDirTest, StandsStillFacingTheGivenWay) {
    auto sister = ThirdSister::create(actions, GetParam().dir);
    ASSERT_NE(sister, nullptr);
    sister->addToDisplay(world, 0);
    driver.step(10);
    EXPECT_EQ(sister->getDir(), GetParam().dir);
    EXPECT_EQ(sister->getSkin()->isFlippedX(), GetParam().mirrored);
    EXPECT_TRUE(shows(sister->getSkin(), "sister_walk_1.png"));
    // This asks the sister herself, not her skin, so it shows that no movement is under way.
    EXPECT_EQ(sister->getNumberOfRunningActions(), 0);
    EXPECT_EQ(sister->getPosition(), engine::Vec2(820.0f, 160.0f));
}

INSTANTIATE_TEST_SUITE_P(Dirs, ThirdSisterDirTest, ::testing::Values(DirCase{1, true}, DirCase{-1, false}));

class ThirdSisterTest : public ActorsTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        // The speed is set before she is created, so her whole life runs at it.
        setSpeed(GetParam());
        sister = ThirdSister::create(actions, -1);
        ASSERT_NE(sister, nullptr);
        sister->addToDisplay(world, 0);
    }

    void TearDown() override {
        // A member would outlive the base teardown, so she is dropped first.
        sister.reset();
        ActorsTest::TearDown();
    }

    std::unique_ptr<ThirdSister> sister;
};

TEST_P(ThirdSisterTest, SitsByAHopAndStandsStillOnLanding) {
    sister->walkwithchick();
    sister->sit();
    // The hop lasts 0.5 s. This stops three frames before its nominal end, and the four steps
    // below go one frame past it, so the landing falls between the two checks.
    driver.step(frames(0.5f) - 3);
    // She keeps her walk while in the air.
    EXPECT_TRUE(plays(sister->getSkin(), "sister.walk.c"));
    EXPECT_NE(sister->getPosition(), engine::Vec2(690.0f, 186.0f));
    driver.step(4);
    EXPECT_EQ(sister->getPosition(), engine::Vec2(690.0f, 186.0f));
    EXPECT_TRUE(shows(sister->getSkin(), "sister_walk_1.png"));
    EXPECT_EQ(sister->getNumberOfRunningActions(), 0);
}

TEST_P(ThirdSisterTest, StopKeepsTheChickIfSheCarriesIt) {
    struct Case {
        void (ThirdSister::*start)();
        const char* anim;
    };
    // Both rounds use the same sister, so the second starts where the first stopped. That is why
    // positions are compared with stoppedAt and not with fixed numbers. The order also shows that
    // walk() replaces the pictures with the chick.
    for (const Case& c :
         {Case{&ThirdSister::walkwithchick, "sister.walk.c"}, Case{&ThirdSister::walk, "sister.walk"}}) {
        (sister.get()->*c.start)();
        sister->runAction(engine::MoveBy::create(2.0f, engine::Vec2(100.0f, 0.0f)));
        driver.step(5);
        sister->stop();
        const engine::Vec2 stoppedAt = sister->getPosition();
        driver.step(frames(1.0f));
        EXPECT_EQ(sister->getPosition(), stoppedAt) << c.anim;
        EXPECT_TRUE(plays(sister->getSkin(), c.anim)) << c.anim;
    }
    sister->idle();
    EXPECT_TRUE(shows(sister->getSkin(), "sister_walk_1.png"));
    EXPECT_EQ(sister->getNumberOfRunningActions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ThirdSisterTest, ::testing::Values(1.0f, 4.0f));

} // namespace
