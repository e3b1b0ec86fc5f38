#pragma once

#include "screens/OverlayBoard.h"

// Over a lost level: replay, or back to the book after the host's answer 27.
class Fail : public OverlayBoard {
public:
    static Fail* create();
    bool init() override;

    void callback(engine::Ref* sender) override;

protected:
    Fail();
};
