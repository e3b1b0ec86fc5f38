#pragma once

#include <memory>

#include "adventure/Role.h"

namespace engine {
class ActionManager;
class Animation;
} // namespace engine

// Level one's stepsister. Her direction is only a marker the level reads
// (0 idle and watching, 1 back turned or shouting); her picture never flips.
class RedSister : public Role {
public:
    static constexpr int kIdle = 200;
    static constexpr int kShouting = 201;

    static std::unique_ptr<RedSister> create(engine::ActionManager* actions);

    virtual int getState();
    virtual void setState(int state);
    virtual engine::Animation* getIdleAnim();
    virtual void setIdleAnim(engine::Animation* animation);
    virtual engine::Animation* getShoutAnim();
    virtual void setShoutAnim(engine::Animation* animation);

    ~RedSister() override;

    void idle();
    void back();
    // Shouts five times, goes back to idle and posts "shoutCat".
    void shout();
    // Level seconds of shouting still to come (0 when she is not shouting).
    float shoutLeft() const;

protected:
    RedSister() = default;
    bool init(engine::ActionManager* actions);

private:
    int state = kIdle;
    engine::Animation* idleAnim = nullptr;
    engine::Animation* shoutAnim = nullptr;
};
