#include "tests/engine/EngineTestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace engine;
using enginetest::AssetFolderTest;
using enginetest::CapturingRenderer;

namespace {

// Keeps what was asked for early, as a back end that reads off the frame.
class PrefetchingRenderer : public CapturingRenderer {
public:
    std::vector<std::string> asked, dropped;
    bool prefetchTexture(const std::string& path) override {
        asked.push_back(path.substr(path.rfind('/') + 1));
        return true;
    }
    void dropPrefetch(const std::string& path) override { dropped.push_back(path.substr(path.rfind('/') + 1)); }
};

class TextureCacheTest : public AssetFolderTest {
protected:
    PrefetchingRenderer renderer;

    void SetUp() override {
        AssetFolderTest::SetUp();
        driver.setRenderer(&renderer);
        // A backdrop of a room (16 MB decoded) and a small button.
        assets.write("room.png", enginetest::pngHeader(2048, 2048));
        assets.write("button.png", enginetest::pngHeader(64, 64));
    }
    void TearDown() override {
        driver.reset();
        AssetFolderTest::TearDown();
    }
    int live() const { return renderer.getStats().liveTextures; }
    bool drew(const Sprite* s) const {
        for (const auto& call : renderer.calls) {
            if (call.texture == s->getTexture()->getHandle()) {
                return true;
            }
        }
        return false;
    }
};

} // namespace

// A room the heroine is not in keeps no pixels once the large pictures
// crowd memory: its backdrop is read when first shown, let go once unseen
// for a while and read again on return, always at the same size. Small
// pictures stay whatever happens.
TEST_F(TextureCacheTest, LargePicturesAreReadWhenShownAndLetGoWhileUnseen) {
    TextureCache::getInstance()->setLargePictureBudget(0);
    Scene* scene = runEmptyScene();
    Sprite* room = Sprite::create("room.png");
    Sprite* button = Sprite::create("button.png");
    ASSERT_NE(room, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(room->getContentSize(), Size(2048, 2048));
    EXPECT_EQ(live(), 1) << "the room's pixels are read before anything shows it";

    room->setVisible(false);
    scene->addChild(room);
    scene->addChild(button);
    driver.step(3);
    EXPECT_FALSE(room->getTexture()->isResident());

    room->setVisible(true);
    driver.step();
    EXPECT_TRUE(room->getTexture()->isResident());
    EXPECT_EQ(live(), 2);

    room->setVisible(false);
    button->setVisible(false);
    driver.step(10);
    EXPECT_TRUE(room->getTexture()->isResident()) << "let go after a moment unseen";
    driver.step(30);
    EXPECT_FALSE(room->getTexture()->isResident());
    EXPECT_EQ(live(), 1) << "the button stays";
    EXPECT_EQ(room->getTexture()->getPixelsWide(), 2048);

    room->setVisible(true);
    driver.step();
    EXPECT_TRUE(drew(room));
    EXPECT_EQ(live(), 2);
    EXPECT_EQ(Diagnostics::count("picture"), 0);
}

// Unseen rooms keep their pixels while the large pictures fit the budget,
// so walking back never reads a backdrop again; over it, only the rooms
// longest unseen go, and only as many as bring it back under.
TEST_F(TextureCacheTest, UnseenLargePicturesGoOnlyWhileOverTheBudget) {
    const long long room = 2048LL * 2048 * 4;
    for (const char* name : {"hall.png", "maze.png", "yard.png"}) {
        assets.write(name, enginetest::pngHeader(2048, 2048));
    }
    Scene* scene = runEmptyScene();
    auto show = [&](Sprite* only, std::vector<Sprite*> all) {
        for (Sprite* s : all) {
            s->setVisible(s == only);
        }
        driver.step(200);
    };
    Sprite* hall = Sprite::create("hall.png");
    Sprite* maze = Sprite::create("maze.png");
    Sprite* yard = Sprite::create("yard.png");
    ASSERT_TRUE(hall && maze && yard);
    const std::vector<Sprite*> rooms{hall, maze, yard};
    for (Sprite* s : rooms) {
        scene->addChild(s);
    }

    struct Case {
        long long budget;
        bool hall, maze, yard; // resident after hall, maze, then yard were shown
    };
    for (const Case& c : {Case{3 * room, true, true, true}, Case{2 * room, false, true, true},
                          Case{room, false, false, true}, Case{2 * room + room / 2, false, true, true}}) {
        TextureCache::getInstance()->setLargePictureBudget(c.budget);
        show(hall, rooms);
        show(maze, rooms);
        show(yard, rooms);
        const std::string what = "budget " + std::to_string(c.budget / room) + " rooms";
        EXPECT_EQ(hall->getTexture()->isResident(), c.hall) << what;
        EXPECT_EQ(maze->getTexture()->isResident(), c.maze) << what;
        EXPECT_EQ(yard->getTexture()->isResident(), c.yard) << what;
    }
    EXPECT_EQ(Diagnostics::count("picture"), 0);
}

// A door asks for the next room's pictures: only the large ones not in
// memory are read early, once; one asked for but never shown is given back,
// and its memory counts against the budget while it is being read.
TEST_F(TextureCacheTest, ARoomAboutToBeShownIsReadEarlyAndGivenBackWhenNotShown) {
    assets.write("maze.png", enginetest::pngHeader(2048, 2048));
    assets.write("yard.png", enginetest::pngHeader(2048, 2048));
    Scene* scene = runEmptyScene();
    Sprite* yard = Sprite::create("yard.png");
    ASSERT_TRUE(yard);
    scene->addChild(yard);
    auto* world = Node::create();
    Sprite* room = Sprite::create("room.png");
    Sprite* maze = Sprite::create("maze.png");
    Sprite* button = Sprite::create("button.png");
    ASSERT_TRUE(room && maze && button);
    world->addChild(room);
    world->addChild(button);
    world->setVisible(false);
    scene->addChild(world);
    scene->addChild(maze);
    driver.step();
    ASSERT_TRUE(maze->getTexture()->isResident());
    yard->setVisible(false);

    TextureCache::prefetchPicturesUnder(world);
    TextureCache::prefetchPicturesUnder(world);
    TextureCache::prefetchPicturesUnder(scene);
    EXPECT_EQ(renderer.asked, std::vector<std::string>{"room.png"});
    EXPECT_TRUE(room->getTexture()->isPrefetching());

    TextureCache::getInstance()->setLargePictureBudget(2 * 2048LL * 2048 * 4);
    driver.step(30);
    EXPECT_FALSE(yard->getTexture()->isResident()) << "the room being read takes the unseen one's place";
    EXPECT_TRUE(maze->getTexture()->isResident());
    driver.step(100);
    EXPECT_EQ(renderer.dropped, std::vector<std::string>{"room.png"});
    EXPECT_FALSE(room->getTexture()->isPrefetching());

    world->setVisible(true);
    driver.step();
    EXPECT_TRUE(room->getTexture()->isResident());
    EXPECT_TRUE(drew(room));
}

// A large picture whose file has gone by the time it is first shown draws
// nothing, is reported once and is not read again every frame.
TEST_F(TextureCacheTest, ALargePictureGoneBeforeItIsShownIsReportedOnce) {
    Scene* scene = runEmptyScene();
    Sprite* room = Sprite::create("room.png");
    ASSERT_NE(room, nullptr);
    scene->addChild(room);
    std::remove((assets.path() + "/room.png").c_str());
    driver.step(5);
    EXPECT_EQ(renderer.calls.size(), 0u);
    EXPECT_EQ(Diagnostics::count("picture"), 1);
    EXPECT_EQ(live(), 0);
}
