#include "engine/platform/FixedStep.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Display {
    const char* name;
    double refreshHz;
    double jitterSeconds; // alternately added and taken off each interval
};

// Over two seconds of refreshes, the game runs 120 steps whatever the rate,
// and never more than one step per refresh on a fast screen.
TEST(FixedStepTest, GameTimeFollowsWallTimeAtAnyRefreshRate) {
    const std::vector<Display> displays = {
        {"60 Hz", 60, 0},        {"60 Hz jittery", 60, 0.0015},
        {"120 Hz", 120, 0.0005}, {"144 Hz", 144, 0},
        {"90 Hz", 90, 0},        {"50 Hz", 50, 0},
        {"30 Hz", 30, 0.001},
    };
    for (const Display& d : displays) {
        engine::FixedStep step;
        int total = 0;
        int most = 0;
        const int refreshes = static_cast<int>(d.refreshHz * 2);
        for (int i = 0; i < refreshes; ++i) {
            double jitter = (i % 2 == 0 ? 1 : -1) * d.jitterSeconds;
            int n = step.advance(1.0 / d.refreshHz + jitter);
            total += n;
            most = n > most ? n : most;
        }
        EXPECT_NEAR(total, 120, 1) << d.name;
        EXPECT_LE(most, d.refreshHz >= 60 ? 1 : 2) << d.name;
    }
}

TEST(FixedStepTest, AStallRunsAtMostTheCapAndDropsTheRest) {
    engine::FixedStep step(1.0 / 60.0, 4);
    EXPECT_EQ(step.advance(3.0), 4);
    // The dropped time does not come back on the next refreshes.
    EXPECT_EQ(step.advance(1.0 / 60.0), 1);
    EXPECT_EQ(step.advance(1.0 / 60.0), 1);
}

TEST(FixedStepTest, ResetForgetsTimeAwayAndBackwardClocksAddNothing) {
    engine::FixedStep step;
    EXPECT_EQ(step.advance(0.012), 0);
    step.reset();
    EXPECT_EQ(step.advance(0.008), 0);
    EXPECT_EQ(step.advance(-5.0), 0);
    EXPECT_EQ(step.advance(0.0087), 1);
}

} // namespace
