/*
 * Checks what sprites, labels and render textures send to the renderer. The fixture puts a
 * capturing renderer into the driver, registers two textures of known size, and the tests step a
 * frame and inspect the recorded draw calls: vertices, indices, texture and target. Vertex
 * positions are window pixels with y pointing down, while node positions are design units with y
 * pointing up, so expected y values are written as window height minus scene height.
 */
#include "tests/engine/EngineTestSupport.h"

using namespace engine;
using enginetest::CapturingRenderer;
using enginetest::EngineTest;

namespace {

class SpriteTest : public EngineTest {
protected:
    // A member of the derived fixture is destroyed before the inherited driver, so the driver has
    // to let go of this renderer in TearDown, while it still exists.
    CapturingRenderer renderer;
    void SetUp() override {
        driver.setRenderer(&renderer);
        renderer.registerTexture("/pictures/box.png", 64, 32);
        renderer.registerTexture("/pictures/other.png", 8, 8);
    }
    void TearDown() override {
        // Textures must go back to the renderer that made them.
        driver.reset();
    }
};

} // namespace

TEST_F(SpriteTest, MissingPictureGivesNullAndOneDiagnostic) {
    EXPECT_EQ(Sprite::create("/pictures/none.png"), nullptr);
    // Each failed creation reports under its own category: a missing file counts as picture, an
    // unknown frame name as frame.
    EXPECT_EQ(Diagnostics::count("picture"), 1);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    EXPECT_EQ(Diagnostics::count("frame"), 1);
}

TEST_F(SpriteTest, QuadIsTransformedIntoWindowPixelsWithCascadedOpacity) {
    Scene* scene = runEmptyScene();
    Node* holder = Node::create();
    holder->setCascadeOpacityEnabled(true);
    holder->setOpacity(128);
    scene->addChild(holder);
    Sprite* s = Sprite::create("/pictures/box.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(64, 32));
    s->setPosition(100, 100);
    s->setColor(Color3B(255, 0, 0));
    holder->addChild(s);
    driver.step();

    // The holder has no picture of its own, so the sprite's call is the only one.
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& v = renderer.calls[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // Corners bl, br, tl, tr; design 800x480 maps 1:1 with y flipped.
    EXPECT_FLOAT_EQ(v[0].x, 68);
    EXPECT_FLOAT_EQ(v[0].y, 480 - 84);
    EXPECT_FLOAT_EQ(v[3].x, 132);
    EXPECT_FLOAT_EQ(v[3].y, 480 - 116);
    EXPECT_FLOAT_EQ(v[0].u, 0);
    // Texture v runs downwards, so the bottom corners have v 1 and the top corners v 0.
    EXPECT_FLOAT_EQ(v[0].v, 1);
    EXPECT_FLOAT_EQ(v[3].u, 1);
    EXPECT_FLOAT_EQ(v[3].v, 0);
    // Red stays at 255 while alpha is 128: the colour is passed on without being multiplied by the
    // opacity.
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].g, 0);
    EXPECT_EQ(v[0].a, 128);
    // Two triangles that share the diagonal from bottom right to top left.
    EXPECT_EQ(renderer.calls[0].indices, (std::vector<int>{0, 1, 2, 2, 1, 3}));

    // A flipped sprite keeps its box and mirrors the picture.
    s->setFlippedX(true);
    driver.step();
    // Reading call 0 again relies on the capture starting afresh with each frame.
    const auto& f = renderer.calls[0].vertices;
    // Flipping swaps the x positions of the left and right corners and leaves their texture
    // coordinates alone, so u 0 now sits at the right edge.
    EXPECT_FLOAT_EQ(f[0].x, 132);
    EXPECT_FLOAT_EQ(f[0].u, 0);
    EXPECT_FLOAT_EQ(f[1].x, 68);
}

