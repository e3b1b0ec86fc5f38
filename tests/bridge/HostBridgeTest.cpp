#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bridge/HostBridge.h"
#include "bridge/HostInterface.h"
#include "bridge/PxAdHandler.h"
#include "engine/core/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/testing/HeadlessDriver.h"
#include "tests/support/RecordingHost.h"

namespace {

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

class HostBridgeTest : public ::testing::Test {
protected:
    // The binding is static state that outlives the fixture, so it is undone here, before the next
    // test makes calls of its own.
    void TearDown() override { velorine::HostBridge::unbindEngineThread(); }
    engine::testing::HeadlessDriver mDriver;
};

TEST_F(HostBridgeTest, CodesReachTheHostInOrderAndAreDroppedWithoutOne) {
    velorine::HostInterface::setHost(nullptr);
    PxAdHandler::callAndroidFunction(5); // nobody listens: no crash, nothing kept

    // No setHost call follows: constructing the recorder is enough to make it the receiver. The 5
    // sent earlier must not turn up in its list.
    testsupport::RecordingHost host;
    PxAdHandler::callAndroidFunction(0);
    PxAdHandler::callAndroidFunction(10000);
    PxAdHandler::callAndroidFunction(-1);
    EXPECT_EQ(host.codes(), (std::vector<int>{0, 10000, -1}));
}

TEST_F(HostBridgeTest, DelayMessageCarriesTheNumberDuringTheDispatch) {
    std::vector<int> heard;
    bool hadData = true;
    // The number is copied out inside the listener, because the pointer is relied on only during
    // the dispatch. A missing number is logged as -999, so the test fails on a comparison and not
    // on a null pointer.
    dispatcher()->addCustomEventListener("delayMessage", [&](engine::EventCustom* event) {
        const auto* n = static_cast<const int*>(event->getUserData());
        hadData = hadData && n != nullptr;
        heard.push_back(n ? *n : -999);
    });
    delayMessage(11);
    delayMessage(24);
    delayMessage(-7);
    EXPECT_TRUE(hadData);
    EXPECT_EQ(heard, (std::vector<int>{11, 24, -7}));
}

TEST_F(HostBridgeTest, DelayMessageWithNobodyListeningIsIgnored) {
    // Makes sure there is no listener; the call must then simply return and leave the game
    // running.
    dispatcher()->removeCustomEventListeners("delayMessage");
    delayMessage(11);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

TEST_F(HostBridgeTest, ExitGameEndsTheMainLoop) {
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    exitGame();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

// A host calling from its own threads (a timer, a UI thread) must not touch
// the game in the middle of a frame: its calls wait for the engine's thread.
TEST_F(HostBridgeTest, CallsFromOtherThreadsWaitForTheNextFrameOnTheEngineThread) {
    // The test's own thread plays the engine's thread from here on.
    velorine::HostBridge::bindEngineThread();
    std::vector<int> heard;
    dispatcher()->addCustomEventListener("delayMessage", [&](engine::EventCustom* event) {
        heard.push_back(*static_cast<const int*>(event->getUserData()));
    });

    delayMessage(20); // on the engine's thread: at once, as before
    EXPECT_EQ(heard, (std::vector<int>{20}));

    // The join comes before the checks, so heard is read after the other thread has finished. Had
    // its runMailbox call done anything, 11 would already be in the list and the game would have
    // ended.
    std::thread([] {
        EXPECT_FALSE(velorine::HostBridge::onEngineThread());
        delayMessage(11);
        exitGame();
        velorine::HostBridge::runMailbox(); // not this thread's to run
    }).join();
    EXPECT_EQ(heard, (std::vector<int>{20}));
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());

    // Both waiting calls run in this one go: the message adds 11 and the exit ends the loop.
    velorine::HostBridge::runMailbox();
    EXPECT_EQ(heard, (std::vector<int>{20, 11}));
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    velorine::HostBridge::runMailbox(); // each call runs once
    EXPECT_EQ(heard, (std::vector<int>{20, 11}));
}

TEST_F(HostBridgeTest, MailboxKeepsEveryCallOfManyThreadsInEachThreadsOrder) {
    velorine::HostBridge::bindEngineThread();
    std::vector<int> heard;
    dispatcher()->addCustomEventListener("delayMessage", [&](engine::EventCustom* event) {
        heard.push_back(*static_cast<const int*>(event->getUserData()));
    });
    constexpr int kThreads = 4;
    constexpr int kCalls = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kCalls; ++i) {
                // The number holds both the thread and its place in that thread's order: 1203 is
                // thread 2, call 203.
                delayMessage(t * kCalls + i);
            }
        });
    }
    // Frames run while the calls arrive.
    for (int frame = 0; frame < 50; ++frame) {
        // How many calls these runs pick up differs from one test run to the next, so nothing is
        // checked until the threads have ended.
        velorine::HostBridge::runMailbox();
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // No thread is posting any more, so this run collects whatever the loop above left behind.
    velorine::HostBridge::runMailbox();

    ASSERT_EQ(heard.size(), static_cast<std::size_t>(kThreads * kCalls));
    // next[t] is the call expected next from thread t. Threads may interleave freely, but a lost,
    // doubled or swapped call breaks the count or one of these sequences.
    std::vector<int> next(kThreads, 0);
    for (int n : heard) {
        const int t = n / kCalls;
        EXPECT_EQ(n % kCalls, next[t]++) << "thread " << t;
    }
}

