#pragma once

#include "engine/core/Node.h"

namespace engine {

// A full-screen container: content size is the design size, anchor (0, 0),
// and its position is its bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer();
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    void draw(RenderQueue& queue, const AffineTransform& transform, uint32_t flags) override;

protected:
    LayerColor() = default;
    bool initWithColor(const Color4B& color, float width, float height);
};

} // namespace engine
