/*
 * Items are built in a small live scene, tapped by calling callBack(), and judged by what they
 * leave behind: recorded events, recorded sounds, picture and button frames, and their used and
 * open flags. SetUp() builds scene, world layer and menu, and make() hangs an item in them. A test
 * then sets the GameData flags that stand for tools in hand, taps, steps the driver so that timed
 * actions can run, and reads the results. Most tap rules live in one table, tapCases(), which a
 * single loop replays with a fresh world for each row.
 */
#include "adventure/Item.h"

#include <functional>
#include <utility>

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "tests/adventure/AdventureFixture.h"

namespace {

using Events = std::vector<std::pair<std::string, int>>;

// The world layer holds both the item pictures and the menu with their buttons. The item itself is
// owned by the test through the pointer from make(), while the nodes here are plain pointers into
// the scene.
class ItemTest : public AdventureTest {
protected:
    void SetUp() override {
        // The base goes first, since the new scene is handed to its driver at the end.
        AdventureTest::SetUp();
        scene = engine::Scene::create();
        world = engine::Layer::create();
        menu = engine::Menu::create();
        scene->addChild(world);
        world->addChild(menu, 1);
        driver.runScene(scene);
    }

    // The creating type decides the picture, and retype, when 0 or more, then replaces the number
    // the item acts and reports under. For example make(3, 56) keeps the arch door's picture but
    // sends tipClick with 56. The result is null when Item::create refuses the type, so callers
    // check it before use.
    std::unique_ptr<Item> make(int type, int retype = -1) {
        auto item = Item::create(type, "");
        if (item) {
            if (retype >= 0) {
                // The new number is set before the item joins the layer and menu, so it is placed
                // with its final type.
                item->setItemType(retype);
            }
            item->addToDisplay(world, menu, 0, 0);
            item->setPostion(engine::Vec2(100, 100), engine::Vec2(100, 160));
        }
        return item;
    }

    // The item events heard since the last clear, in order.
    Events itemEvents() const {
        // Only these four names are kept, so other traffic such as showTips cannot upset a row
        // that compares the whole list. The order of dispatch is preserved.
        Events events;
        for (const auto& e : driver.dispatchedEvents()) {
            if (e.name == "tipClick" || e.name == "useProp" || e.name == "putBucket" ||
                e.name == "takeBucket") {
                events.emplace_back(e.name, e.value);
            }
        }
        return events;
    }

    // The payload is the address of the parameter t, which is gone once post() returns. Listeners
    // therefore have to read the number during the dispatch and not keep the pointer.
    static void post(const char* name, int t) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &t);
    }

    // Each call of SetUp() overwrites these three pointers. Loops that call it again must fetch
    // nodes anew for every row and keep none from the row before.
    engine::Scene* scene = nullptr;
    engine::Layer* world = nullptr;
    engine::Menu* menu = nullptr;
};

// The rows fill this struct by position, so a new or moved field means changing every row of
// tapCases().
struct TapCase {
    const char* label;
    int type;
    // With -1 the item keeps the type it was created with, because make() only applies values from
    // 0 up.
    int retype;
    // Runs after the item is made and before the first tap, so the flags it sets must be read by
    // the item at the tap and not at creation.
    std::function<void()> setup;
    int taps;
    // The full list expected, in order. An empty list claims that no item event was sent at all.
    Events events;
    // Compared whole like the events, so an empty list claims silence and an extra sound fails the
    // row.
    std::vector<std::string> effects;
    std::string spriteFrame; // "" leaves it unchecked
    std::string buttonFrame; // "" leaves it unchecked
    int buttonVisible;       // -1 unchecked
    // Unlike the frames and the name, these two flags have no unchecked value and are compared in
    // every row.
    bool used;
    bool open;
    std::string name; // "" unchecked
};

// Turns a short key into the path the audio record holds: "unlock" becomes "sound/unlock.wav".
std::string sfx(const char* key) {
    return std::string("sound/") + key + ".wav";
}

// A callable that does nothing, so that the loop can call setup() without a test. An empty
// std::function would throw std::bad_function_call there.
const std::function<void()> kNothing = [] {};