// A game that has ended leaves nothing behind for the next one.
TEST_F(HostBridgeTest, BindingTheEngineThreadEmptiesTheMailbox) {
    velorine::HostBridge::bindEngineThread();
    // With the thread bound, this exit is queued instead of run; the second binding must throw it
    // away, or the runMailbox below would end the game.
    std::thread([] { exitGame(); }).join();
    velorine::HostBridge::bindEngineThread();
    velorine::HostBridge::runMailbox();
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

// A host flooding the game from its threads: touch downs and moves beyond
// the touch limit are dropped, lifts are kept, and nothing grows past the
// mailbox's limit however long the flood lasts.
TEST_F(HostBridgeTest, TheMailboxHasABoundAndKeepsTheLiftsOfTouches) {
    using velorine::HostBridge;
    using velorine::Mail;
    HostBridge::bindEngineThread();
    int downs = 0, ups = 0, calls = 0;
    std::thread([&] {
        for (int i = 0; i < 3 * static_cast<int>(HostBridge::kTouchLimit); ++i) {
            HostBridge::post([&downs] { ++downs; }, Mail::TouchBegin, i);
            HostBridge::post([&ups] { ++ups; }, Mail::TouchEnd, i);
        }
        for (std::size_t i = 0; i < 2 * HostBridge::kMailboxLimit; ++i) {
            HostBridge::post([&calls] { ++calls; });
        }
    }).join();
    EXPECT_EQ(HostBridge::pending(), HostBridge::kMailboxLimit);
    // However full, the engine's own calls act at once.
    bool now = false;
    EXPECT_TRUE(HostBridge::post([&now] { now = true; }));
    EXPECT_TRUE(now);
    HostBridge::runMailbox();
    EXPECT_EQ(downs, static_cast<int>(HostBridge::kTouchLimit));
    EXPECT_EQ(ups, 3 * static_cast<int>(HostBridge::kTouchLimit));
    EXPECT_EQ(calls, static_cast<int>(HostBridge::kMailboxLimit) - downs - ups);
    EXPECT_EQ(HostBridge::pending(), 0u);
}

// Only the latest position of a moving finger matters to the next frame,
// but never across its own down or lift.
TEST_F(HostBridgeTest, MovesOfOneTouchWaitingTogetherBecomeTheLatest) {
    using velorine::HostBridge;
    using velorine::Mail;
    HostBridge::bindEngineThread();
    std::vector<std::string> ran;
    auto note = [&ran](const char* what, int at = 0) {
        char text[32];
        std::snprintf(text, sizeof text, at > 0 ? "%s at %d" : "%s", what, at);
        return [&ran, line = std::string(text)] { ran.push_back(line); };
    };
    std::thread([&] {
        HostBridge::post(note("down 1"), Mail::TouchBegin, 1);
        for (int i = 1; i <= 100; ++i) {
            HostBridge::post(note("move 1", i), Mail::TouchMove, 1);
            if (i <= 3) {
                HostBridge::post(note("move 2", i), Mail::TouchMove, 2);
            }
        }
        HostBridge::post(note("up 1"), Mail::TouchEnd, 1);
        // A lifted finger's moves and lifts do nothing until it is down again.
        HostBridge::post(note("move 1 lifted"), Mail::TouchMove, 1);
        HostBridge::post(note("up 1 again"), Mail::TouchEnd, 1);
        HostBridge::post(note("down 1 again"), Mail::TouchBegin, 1);
        HostBridge::post(note("move 1 again"), Mail::TouchMove, 1);
    }).join();
    HostBridge::runMailbox();
    EXPECT_EQ(ran, (std::vector<std::string>{"down 1", "move 1 at 100", "move 2 at 3", "up 1", "down 1 again",
                                             "move 1 again"}));
}

// Between games nothing waits for the next one, from any thread.
TEST_F(HostBridgeTest, AClosedMailboxRefusesEveryCallUntilTheNextBind) {
    using velorine::HostBridge;
    HostBridge::bindEngineThread();
    std::thread([] { exitGame(); }).join();
    HostBridge::closeMailbox();
    EXPECT_EQ(HostBridge::pending(), 0u);
    bool ran = false;
    EXPECT_FALSE(HostBridge::post([&ran] { ran = true; }));
    std::thread([&ran] { EXPECT_FALSE(HostBridge::post([&ran] { ran = true; })); }).join();
    HostBridge::unbindEngineThread(); // the game's own teardown keeps it closed
    EXPECT_FALSE(HostBridge::post([&ran] { ran = true; }));
    HostBridge::runMailbox();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());

    HostBridge::bindEngineThread();
    EXPECT_TRUE(HostBridge::post([&ran] { ran = true; }));
    EXPECT_TRUE(ran);
}

} // namespace
