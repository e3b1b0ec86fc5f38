/*
 * Signs that point at watchers outside the view are checked here by placing one watcher at chosen
 * points and reading what the sign shows. Each test registers the watcher with a callback that
 * returns its current cue, calls update() with the heroine's world layer, and then asks for
 * marker, word, tint, beat or alert by index 0, the first watcher registered. Nothing changes
 * between updates, so each change of cue or position is followed by another update() before it is
 * read.
 */
#include "adventure/WatchMarkers.h"

#include <string>

#include "adventure/GameUI.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "tests/adventure/AdventureFixture.h"

namespace {

// The level holds two world layers side by side, so a test can put the heroine in the one without
// the watcher. The markers are built on the level and not on a world, which the view moves.
class WatchMarkersTest : public AdventureTest {
protected:
    void SetUp() override {
        AdventureTest::SetUp();
        for (const char* key : {"cue.watching.en", "cue.busy.en", "cue.coming.en", "cue.shouting.en"}) {
            std::string word(key);
            // Cuts the plain word out of its key by dropping the 4 characters of "cue." and the 3
            // of ".en". "cue.watching.en" has 15 characters, so 8 are taken from position 4,
            // giving "watching".
            AgentCreater::mLayout.set(key, word.substr(4, word.size() - 7));
        }
        // Each arrow gets its own character, so a test can tell the direction from the label's
        // text.
        AgentCreater::mLayout.set("cue.arrow.left", std::string("<"));
        AgentCreater::mLayout.set("cue.arrow.right", std::string(">"));
        AgentCreater::mLayout.set("cue.arrow.up", std::string("^"));
        AgentCreater::mLayout.set("cue.arrow.down", std::string("v"));
        AgentCreater::mLayout.set("cue.alert", std::string("!"));
        scene = engine::Scene::create();
        level = engine::Layer::create();
        scene->addChild(level);
        world = engine::Layer::create();
        level->addChild(world);
        other = engine::Layer::create();
        level->addChild(other);
        driver.runScene(scene);
        watcher = engine::Sprite::createWithSpriteFrameName("play.png");
        world->addChild(watcher);
    }

    engine::Scene* scene = nullptr;
    engine::Layer* level = nullptr;
    engine::Layer* world = nullptr;
    engine::Layer* other = nullptr;
    engine::Sprite* watcher = nullptr;
};

TEST_F(WatchMarkersTest, AnOffScreenWatcherGetsASignAtTheEdgeTowardsIt) {
    using D = WatchMarkers::Doing;
    struct Case {
        engine::Vec2 at; // the watcher, in the world at (0, 0) on an 800 x 480 screen
        D doing;
        bool shown;
        bool marked;
        float markerX;
        const char* word;
    };
    // The sign stands 68 in from the side the watcher is on: 800 - 68 = 732 on the right and 68 on
    // the left. In the rows that are not marked, position and word are fillers and are not
    // compared.
    const Case cases[] = {
        {{1200, 200}, D::kWatching, true, true, 732, "watching"},
        {{-300, 200}, D::kComing, true, true, 68, "coming"},
        {{400, 240}, D::kWatching, true, false, 0, ""}, // in view
        {{1200, 200}, D::kNone, true, false, 0, ""},    // nothing to fear from it now
        {{1200, 200}, D::kBusy, false, false, 0, ""},   // during a zoom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x);
        WatchMarkers markers(level);
        D doing = c.doing;
        markers.watch(watcher, [&doing] { return WatchMarkers::Cue{doing, false}; });
        watcher->setPosition(c.at);
        markers.update(world, c.shown);
        const engine::Node* marker = markers.markerOf(0);
        // The node exists even when there is nothing to show; a sign is hidden and not removed.
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->isVisible(), c.marked);
        if (c.marked) {
            EXPECT_FLOAT_EQ(marker->getPositionX(), c.markerX);
            // Kept below the HUD's row.
            EXPECT_LE(marker->getPositionY() + 39, 480 - 64 + 0.5f);
            EXPECT_EQ(markers.wordOf(0), c.word);
        }
    }
}

