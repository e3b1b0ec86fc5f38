/*
 * Gathers textured quads into parallel arrays, with four vertices, one texture and one global z
 * per quad index, and turns them into drawTriangles calls. addQuad fills the arrays, signature
 * hashes them as they stand, and flush rewrites the vertices into target pixels, draws and empties
 * the queue. A signature must therefore be taken before flush.
 */
#include "engine/core/RenderQueue.h"

#include <algorithm>

namespace engine {

void RenderQueue::clear() {
    mVerticesOfQuads.clear();
    mTextures.clear();
    mGlobalZ.clear();
    mHasGlobalZ = false;
}

void RenderQueue::addQuad(TextureHandle* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color,
                          float globalZOrder) {
    for (int i = 0; i < 4; ++i) {
        mVerticesOfQuads.push_back(
            Vertex{corners[i].x, corners[i].y, color.r, color.g, color.b, color.a, uvs[i].x, uvs[i].y});
    }
    mTextures.push_back(texture);
    mGlobalZ.push_back(globalZOrder);
    // One non-zero value sends the whole queue through the sorting path of flush, until clear()
    // resets the flag.
    mHasGlobalZ = mHasGlobalZ || globalZOrder != 0;
}

uint64_t RenderQueue::signature() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h = (h ^ p[i]) * 1099511628211ull;
        }
    };
    for (std::size_t q = 0; q < mTextures.size(); ++q) {
        mix(&mVerticesOfQuads[q * 4], sizeof(Vertex) * 4);
        // Hashes the pointer, not the pixels: new content behind the same handle leaves the
        // signature unchanged.
        mix(&mTextures[q], sizeof mTextures[q]);
        mix(&mGlobalZ[q], sizeof mGlobalZ[q]);
    }
    const std::size_t n = mTextures.size();
    mix(&n, sizeof n);
    return h;
}

void RenderQueue::flush(Vec2 scale, float targetHeight) {
    const std::size_t count = mTextures.size();
    if (!mRenderer || count == 0) {
        clear();
        return;
    }
    // Every batch starts at vertex 0, so one pattern serves them all.
    for (std::size_t q = mIndices.size() / 6; q < count; ++q) {
        const int base = static_cast<int>(q * 4);
        // Two triangles sharing the edge from bottom-right to top-left; quad 1 gives 4, 5, 6, 6,
        // 5, 7. clear() keeps these indices, so only quads beyond the largest count so far add
        // any.
        const int idx[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
        mIndices.insert(mIndices.end(), idx, idx + 6);
    }
    for (Vertex& v : mVerticesOfQuads) {
        v.x *= scale.x;
        // With targetHeight 100 and scale 2, y 10 becomes 80.
        v.y = targetHeight - v.y * scale.y;
    }
    if (!mHasGlobalZ) {
        // Traversal order is draw order: each run of one texture goes as it lies.
        std::size_t i = 0;
        while (i < count) {
            const std::size_t start = i;
            TextureHandle* texture = mTextures[i];
            while (i < count && mTextures[i] == texture) {
                ++i;
            }
            const auto n = static_cast<int>(i - start);
            mRenderer->drawTriangles(texture, &mVerticesOfQuads[start * 4], n * 4, mIndices.data(), n * 6);
        }
        clear();
        return;
    }
    // Sorts indices instead of quads: global z values 0, 5, 0, -1 give the order 3, 0, 2, 1.
    mOrder.resize(count);
    for (uint32_t i = 0; i < mOrder.size(); ++i) {
        mOrder[i] = i;
    }
    // Stable, so ties keep traversal order.
    std::stable_sort(mOrder.begin(), mOrder.end(),
                     [this](uint32_t l, uint32_t r) { return mGlobalZ[l] < mGlobalZ[r]; });
    mVertices.resize(count * 4);
    std::size_t i = 0;
    while (i < count) {
        TextureHandle* texture = mTextures[mOrder[i]];
        // Each batch overwrites the buffer from its start, so drawTriangles must have finished
        // with the vertices when it returns.
        Vertex* out = mVertices.data();
        std::size_t n = 0;
        for (; i < count && mTextures[mOrder[i]] == texture; ++i, ++n) {
            const Vertex* v = &mVerticesOfQuads[static_cast<std::size_t>(mOrder[i]) * 4];
            out = std::copy(v, v + 4, out);
        }
        mRenderer->drawTriangles(texture, mVertices.data(), static_cast<int>(n * 4), mIndices.data(),
                                 static_cast<int>(n * 6));
    }
    clear();
}

} // namespace engine
