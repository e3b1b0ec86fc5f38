/*
 * Checks that Rect treats its edges as part of itself, for points and for other rectangles, and
 * that an AffineTransform is undone by its inverse.
 */
#include "engine/core/Types.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vec2;

TEST(RectTest, PointsOnEdgesAreInside) {
    const Rect r(10, 20, 30, 40);
    struct Case {
        Vec2 p;
        bool inside;
    };
    // Rect takes an origin and a size, so r covers x from 10 to 40 and y from 20 to 60, and {40,
    // 60} is its far corner.
    const Case cases[] = {
        {{10, 20}, true},      {{40, 60}, true},      {{10, 40}, true},
        {{25, 60}, true},      {{25, 40}, true},      {{9.99f, 30}, false},
        {{40.01f, 30}, false}, {{25, 19.99f}, false}, {{25, 60.01f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
}

TEST(RectTest, TouchingRectanglesIntersect) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool hits;
    };
    const Case cases[] = {
        {Rect(10, 0, 5, 5), true},  // shares the right edge
        {Rect(0, 10, 5, 5), true},  // shares the top edge
        {Rect(10, 10, 5, 5), true}, // shares one corner
        {Rect(-5, -5, 5, 5), true}, // shares the opposite corner
        {Rect(2, 2, 1, 1), true},   // inside
        {Rect(10.01f, 0, 5, 5), false}, {Rect(0, -5.01f, 5, 5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.intersectsRect(c.other), c.hits) << c.other.origin.x << "," << c.other.origin.y;
        // Asked the other way round, the answer has to be the same.
        EXPECT_EQ(c.other.intersectsRect(r), c.hits);
    }
}

TEST(AffineTransformTest, InverseUndoesTransform) {
    // 0.5 * 0.3 + 0.8 * 1.2 = 1.11 is not zero, so an inverse exists.
    engine::AffineTransform t{0.5f, -0.8f, 1.2f, 0.3f, 40, -7};
    Vec2 p(13, 29);
    Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
}
