#pragma once

#include "engine/core/Node.h"

namespace engine {

// An outline around a box of the screen, drawn over everything: where key or
// controller presses will land. Add it to a scene; it draws nothing until
// given a box.
class FocusRing : public Node {
public:
    static FocusRing* create();
    bool init() override;

    // `box` in the scene's points; the ring is drawn just outside it.
    void setBox(const Rect& box);

    static constexpr int kZOrder = 1 << 30;

private:
    FocusRing() = default;
    Node* mSides[4] = {};
};

} // namespace engine