// Rows come in contrasting pairs, with and without the tool, or with one tap and two. The wooden
// door shows how to read them: with the key in hand, tap one opens it with a sound but no event,
// and taps two and three each send tipClick 14, hence two events for three taps. A gem place
// likewise sends useProp 55 on the first tap and tipClick 51 on the second.
std::vector<TapCase> tapCases() {
    return {
        {"pick-up flies and reports",
         4,
         -1,
         kNothing,
         1,
         {{"tipClick", 4}},
         {sfx("getTool")},
         "",
         "",
         0,
         false,
         false,
         ""},
        {"box without key",
         1,
         -1,
         kNothing,
         1,
         {},
         {sfx("unlock")},
         "box.png",
         "btn.png",
         1,
         false,
         false,
         ""},
        {"box with key",
         1,
         -1,
         [] { GameData::setHaveBoxKey(true); },
         1,
         {{"tipClick", 1}},
         {sfx("openBox"), sfx("getTool")},
         "box_open.png",
         "",
         0,
         true,
         false,
         ""},
        {"cabinet with key",
         6,
         -1,
         [] { GameData::setHaveCabinetKey(true); },
         1,
         {{"tipClick", 6}},
         {sfx("openCabinet"), sfx("getTool")},
         "cabinet_open.png",
         "",
         0,
         true,
         false,
         ""},
        {"cabinet without key",
         6,
         -1,
         kNothing,
         1,
         {},
         {sfx("unlock")},
         "cabinet.png",
         "",
         1,
         false,
         false,
         ""},
        {"cage with key",
         9,
         -1,
         [] { GameData::setHaveCageKey(true); },
         1,
         {{"tipClick", 9}},
         {sfx("openCabinet")},
         "cage_open.png",
         "",
         0,
         true,
         false,
         ""},
        {"cage without key", 9, -1, kNothing, 1, {}, {sfx("unlock")}, "cage.png", "", 1, false, false, ""},
        {"wooden door without key",
         14,
         -1,
         kNothing,
         1,
         {},
         {sfx("unlock")},
         "doorWood.png",
         "btn.png",
         1,
         false,
         false,
         "doorWood"},
        {"wooden door opens",
         14,
         -1,
         [] { GameData::setHaveDoorKey(true); },
         1,
         {},
         {sfx("openDoor")},
         "doorWood_open.png",
         "up.png",
         1,
         false,
         true,
         "doorWood.open"},
        {"open wooden door only reports",
         14,
         -1,
         [] { GameData::setHaveDoorKey(true); },
         3,
         {{"tipClick", 14}, {"tipClick", 14}},
         {sfx("openDoor")},
         "doorWood_open.png",
         "up.png",
         1,
         false,
         true,
         "doorWood.open"},
        {"hiding place, in",
         8,
         -1,
         kNothing,
         1,
         {{"tipClick", 8}},
         {},
         "grass_hide.png",
         "out.png",
         1,
         false,
         true,
         ""},
        {"hiding place, in and out",
         24,
         -1,
         kNothing,
         2,
         {{"tipClick", 24}, {"tipClick", 24}},
         {},
         "pot_sel.png",
         "in.png",
         1,
         false,
         false,
         ""},
        {"chest reports after 0.5 s",
         11,
         -1,
         kNothing,
         1,
         {{"tipClick", 11}},
         {sfx("openCabinet")},
         "chest_sel.png",
         "out.png",
         1,
         false,
         true,
         ""},
        {"bed toggle", 12, -1, kNothing, 1, {{"tipClick", 12}}, {}, "", "out.png", 1, false, true, ""},
        {"cauldron toggled back",
         35,
         -1,
         kNothing,
         2,
         {{"tipClick", 35}, {"tipClick", 35}},
         {},
         "",
         "in.png",
         1,
         false,
         false,
         ""},
        {"pole, empty handed",
         18,
         -1,
         kNothing,
         1,
         {{"tipClick", 18}},
         {},
         "poleRed.png",
         "btn.png",
         1,
         false,
         false,
         "poleRed"},
        {"pole takes the bucket",
         19,
         -1,
         [] { GameData::setHaveBucket(true); },
         1,
         {{"putBucket", 19}},
         {},
         "poleYellow_bucket_sel.png",
         "hand.png",
         1,
         false,
         true,
         "poleYellow.bucket"},
        {"pole gives the bucket back",
         18,
         -1,
         [] { GameData::setHaveBucket(true); },
         2,
         {{"putBucket", 18}, {"takeBucket", 18}},
         {},
         "poleRed_sel.png",
         "bucket_btn.png",
         1,
         false,
         false,
         "poleRed"},
        {"bird without orange", 20, -1, kNothing, 1, {}, {sfx("unlock")}, "", "btn.png", 1, false, false, ""},
        {"bird fed",
         20,
         -1,
         [] { GameData::setHaveOrange(true); },
         1,
         {{"tipClick", 20}},
         {},
         "",
         "",
         0,
         true,
         false,
         ""},
        {"hole fed",
         29,
         -1,
         [] { GameData::setHaveCheese(true); },
         1,
         {{"tipClick", 29}},
         {},
         "",
         "",
         0,
         true,
         false,
         ""},
        {"iron door blown",
         40,
         -1,
         [] { GameData::setHaveBomb(true); },
         1,
         {{"tipClick", 40}},
         {},
         "",
         "",
         0,
         true,
         false,
         ""},
        {"iron door without bomb", 40, -1, kNothing, 1, {}, {sfx("unlock")}, "", "", 1, false, false, ""},
        {"magic cage opened",
         30,
         -1,
         [] { GameData::setHaveWand(true); },
         1,
         {{"tipClick", 30}},
         {},
         "cage_ex_open.png",
         "",
         0,
         true,
         false,
         ""},
        {"magic cage without wand",
         30,
         -1,
         kNothing,
         1,
         {},
         {sfx("unlock")},
         "cage_ex.png",
         "",
         1,
         false,
         false,
         ""},
        {"cirrus up", 37, -1, kNothing, 1, {{"tipClick", 37}}, {}, "", "up.png", 1, false, true, ""},
        {"cirrus up and down",
         37,
         -1,
         kNothing,
         2,
         {{"tipClick", 37}, {"tipClick", 37}},
         {},
         "",
         "down.png",
         1,
         false,
         false,
         ""},
        {"pulley switch",
         43,
         -1,
         kNothing,
         1,
         {{"tipClick", 43}},
         {},
         "pulleySwitch_ex_sel.png",
         "",
         1,
         false,
         true,
         "pulleySwitch.ex"},
        {"pulley switch back",
         43,
         -1,
         kNothing,
         2,
         {{"tipClick", 43}, {"tipClick", 43}},
         {},
         "pulleySwitch_sel.png",
         "",
         1,
         false,
         false,
         "pulleySwitch"},
        {"door switch",
         44,
         -1,
         kNothing,
         1,
         {{"tipClick", 44}},
         {},
         "doorSwitchLeft.png",
         "",
         0,
         true,
         false,
         ""},
        {"gem place uses the gem",
         31,
         51,
         [] { GameData::setHaveGem(true); },
         1,
         {{"useProp", 55}},
         {},
         "",
         "down.png",
         1,
         false,
         true,
         ""},
        {"gem place then reports",
         31,
         51,
         [] { GameData::setHaveGem(true); },
         2,
         {{"useProp", 55}, {"tipClick", 51}},
         {},
         "",
         "down.png",
         1,
         false,
         true,
         ""},
        {"gem place without gem",
         31,
         51,
         kNothing,
         1,
         {},
         {sfx("unlock")},
         "",
         "btn.png",
         1,
         false,
         false,
         ""},
        {"cat number does nothing", 3, 50, kNothing, 1, {}, {}, "", "", 1, false, false, ""},
        {"gem number does nothing", 3, 55, kNothing, 1, {}, {}, "", "", 1, false, false, ""},
        {"passage reports", 2, -1, kNothing, 1, {{"tipClick", 2}}, {}, "", "", 1, false, false, ""},
        {"re-typed door only reports",
         3,
         56,
         kNothing,
         1,
         {{"tipClick", 56}},
         {},
         "doorArch.png",
         "btn.png",
         1,
         false,
         false,
         ""},
        {"type above 69 does nothing", 2, 70, kNothing, 1, {}, {}, "", "", 1, false, false, ""},
        {"nothing once the level is over",
         1,
         -1,
         [] {
             // The key is in hand here, so the end of the level is the one thing left that can
             // keep the box shut. Without the key the row would pass through the locked branch and
             // prove nothing.
             GameData::setHaveBoxKey(true);
             GameData::LevelOver = true;
         },
         1,
         {},
         {},
         "box.png",
         "",
         1,
         false,
         false,
         ""},
    };
}

