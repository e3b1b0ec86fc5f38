#pragma once

#include "screens/OverlayBoard.h"

namespace engine {
class Sprite;
}

// Over a paused level: resume, replay, back to the book (after the host's
// answer 20) and the sound switch.
class Pause : public OverlayBoard {
public:
    static Pause* create();
    bool init() override;

    void callback(engine::Ref* sender) override;

protected:
    Pause();

private:
    void openSettings();

    // Slides out again on resume. Null when its picture is missing.
    engine::Sprite* mBoard = nullptr;
};
