#pragma once

#include "engine/backend/Renderer.h"

namespace velorine::play {

// Stands in front of the real renderer so that frames are not drawn unless a
// picture is wanted: pictures, text and off-screen drawing (an overlay's still
// of the level) still go through, only the frames on screen are skipped.
class DrawGate : public engine::Renderer {
public:
    explicit DrawGate(engine::Renderer& real) : mReal(real) {}

    // While open, frames are drawn.
    void setOpen(bool open) { mOpen = open; }

    void beginFrame() override;
    void endFrame() override;
    void setViewport(const engine::Rect& area) override {
        if (mOpen) {
            mReal.setViewport(area);
        }
    }
    engine::Size getTargetSize() const override { return mReal.getTargetSize(); }
    engine::TextureHandle* createTexture(int width, int height, const uint8_t* rgba) override;
    engine::TextureHandle* loadTexture(const std::string& path) override { return mReal.loadTexture(path); }
    bool prefetchTexture(const std::string& path) override { return mReal.prefetchTexture(path); }
    void dropPrefetch(const std::string& path) override { mReal.dropPrefetch(path); }
    void destroyTexture(engine::TextureHandle* texture) override { mReal.destroyTexture(texture); }
    void drawTriangles(engine::TextureHandle* texture, const engine::Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    engine::TextureHandle* createRenderTarget(int width, int height) override;
    void pushRenderTarget(engine::TextureHandle* target, engine::Color4B clearColor) override;
    void popRenderTarget() override;
    engine::Size measureText(const engine::TextRequest& request) override {
        return mReal.measureText(request);
    }
    engine::TextureHandle* rasterizeText(const engine::TextRequest& request) override;
    std::vector<uint32_t> missingGlyphs(const engine::TextRequest& request) override {
        return mReal.missingGlyphs(request);
    }
    bool readPixels(engine::TextureHandle* target, std::vector<uint8_t>& rgba, int& width,
                    int& height) override;

private:
    bool drawing() const { return mOpen || mTargets > 0; }

    engine::Renderer& mReal;
    bool mOpen = false;
    int mTargets = 0;
};

} // namespace velorine::play
