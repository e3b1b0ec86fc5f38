#pragma once

// Where the heroine may walk on one floor of a level, ends included.
struct WalkRange {
    float lo;
    float hi;

    constexpr bool contains(float x) const { return x >= lo && x <= hi; }
};
