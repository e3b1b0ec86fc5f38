#pragma once

#include "engine/core/Node.h"

namespace engine {

// The root of what the Director shows. Sized like a Layer.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // True for transitions (they are scenes that show two others).
    virtual bool isTransition() const { return false; }

protected:
    Scene();
};

} // namespace engine
