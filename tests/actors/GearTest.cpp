/*
 * Builds a train of axles and gears from a layout and checks how gears seat, mesh, get lifted and
 * dropped, and push the ground. Axles 10, 11 and 12 serve as drives here: a gear on one takes its
 * speed and hands it on to the gears it meshes with, sign reversed. Each test must write its
 * places into the shared layout before build(), since the train reads them there. After that,
 * frames() moves the train on and the touch calls play the player's part.
 */
#include <memory>
#include <string>

#include "actors/Axle.h"
#include "actors/Gear.h"
#include "actors/GearTrain.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "tests/actors/ActorsFixture.h"

namespace {

// The hall layout starts with every axle and gear far apart; each test
// places the few it needs before the train is built.
class GearTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        useFixture(std::string(VELORINE_ACTORS_FIXTURES) + "/mech", "mech", 512);
    }

    void TearDown() override {
        // The train goes before the base fixture takes down the world its parts stand in.
        train.reset();
        ActorsTest::TearDown();
    }

    static void place(const std::string& key, float x, float y) {
        AgentCreater::mLayout.set(key + ".x", x);
        AgentCreater::mLayout.set(key + ".y", y);
    }
    static void axle(int i, float x, float y, float v = 0.0f) {
        place("axle" + std::to_string(i), x, y);
        // The speed is written even when it is 0, so an axle placed without one does not keep a
        // speed that the layout had for it.
        AgentCreater::mLayout.set("axle" + std::to_string(i) + ".v", v);
    }
    // Type 0 is the small gear (outer radius 48, inner 38) and type 1 the large one (80 and 65);
    // the distances in the tests below are chosen from these radii.
    static void gear(int i, int type, float x, float y) {
        place("gear" + std::to_string(i), x, y);
        AgentCreater::mLayout.set("gear" + std::to_string(i) + ".type", type);
    }

    void build() {
        train = std::make_unique<GearTrain>();
        // Axles come before gears, because a gear is seated on the axle it stands on. The step and
        // the two clears at the end let each test count events and sounds from zero.
        train->initAxle(world);
        train->initGear(world);
        driver.step();
        driver.clearDispatchedEvents();
        driver.clearRecordedAudio();
    }

    // Takes a count of frames, not seconds, and steps only the train, not the driver.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            train->step();
        }
    }

    // Drags the gear at `from` to `to` and lets go.
    void drag(const engine::Vec2& from, const engine::Vec2& to) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a drag still run.
        ASSERT_TRUE(train->touchBegan(from));
        // A move is given as an offset. The touch begins at the gear's centre in these tests, so
        // the centre ends exactly at `to`.
        train->touchMoved(to - from);
        EXPECT_TRUE(train->touchEnded());
    }

    // Gears are numbered from 1 in the layout but stored from 0, hence the - 1; getAxle() takes
    // the axle's number as it is.
    Gear* g(int i) const { return train->getGears().at(static_cast<std::size_t>(i - 1)); }
    Axle* a(int i) const { return train->getAxle(i); }

    std::unique_ptr<GearTrain> train;
};

TEST_F(GearTest, SizesComeFromTheTypeAndAMissingFrameGivesNull) {
    struct Case {
        int type;
        float outer;
        float inner;
    };
    for (const Case c : {Case{0, 48.0f, 38.0f}, Case{1, 80.0f, 65.0f}, Case{2, 80.0f, 65.0f}}) {
        Gear* gear = Gear::create(c.type);
        ASSERT_NE(gear, nullptr) << c.type;
        EXPECT_EQ(gear->getOuterRadius(), c.outer);
        EXPECT_EQ(gear->getInnerRadius(), c.inner);
        EXPECT_EQ(gear->getGearType(), c.type);
        ASSERT_EQ(gear->getSpeedTable().size(), 2u);
        // The table has one entry for drive 10 and one for drive 11, so that speeds from both can
        // be held apart; -1 in fromAxle means that none has arrived yet.
        for (const auto& [key, entry] : gear->getSpeedTable()) {
            EXPECT_TRUE(key == 10 || key == 11);
            EXPECT_EQ(entry.fromAxle, -1);
            EXPECT_EQ(entry.v, 0.0f);
        }
    }
    EXPECT_EQ(Gear::create(7), nullptr);
    EXPECT_EQ(Axle::create(9, 1.0f), nullptr);

    Axle* axle = Axle::create(1, 2.0f);
    ASSERT_NE(axle, nullptr);
    EXPECT_FALSE(axle->getIsPutGear());
    EXPECT_TRUE(axle->getCanPut());
    EXPECT_EQ(axle->getPutGearType(), -1);
    // setAngularVEx adds to the axle's own speed: 2 + 0.5 turns it 2.5 in one update, and
    // backOrig() drops the extra again.
    axle->setAngularVEx(0.5f);
    axle->update();
    EXPECT_FLOAT_EQ(axle->getRotation(), 2.5f);
    axle->backOrig();
    EXPECT_EQ(axle->getAngularV(), 2.0f);
}

