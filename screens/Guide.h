#pragma once

#include "engine/core/Layer.h"

namespace engine {
class Sprite;
}

// The walkthrough page of the running level over a still picture of it.
class Guide : public engine::Layer {
public:
    static Guide* create();
    bool init() override;

    void onEnterTransitionDidFinish() override;

    // Close: the page slides back up, then the level runs again.
    void callback();

protected:
    Guide() = default;

private:
    // Slides in and out; the close button rides on it.
    engine::Sprite* mGuidePage = nullptr;
    bool mClosing = false;
};
