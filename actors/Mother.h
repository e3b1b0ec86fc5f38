#pragma once

#include <memory>

#include "adventure/Role.h"

namespace engine {
class ActionManager;
class Animation;
} // namespace engine

// Level two's stepmother: walks in place until she trips, then goes off to
// bathe.
class Mother : public Role {
public:
    static std::unique_ptr<Mother> create(engine::ActionManager* actions);

    virtual engine::Animation* getTripAnim();
    virtual void setTripAnim(engine::Animation* animation);

    ~Mother() override;

    void trip();
    // The end of her trip: back at her place, angry, and "bathe" posted.
    void callback();
    void stop();

protected:
    Mother() = default;
    bool init(engine::ActionManager* actions);

private:
    engine::Animation* tripAnim = nullptr;
};
