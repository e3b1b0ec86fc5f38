#pragma once

#include <memory>

#include "adventure/Role.h"

namespace engine {
class ActionManager;
} // namespace engine

// Level two's stepsister: walks wherever the level moves her.
class YellowSister : public Role {
public:
    static std::unique_ptr<YellowSister> create(engine::ActionManager* actions);

    // Ends any move the level started; she walks on the spot.
    void stop();

protected:
    YellowSister() = default;
    bool init(engine::ActionManager* actions);
};