TEST_F(GearTest, GearsSeatOnTheAxlesTheyStandOnAndADriveGivesThemSpeed) {
    axle(10, 300, 400, 1.0f);
    axle(2, 700, 400);
    gear(1, 1, 300, 400);
    gear(2, 0, 700, 400);
    gear(3, 1, 1000, 1000);
    build();
    // The layout has five gears and twenty axles whatever a test places; the rest stay far apart
    // and take no part.
    ASSERT_EQ(train->getGears().size(), 5u);
    EXPECT_EQ(train->getAxles().size(), 20u);
    EXPECT_EQ(g(1)->getAxleNum(), 10);
    EXPECT_EQ(g(2)->getAxleNum(), 2);
    EXPECT_EQ(g(3)->getAxleNum(), 0);
    // Speed at the rim is the axle's speed times the inner radius: 1 * 65 = 65.
    EXPECT_FLOAT_EQ(g(1)->getLinearV(10), 65.0f);
    EXPECT_EQ(g(1)->getSpeedTable().at(10).fromAxle, 10);
    EXPECT_EQ(g(2)->getLinearV(), 0.0f);
    for (int i : {10, 2}) {
        EXPECT_TRUE(a(i)->getIsPutGear());
        EXPECT_FALSE(a(i)->getCanPut());
    }
    EXPECT_EQ(a(10)->getPutGearType(), 1);
    EXPECT_EQ(a(2)->getPutGearType(), 0);
    EXPECT_FALSE(a(3)->getIsPutGear());
    // Axles, then gears, then the ground over them.
    ASSERT_NE(train->getGround(), nullptr);
    EXPECT_EQ(train->getGround()->getParent(), world);
    // One listener for each of the 20 axles and the 5 gears.
    EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->getCustomListenerCount("beDrag"), 25u);
}

TEST_F(GearTest, MeshingGearsTurnOppositeWaysInTheRatioOfTheirRadiiWhateverTheGameSpeed) {
    setSpeed(4.0f);
    axle(10, 300, 400, 1.0f);
    axle(2, 410, 400); // 110 < 80 + 48: they mesh
    axle(3, 530, 400); // 120 from the small gear: too far for another small one (96)
    gear(1, 1, 300, 400);
    gear(2, 0, 410, 400);
    gear(3, 0, 530, 400);
    build();
    frames(1);
    EXPECT_FLOAT_EQ(a(10)->getRotation(), 1.0f);
    EXPECT_FLOAT_EQ(g(1)->getRotation(), 1.0f);
    // A neighbour takes the rim speed unchanged but for its sign, and turns by that speed over its
    // own inner radius: the large gear by 65 / 65 = 1, the small one by -65 / 38, about -1.71 a
    // frame.
    EXPECT_FLOAT_EQ(g(2)->getLinearV(10), -65.0f);
    EXPECT_EQ(g(2)->getSpeedTable().at(10).fromAxle, 10);
    EXPECT_FLOAT_EQ(g(2)->getRotation(), -65.0f / 38.0f);
    // With the first frame this makes 60, so the large gear stands at 60 and the small one near
    // -102.6. At game speed 4 the turn per frame is still the same.
    frames(59);
    EXPECT_FLOAT_EQ(g(1)->getRotation(), 60.0f);
    EXPECT_NEAR(g(2)->getRotation(), -60.0f * 65.0f / 38.0f, 1e-2);
    EXPECT_EQ(g(3)->getRotation(), 0.0f);
    EXPECT_EQ(g(3)->getLinearV(), 0.0f);
}

