#pragma once

#include <memory>

#include "adventure/Role.h"

namespace engine {
class ActionManager;
} // namespace engine

// Level four's stepmother: patrols the kitchen for ever until stopped.
class MotherIV : public Role {
public:
    static std::unique_ptr<MotherIV> create(engine::ActionManager* actions);

    // Ends the patrol; she walks on the spot.
    void stop();
    // Level seconds of walking before her next turn.
    float secondsToTurn() const;

protected:
    MotherIV() = default;
    bool init(engine::ActionManager* actions);

private:
    // Where the patrol starts and turns back left.
    float mHomeX = 0.0f;
};
