#pragma once

#include "engine/backend/Renderer.h"
#include "engine/backend/sdl/SdlFonts.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

struct SdlTexture : TextureHandle {
    SDL_Texture* texture = nullptr;
    // Every pixel has full alpha: drawn at full opacity it needs no blending.
    bool opaque = false;
    // Locking it gives the pixels it shows, to read (a software renderer's
    // streaming texture).
    bool readable = false;
};

// Draws through an SDL_Renderer: a window's (accelerated or software) or a
// software renderer on a surface (headless). Does not own the SDL_Renderer,
// but owns every texture it made and frees those still alive when it goes.
class SdlRenderer : public Renderer {
public:
    // What shows around the picture when the window's shape is not the game's.
    static constexpr Color4B kBarColour{28, 30, 36, 255};

    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return mRenderer; }
    SdlFonts& getFonts() { return mFonts; }
    int getLiveTextureCount() const { return static_cast<int>(mLive.size()); }

    void beginFrame() override;
    void endFrame() override;
    void setViewport(const Rect& area) override;
    Size getTargetSize() const override;
    TextureHandle* createTexture(int width, int height, const uint8_t* rgba) override;
    TextureHandle* loadTexture(const std::string& path) override;
    // Software renderer only: the texture is made now and the PNG decoded
    // straight into it on a thread of its own.
    bool prefetchTexture(const std::string& path) override;
    void dropPrefetch(const std::string& path) override;
    void destroyTexture(TextureHandle* texture) override;
    void drawTriangles(TextureHandle* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    TextureHandle* createRenderTarget(int width, int height) override {
        return makeTarget(width, height, false);
    }
    TextureHandle* createOpaqueRenderTarget(int width, int height) override {
        return makeTarget(width, height, true);
    }
    bool isScalingDear() const override;
    void pushRenderTarget(TextureHandle* target, Color4B clearColor) override;
    void popRenderTarget() override;
    Size measureText(const TextRequest& request) override;
    TextureHandle* rasterizeText(const TextRequest& request) override;
    std::vector<uint32_t> missingGlyphs(const TextRequest& request) override {
        return mFonts.missing(request);
    }
    bool readPixels(TextureHandle* target, std::vector<uint8_t>& rgba, int& width, int& height) override;

private:
    TextureHandle* wrap(SDL_Texture* texture, int width, int height, bool target, bool opaque);
    // `mayChange`: the surface is ours to reorder in place.
    TextureHandle* fromSurface(SDL_Surface* surface, bool mayChange = false);
    TextureHandle* fromArgb(SDL_Surface* surface, const void* pixels, int pitch);
    TextureHandle* makeTarget(int width, int height, bool opaque);
    TextureHandle* decodeInPlace(const std::string& path);
    struct Early;
    // The early decoding of `path`, finished (waited for) and taken out of
    // the list; null when none was begun.
    std::unique_ptr<Early> finishEarly(const std::string& path);
    // One run of quads of one texture, each drawn with or without blending.
    void drawQuads(SdlTexture* texture, const Vertex* vertices, const int* indices, int quadCount);
    void drawRun(SdlTexture* texture, bool blend);
    void drawCopies(SdlTexture* texture);
    bool drawTurned(SdlTexture* texture, const Vertex* corners);
    bool clipScaled(SDL_Rect& src, SDL_FRect& dst) const;
    void copyQuad(SdlTexture* texture, const Vertex* corners);

    // The live one behind a handle, or null: a handle already destroyed is
    // looked up by its value and never read through.
    SdlTexture* live(TextureHandle* handle) const;

    SDL_Renderer* mRenderer;
    bool mSoftware = false;
    SdlFonts mFonts;
    std::unordered_map<TextureHandle*, SdlTexture*> mLive;
    // Pictures being decoded on threads of their own into textures made
    // and locked here, by path.
    std::unordered_map<std::string, std::unique_ptr<Early>> mEarly;
    std::vector<SdlTexture*> mTargets;
    // The quads of the run being gathered, kept between calls.
    std::vector<Vertex> mRunVertices;
    std::vector<int> mRunIndices;
    // Where turned quads are turned, grown to the largest one yet.
    struct {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    } mTurned;
    struct TurnedSpan {
        int first, last;
        float s, r;
    };
    std::vector<TurnedSpan> mTurnedSpans;
};

} // namespace engine