TEST_F(GearTest, GearsWithEqualSpeedsExchangeNothing) {
    axle(10, 300, 400, 1.0f);
    // 150 apart is less than 80 + 80, so the two do mesh, and only their equal speeds keep each
    // drive's entry empty in the other gear.
    axle(11, 450, 400, 1.0f);
    gear(1, 1, 300, 400);
    gear(2, 1, 450, 400);
    build();
    frames(10);
    EXPECT_FLOAT_EQ(g(1)->getLinearV(), 65.0f);
    EXPECT_FLOAT_EQ(g(2)->getLinearV(), 65.0f);
    EXPECT_EQ(g(1)->getLinearV(11), 0.0f);
    EXPECT_EQ(g(2)->getLinearV(10), 0.0f);
}

TEST_F(GearTest, OnlyATouchWithinTheTipCirclePicksAGearUp) {
    axle(10, 300, 400, 1.0f);
    gear(1, 1, 300, 400);
    build();
    // Inside the picture's box, outside the teeth.
    EXPECT_FALSE(train->touchBegan({375, 475}));
    EXPECT_EQ(train->getDragGear(), nullptr);
    EXPECT_EQ(heard("beDrag").count, 0);

    // 40 across and 40 up is about 56.6 from the centre, inside the radius of 80; the miss above,
    // 75 and 75, was about 106.1 away.
    EXPECT_TRUE(train->touchBegan({340, 440}));
    EXPECT_EQ(train->getDragGear(), g(1));
    EXPECT_TRUE(g(1)->getIsDrag());
    EXPECT_EQ(g(1)->getGlobalZOrder(), 2.0f);
    EXPECT_EQ(g(1)->getLinearV(), 0.0f);
    EXPECT_FALSE(a(10)->getIsPutGear());
    EXPECT_TRUE(a(10)->getCanPut());
    EXPECT_EQ(a(10)->getPutGearType(), -1);
    EXPECT_EQ(train->getNearDistance(), 10000.0f);
    const Heard beDrag = heard("beDrag");
    EXPECT_EQ(beDrag.count, 1);
    // The event carries the number of the axle the gear was lifted from.
    EXPECT_EQ(beDrag.value, 10);

    // Carried, it neither turns nor is driven.
    frames(5);
    EXPECT_EQ(g(1)->getLinearV(), 0.0f);
    // The offset is added to the gear's place and not to the finger's: (300, 400) plus (50, -20)
    // is (350, 380), though the touch began at (340, 440).
    EXPECT_TRUE(train->touchMoved({50, -20}));
    EXPECT_EQ(g(1)->getPosition(), engine::Vec2(350, 380));
}

TEST_F(GearTest, LiftingTheDriveGearClearsWhatWentThroughItAndTheChainRefills) {
    // 1 on drive 10 -> 2 -> 3 <- 4 on drive 11.
    axle(10, 300, 400, 1.0f);
    axle(2, 410, 400);
    axle(3, 500, 400);
    axle(11, 610, 400, -0.5f);
    gear(1, 1, 300, 400);
    gear(2, 0, 410, 400);
    gear(3, 0, 500, 400);
    gear(4, 1, 610, 400);
    build();
    frames(3);
    // Drive 10 sends 65 through gear 1, so along the chain the sign alternates: -65, 65, -65.
    // Drive 11 sends -0.5 * 65 = -32.5 the other way, and each gear keeps the two apart.
    EXPECT_FLOAT_EQ(g(2)->getLinearV(10), -65.0f);
    EXPECT_FLOAT_EQ(g(3)->getLinearV(10), 65.0f);
    EXPECT_FLOAT_EQ(g(4)->getLinearV(10), -65.0f);
    EXPECT_FLOAT_EQ(g(3)->getLinearV(11), 32.5f);
    EXPECT_FLOAT_EQ(g(2)->getLinearV(11), -32.5f);
    // Drive 11 gives way to the chain of drive 10 that reaches its gear.
    EXPECT_FLOAT_EQ(a(11)->getAngularV(), -1.5f);

    ASSERT_TRUE(train->touchBegan({300, 400}));
    EXPECT_EQ(a(10)->getAngularV(), 1.0f);
    // Before the lift this axle turned at -1.5: its own -0.5, and -65 / 65 = -1 from drive 10
    // through gear 4. Without that part only its own speed is left.
    EXPECT_EQ(a(11)->getAngularV(), -0.5f);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(g(i)->getLinearV(10), 0.0f) << i;
    }
    // Drive 10 had reached the drive-11 gear too, so everything that gear
    // fed goes with it, its own speed included, for one frame.
    for (int i : {2, 3, 4}) {
        EXPECT_EQ(g(i)->getLinearV(11), 0.0f) << i;
    }
    EXPECT_GE(heard("beDrag").count, 4);

    // Gear 4 takes its speed from its axle again and gear 3 gets it in the same frame; gear 2 has
    // to wait for the next one.
    frames(1);
    EXPECT_FLOAT_EQ(g(4)->getLinearV(11), -32.5f);
    EXPECT_FLOAT_EQ(g(3)->getLinearV(11), 32.5f);
    EXPECT_EQ(g(2)->getLinearV(11), 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(g(2)->getLinearV(11), -32.5f);
    EXPECT_EQ(g(2)->getLinearV(10), 0.0f);
    EXPECT_EQ(g(1)->getLinearV(), 0.0f);
}

