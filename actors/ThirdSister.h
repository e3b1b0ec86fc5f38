#pragma once

#include <memory>

#include "adventure/Role.h"

namespace engine {
class ActionManager;
class Animation;
} // namespace engine

// Level three's stepsister: stands until the level walks her, with or
// without the chick in her arms.
class ThirdSister : public Role {
public:
    static std::unique_ptr<ThirdSister> create(engine::ActionManager* actions, int direction);

    virtual engine::Animation* getWalkCAnim();
    virtual void setWalkCAnim(engine::Animation* animation);

    ~ThirdSister() override;

    void walk();
    void walkwithchick();
    void idle();
    // Hops onto her seat.
    void sit();
    void stop();

    bool getIsWithChick() const { return isWithChick; }

protected:
    ThirdSister() = default;
    bool init(engine::ActionManager* actions, int direction);

private:
    void standStill();

    engine::Animation* walkCAnim = nullptr;
    bool isWithChick = false;
};
