#include "tests/engine/EngineTestSupport.h"

#include <string>
#include <vector>

using namespace engine;
using enginetest::EngineTest;

namespace {

class MenuTest : public EngineTest {
protected:
    NullRenderer* renderer = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        renderer = Director::getInstance()->getNullRenderer();
        // The pictures are 100x40, so a button centred at (400, 240) covers x 350 to 450 and y 220
        // to 260. The tap positions in the tests rely on these numbers.
        renderer->registerTexture("/ui/btn.png", 100, 40);
        renderer->registerTexture("/ui/btn_on.png", 100, 40);
        renderer->registerTexture("/ui/btn_off.png", 100, 40);
    }

    // A layer under the menu that claims every touch it is offered.
    Layer* addGreedyLayer(Scene* scene) {
        Layer* layer = Layer::create();
        scene->addChild(layer);
        auto* l = EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so this listener also gets the end of it. Swallowing is
        // not switched on, so listeners further down are still asked.
        l->onTouchBegan = [this](Touch*, Event*) {
            log.push_back("layer.began");
            return true;
        };
        l->onTouchEnded = [this](Touch*, Event*) { log.push_back("layer.ended"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
        return layer;
    }

    MenuItemImage* addButton(Menu* menu, const std::string& name, Vec2 at) {
        // The name is captured by value, because the callback runs long after this call has
        // returned.
        MenuItemImage* item = MenuItemImage::create("/ui/btn.png", "/ui/btn_on.png", "/ui/btn_off.png",
                                                    [this, name](Ref*) { log.push_back(name); });
        item->setPosition(at);
        menu->addChild(item);
        return item;
    }
};

} // namespace

// The layer would claim any touch offered to it, so an empty layer log on a hit proves that the
// menu swallowed the touch.
TEST_F(MenuTest, MenuTakesTouchesOnItsItemsBeforeTheLayerBelow) {
    Scene* scene = runEmptyScene();
    addGreedyLayer(scene);
    Menu* menu = Menu::create();
    scene->addChild(menu);
    addButton(menu, "play", Vec2(400, 240));

    driver.tap(Vec2(449, 259)); // inside, near the corner
    EXPECT_EQ(log, (std::vector<std::string>{"play"}));
    log.clear();
    driver.tap(Vec2(450, 260)); // exactly on the corner: edges count
    EXPECT_EQ(log, (std::vector<std::string>{"play"}));
    log.clear();
    driver.tap(Vec2(600, 240)); // beside the button: the layer gets it
    EXPECT_EQ(log, (std::vector<std::string>{"layer.began", "layer.ended"}));
}

// Three taps at the same spot each reach the layer, once for a disabled item, once for a hidden
// item and once for a hidden menu. The state is restored in between, so each tap has a single
// reason to pass through.
TEST_F(MenuTest, DisabledHiddenOrCoveredItemsPassTheTouchOn) {
    Scene* scene = runEmptyScene();
    addGreedyLayer(scene);
    Menu* menu = Menu::create();
    scene->addChild(menu);
    MenuItemImage* button = addButton(menu, "play", Vec2(400, 240));

    button->setEnabled(false);
    // Disabling swaps the picture at once, with no frame or touch in between.
    EXPECT_TRUE(button->getDisabledImage()->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    driver.tap(Vec2(400, 240));
    button->setEnabled(true);
    button->setVisible(false);
    driver.tap(Vec2(400, 240));
    button->setVisible(true);
    menu->setVisible(false);
    driver.tap(Vec2(400, 240));
    EXPECT_EQ(log, (std::vector<std::string>{"layer.began", "layer.ended", "layer.began", "layer.ended",
                                             "layer.began", "layer.ended"}));

    // A layer drawn above the menu is asked first; as it does not swallow,
    // the menu still gets the touch and swallows it from the layer below.
    menu->setVisible(true);
    log.clear();
    addGreedyLayer(scene);
    driver.tap(Vec2(400, 240));
    EXPECT_EQ(log, (std::vector<std::string>{"layer.began", "play", "layer.ended"}));
}

TEST_F(MenuTest, SelectedImageShowsWhileTheFingerIsOnTheItem) {
    Scene* scene = runEmptyScene();
    Menu* menu = Menu::create();
    scene->addChild(menu);
    MenuItemImage* button = addButton(menu, "play", Vec2(400, 240));

    driver.touchBegin(Vec2(400, 240));
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    // x 700 is far outside the button's right edge at 450, so the item loses its highlight
    // although the finger is still down.
    driver.touchMove(Vec2(700, 240));
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    driver.touchEnd(Vec2(700, 240));
    EXPECT_TRUE(log.empty()); // released away from the item

    // Leaving the item does not end the touch: a finger that comes back and lifts inside still
    // activates it.
    driver.touchBegin(Vec2(400, 240));
    driver.touchMove(Vec2(700, 240));
    driver.touchMove(Vec2(410, 245));
    driver.touchEnd(Vec2(410, 245));
    EXPECT_EQ(log, (std::vector<std::string>{"play"}));
}

TEST_F(MenuTest, ToggleFlipsItsIndexBeforeTheCallback) {
    Scene* scene = runEmptyScene();
    // Neither of the two indices can be 99, so a callback that never ran would show up.
    unsigned seen = 99;
    MenuItemToggle* toggle = nullptr;
    // The lambda captures the variable toggle by reference, so it sees the finished item when it
    // runs, although the variable is still null while the item is being created.
    toggle = MenuItemToggle::createWithCallback([&](Ref*) { seen = toggle->getSelectedIndex(); },
                                                MenuItemImage::create("/ui/btn_on.png", "/ui/btn_on.png"),
                                                MenuItemImage::create("/ui/btn_off.png", "/ui/btn_off.png"));
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(100, 100);
    Menu* menu = Menu::createWithArray({toggle});
    scene->addChild(menu);
    driver.tap(Vec2(100, 100));
    EXPECT_EQ(seen, 1u);
    // With two items the index wraps from 1 back to 0.
    driver.tap(Vec2(100, 100));
    EXPECT_EQ(seen, 0u);
    toggle->setSelectedIndex(1); // no callback
    // The index is now 1 while seen is still 0, so setting it from code did not run the callback.
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(toggle->getSelectedItem()->getParent(), toggle);
}

// Only the normal picture is required. Without a selected picture the item is still created, and
// getSelectedImage returns null, which callers have to expect.
TEST_F(MenuTest, MissingNormalPictureGivesNoItem) {
    EXPECT_EQ(MenuItemImage::create("/ui/none.png", "/ui/btn.png"), nullptr);
    MenuItemImage* item = MenuItemImage::create("/ui/btn.png", "/ui/none.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
}

TEST_F(MenuTest, CallbackThatReplacesTheSceneIsSafe) {
    Scene* scene = runEmptyScene();
    Menu* menu = Menu::create();
    scene->addChild(menu);
    MenuItemImage* item = MenuItemImage::create("/ui/btn.png", "/ui/btn.png", [&](Ref*) {
        // This takes the menu out of the tree while it is still handling the touch that led to
        // this callback.
        menu->removeFromParent();
        Director::getInstance()->replaceScene(Scene::create());
    });
    item->setPosition(200, 200);
    menu->addChild(item);
    driver.tap(Vec2(200, 200));
    // Scene changes wait for a frame, so finding the new scene here also means that tap steps at
    // least one.
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
}

// From the pushScene call until the next frame the old scene takes no new touches. Otherwise a
// quick second tap would push a second scene.
TEST_F(MenuTest, OnceASceneChangeIsAskedForNoTouchReachesTheOldSceneUntilItIsShown) {
    Scene* scene = runEmptyScene();
    Layer* layer = addGreedyLayer(scene);
    auto* held = EventListenerTouchOneByOne::create();
    held->onTouchBegan = [](Touch*, Event*) { return true; };
    // The greedy layer's own listener has no cancel handler, so the cancellation is logged once,
    // by this listener alone.
    held->onTouchCancelled = [this](Touch*, Event*) { log.push_back("held.cancelled"); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(held, layer);
    Menu* menu = Menu::create();
    scene->addChild(menu);
    MenuItemImage* pause = addButton(menu, "pause", Vec2(400, 240));
    // Takes the place of the callback set by addButton, which would only log the name.
    pause->setCallback([this](Ref*) {
        log.push_back("pause");
        Director::getInstance()->pushScene(Scene::create());
    });

    // A second finger rests on the layer while the first taps twice within
    // one frame: one push, and the resting touch is cancelled as it shows.
    driver.touchBegin(Vec2(100, 100), 1);
    // Drops the layer.began entry that the resting finger has just caused.
    log.clear();
    for (int i = 0; i < 2; ++i) {
        driver.touchBegin(Vec2(400, 240));
        driver.touchEnd(Vec2(400, 240));
    }
    // A third finger lands beside the button, where the layer would normally claim it. The missing
    // layer.began entry shows that it was refused as well.
    driver.touchBegin(Vec2(600, 240), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"pause"}));
    driver.step();
    // Two scenes, not three: the second tap did not push again.
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "held.cancelled"}));
    // Its end finds nothing to end; new touches are taken again.
    driver.touchEnd(Vec2(100, 100), 1);
    EXPECT_FALSE(Director::getInstance()->isSceneChangePending());
}

// A host can lose a finger's lifting on the way (a full mailbox drops it).
// When that finger comes down again, whoever took it must hear it cancelled
// first: the menu would otherwise keep its pressed button for ever and
// refuse every touch after.
TEST_F(MenuTest, AFingerDownAgainWithoutLiftingCancelsItsFirstTouch) {
    Scene* scene = runEmptyScene();
    Menu* menu = Menu::create();
    scene->addChild(menu);
    addButton(menu, "play", Vec2(400, 240));
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("began");
        return true;
    };
    l->onTouchCancelled = [this](Touch*, Event*) { log.push_back("cancelled"); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, -1);

    driver.touchBegin(Vec2(400, 240), 3);
    driver.touchBegin(Vec2(400, 240), 3); // its lifting never came
    driver.touchEnd(Vec2(400, 240), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "cancelled", "began", "play"}));
}
