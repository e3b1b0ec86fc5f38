#pragma once

#include <memory>

#include "adventure/Role.h"

namespace engine {
class ActionManager;
class Animation;
} // namespace engine

// Level four's mouse: sits still until it runs; the level moves it.
class Mouse : public Role {
public:
    static std::unique_ptr<Mouse> create(engine::ActionManager* actions);

    virtual engine::Animation* getIdleAnim();
    virtual void setIdleAnim(engine::Animation* animation);

    ~Mouse() override;

    void run();

protected:
    Mouse() = default;
    bool init(engine::ActionManager* actions);

private:
    engine::Animation* idleAnim = nullptr;
};