TEST_F(SpriteTest, WindowSizeStretchesTheDesignResolution) {
    renderer.setWindowSize(Size(1600, 960));
    Scene* scene = runEmptyScene();
    Sprite* s = Sprite::create("/pictures/box.png");
    s->setAnchorPoint(Vec2::ZERO);
    scene->addChild(s);
    driver.step();
    const auto& v = renderer.calls.at(0).vertices;
    // The window is twice the design size, so the 64x32 sprite at the origin reaches 128 pixels to
    // the right and 64 pixels up from the bottom.
    EXPECT_FLOAT_EQ(v[3].x, 128);
    EXPECT_FLOAT_EQ(v[3].y, 960 - 64);
}

TEST_F(SpriteTest, SameTextureBatchesAndGlobalZOrderDrawsLast) {
    Scene* scene = runEmptyScene();
    Sprite* top = Sprite::create("/pictures/other.png");
    // This sprite is added first and would be drawn first by tree order; the global z puts it
    // after the others.
    top->setGlobalZOrder(5);
    scene->addChild(top);
    for (int i = 0; i < 3; ++i) {
        scene->addChild(Sprite::create("/pictures/box.png"));
    }
    driver.step();
    ASSERT_EQ(renderer.calls.size(), 2u);
    // Three sprites with one texture share a single call: 3 * 4 = 12 vertices and 3 * 6 = 18
    // indices.
    EXPECT_EQ(renderer.calls[0].vertices.size(), 12u);
    EXPECT_EQ(renderer.calls[0].indices.size(), 18u);
    EXPECT_EQ(renderer.calls[1].texture, top->getTexture()->getHandle());
}

TEST_F(SpriteTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    Scene* scene = runEmptyScene();
    Node* holder = Node::create();
    holder->addChild(Sprite::create("/pictures/box.png"));
    scene->addChild(holder);
    // Only the holder is hidden. The sprite below it is still marked visible, so its absence shows
    // that a hidden node cuts off its whole branch.
    holder->setVisible(false);
    driver.step();
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(SpriteTest, SnapshotOfTheRunningSceneBecomesAnUprightSprite) {
    Scene* scene = runEmptyScene();
    Sprite* s = Sprite::create("/pictures/box.png");
    s->setAnchorPoint(Vec2::ZERO);
    // The sprite is 32 high, so its upper edge is at 448 + 32 = 480, the top of the scene.
    s->setPosition(0, 448); // top-left corner of the screen
    scene->addChild(s);

    RenderTexture* rt = RenderTexture::create(800, 480);
    ASSERT_NE(rt, nullptr);
    // renderScene draws at once without a frame step, so after this clear the list holds just the
    // snapshot's own call.
    renderer.calls.clear();
    rt->renderScene(Director::getInstance()->getRunningScene());
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_TRUE(renderer.calls[0].toTarget);
    // Rows run top-down in the target like in a picture file: the sprite at
    // the top of the scene is at the top of the snapshot.
    EXPECT_FLOAT_EQ(renderer.calls[0].vertices[2].y, 0);

    Sprite* shot = rt->getSprite();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getContentSize(), Size(800, 480));
    EXPECT_FALSE(shot->isFlippedY());
    // Its quad maps the picture's top row to the sprite's top edge.
    shot->setPosition(400, 240);
    scene->addChild(shot);
    driver.step();
    // The snapshot was added to the scene last and is therefore drawn last, after the box sprite.
    const auto& v = renderer.calls.back().vertices;
    EXPECT_FLOAT_EQ(v[2].y, 0);
    EXPECT_FLOAT_EQ(v[2].v, 0);
}

TEST_F(SpriteTest, LabelIsMeasuredByTheRenderer) {
    Label* label = Label::createWithSystemFont("Hello\nab", "sans", 10);
    ASSERT_NE(label, nullptr);
    // The longest line, Hello, sets the width, and both lines add to the height: 30 is 5
    // characters at 6 each, and 24 is 2 lines at 12 each.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 30);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 24);
    Label* boxed = Label::createWithSystemFont("x", "sans", 10, Size(200, 50), TextHAlignment::CENTER);
    // An explicit box replaces the measured size, even though the text is much smaller.
    EXPECT_EQ(boxed->getContentSize(), Size(200, 50));
    // A font file that cannot be found gives null instead of a label in some other font, so
    // callers have to check the result.
    EXPECT_EQ(Label::createWithTTF("x", "/fonts/none.ttf", 10), nullptr);
}