TEST_F(WatchMarkersTest, TheArrowPointsAtTheWatcherAndLeavesALongWordWhole) {
    // Replaces the short word from SetUp() with a long one, the harder case for keeping word and
    // arrow apart.
    AgentCreater::mLayout.set("cue.busy.en", std::string("walking away"));
    struct Case {
        engine::Vec2 at;
        const char* arrow;
    };
    // Both points below the screen, near its left and right sides, must give the down arrow: the
    // side is chosen by where the watcher left the view, not by its x alone.
    const Case cases[] = {
        {{1200, 200}, ">"}, {{-300, 200}, "<"}, {{700, -400}, "v"}, {{100, -400}, "v"}, {{700, 900}, "^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        WatchMarkers markers(level);
        markers.watch(watcher, [] { return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, false}; });
        watcher->setPosition(c.at);
        markers.update(world, true);
        const engine::Node* marker = markers.markerOf(0);
        ASSERT_TRUE(marker->isVisible());
        const engine::Label* arrow = nullptr;
        const engine::Label* word = nullptr;
        for (const engine::Node* child : marker->getChildren()) {
            // The sign's labels are told apart by their text: the one with the long word is the
            // word, any other the arrow. Children that are not labels are passed over.
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
                (label->getString() == "walking away" ? word : arrow) = label;
            }
        }
        ASSERT_NE(arrow, nullptr);
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(arrow->getString(), c.arrow);
        // Both labels are children of the same marker, so their boxes share one coordinate space
        // and can be compared directly.
        EXPECT_FALSE(arrow->getBoundingBox().intersectsRect(word->getBoundingBox()));
    }
}

TEST_F(WatchMarkersTest, TheSignFollowsWhatTheWatcherDoesAndOnlyInHerWorld) {
    WatchMarkers markers(level);
    WatchMarkers::Cue cue{WatchMarkers::Doing::kWatching, false};
    markers.watch(watcher, [&cue] { return cue; });
    watcher->setPosition(1200, 200);
    markers.update(world, true);
    EXPECT_EQ(markers.wordOf(0), "watching");
    // The third field names a word of its own, which wins over the usual one: the sign says
    // "shouting" although the doing is kBusy. The key is given without its ".en" ending.
    cue = {WatchMarkers::Doing::kBusy, false, "cue.shouting"};
    markers.update(world, true);
    EXPECT_EQ(markers.wordOf(0), "shouting");
    // The view pans to it: the sign goes.
    world->setPosition(-800, 0);
    // The world now lies 800 to the left, so the watcher at 1200 appears at 400 on a screen 800
    // wide, which is in view.
    markers.update(world, true);
    EXPECT_FALSE(markers.markerOf(0)->isVisible());
    // She is in another world layer than the watcher.
    world->setPosition(0, 0);
    // With the world back at 0 the watcher is off screen again, so only the other layer can be
    // what hides the sign.
    markers.update(other, true);
    EXPECT_FALSE(markers.markerOf(0)->isVisible());
    // Removed with the markers, the watcher kept alive until then.
    watcher->removeFromParentAndCleanup(true);
    markers.update(world, true);
    EXPECT_FALSE(markers.markerOf(0)->isVisible());
}

// One who keeps to a beat shows how much of it is left; a cue without a
// beat shows no bar, even on a sign that showed one the frame before.
TEST_F(WatchMarkersTest, ABeatDrainsOnTheSign) {
    WatchMarkers markers(level);
    // The last field is the share of the beat that is left, and the bar's width follows it: 0.75
    // gives a horizontal scale of 0.75.
    WatchMarkers::Cue cue{WatchMarkers::Doing::kWatching, false, nullptr, 0.75f};
    markers.watch(watcher, [&cue] { return cue; });
    watcher->setPosition(1200, 200);
    markers.update(world, true);
    const engine::Node* beat = markers.beatOf(0);
    ASSERT_NE(beat, nullptr);
    EXPECT_TRUE(beat->isVisible());
    EXPECT_FLOAT_EQ(beat->getScaleX(), 0.75f);
    // Inside the sign, along its top.
    const engine::Rect sign = markers.signRect(0);
    // The bar is a child inside the sign, so its box is taken in screen coordinates to match
    // signRect().
    const engine::Rect bar = GameUI::screenRect(beat);
    EXPECT_GE(bar.getMinX(), sign.getMinX());
    EXPECT_LE(bar.getMaxX(), sign.getMaxX());
    EXPECT_LE(bar.getMaxY(), sign.getMaxY());
    // Even the bar's lower edge lies above the middle of the sign, which keeps it out of the lower
    // half.
    EXPECT_GT(bar.getMinY(), sign.getMidY());
    // A share above 1 is capped, so that the bar cannot grow wider than the sign.
    cue.left = 1.5f;
    markers.update(world, true);
    EXPECT_FLOAT_EQ(beat->getScaleX(), 1.0f);
    // Assigning a whole new cue also puts the share back to its default, which means no beat.
    cue = {WatchMarkers::Doing::kBusy, false};
    markers.update(world, true);
    EXPECT_FALSE(beat->isVisible());
}

