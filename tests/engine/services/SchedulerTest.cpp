/*
 * Checks when the Scheduler calls update functions and interval timers, and how priority, time
 * scale, pause and changes made during an update affect them. Each test has its own scheduler and
 * moves it by hand through tick, so time passes only in steps of 1/60 second unless a test says
 * otherwise.
 */
#include "tests/engine/EngineTestSupport.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class SchedulerTest : public enginetest::EngineTest {
protected:
    Scheduler* scheduler = nullptr;
    std::vector<std::string> log;
    // Only the addresses matter, as the keys under which callbacks are registered; the values are
    // not read.
    int a = 0, b = 0, c = 0; // distinct target addresses
    void SetUp() override {
        scheduler = Scheduler::create();
        // The fixture holds its own reference from here to TearDown.
        scheduler->retain();
    }
    void TearDown() override { scheduler->release(); }
    void tick(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) {
            scheduler->update(dt);
        }
    }
};

} // namespace

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder) {
    scheduler->scheduleUpdate(&a, 5, [&](float) { log.push_back("a5"); });
    scheduler->scheduleUpdate(&b, -1, [&](float) { log.push_back("b-1"); });
    scheduler->scheduleUpdate(&c, 5, [&](float) { log.push_back("c5"); });
    tick(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b-1", "a5", "c5"}));
}

TEST_F(SchedulerTest, AFunctionWithoutCapturesIsCalledNotTakenForAFlag) {
    static int calls = 0;
    Scheduler* inner = Scheduler::create();
    // A lambda without captures converts to a function pointer, and that converts to bool, so it
    // could end up in a bool parameter. The counter is static so that no capture is needed.
    scheduler->scheduleUpdate(inner, 0, [](float) { ++calls; });
    tick(2);
    EXPECT_EQ(calls, 2);
    scheduler->unscheduleUpdate(inner);
}

TEST_F(SchedulerTest, IntervalTimersFollowScaledTime) {
    int runs = 0;
    scheduler->schedule([&](float) { ++runs; }, &a, 0.5f, false, "t");
    tick(60);
    EXPECT_EQ(runs, 2);
    scheduler->setTimeScale(4);
    // 60 frames of 1/60 second at scale 4 are 4 seconds, which is 8 more runs of a 0.5 second
    // timer: 2 + 8 = 10.
    tick(60); // four seconds of game time
    EXPECT_EQ(runs, 10);
    scheduler->setTimeScale(0);
    tick(60);
    EXPECT_EQ(runs, 10);
}

TEST_F(SchedulerTest, RepeatAndDelayLimitRuns) {
    std::vector<int> frames;
    int frame = 0;
    // A repeat of 2 means three runs: the first after the delay of 0.5 seconds, at frame 30, then
    // one every 15 frames. After the last the timer is gone.
    scheduler->schedule([&](float) { frames.push_back(frame); }, &a, 0.25f, 2, 0.5f, false, "r");
    for (frame = 1; frame <= 120; ++frame) {
        scheduler->update(1.0f / 60);
    }
    EXPECT_EQ(frames, (std::vector<int>{30, 45, 60}));
    EXPECT_FALSE(scheduler->isScheduled("r", &a));
}

TEST_F(SchedulerTest, CallbacksMayScheduleAndUnscheduleDuringTheUpdate) {
    scheduler->scheduleUpdate(&a, 0, [&](float) {
        log.push_back("a");
        scheduler->unscheduleUpdate(&b);
        // c has the earliest priority but was added during this update, so it first runs in the
        // next one, ahead of a.
        scheduler->scheduleUpdate(&c, -10, [&](float) { log.push_back("c"); });
    });
    scheduler->scheduleUpdate(&b, 1, [&](float) { log.push_back("b"); });
    scheduler->schedule(
        [&](float) {
            log.push_back("timer");
            // Removes only the timer called "self"; the update function of the same target stays
            // and runs again in the second tick.
            scheduler->unschedule("self", &a);
        },
        &a, 0, false, "self");
    tick(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "timer"}));
    log.clear();
    tick(1);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));
}

TEST_F(SchedulerTest, PausedTargetsWaitAndKeepTheirTime) {
    int runs = 0;
    scheduler->schedule([&](float) { ++runs; }, &a, 1.0f, false, "t");
    tick(30);
    scheduler->pauseTarget(&a);
    // These two seconds do not count: the 30 frames before the pause and the 30 after it make up
    // the full second.
    tick(120);
    EXPECT_EQ(runs, 0);
    scheduler->resumeTarget(&a);
    tick(30);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, NestedSchedulersMultiplyTimeScales) {
    Scheduler* inner = Scheduler::create();
    float seen = 0;
    // No function is given, so the inner scheduler's own update is called. Its callback sees one
    // second times 2 times 1.5, which is 3.
    scheduler->scheduleUpdate(inner, 0);
    inner->scheduleUpdate(&a, 0, [&](float dt) { seen += dt; });
    scheduler->setTimeScale(2);
    inner->setTimeScale(1.5f);
    tick(60);
    EXPECT_NEAR(seen, 3.0f, 1e-4);
    scheduler->unscheduleUpdate(inner);
}
