/*
 * Checks how a tray travels, reports its arrival, carries a rider and keeps track of a mouse. The
 * tests call the tray's methods directly instead of stepping the driver, so one call is one step.
 * Direction and distance are set first; update() then uses up the distance, and a further update()
 * ends the journey by clearing the direction. Of the two tray numbers tried for the event, only
 * kReporter sends trayReach.
 */
#include "actors/Tray.h"

#include "ActorsFixture.h"

namespace {

class TrayTest : public ActorsTest {
protected:
    // A 140 x 108 tray hanging by its top centre, like the lift's.
    Tray* makeTray(int num, const engine::Vec2& at) {
        auto* frame = engine::SpriteFrame::create(std::string(VELORINE_ACTORS_FIXTURES) + "/actors.png",
                                                  engine::Rect(0, 0, 140, 108));
        Tray* tray = Tray::createWithSpriteFrame(frame, num);
        tray->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        tray->setPosition(at);
        world->addChild(tray);
        return tray;
    }

    // The position is the sprite's centre, so a box 40 wide placed at x 767 spans 747..787.
    engine::Sprite* box(float w, float h, const engine::Vec2& centre) {
        auto* frame = engine::SpriteFrame::create(std::string(VELORINE_ACTORS_FIXTURES) + "/actors.png",
                                                  engine::Rect(0, 0, w, h));
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(centre);
        world->addChild(sprite);
        return sprite;
    }
};

struct JourneyCase {
    float speed;
    int steps;
    // This can exceed the distance asked for, because the last step is not shortened.
    float travelled;
};

class TrayJourneyTest : public TrayTest, public ::testing::WithParamInterface<JourneyCase> {};

TEST_P(TrayJourneyTest, GoesItsDistanceAndReportsTheEndOnce) {
    const JourneyCase c = GetParam();
    setSpeed(c.speed);
    Tray* tray = makeTray(Tray::kReporter, engine::Vec2(697, 750));
    tray->setDirY(-1);
    tray->setDistance(250);
    int steps = 0;
    // At speed 4, 62 steps cover 248 of the 250, so a 63rd is needed and the tray ends 252 lower.
    while (tray->getDistance() > 0) {
        tray->update();
        ++steps;
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_FLOAT_EQ(tray->getPositionY(), 750.0f - c.travelled);
    EXPECT_EQ(heard("trayReach").count, 0);
    // The step that uses up the distance reports nothing. The first of these two calls sends the
    // event, and the second must neither repeat it nor move the tray. The value sent is the
    // direction travelled, -1, although the tray's own direction is 0 afterwards.
    tray->update();
    tray->update();
    const Heard reach = heard("trayReach");
    EXPECT_EQ(reach.count, 1);
    EXPECT_TRUE(reach.hasData);
    EXPECT_EQ(reach.value, -1);
    EXPECT_EQ(tray->getDirY(), 0);
    EXPECT_FLOAT_EQ(tray->getPositionY(), 750.0f - c.travelled);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TrayJourneyTest,
                         ::testing::Values(JourneyCase{1.0f, 250, 250.0f}, JourneyCase{2.0f, 125, 250.0f},
                                           JourneyCase{4.0f, 63, 252.0f}));

TEST_F(TrayTest, OnlyTheRightTrayReports) {
    Tray* left = makeTray(0, engine::Vec2(398, 500));
    left->setDirY(1);
    left->setDistance(2);
    // The journey ends as for the other tray, with the direction back at 0, but number 0 sends no
    // event.
    for (int i = 0; i < 5; ++i) {
        left->update();
    }
    EXPECT_FLOAT_EQ(left->getPositionY(), 502.0f);
    EXPECT_EQ(left->getDirY(), 0);
    EXPECT_EQ(heard("trayReach").count, 0);
}

TEST_F(TrayTest, CarriesARiderButNeverBelowTheLowestFloor) {
    Tray* tray = makeTray(1, engine::Vec2(697, 500));
    engine::Sprite* rider = box(10, 10, engine::Vec2(697, 400));
    tray->setDirY(-1);
    setSpeed(4.0f);
    // Speed 4 and direction -1 take the rider from 400 to 396. The second call ends on
    // kLowestRider, and since a rise of 4 from there gives 396 again, that floor lies at 392.
    tray->driveRole(rider);
    EXPECT_FLOAT_EQ(rider->getPositionY(), 396.0f);
    tray->driveRole(rider);
    EXPECT_FLOAT_EQ(rider->getPositionY(), Tray::kLowestRider);
    tray->setDirY(1);
    tray->driveRole(rider);
    EXPECT_FLOAT_EQ(rider->getPositionY(), 396.0f);
}

TEST_F(TrayTest, AMouseCountsOnlyWhollyInsideAndStaysCountedUntilClearOfIt) {
    // The tray's box: x 627..767, y 642..750.
    Tray* tray = makeTray(1, engine::Vec2(697, 750));
    // The mouse spans x 747..787 and sticks out past the tray's right edge at 767, so it does not
    // count yet.
    engine::Sprite* mouse = box(40, 28, engine::Vec2(767, 668));
    EXPECT_FALSE(tray->mouseFirstEnter(mouse));
    // Now it spans 727..767. Touching the edge from within counts as inside, and only the first
    // call reports the entry.
    mouse->setPositionX(747);
    EXPECT_TRUE(tray->containRect(mouse->getBoundingBox()));
    EXPECT_TRUE(tray->mouseFirstEnter(mouse));
    EXPECT_FALSE(tray->mouseFirstEnter(mouse));
    // At 787 its left edge is 767 and still touches the tray, so it has not left. One unit further
    // it is clear, and the exit too is reported once.
    mouse->setPositionX(787);
    EXPECT_FALSE(tray->mouseFirstOut(mouse));
    mouse->setPositionX(788);
    EXPECT_TRUE(tray->mouseFirstOut(mouse));
    EXPECT_FALSE(tray->getMouseOn());
    EXPECT_FALSE(tray->mouseFirstOut(mouse));
}

TEST_F(TrayTest, NoFrameNoTray) {
    EXPECT_EQ(Tray::createWithSpriteFrame(nullptr, 1), nullptr);
}

} // namespace
