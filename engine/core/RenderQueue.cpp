/*
 * Gathers coloured, textured quads and turns them into indexed triangle batches. Quads are kept in
 * world points in the order they were added; flush builds an index order over them, sorts it only
 * when some quad had a non-zero global z, and cuts a new batch at each texture change. Scaling and
 * the y flip happen there, on copies. flush also empties the queue, so signature has to be read
 * before it.
 */
#include "engine/core/RenderQueue.h"

#include <algorithm>

namespace engine {

void RenderQueue::clear() {
    mQuads.clear();
    // Reset with the quads, or one use of global z would make later frames sort for nothing.
    mHasGlobalZ = false;
}

void RenderQueue::addQuad(TextureHandle* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color,
                          float globalZOrder) {
    Quad& q = mQuads.emplace_back();
    for (int i = 0; i < 4; ++i) {
        q.v[i] = Vertex{corners[i].x, corners[i].y, color.r, color.g, color.b, color.a, uvs[i].x, uvs[i].y};
    }
    q.texture = texture;
    q.globalZ = globalZOrder;
    // Equals the quad's index, so the first one gets 0.
    q.sequence = static_cast<uint32_t>(mQuads.size() - 1);
    mHasGlobalZ = mHasGlobalZ || globalZOrder != 0;
}

// Order counts, as each byte is xored in before a multiply. The texture goes in by address, so new
// pixels behind the same handle leave the value unchanged.
uint64_t RenderQueue::signature() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h = (h ^ p[i]) * 1099511628211ull;
        }
    };
    for (const Quad& q : mQuads) {
        mix(q.v, sizeof q.v);
        mix(&q.texture, sizeof q.texture);
        mix(&q.globalZ, sizeof q.globalZ);
    }
    const std::size_t n = mQuads.size();
    mix(&n, sizeof n);
    return h;
}

void RenderQueue::flush(Vec2 scale, float targetHeight) {
    // Without a renderer the quads are dropped, not kept for a later flush.
    if (!mRenderer || mQuads.empty()) {
        clear();
        return;
    }
    mOrder.resize(mQuads.size());
    for (uint32_t i = 0; i < mOrder.size(); ++i) {
        mOrder[i] = i;
    }
    if (mHasGlobalZ) {
        // The sequence number breaks ties, so std::sort stays stable and
        // allocation-free.
        std::sort(mOrder.begin(), mOrder.end(), [this](uint32_t l, uint32_t r) {
            const Quad& a = mQuads[l];
            const Quad& b = mQuads[r];
            return a.globalZ < b.globalZ || (a.globalZ == b.globalZ && a.sequence < b.sequence);
        });
    }

    std::size_t i = 0;
    while (i < mOrder.size()) {
        TextureHandle* texture = mQuads[mOrder[i]].texture;
        mVertices.clear();
        mIndices.clear();
        // Only neighbours merge: textures A, A, B, A give three batches.
        for (; i < mOrder.size() && mQuads[mOrder[i]].texture == texture; ++i) {
            const Quad& q = mQuads[mOrder[i]];
            int base = static_cast<int>(mVertices.size());
            for (const Vertex& v : q.v) {
                Vertex out = v;
                out.x = v.x * scale.x;
                // With scale 2 and a target 640 high, y 100 becomes 640 - 200 = 440.
                out.y = targetHeight - v.y * scale.y;
                mVertices.push_back(out);
            }
            // Corners are bl, br, tl, tr.
            const int idx[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
            mIndices.insert(mIndices.end(), idx, idx + 6);
        }
        mRenderer->drawTriangles(texture, mVertices.data(), static_cast<int>(mVertices.size()),
                                 mIndices.data(), static_cast<int>(mIndices.size()));
    }
    clear();
}

} // namespace engine