TEST_F(GearTest, ABeDragReachesOnlyTheAxleOfThatNumber) {
    axle(10, 300, 400, 1.0f);
    axle(11, 900, 400, 1.0f);
    build();
    // Both axles now turn at 1 + 2 = 3, so the one that gets the event can be told from the one
    // that ignores it.
    a(10)->setAngularVEx(2.0f);
    a(11)->setAngularVEx(2.0f);
    int num = 11;
    // The event passes a pointer to a local number, which is enough because the listeners have
    // acted by the time the next line checks them.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("beDrag", &num);
    EXPECT_EQ(a(10)->getAngularV(), 3.0f);
    EXPECT_EQ(a(11)->getAngularV(), 1.0f);

    // Off stage, nobody listens any more.
    world->removeFromParent();
    EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->getCustomListenerCount("beDrag"), 0u);
}

TEST_F(GearTest, ADroppedGearGoesToTheNearestAxleWithRoom) {
    struct Case {
        const char* what;
        engine::Vec2 drop;
        int axle;
    };
    // A small gear sits on axle 5; the large gear on axle 1 is carried.
    const Case cases[] = {
        {"nearer of two", {1090, 600}, 3},
        {"half-way: the lower number", {1100, 600}, 3},
        {"too close to the small gear (100 < 80 + 38)", {1150, 300}, 7},
        {"just far enough (120)", {1000, 420}, 8},
        {"near, not on, a peg too low for it", {1430, 220}, 7},
        // Let go on a peg without room it goes back rather than jump to another.
        {"on a peg too low for the large gear", {1500, 220}, 1},
        {"on a peg too close to the small gear", {1100, 310}, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from a new train, so a gear moved by the case before is back on axle 1.
        train.reset();
        axle(1, 2000, 600);
        axle(3, 1000, 600);
        axle(4, 1200, 600);
        axle(5, 1000, 300);
        // 100 from the small gear, less than 80 + 38 = 118, so the large gear has no room here. A
        // drop at (1150, 300) is only 50 from this axle but goes to axle 7, 100 away.
        axle(6, 1100, 300);
        axle(7, 1250, 300);
        axle(8, 1000, 420);
        // 120 from the small gear, just over the 118 that the large gear needs.
        axle(9, 1500, 220); // 141 + 79
        gear(1, 1, 2000, 600);
        gear(2, 0, 1000, 300);
        build();
        drag({2000, 600}, c.drop);
        EXPECT_EQ(g(1)->getAxleNum(), c.axle) << c.what;
        // The gear ends on the axle's own spot, not where it was let go: dropped at (1090, 600),
        // it moves 90 to axle 3.
        EXPECT_EQ(g(1)->getPosition(), a(c.axle)->getPosition()) << c.what;
        EXPECT_TRUE(a(c.axle)->getIsPutGear()) << c.what;
        EXPECT_FALSE(a(c.axle)->getCanPut()) << c.what;
        EXPECT_EQ(a(c.axle)->getPutGearType(), 1) << c.what;
        // Axle 1 must be left empty unless the gear came back to it.
        EXPECT_EQ(a(1)->getIsPutGear(), c.axle == 1) << c.what;
        EXPECT_FALSE(g(1)->getIsDrag()) << c.what;
        EXPECT_EQ(g(1)->getGlobalZOrder(), 0.0f) << c.what;
        EXPECT_EQ(train->getDragGear(), nullptr) << c.what;
    }
}

TEST_F(GearTest, ASmallGearFitsWhereALargeOneIsTooLow) {
    axle(1, 2000, 600);
    // The small gear needs a height of only 141 + 48 = 189, so 220 is enough; the large one would
    // need 221.
    axle(9, 1500, 220);
    gear(1, 0, 2000, 600);
    build();
    drag({2000, 600}, {1500, 220});
    EXPECT_EQ(g(1)->getAxleNum(), 9);
}

TEST_F(GearTest, WithNoAxleFreeTheGearGoesBackWhereItWas) {
    axle(1, 2000, 600);
    axle(2, 2100, 600);
    gear(1, 1, 2000, 600);
    gear(2, 1, 2100, 600);
    for (int i = 3; i <= 20; ++i) {
        axle(i, 100.0f + 10.0f * static_cast<float>(i), 150); // all too low
    }
    build();
    // This is exactly where axle 20 stands. Home is crowded as well, since gear 2 is 100 away and
    // 80 + 65 = 145 is needed, yet the gear still returns there: going back does not ask for room.
    drag({2000, 600}, {300, 150});
    EXPECT_EQ(g(1)->getAxleNum(), 1);
    EXPECT_EQ(g(1)->getPosition(), engine::Vec2(2000, 600));
    EXPECT_TRUE(a(1)->getIsPutGear());
}

TEST_F(GearTest, ARefusedDropSoundsAndMarksItsPegForAMoment) {
    struct Case {
        const char* what;
        engine::Vec2 drop;
        int refused; // the peg marked, 0 for none
        bool sound;
    };
    // The large gear on axle 1 is carried; a small gear sits on axle 5.
    const Case cases[] = {
        {"kept on a peg with room", {1000, 420}, 0, false},
        {"let go between pegs, taken by the nearest", {1090, 600}, 0, false},
        {"on a peg too close to the small gear", {1100, 310}, 6, true},
        {"on a peg too low", {1500, 220}, 9, true},
    };
    for (const Case& c : cases) {
        train.reset();
        // Set before build(), so that the refusal plays a file that the test can name.
        AgentCreater::mLayout.set("unlock", std::string("sound/unlock_fail.mp3"));
        axle(1, 2000, 600);
        axle(3, 1000, 600);
        axle(5, 1000, 300);
        axle(6, 1100, 300);
        axle(8, 1000, 420);
        axle(9, 1500, 220);
        gear(1, 1, 2000, 600);
        gear(2, 0, 1000, 300);
        build();
        drag({2000, 600}, c.drop);
        EXPECT_EQ(train->getRefusedAxle(), c.refused) << c.what;
        const auto sounds = audio("playEffect");
        EXPECT_EQ(sounds.size(), c.sound ? 1u : 0u) << c.what;
        if (c.sound && !sounds.empty()) {
            EXPECT_EQ(sounds[0].file, "sound/unlock_fail.mp3") << c.what;
        }
        // The mark lasts 60 frames: it is still there after 59 and gone with the next.
        frames(59);
        EXPECT_EQ(train->getRefusedAxle(), c.refused) << c.what << ": still marked";
        frames(1);
        EXPECT_EQ(train->getRefusedAxle(), 0) << c.what << ": the mark is gone";
    }
}

TEST_F(GearTest, AGearLetGoAwayFromItsPegThatEndsBackThereIsHeard) {
    struct Case {
        const char* what;
        bool crowded; // a second gear leaves no room on the home peg either
    };
    for (const Case c : {Case{"home is the nearest peg with room", false}, Case{"no peg has room", true}}) {
        train.reset();
        AgentCreater::mLayout.set("unlock", std::string("sound/unlock_fail.mp3"));
        axle(1, 2000, 600);
        // At 2100 the second gear is 100 from home, within the 145 that two large gears need
        // between them; at 3000 it is far out of the way and home counts as free.
        axle(2, c.crowded ? 2100.0f : 3000.0f, 600);
        gear(1, 1, 2000, 600);
        gear(2, 1, c.crowded ? 2100.0f : 3000.0f, 600);
        for (int i = 3; i <= 20; ++i) {
            axle(i, 100.0f + 10.0f * static_cast<float>(i), 150); // all too low
        }
        build();
        drag({2000, 600}, {1500, 900}); // far from every peg
        EXPECT_EQ(g(1)->getAxleNum(), 1) << c.what;
        // Both ways back sound once, though in the first the gear simply went to the nearest axle
        // that had room.
        EXPECT_EQ(audio("playEffect").size(), 1u) << c.what;
        if (!c.crowded) {
            // Put back down where it was lifted is no refusal.
            driver.clearRecordedAudio();
            drag({2000, 600}, {2010, 600});
            EXPECT_EQ(audio("playEffect").size(), 0u) << c.what;
        }
    }
}

TEST_F(GearTest, ALowTurningGearNearTheGroundPushesItWithItsOwnLoop) {
    // Rims below 160: 230 - 140 < 80 + 20. Equal speeds, so the two
    // meshing drive gears leave each other alone.
    axle(10, 400, 230, 1.0f);
    axle(11, 500, 230, 1.0f);
    axle(12, 1200, 230, 1.0f);
    gear(1, 1, 400, 230);
    gear(2, 1, 500, 230);
    gear(3, 1, 1200, 230);
    place("ground", 450, 100);
    build();
    // Gears 1 and 2 stand about 139 from the ground at (450, 100), within its reach of 200, while
    // gear 3 is 750 away across alone.
    engine::Sprite* ground = train->getGround();
    frames(1);
    // Gears 1 and 2 are within 200 of the ground; gear 3 is not.
    EXPECT_FLOAT_EQ(ground->getPositionX(), 450.0f - 2.0f * 65.0f / 60.0f);
    const auto loops = audio("playEffect");
    ASSERT_EQ(loops.size(), 2u);
    for (const auto& call : loops) {
        EXPECT_TRUE(call.loop);
        EXPECT_EQ(call.file, "sound/groundSound.wav");
    }
    EXPECT_NE(loops[0].id, loops[1].id);
    EXPECT_TRUE(g(1)->getGearSoundOn());
    EXPECT_FALSE(g(3)->getGearSoundOn());
    frames(9);
    // Ten frames in all, each moving the ground left by 65 / 60 for each of two gears: about 21.7,
    // from 450 to 428.3.
    EXPECT_NEAR(ground->getPositionX(), 450.0f - 20.0f * 65.0f / 60.0f, 1e-3);
    // A loop starts once and runs on; starting it again each frame would give twenty by now.
    EXPECT_EQ(audio("playEffect").size(), 2u);

    // Lifted, gear 1 stops and its loop with it; gear 2 pushes on alone.
    ASSERT_TRUE(train->touchBegan({400, 230}));
    // The touch at (400, 230) can lift only gear 1, because gear 2's centre is 100 away and its
    // radius is 80.
    const float x = ground->getPositionX();
    frames(1);
    EXPECT_FALSE(g(1)->getGearSoundOn());
    ASSERT_EQ(audio("stopEffect").size(), 1u);
    EXPECT_EQ(audio("stopEffect")[0].id, loops[0].id);
    EXPECT_FLOAT_EQ(ground->getPositionX(), x - 65.0f / 60.0f);
}

TEST_F(GearTest, ALowGearTooFarFromTheGroundStopsItsLoop) {
    axle(10, 300, 230, 1.0f);
    gear(1, 1, 300, 230);
    // About 198.5 from the gear, just inside the reach of 200, so the first frame starts the loop.
    place("ground", 450, 100);
    build();
    frames(1);
    ASSERT_TRUE(g(1)->getGearSoundOn());
    // The ground slides on until it is 200 away.
    train->getGround()->setPositionX(300 + 200);
    // Level with the gear, the ground is now exactly 200 away, and that already counts as too far.
    train->getGround()->setPositionY(230);
    const float x = train->getGround()->getPositionX();
    frames(1);
    EXPECT_FALSE(g(1)->getGearSoundOn());
    EXPECT_EQ(train->getGround()->getPositionX(), x);
    EXPECT_EQ(audio("stopEffect").size(), 1u);
}

} // namespace
