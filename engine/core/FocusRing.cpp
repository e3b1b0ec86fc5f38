/*
 * Draws a rectangular outline from four thin colour layers held as children of one hidden node.
 * They are built once at a placeholder size of 1 by 1, and each setBox call moves and stretches
 * them, then shows the node.
 */
#include "engine/core/FocusRing.h"

#include "engine/core/Layer.h"

namespace engine {

namespace {
constexpr float kWidth = 4.0f;
constexpr float kGap = 3.0f;
} // namespace

FocusRing* FocusRing::create() {
    auto* ring = new FocusRing();
    if (ring->init()) {
        ring->autorelease();
        return ring;
    }
    delete ring;
    return nullptr;
}

bool FocusRing::init() {
    if (!Node::init()) {
        return false;
    }
    // Plain white: the levels are dark, the screens bright; bold width shows on both.
    for (Node*& side : mSides) {
        side = LayerColor::create(Color4B(255, 255, 255, 235), 1, 1);
        addChild(side);
    }
    setVisible(false);
    return true;
}

void FocusRing::setBox(const Rect& box) {
    const float x0 = box.origin.x - kGap - kWidth;
    const float y0 = box.origin.y - kGap - kWidth;
    // Gap and width count on both sides: a box 100 wide at x = 50 gives x0 = 43 and w = 114, so
    // the outline runs from 43 to 157.
    const float w = box.size.width + 2 * (kGap + kWidth);
    const float h = box.size.height + 2 * (kGap + kWidth);
    const Rect sides[4] = {Rect(x0, y0, w, kWidth), Rect(x0, y0 + h - kWidth, w, kWidth),
                           Rect(x0, y0, kWidth, h), Rect(x0 + w - kWidth, y0, kWidth, h)};
    for (int i = 0; i < 4; ++i) {
        mSides[i]->setPosition(sides[i].origin);
        mSides[i]->setContentSize(sides[i].size);
    }
    setVisible(true);
}

} // namespace engine