TEST_F(WatchMarkersTest, AWarningSignsWordAgreesWithItsColour) {
    using D = WatchMarkers::Doing;
    AgentCreater::mLayout.set("cue.away.en", std::string("walking away"));
    AgentCreater::mLayout.set("cue.turnsoon.en", std::string("turns soon"));
    AgentCreater::mLayout.set("cue.back.en", std::string("coming back"));
    WatchMarkers::Cue cue;
    WatchMarkers markers(level);
    markers.watch(watcher, [&cue] { return cue; });
    watcher->setPosition(1200, 200);
    // Sets the cue, updates and returns the colour. The sign keeps that state afterwards, so
    // wordOf(0) can be read for the same cue.
    const auto tint = [&](WatchMarkers::Cue c) {
        cue = c;
        markers.update(world, true);
        return markers.tintOf(0);
    };
    // The three colours are read from plain cues instead of being written out, so the test checks
    // agreement and survives a change of palette.
    const engine::Color3B red = tint({D::kWatching, false});
    const engine::Color3B green = tint({D::kBusy, false});
    const engine::Color3B amber = tint({D::kComing, false});
    struct Case {
        WatchMarkers::Cue cue;
        const char* word;
        engine::Color3B colour;
    };
    // With the warning set, a busy watcher shows the word of the fifth field if there is one, as
    // in "coming back", and "turns soon" otherwise, whatever its third field says. The -1.0f only
    // fills the beat's place so that the fifth can be given.
    const Case cases[] = {
        {{D::kBusy, false, "cue.away", -1.0f, "cue.back"}, "walking away", green},
        // About to turn back: never a calm word, and amber, not yet red.
        {{D::kBusy, true, "cue.away", -1.0f, "cue.back"}, "coming back", amber},
        {{D::kBusy, true, "cue.away"}, "turns soon", amber},
        {{D::kBusy, true, "cue.shouting"}, "turns soon", amber},
        // Danger now stays red.
        {{D::kWatching, true}, "watching", red},
        {{D::kComing, true}, "coming", red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // This check has to stay before the one for the word, because the call inside it is what
        // puts the row's cue on the sign.
        EXPECT_EQ(tint(c.cue), c.colour);
        EXPECT_EQ(markers.wordOf(0), c.word);
    }
}

TEST_F(WatchMarkersTest, TheArrowNeverCoversALongWord) {
    AgentCreater::mLayout.set("cue.away.en", std::string("walking away"));
    WatchMarkers markers(level);
    markers.watch(watcher, [] { return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, false, "cue.away"}; });
    // Off screen to the right, the left, above and below (and a corner).
    for (const engine::Vec2 at : {engine::Vec2(1200, 200), engine::Vec2(-300, 200), engine::Vec2(400, 900),
                                  engine::Vec2(400, -300), engine::Vec2(1200, -300)}) {
        SCOPED_TRACE(at.x + at.y);
        watcher->setPosition(at);
        markers.update(world, true);
        ASSERT_TRUE(markers.markerOf(0)->isVisible());
        engine::Rect word;
        engine::Rect arrow;
        for (const engine::Node* child : markers.markerOf(0)->getChildren()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
                (label->getString() == "walking away" ? word : arrow) = label->getBoundingBox();
            }
        }
        // A rectangle starts out with zero width, so these two checks prove that both labels were
        // found. Otherwise the overlap check would pass on empty boxes.
        ASSERT_GT(word.size.width, 0);
        ASSERT_GT(arrow.size.width, 0);
        EXPECT_FALSE(word.intersectsRect(arrow));
    }
}

