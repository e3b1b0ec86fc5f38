#pragma once

#include "engine/backend/Renderer.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A renderer that draws nothing and counts what it is given, for tests and
// benchmarks.
//
// Textures: loadTexture reads only the size from a PNG header; a file that is
// missing or not a PNG yields null, unless a test registered the path with
// registerTexture. Text is measured deterministically: 0.6 * size per
// character (code point) of the longest line by 1.2 * size per line; a fixed
// box wins over the estimate where it is set. readPixels returns false.
class NullRenderer : public Renderer {
public:
    struct Stats {
        int frames = 0;
        int drawCalls = 0;      // drawTriangles calls in the last frame
        int triangles = 0;      // triangles in the last frame
        int quadsToTargets = 0; // triangles/2 drawn into render targets, ever
        int liveTextures = 0;
    };

    explicit NullRenderer(Size windowSize = {800, 480});
    ~NullRenderer() override;

    void setWindowSize(Size size) { mWindowSize = size; }
    // Lets a test pretend `path` is a picture of that size.
    void registerTexture(const std::string& path, int width, int height);

    const Stats& getStats() const { return mStats; }
    // Textures drawn in the last frame, one entry per drawTriangles call.
    const std::vector<const TextureHandle*>& getLastFrameTextures() const { return mLastTextures; }

    void beginFrame() override;
    void endFrame() override;
    Size getTargetSize() const override;
    TextureHandle* createTexture(int width, int height, const uint8_t* rgba) override;
    TextureHandle* loadTexture(const std::string& path) override;
    void destroyTexture(TextureHandle* texture) override;
    void drawTriangles(TextureHandle* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    TextureHandle* createRenderTarget(int width, int height) override;
    void pushRenderTarget(TextureHandle* target, Color4B clearColor) override;
    void popRenderTarget() override;
    Size measureText(const TextRequest& request) override;
    TextureHandle* rasterizeText(const TextRequest& request) override;
    bool readPixels(TextureHandle* target, std::vector<uint8_t>& rgba, int& width, int& height) override;

    // Size of a PNG from its header; false when `path` is not a readable PNG.
    static bool readPngSize(const std::string& path, int& width, int& height);

private:
    Size mWindowSize;
    Stats mStats;
    std::vector<TextureHandle*> mTargets;
    std::vector<const TextureHandle*> mLastTextures;
    std::unordered_map<std::string, std::pair<int, int>> mRegistered;
};

} // namespace engine
