/*
 * Covers the scene graph's basic node: drawing order, transforms, opacity, life-cycle callbacks,
 * reference ownership, actions and timers. Geometry tests work on loose nodes, while the others
 * put nodes into a running scene and step frames, since entering, pausing and timing depend on
 * being on stage. The autorelease pool drops its references when a frame is stepped, so a node
 * that must outlive a step needs a parent or an explicit retain.
 */
#include "tests/engine/EngineTestSupport.h"

#include <string>
#include <vector>

using namespace engine;
using enginetest::EngineTest;

namespace {

// Records its life-cycle callbacks into a shared log.
class Probe : public Node {
public:
    // The log is borrowed, not copied, and is written to on each life-cycle callback. It has to
    // exist for as long as the probe can enter or leave a scene, so the tests take their probes
    // off stage before their local log goes away.
    static Probe* create(std::vector<std::string>* log, const std::string& name) {
        auto* p = new Probe();
        p->mLog = log;
        p->setName(name);
        p->autorelease();
        return p;
    }
    void onEnter() override {
        Node::onEnter();
        mLog->push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        mLog->push_back(getName() + ".enterDone");
    }
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        mLog->push_back(getName() + ".exitStart");
    }
    void onExit() override {
        Node::onExit();
        mLog->push_back(getName() + ".exit");
    }
    ~Probe() override {
        if (mDeaths) {
            ++*mDeaths;
        }
    }
    // Optional counter raised by the destructor; null means that nobody is counting. It belongs to
    // the test and has to outlive the probe.
    int* mDeaths = nullptr;

private:
    std::vector<std::string>* mLog = nullptr;
};

} // namespace

using NodeTest = EngineTest;

TEST_F(NodeTest, ChildrenDrawInZOrderWithTiesInInsertionOrder) {
    Node* parent = Node::create();
    std::vector<std::pair<std::string, int>> adds = {{"a", 1}, {"b", -1}, {"c", 1}, {"d", 0}, {"e", -1}};
    for (auto& [name, z] : adds) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
    }
    // Adding a child does not promise a sorted list, so the sort is asked for before the order is
    // read.
    parent->sortAllChildren();
    std::string order;
    for (Node* c : parent->getChildren()) {
        order += c->getName();
    }
    // b and e share z -1 and a and c share z 1; within each pair the child added first comes
    // first, with d at 0 between the pairs.
    EXPECT_EQ(order, "bedac");

    // Re-ordering moves a child behind those already at its new z.
    parent->getChildByName("b")->setLocalZOrder(1);
    parent->sortAllChildren();
    order.clear();
    for (Node* c : parent->getChildren()) {
        order += c->getName();
    }
    EXPECT_EQ(order, "edabc");
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(100, 50);
    // With the anchor at the centre of 40x20, the box starts at 100 - 20 = 80 and 50 - 10 = 40.
    Rect box = n->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 80);
    EXPECT_FLOAT_EQ(box.getMinY(), 40);
    EXPECT_FLOAT_EQ(box.size.width, 40);

    n->setScale(2);
    box = n->getBoundingBox();
    // At twice the size the box is 80x40 around the same anchor, so the left edge is 100 - 40 = 60
    // and the top is 50 + 20 = 70.
    EXPECT_FLOAT_EQ(box.getMinX(), 60);
    EXPECT_FLOAT_EQ(box.getMaxY(), 70);

    n->setScale(1);
    n->setRotation(90);
    box = n->getBoundingBox();
    // A quarter turn swaps width and height. The check allows a small tolerance, since sine and
    // cosine of 90 degrees are not exact in floating point.
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 40, 1e-4);
    EXPECT_NEAR(box.getMidX(), 100, 1e-4);
}

TEST_F(NodeTest, RotationIsClockwiseAndSpacesConvertBothWays) {
    Node* parent = Node::create();
    parent->setPosition(200, 100);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    // (10, 0) turned clockwise lands below the parent's origin.
    Vec2 world = child->convertToWorldSpace(Vec2::ZERO);
    // A clockwise quarter turn takes (10, 0) to (0, -10), and adding the parent's position (200,
    // 100) gives (200, 90).
    EXPECT_NEAR(world.x, 200, 1e-4);
    EXPECT_NEAR(world.y, 90, 1e-4);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(NodeTest, LayerKeepsBottomLeftAtPositionButScalesAroundAnchor) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(800, 480));
    layer->setPosition(10, 20);
    // The layer's own origin lands exactly on its position. For an ordinary node with a centred
    // anchor, the anchor point would land there instead.
    EXPECT_EQ(layer->convertToWorldSpace(Vec2::ZERO), Vec2(10, 20));
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setScale(0.5f);
    // The centre stays where it was.
    Vec2 centre = layer->convertToWorldSpace(Vec2(400, 240));
    EXPECT_NEAR(centre.x, 410, 1e-3);
    EXPECT_NEAR(centre.y, 260, 1e-3);
}

