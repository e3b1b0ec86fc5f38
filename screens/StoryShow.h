#pragma once

#include "engine/core/Layer.h"

// The story picture shown before a level, with the button that starts it.
class StoryShow : public engine::Layer {
public:
    static StoryShow* create();
    bool init() override;

    void onEnterTransitionDidFinish() override;

    void callback();

protected:
    StoryShow() = default;
};
