/*
 * Checks the order in which the dispatcher calls its listeners, for custom events and for touches,
 * and what happens when listeners come and go during a dispatch. Callbacks append words to the
 * fixture's log, and each test compares the log with the exact sequence it expects. Touches are
 * fed in through the driver, which also keeps a record of the custom events dispatched.
 */
#include "tests/engine/EngineTestSupport.h"

#include <string>
#include <vector>

using namespace engine;
using enginetest::EngineTest;

namespace {

class EventDispatcherTest : public EngineTest {
protected:
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<std::string> log;
};

} // namespace

TEST_F(EventDispatcherTest, UserDataReachesListenersInOrderAndTheObserver) {
    int payload = 7;
    dispatcher->addCustomEventListener("tipClick", [&](EventCustom* e) {
        // The user data arrives as an untyped pointer, so the cast has to match the int whose
        // address is dispatched below.
        log.push_back("a" + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    dispatcher->addCustomEventListener("tipClick", [&](EventCustom* e) {
        log.push_back(e->getEventName() + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    dispatcher->addCustomEventListener("other", [&](EventCustom*) { log.push_back("other"); });
    dispatcher->dispatchCustomEvent("tipClick", &payload);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "tipClick7"}));
    ASSERT_EQ(driver.dispatchedEvents().size(), 1u);
    EXPECT_EQ(driver.dispatchedEvents()[0].name, "tipClick");
    EXPECT_EQ(driver.dispatchedEvents()[0].value, 7);
    // Nobody listens for this name, yet the dispatch is recorded as the second event, and without
    // data because no pointer was passed.
    dispatcher->dispatchCustomEvent("nobody");
    EXPECT_FALSE(driver.dispatchedEvents()[1].hasData);
}

TEST_F(EventDispatcherTest, NestedDispatchRunsDepthFirst) {
    dispatcher->addCustomEventListener("outer", [&](EventCustom*) {
        log.push_back("outer1");
        // This call returns only when inner and innermost have run, so "outer1.after" comes behind
        // both and still ahead of outer2.
        dispatcher->dispatchCustomEvent("inner");
        log.push_back("outer1.after");
    });
    dispatcher->addCustomEventListener("outer", [&](EventCustom*) { log.push_back("outer2"); });
    dispatcher->addCustomEventListener("inner", [&](EventCustom*) {
        log.push_back("inner");
        dispatcher->dispatchCustomEvent("innermost");
    });
    dispatcher->addCustomEventListener("innermost", [&](EventCustom*) { log.push_back("innermost"); });
    dispatcher->dispatchCustomEvent("outer");
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner", "innermost", "outer1.after", "outer2"}));
}

TEST_F(EventDispatcherTest, ListenersRemovedDuringDispatchAreNotCalledAddedOnesWait) {
    // Captured by reference, because the listener it will point to is created only after the first
    // callback has been registered.
    EventListenerCustom* second = nullptr;
    dispatcher->addCustomEventListener("e", [&](EventCustom*) {
        log.push_back("first");
        dispatcher->removeEventListener(second);
        dispatcher->addCustomEventListener("e", [&](EventCustom*) { log.push_back("added"); });
    });
    second = dispatcher->addCustomEventListener("e", [&](EventCustom*) { log.push_back("second"); });
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    dispatcher->removeCustomEventListeners("nothing");
    dispatcher->dispatchCustomEvent("e");
    // The second dispatch adds one more "added" listener, which again has to wait, so the word
    // appears once and not twice.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventDispatcherTest, RemovingAllListenersOfANameFromInsideOneOfThem) {
    int heard = 0;
    for (int i = 0; i < 3; ++i) {
        dispatcher->addCustomEventListener("useProp", [&](EventCustom*) {
            ++heard;
            // Removes the running listener along with its two siblings, which are then not called:
            // heard stops at 1, and only "keep" raises it to 2.
            dispatcher->removeCustomEventListeners("useProp");
        });
    }
    dispatcher->addCustomEventListener("keep", [&](EventCustom*) { ++heard; });
    dispatcher->dispatchCustomEvent("useProp");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(dispatcher->getCustomListenerCount("useProp"), 0u);
    dispatcher->dispatchCustomEvent("useProp");
    dispatcher->dispatchCustomEvent("keep");
    EXPECT_EQ(heard, 2);
}

TEST_F(EventDispatcherTest, TopmostNodeIsAskedFirstAndClaimsGetTheRestOfTheTouch) {
    Scene* scene = runEmptyScene();
    auto listen = [&](Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // name and claim are copied because the callbacks run long after listen has returned. The
        // returned claim decides whether this listener gets the moves and the end of the touch.
        l->onTouchBegan = [&, name, claim](Touch*, Event*) {
            log.push_back(name + ".began");
            return claim;
        };
        l->onTouchMoved = [&, name](Touch* t, Event*) {
            // The delta is the step since the previous position: from x 1 to x 4 logs "moved3".
            log.push_back(name + ".moved" + std::to_string(static_cast<int>(t->getDelta().x)));
        };
        l->onTouchEnded = [&, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    };
    Node* bottom = Node::create();
    Node* top = Node::create();
    Node* behind = Node::create();
    scene->addChild(top, 2);
    // Order 1 puts bottom and its subtree below top, so even behind, a child of top, is asked
    // before bottom.
    scene->addChild(bottom, 1);
    top->addChild(behind, -1); // drawn before top itself
    listen(bottom, "bottom", true, false);
    listen(top, "top", true, false);
    listen(behind, "behind", false, false);

    driver.touchBegin(Vec2(1, 1));
    driver.touchMove(Vec2(4, 1));
    driver.touchEnd(Vec2(4, 1));
    // behind declined the touch and hears nothing more. The two claimers get moves and ends in the
    // reverse of the order in which they were asked.
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "behind.began", "bottom.began", "bottom.moved3",
                                             "top.moved3", "bottom.ended", "top.ended"}));

    // Swallowing stops the offer; hidden nodes are skipped.
    log.clear();
    listen(top, "topSwallow", true, true);
    // Hiding top also silences its child behind, and the swallowing listener is not asked at all,
    // so the touch gets through to bottom.
    top->setVisible(false);
    driver.tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"bottom.began", "bottom.ended"}));
}

TEST_F(EventDispatcherTest, ListenerOfANodeGoesWithTheNode) {
    Scene* scene = runEmptyScene();
    Node* n = Node::create();
    scene->addChild(n);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("began");
        n->removeFromParent(); // dies inside its own callback
        // The touch is claimed, but the listener went with its node, so neither the end of this
        // tap nor the second tap is logged.
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { log.push_back("ended"); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, n);
    driver.tap(Vec2(0, 0));
    driver.tap(Vec2(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"began"}));
}
