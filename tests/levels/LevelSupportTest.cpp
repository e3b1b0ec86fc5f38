/*
 * Checks the closed walking range and the reading of an event's int payload, with its fallback.
 */
#include "levels/LevelSupport.h"

#include <gtest/gtest.h>

#include "engine/events/EventCustom.h"

namespace {

TEST(WalkRangeTest, BothEndsAreInside) {
    constexpr WalkRange floor{100.0f, 200.0f};
    EXPECT_TRUE(floor.contains(100.0f));
    EXPECT_TRUE(floor.contains(150.0f));
    EXPECT_TRUE(floor.contains(200.0f));
    EXPECT_FALSE(floor.contains(99.9f));
    EXPECT_FALSE(floor.contains(200.1f));
}

TEST(WalkRangeTest, AnEmptyRangeHoldsNothing) {
    // The ends are reversed, so no x is both at least 0 and at most -1.
    constexpr WalkRange nowhere{0.0f, -1.0f};
    EXPECT_FALSE(nowhere.contains(0.0f));
    EXPECT_FALSE(nowhere.contains(-0.5f));
}

TEST(PayloadTest, TheIntAnEventPointsAt) {
    int value = 42;
    engine::EventCustom event("tipClick", &value);
    EXPECT_EQ(payload(&event, -1), 42);
}

TEST(PayloadTest, TheFallbackWithoutOne) {
    engine::EventCustom event("tipClick");
    EXPECT_EQ(payload(&event, -1), -1);
    // A null event is allowed and counts as one without data.
    EXPECT_EQ(payload(nullptr, 7), 7);
}

} // namespace
