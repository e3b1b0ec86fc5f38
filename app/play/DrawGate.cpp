/*
 * Passes renderer calls on to the real renderer, but holds back the drawing of screen frames while
 * the gate is shut. Textures, text and pixel reads go through in either state. Triangles also go
 * through while a render target is pushed, which the count kept by push and pop tells.
 */
#include "app/play/DrawGate.h"

namespace velorine::play {

void DrawGate::beginFrame() {
    if (mOpen) {
        mReal.beginFrame();
    }
}

void DrawGate::endFrame() {
    if (mOpen) {
        mReal.endFrame();
    }
}

engine::TextureHandle* DrawGate::createTexture(int width, int height, const uint8_t* rgba) {
    return mReal.createTexture(width, height, rgba);
}

void DrawGate::drawTriangles(engine::TextureHandle* texture, const engine::Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    if (drawing()) {
        mReal.drawTriangles(texture, vertices, vertexCount, indices, indexCount);
    }
}

engine::TextureHandle* DrawGate::createRenderTarget(int width, int height) {
    return mReal.createRenderTarget(width, height);
}

void DrawGate::pushRenderTarget(engine::TextureHandle* target, engine::Color4B clearColor) {
    ++mTargets;
    mReal.pushRenderTarget(target, clearColor);
}

void DrawGate::popRenderTarget() {
    // An unmatched pop must not take the count to -1: the next push would only bring it to 0 and
    // its drawing would be dropped.
    if (mTargets > 0) {
        --mTargets;
    }
    mReal.popRenderTarget();
}

engine::TextureHandle* DrawGate::rasterizeText(const engine::TextRequest& request) {
    return mReal.rasterizeText(request);
}

bool DrawGate::readPixels(engine::TextureHandle* target, std::vector<uint8_t>& rgba, int& width,
                          int& height) {
    return mReal.readPixels(target, rgba, width, height);
}

} // namespace velorine::play