TEST_F(NodeTest, OpacityCascadesOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    // Without cascading, the parent's 128 has no effect on the child.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, stored as 64.
    // Switching the cascade on updates the child that is already attached.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

TEST_F(NodeTest, NodeAddedToRunningSceneEntersAtOnce) {
    Scene* scene = runEmptyScene();
    std::vector<std::string> log;
    Probe* outer = Probe::create(&log, "outer");
    // The inner probe is attached while the outer one is off stage, so nothing is logged until the
    // whole branch enters the scene.
    outer->addChild(Probe::create(&log, "inner"));
    scene->addChild(outer);
    // Both enter callbacks go through the whole branch before the first enterDone, as the running
    // scene has already finished entering.
    EXPECT_EQ(log,
              (std::vector<std::string>{"inner.enter", "outer.enter", "inner.enterDone", "outer.enterDone"}));
    log.clear();
    outer->removeFromParent();
    // The probes log after the base call, so the inner one comes first.
    EXPECT_EQ(log,
              (std::vector<std::string>{"inner.exitStart", "outer.exitStart", "inner.exit", "outer.exit"}));
}

TEST_F(NodeTest, RemovedNodeDiesUnlessRetainedElsewhere) {
    Scene* scene = runEmptyScene();
    std::vector<std::string> log;
    int deaths = 0;
    Probe* a = Probe::create(&log, "a");
    a->mDeaths = &deaths;
    scene->addChild(a);
    driver.step(); // the pool lets go of its creation reference
    // The scene's child list now holds the only reference, so removing the node destroys it
    // immediately.
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->removeFromParent();
    EXPECT_EQ(deaths, 1);

    Probe* b = Probe::create(&log, "b");
    b->mDeaths = &deaths;
    scene->addChild(b);
    driver.step();
    // This second reference carries b through the removal, and releasing it is what destroys the
    // node.
    b->retain();
    b->removeFromParent();
    EXPECT_EQ(deaths, 1);
    b->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(NodeTest, MovingANodeWithoutCleanupKeepsItsActions) {
    Scene* scene = runEmptyScene();
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    Node* mover = Node::create();
    first->addChild(mover);
    mover->runAction(MoveBy::create(1, Vec2(60, 0)));
    driver.step(30);

    // Needed because the parent holds the only reference after the steps above; without it the
    // node would die between leaving first and joining second.
    mover->retain();
    mover->removeFromParentAndCleanup(false);
    driver.step(10); // off stage: paused
    second->addChild(mover);
    mover->release();
    EXPECT_EQ(mover->getNumberOfRunningActions(), 1);
    // The move covers one unit per frame: 30 frames on stage gave 30, and the 10 frames off stage
    // added nothing.
    EXPECT_NEAR(mover->getPositionX(), 30, 1e-3);
    // The remaining 30 frames of the one-second move, after which the finished action is dropped.
    driver.step(30);
    EXPECT_NEAR(mover->getPositionX(), 60, 1e-3);
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0);

    // With cleanup the actions go.
    mover->runAction(MoveBy::create(1, Vec2(10, 0)));
    mover->retain();
    mover->removeFromParentAndCleanup(true);
    // The node is still alive through the retain above, so the missing action is the work of the
    // cleanup and not of destruction.
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0);
    mover->release();
}

TEST_F(NodeTest, ActionsOfANodeThatIsNotRunningWaitForItToEnter) {
    Scene* scene = runEmptyScene();
    Node* n = Node::create();
    n->retain(); // not in the scene yet: only we keep it past the frame
    n->runAction(MoveTo::create(0.5f, Vec2(50, 0)));
    driver.step(60);
    // After 60 frames a running 0.5-second action would have ended long ago. It has not even
    // begun, so the 30 steps after entering cover it in full.
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    n->release();
    driver.step(30);
    EXPECT_NEAR(n->getPositionX(), 50, 1e-4);
}

TEST_F(NodeTest, TimersRunOnTheNodesSchedulerAndStopWithCleanup) {
    Scene* scene = runEmptyScene();
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0, once = 0;
    n->schedule([&](float) { ++ticks; }, 0.5f, "tick");
    n->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    // One second: the 0.5-second timer fires twice, while the one-shot fires at 0.25 seconds and
    // then removes itself.
    driver.step(60);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(n->isScheduled("tick"));
    EXPECT_FALSE(n->isScheduled("once"));
    n->removeFromParentAndCleanup(true);
    // Another second would have added two ticks if the cleanup had left the timer in place.
    driver.step(60);
    EXPECT_EQ(ticks, 2);
}
