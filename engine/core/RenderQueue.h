#pragma once

#include "engine/backend/Renderer.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <vector>

namespace engine {

// Collects the quads of one traversal in draw order, then hands them to the
// back end as few batches as possible: a run of quads with the same texture
// becomes one drawTriangles call. Quads with a non-zero global z-order are
// moved by it (stable: ties keep traversal order). All buffers are reused, so
// a steady frame allocates nothing.
class RenderQueue {
public:
    explicit RenderQueue(Renderer* renderer = nullptr) : mRenderer(renderer) {}

    void setRenderer(Renderer* renderer) { mRenderer = renderer; }
    Renderer* getRenderer() const { return mRenderer; }

    void clear();

    // Corners in world (design) points: bottom-left, bottom-right, top-left,
    // top-right; uv the same order. Colour applies to all four.
    void addQuad(TextureHandle* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color,
                 float globalZOrder);

    std::size_t size() const { return mTextures.size(); }
    // Changes when anything collected since clear() would draw differently.
    uint64_t signature() const;

    // Sends everything to the renderer's current target. `scale` maps world
    // points to target pixels, then y is flipped against `targetHeight`.
    void flush(Vec2 scale, float targetHeight);

private:
    Renderer* mRenderer;
    // Four corners to a quad, in the order added; its texture and global z.
    std::vector<Vertex> mVerticesOfQuads;
    std::vector<TextureHandle*> mTextures;
    std::vector<float> mGlobalZ;
    std::vector<uint32_t> mOrder;
    std::vector<Vertex> mVertices;
    std::vector<int> mIndices;
    bool mHasGlobalZ = false;
};

} // namespace engine