// In view the warning is a mark over the watcher, out of view it is the sign at the edge, and the
// two are not shown together.
TEST_F(WatchMarkersTest, InViewAWatcherAboutToTurnBlinksAMarkOverItsHead) {
    WatchMarkers markers(level);
    WatchMarkers::Cue cue{WatchMarkers::Doing::kBusy, false};
    markers.watch(watcher, [&cue] { return cue; });
    watcher->setPosition(400, 200);
    markers.update(world, true);
    ASSERT_NE(markers.alertOf(0), nullptr);
    EXPECT_FALSE(markers.alertOf(0)->isVisible());
    cue.warning = true;
    markers.update(world, true);
    EXPECT_TRUE(markers.alertOf(0)->isVisible());
    // The mark is placed above the top of the watcher's own box, so it does not cover the figure.
    EXPECT_GT(markers.alertOf(0)->getPositionY(), watcher->getBoundingBox().getMaxY());
    EXPECT_FALSE(markers.markerOf(0)->isVisible());
    // It blinks.
    int shown = 0;
    // No frame is stepped in this loop; the mark has to change over the update() calls alone. A
    // count strictly between 0 and 40 means it was seen both on and off.
    for (int i = 0; i < 40; ++i) {
        markers.update(world, true);
        shown += markers.alertOf(0)->isVisible() ? 1 : 0;
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 40);
    // Out of view the sign at the edge warns instead.
    watcher->setPosition(1200, 200);
    markers.update(world, true);
    EXPECT_FALSE(markers.alertOf(0)->isVisible());
    EXPECT_TRUE(markers.markerOf(0)->isVisible());
}

// One overhead, off to the left, is pointed at from under the tool bar's
// first slots, not over them: a slot's disc reaches 68 down from the top.
TEST_F(WatchMarkersTest, ASignPointingUpStaysUnderTheToolBar) {
    WatchMarkers markers(level);
    markers.watch(watcher, [] { return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, false}; });
    watcher->setPosition(-300, 900);
    markers.update(world, true);
    ASSERT_TRUE(markers.markerOf(0)->isVisible());
    // The limit is 480 - 68 = 412, a little lower than the 480 - 64 = 416 that holds for signs at
    // the sides.
    EXPECT_LE(markers.signRect(0).getMaxY(), 480 - 68);
}

TEST_F(WatchMarkersTest, TheSignSlidesAlongItsEdgeOffACharacterInView) {
    // The watcher off to the right at the height where a tall character
    // stands at the screen's right edge, in view: the sign must not cover her.
    auto* bystander = engine::Sprite::createWithSpriteFrameName("play.png");
    world->addChild(bystander);
    // Enlarged so that the figure covers the place at x = 732, y = 150 where the sign would
    // otherwise stand.
    bystander->setScale(3.0f);
    WatchMarkers markers(level);
    markers.watch(watcher, [] { return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, false}; });
    // The node is handed over through a function, so the markers can ask for it again at each
    // update.
    markers.keepClearOf([bystander]() -> const engine::Node* { return bystander; });
    watcher->setPosition(1200, 150);
    bystander->setPosition(760, 150);
    // Measured once, which is enough because the bystander does not move before the overlap is
    // checked.
    const engine::Rect covered = GameUI::screenRect(bystander);
    const auto signRect = [&markers] { return markers.signRect(0); };
    markers.update(world, true);
    ASSERT_TRUE(markers.markerOf(0)->isVisible());
    EXPECT_FALSE(signRect().intersectsRect(covered));
    // Still at the right edge, and below the HUD's row.
    EXPECT_FLOAT_EQ(markers.markerOf(0)->getPositionX(), 732);
    EXPECT_LE(signRect().getMaxY(), 480 - 64 + 0.5f);
    // Hidden, or gone from the screen, she no longer moves it.
    bystander->setVisible(false);
    // Without anyone to avoid, the sign returns to y = 150, the watcher's own height. The last
    // step gets the same result with the bystander visible but at x = 1500, outside the 800 wide
    // screen.
    markers.update(world, true);
    EXPECT_FLOAT_EQ(markers.markerOf(0)->getPositionY(), 150);
    bystander->setVisible(true);
    bystander->setPosition(1500, 150);
    markers.update(world, true);
    EXPECT_FLOAT_EQ(markers.markerOf(0)->getPositionY(), 150);
}

} // namespace