// Covers each tool in turn: the picture appears once, dimmed and centred over the button, and is
// removed again by itself.
TEST_F(ItemTest, ATapWithoutItsToolShowsThatToolDimmedAboveTheButtonForAMoment) {
    struct Case {
        const char* what;
        int type, retype;
        const char* tool;
    };
    // The tool names are only the endings of node names. The item looks for the node under
    // "needs." plus this text, such as "needs.bronzekey.sprite".
    const Case cases[] = {
        {"box", 1, -1, "bronzekey.sprite"},    {"cabinet", 6, -1, "goldkey.sprite"},
        {"cage", 9, -1, "bronzekey.sprite"},   {"wooden door", 14, -1, "goldkey.sprite"},
        {"bird", 20, -1, "orange.sprite"},     {"hole", 29, -1, "cheese.sprite"},
        {"magic cage", 30, -1, "wand.sprite"}, {"iron door", 40, -1, "bomb.sprite"},
        {"gem place", 31, 51, "gem.sprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the row with an empty world, so a picture from the row before cannot be counted.
        SetUp();
        auto item = make(c.type, c.retype);
        ASSERT_TRUE(item);
        const std::string name = std::string("needs.") + c.tool;
        // Tapped twice: one picture, not two.
        item->callBack();
        item->callBack();
        driver.step(20);
        // Counted by hand because getChildByName() gives a single match and would hide a second
        // picture of the same name.
        int shown = 0;
        for (engine::Node* child : world->getChildren()) {
            shown += child->getName() == name ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
        // The cast also fails for a node that is not a sprite, so the check below covers both a
        // missing picture and one of the wrong kind.
        auto* wanted = dynamic_cast<engine::Sprite*>(world->getChildByName(name));
        ASSERT_NE(wanted, nullptr);
        EXPECT_TRUE(wanted->isVisible());
        // White, the undimmed tint, has 255 in each channel, so any lower red value shows that the
        // picture was darkened.
        EXPECT_LT(wanted->getColor().r, 255);
        EXPECT_GT(wanted->getPositionY(), item->getButton()->getPositionY());
        EXPECT_FLOAT_EQ(wanted->getPositionX(), item->getButton()->getPositionX());
        // With the 20 frames above this makes 140 since the taps. By then the node must be gone
        // from the world, not just invisible.
        driver.step(120);
        EXPECT_EQ(world->getChildByName(name), nullptr);
    }
    // With the tool in hand the item acts, and nothing is wanted.
    SetUp();
    // The counterpart of the loop: after the same 20 frames, at which a missing tool was on show,
    // there must be no picture.
    GameData::setHaveCageKey(true);
    auto cage = make(9);
    cage->callBack();
    driver.step(20);
    EXPECT_EQ(world->getChildByName("needs.bronzekey.sprite"), nullptr);
}

// The arch's gem place shows the gem in its socket, not above its button
// by the screen's top, and for long enough to be found there.
TEST_F(ItemTest, ATapWithoutItsToolShowsThatToolInItsOwnPlaceWhenItHasOne) {
    auto item = make(31, 51);
    ASSERT_TRUE(item);
    const engine::Vec2 socket(300, 120);
    // Has to come before the tap, since the tap is what puts the picture up at this point.
    item->showWantedAt(socket);
    item->callBack();
    driver.step(20);
    auto* wanted = dynamic_cast<engine::Sprite*>(world->getChildByName("needs.gem.sprite"));
    ASSERT_NE(wanted, nullptr);
    EXPECT_EQ(wanted->getPosition(), socket);
    EXPECT_GT(wanted->getScale(), 1.0f);
    // At 20 + 120 = 140 frames the picture over a button has already gone, while this one must
    // still stand. The next 120 bring it to 260 frames, and then it must be gone too.
    driver.step(120);
    EXPECT_NE(world->getChildByName("needs.gem.sprite"), nullptr);
    driver.step(120);
    EXPECT_EQ(world->getChildByName("needs.gem.sprite"), nullptr);
}

// Replays the table. The order inside the loop matters: make the item, set the tools, clear the
// records, tap, step, compare.
TEST_F(ItemTest, EachTapBehaviourOfTheTable) {
    for (const TapCase& c : tapCases()) {
        SCOPED_TRACE(c.label);
        SetUp();
        auto item = make(c.type, c.retype);
        ASSERT_TRUE(item);
        c.setup();
        // Cleared only after creation and setup, so that the lists compared below hold nothing but
        // the results of the taps.
        driver.clearDispatchedEvents();
        driver.clearRecordedAudio();
        // Taken before the first tap as the resting height for the type 37 check at the end of the
        // row.
        const float buttonY = item->getButton()->getPositionY();
        for (int i = 0; i < c.taps; ++i) {
            item->callBack();
        }
        // Flights and the chest take half a second.
        driver.step(40);

        EXPECT_EQ(itemEvents(), c.events);
        EXPECT_EQ(effectsPlayed(), c.effects);
        if (!c.spriteFrame.empty()) {
            EXPECT_TRUE(shows(item->getSprite(), c.spriteFrame)) << "picture " << c.spriteFrame;
        }
        if (!c.buttonFrame.empty()) {
            EXPECT_TRUE(buttonShows(item->getButton(), c.buttonFrame)) << "button " << c.buttonFrame;
        }
        if (c.buttonVisible >= 0) {
            // The table holds 1 for visible and 0 for hidden; -1 never gets here.
            EXPECT_EQ(item->getButton()->isVisible(), c.buttonVisible == 1);
        }
        EXPECT_EQ(item->getIsUsed(), c.used);
        EXPECT_EQ(item->getIsOpen(), c.open);
        if (!c.name.empty()) {
            EXPECT_EQ(item->getName(), c.name);
        }
        if (c.type == 4) {
            // Into the bar and gone from the world.
            EXPECT_EQ(item->getSprite()->getParent(), nullptr);
            EXPECT_FALSE(item->getButton()->isEnabled());
        }
        if (c.type == 37) {
            // One tap moves the button 330 down and a second brings it back to where it started,
            // so both directions are checked against the same height.
            EXPECT_FLOAT_EQ(item->getButton()->getPositionY(), c.taps == 1 ? buttonY - 330 : buttonY);
        }
        // The item is destroyed while the row's world and driver are still up, and only then is
        // the base torn down.
        item.reset();
        // The test framework makes its own calls around the whole test as well. SetUp() therefore
        // runs twice before the first row is made and TearDown() twice after the last, and the
        // base has to bear both.
        TearDown();
    }
}

// The flag must flip within callBack() itself: no frame is stepped between the two taps, so the
// second already relies on the state the first left.
TEST_F(ItemTest, PoleBucketStateFollowsTheGameState) {
    auto pole = make(18);
    GameData::setHaveBucket(true);
    pole->callBack();
    EXPECT_FALSE(GameData::getHaveBucket());
    pole->callBack();
    EXPECT_TRUE(GameData::getHaveBucket());
}

// Items listen to each other's events: picking up a tool changes the button of those items that
// take it, and of no others.
TEST_F(ItemTest, ItemsChangeTheirButtonToTheToolTheyNowAccept) {
    struct Case {
        const char* event;
        int t;
        int type;
        const char* frame; // "" for no change
    };
    // In each row t is the number sent and type the item that hears it. Number 4 gives types 1 and
    // 9 the bronze key button but leaves type 6 alone, which waits for 5. Likewise putBucket 18
    // turns pole 19 to the hand, while pole 18 does not change its button on its own number.
    const Case cases[] = {
        {"tipClick", 4, 1, "bronzekey_btn.png"},
        {"tipClick", 4, 9, "bronzekey_btn.png"},
        {"tipClick", 5, 6, "goldkey_btn.png"},
        {"tipClick", 5, 14, "goldkey_btn.png"},
        {"tipClick", 16, 20, "orange_btn.png"},
        {"tipClick", 17, 18, "bucket_btn.png"},
        {"tipClick", 17, 19, "bucket_btn.png"},
        {"tipClick", 22, 29, "cheese_btn.png"},
        {"tipClick", 33, 30, "wand_btn.png"},
        {"tipClick", 39, 40, "bomb_btn.png"},
        {"tipClick", 4, 6, ""},
        {"putBucket", 18, 19, "hand.png"},
        {"putBucket", 18, 18, ""},
        {"takeBucket", 19, 18, "bucket_btn.png"},
        {"useProp", 4, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + std::to_string(c.t) + " -> " + std::to_string(c.type));
        // The item dies at the end of each pass, so only the current one hears the event, and it
        // starts from the plain button.
        auto item = make(c.type);
        post(c.event, c.t);
        // An empty frame text has a zero first character, and the plain "btn.png" is then
        // expected.
        EXPECT_TRUE(buttonShows(item->getButton(), *c.frame ? c.frame : "btn.png"));
    }

    auto gemPlace = make(31, 51);
    post("tipClick", 55);
    EXPECT_TRUE(buttonShows(gemPlace->getButton(), "gem_btn.png"));

    auto shoes = make(21);
    // Hidden first, so that being visible afterwards can only come from the event.
    shoes->setVisible(false);
    post("tipClick", 20);
    EXPECT_TRUE(shoes->isVisible());

    auto ironDoor = make(40);
    // The same number 39 sent as tipClick only changes the door's button in the table above; sent
    // as useProp it changes the picture.
    post("useProp", 39);
    EXPECT_TRUE(shows(ironDoor->getSprite(), "doorIron_broken.png"));
}

// Nearness works differently by type: type 10 is shown and hidden as a whole, the rod swaps its
// picture and sends tips events, and an opened box no longer reacts.
TEST_F(ItemTest, ComingNearAndGoingAway) {
    auto glow = make(10);
    glow->setVisible(false);
    glow->setBeTouched();
    EXPECT_TRUE(glow->isVisible());
    EXPECT_TRUE(glow->getButton()->isVisible());
    glow->setNoTouched();
    EXPECT_FALSE(glow->isVisible());
    EXPECT_FALSE(glow->getButton()->isVisible());

    auto rod = make(0);
    // Drops what type 10 sent, so that the counts and the first event below belong to the rod
    // alone.
    driver.clearDispatchedEvents();
    rod->setBeTouched();
    EXPECT_TRUE(shows(rod->getSprite(), "fishingRod_sel.png"));
    rod->setNoTouched();
    EXPECT_TRUE(shows(rod->getSprite(), "fishingRod.png"));
    EXPECT_EQ(countEvents("showTips"), 1);
    EXPECT_EQ(countEvents("hideTips"), 1);
    ASSERT_FALSE(driver.dispatchedEvents().empty());
    // The first event carries the rod's own type, 0.
    EXPECT_EQ(driver.dispatchedEvents().front().value, 0);

    // An opened box stays as it is when she leaves.
    auto box = make(1);
    GameData::setHaveBoxKey(true);
    box->setBeTouched();
    box->callBack();
    box->setNoTouched();
    // The touched flag stays set as well, so going away is ignored altogether by the opened box
    // and not just for its picture.
    EXPECT_TRUE(box->getIsBeTouched());
    EXPECT_TRUE(shows(box->getSprite(), "box_open.png"));
}

// Types 47 and -1 give null, one inside the range of numbers in use and one below it. Callers have
// to check the result of Item::create().
TEST_F(ItemTest, CreationNeedsAPictureAndTakesAButtonKey) {
    EXPECT_EQ(Item::create(47, ""), nullptr);
    EXPECT_EQ(Item::create(-1, ""), nullptr);
    auto doubt = Item::create(2, "doubt");
    ASSERT_TRUE(doubt);
    EXPECT_TRUE(buttonShows(doubt->getButton(), "doubt.png"));
    EXPECT_STREQ(Item::nameOfType(10), "door.sel");
    EXPECT_STREQ(Item::nameOfType(46), "prison");
}

TEST_F(ItemTest, ListenersAreNeverDoubled) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Counted before the item exists, so listeners registered by others do not matter; only the
    // difference is checked.
    const std::size_t before = dispatcher->getCustomListenerCount("tipClick");
    auto box = make(1);
    box->resumeListener();
    box->resumeListener();
    // Creation and two resumes together may add one listener. Two would make the item handle each
    // event twice.
    EXPECT_EQ(dispatcher->getCustomListenerCount("tipClick"), before + 1);

    // After the HUD dropped every listener, the item registers again.
    for (const char* name : {"tipClick", "putBucket", "takeBucket", "useProp"}) {
        dispatcher->removeCustomEventListeners(name);
    }
    box->resumeListener();
    // All listeners of this name were removed just above, so the count is exact here and needs no
    // starting value.
    EXPECT_EQ(dispatcher->getCustomListenerCount("useProp"), 1u);
    // Destroying the item has to take its listeners with it, or a later event would call into
    // freed memory.
    box.reset();
    EXPECT_EQ(dispatcher->getCustomListenerCount("useProp"), 0u);
}

TEST_F(ItemTest, AButtonThatOutlivesItsItemDoesNothing) {
    auto box = make(1);
    engine::MenuItemImage* button = box->getButton();
    // Holds the button past the life of its item, as a menu could. The release() further down
    // balances it.
    button->retain();
    box.reset();
    // Fires the button's callback after the item is gone; it has to notice this and neither touch
    // the item nor send an event.
    button->activate();
    button->release();
    EXPECT_TRUE(itemEvents().empty());
}

} // namespace
