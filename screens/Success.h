#pragma once

#include "screens/OverlayBoard.h"

// Over a won level: replay, back to the book (after the host's answer 24) or
// on to the next level.
class Success : public OverlayBoard {
public:
    static Success* create();
    bool init() override;

    void callback(engine::Ref* sender) override;

protected:
    Success();
};
