/*
 * Moves the heroine about and checks her state, direction, section, position and picture as frames
 * pass. Most tests call start() to get past the opening, give her an order, and step the driver by
 * a duration turned into frames, often with one or two to spare so that rounding does not decide
 * the result. What an order does depends on the state she is in, so the tests also give orders at
 * the wrong moment and check that nothing changed.
 */
#include "adventure/Velorine.h"

#include "engine/actions/Actions.h"
#include "tests/adventure/LevelFixture.h"

namespace {

class VelorineTest : public LevelTest {};

TEST_F(VelorineTest, FacingMirrorsOnlyOnAChange) {
    auto she = Velorine::create(engine::Vec2(10, 20), nullptr, -1);
    ASSERT_TRUE(she);
    EXPECT_EQ(she->getState(), Velorine::kStateIdle);
    EXPECT_EQ(she->getDir(), -1);
    EXPECT_FALSE(she->getSkin()->isFlippedX());
    EXPECT_FLOAT_EQ(she->getSpeedX(), 1.0f);
    EXPECT_EQ(she->getSkin()->getAnchorPoint().y, 0.0f);

    she->setDir(1);
    EXPECT_TRUE(she->getSkin()->isFlippedX());
    // The same direction again leaves the picture alone.
    she->getSkin()->setFlippedX(false);
    she->setDir(1);
    // Had the second setDir(1) flipped the skin again, this would be true.
    EXPECT_FALSE(she->getSkin()->isFlippedX());

    // The first direction always applies, even "right" from nothing.
    auto right = Velorine::create(engine::Vec2(), nullptr, 1);
    EXPECT_TRUE(right->getSkin()->isFlippedX());
}

TEST_F(VelorineTest, WalkDependsOnTheState) {
    start();
    Velorine& she = heroine();
    for (int state :
         {Velorine::kStateClimb, Velorine::kStateHidden, Velorine::kStateTransfer, Velorine::kStateScript}) {
        she.setState(state);
        she.walk(1);
        // A refused walk changes neither the state nor the direction, so she still faces -1 from
        // creation.
        EXPECT_EQ(she.getState(), state);
        EXPECT_EQ(she.getDir(), -1);
    }
    she.setState(Velorine::kStateIdle);
    she.walk(1);
    EXPECT_EQ(she.getState(), Velorine::kStateWalk);
    EXPECT_EQ(she.getDir(), 1);

    // Half-way through the stride a turn keeps the stride going.
    driver.step(9);
    ASSERT_TRUE(shows(she.getSkin(), "velorine.walk_2.png"));
    // The picture must stay on walk_2 after the turn; a stride begun afresh would have gone back
    // to its first picture.
    she.walk(-1);
    driver.step();
    EXPECT_EQ(she.getDir(), -1);
    EXPECT_TRUE(shows(she.getSkin(), "velorine.walk_2.png"));
}

TEST_F(VelorineTest, ClimbTakesItsTimeAtTheGameSpeed) {
    struct Case {
        float speed;
        float seconds;
    };
    // 390 points: 3.0 s at speed 1, a quarter of it at speed 4.
    for (const Case c : {Case{1.0f, 3.0f}, Case{4.0f, 0.75f}}) {
        SCOPED_TRACE(c.speed);
        // SetUp() and TearDown() are called by hand so that each speed gets its own level. The
        // framework also runs them around the whole test, so both must bear being run twice in a
        // row.
        SetUp();
        start();
        setSpeed(c.speed);
        // The duration is in unscaled seconds: it stays 3.0 at speed 4 too, although the climb
        // then ends after 3.0 / 4 = 0.75 s.
        EXPECT_FLOAT_EQ(Velorine::climbDuration(390), 3.0f);
        heroine().climb(1, 2, engine::Vec2(500, 100), engine::Vec2(500, 490));
        EXPECT_EQ(heroine().getState(), Velorine::kStateClimb);
        // Checks the end from both sides: two frames early she is still climbing, and four frames
        // later she has arrived.
        driver.step(frames(c.seconds) - 2);
        EXPECT_EQ(heroine().getState(), Velorine::kStateClimb);
        EXPECT_LT(heroine().getPostionY(), 490);
        driver.step(4);
        EXPECT_EQ(heroine().getState(), Velorine::kStateIdle);
        EXPECT_EQ(heroine().getInSceneNum(), 2);
        EXPECT_FLOAT_EQ(heroine().getPostionY(), 490);

        // And back down from the other end.
        heroine().climb(1, 2, engine::Vec2(500, 100), engine::Vec2(500, 490));
        driver.step(frames(c.seconds) + 2);
        EXPECT_EQ(heroine().getInSceneNum(), 1);
        EXPECT_FLOAT_EQ(heroine().getPostionY(), 100);
        TearDown();
    }
}

TEST_F(VelorineTest, ClimbIsRefusedWhileSomethingElseRuns) {
    start();
    Velorine& she = heroine();
    she.transfer(1, engine::Vec2(700, 100));
    she.climb(1, 2, engine::Vec2(500, 100), engine::Vec2(500, 490));
    EXPECT_EQ(she.getState(), Velorine::kStateTransfer);
    driver.step(frames(1.0f) + 2);
    // A height of 100 is the transfer's target; the refused climb would have taken her to 490.
    EXPECT_FLOAT_EQ(she.getPostionY(), 100);

    // From a section at neither end she only clings to the ladder.
    she.setInSceneNum(3);
    she.climb(1, 2, engine::Vec2(500, 100), engine::Vec2(500, 490));
    // Four seconds outlast the 3.0 s a 390 point climb takes, so a climb that had started would be
    // over. She keeps x 700 from the transfer instead of moving to the ladder at 500.
    driver.step(frames(4.0f));
    EXPECT_EQ(she.getState(), Velorine::kStateClimb);
    EXPECT_FLOAT_EQ(she.getPostionX(), 700);
    EXPECT_EQ(she.getInSceneNum(), 3);
}

TEST_F(VelorineTest, DoorTransferRefusesASecondOne) {
    start();
    Velorine& she = heroine();
    she.transfer(2, engine::Vec2(700, 400));
    driver.step(10);
    // Fading counts as unseen.
    EXPECT_FALSE(she.isVisible());
    // Sent while the first transfer still runs. If it were accepted she would end in section 1 at
    // (100, 100).
    she.transfer(1, engine::Vec2(100, 100));
    driver.step(frames(1.0f));
    EXPECT_EQ(she.getState(), Velorine::kStateIdle);
    EXPECT_EQ(she.getInSceneNum(), 2);
    EXPECT_EQ(she.getPosition(), engine::Vec2(700, 400));
    EXPECT_TRUE(she.isVisible());
}

TEST_F(VelorineTest, TransferIntoAnotherRoomAlwaysStarts) {
    start();
    Velorine& she = heroine();
    // The state that makes a door transfer refuse does not stop this overload, which takes a
    // target layer and a callback.
    she.setState(Velorine::kStateTransfer);
    bool called = false;
    she.transfer(3, level->getWorld2(), engine::Vec2(300, 100), 1, [&] {
        called = true;
        // Unseen while the level switches things round.
        EXPECT_EQ(she.getSkin()->getOpacity(), 0);
    });
    // The first half second fades her out and ends in the callback and the change of layer; the
    // second half brings her back into view.
    driver.step(frames(0.5f) + 1);
    EXPECT_TRUE(called);
    EXPECT_EQ(she.getParent(), level->getWorld2());
    // She and her skin are separate nodes, so both have to move to the new layer.
    EXPECT_EQ(she.getSkin()->getParent(), level->getWorld2());
    EXPECT_TRUE(level->getWorld2()->isVisible());
    EXPECT_FALSE(level->getWorld()->isVisible());
    EXPECT_EQ(she.getDir(), 1);
    EXPECT_EQ(she.getInSceneNum(), 3);
    driver.step(frames(0.5f) + 1);
    EXPECT_EQ(she.getState(), Velorine::kStateIdle);
    EXPECT_TRUE(she.isVisible());

    // The first overview of the new room ends its first visit.
    EXPECT_TRUE(level->firstInWorld2());
    level->scaleWorld();
    driver.step(frames(6.0f) + 2);
    EXPECT_FALSE(level->firstInWorld2());
    EXPECT_TRUE(level->isTouchEnabled());
}

TEST_F(VelorineTest, HidingTwiceReturnsHerToThePoint) {
    start();
    Velorine& she = heroine();
    driver.clearRecordedAudio();
    // Set beforehand so that the false expected below can only come from grass().
    she.setIsMoving(true);
    she.grass(engine::Vec2(640, 100));
    EXPECT_EQ(she.getState(), Velorine::kStateHidden);
    EXPECT_FALSE(she.getIsMoving());
    EXPECT_FALSE(she.getSkin()->isVisible());
    she.grass(engine::Vec2(640, 100));
    EXPECT_EQ(she.getState(), Velorine::kStateIdle);
    EXPECT_TRUE(she.isVisible());
    EXPECT_EQ(she.getPosition(), engine::Vec2(640, 100));
    // The same sound plays for going in and for coming out.
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sound/hideSound.wav", "sound/hideSound.wav"}));
}

TEST_F(VelorineTest, PuzzleClimbsAndScriptedPoses) {
    start();
    Velorine& she = heroine();
    she.setPostionY(400);
    she.puzzleClimb(320, -1);
    she.puzzleClimb(900, 1); // ignored while climbing
    driver.step(frames(1.8f) + 2);
    // The puzzle climb goes down by 239, from 400 to 161, and takes x from its first argument. The
    // ignored call would have left her at 900.
    EXPECT_EQ(she.getPosition(), engine::Vec2(320, 400 - 239));
    EXPECT_EQ(she.getState(), Velorine::kStateIdle);

    she.puzzleFailClimb(330);
    driver.step(frames(1.0f));
    // The failed climb goes up and comes back in two seconds: about 150 higher at half time, near
    // 311, then at 161 again.
    EXPECT_NEAR(she.getPostionY(), 161 + 150, 5);
    driver.step(frames(1.0f) + 2);
    EXPECT_NEAR(she.getPostionY(), 161, 0.01);
    EXPECT_EQ(she.getState(), Velorine::kStateIdle);

    she.changeSoldier();
    she.walk(1);
    driver.step();
    EXPECT_TRUE(she.getIsSoldier());
    EXPECT_TRUE(shows(she.getSkin(), "soldier.walk_1.png"));

    she.fish();
    EXPECT_EQ(she.getDir(), -1);
    // fish() also ends the walk begun above, leaving one still picture.
    EXPECT_EQ(she.getNumberOfRunningActions(), 0);
    EXPECT_TRUE(shows(she.getSkin(), "velorine_fish.png"));
    EXPECT_EQ(she.getBelowPos(), engine::Vec2(she.getPostionX(), she.getPostionY() - 20));
}

} // namespace
