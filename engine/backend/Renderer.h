#pragma once

#include "engine/core/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One corner of a triangle as the back end receives it. The layout matches
// SDL_Vertex (float x, y; uint8 r, g, b, a; float u, v) so an SDL back end can
// hand a batch to SDL_RenderGeometry without copying.
//
// Coordinates are pixels of the current render target, origin at its
// top-left corner, y down: the engine has already applied every node
// transform and the design-to-target scaling. uv is normalised, (0,0) at the
// texture's top-left pixel. Colour is straight (not premultiplied) alpha and
// modulates the texture; with no texture it is the fill colour.
struct Vertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 20, "Vertex must stay layout-compatible with SDL_Vertex");

// A texture owned by a back end. Back ends derive from it to keep their own
// handle next to the size. Created and destroyed only through the Renderer
// that made it.
struct TextureHandle {
    int width = 0;
    int height = 0;
    bool renderTarget = false;
    virtual ~TextureHandle() = default;
};

// What a label asks the back end to rasterise. `font` is a full path to a
// TrueType file when `systemFont` is false, otherwise a family name the back
// end resolves (an unknown one falls back to a default face).
struct TextRequest {
    std::string text; // UTF-8, '\n' starts a new line
    std::string font;
    bool systemFont = false;
    float size = 12; // pixel height of the font
    // Zero: the picture is as large as the text. Non-zero width: lines wrap
    // at that width and each line is aligned by `hAlign`; non-zero height: the
    // picture has exactly that height and the text is placed by `vAlign`.
    Size box;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
};

// The drawing back end. One instance lives for the whole process; every
// texture it hands out must be returned to destroyTexture before it goes.
//
// A frame is: beginFrame (clears the window), any number of drawTriangles in
// draw order, endFrame (presents). Off-screen drawing nests inside or outside
// a frame with pushRenderTarget / popRenderTarget.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // Within a frame, on the window: later drawing goes to `area` (pixels,
    // origin top-left, vertex coordinates relative to its corner), which is
    // cleared black, and nothing is drawn outside it. The area outside shows
    // the quiet bar colour. Back ends that always fill the target ignore it.
    virtual void setViewport(const Rect& area) { (void)area; }

    // Pixel size of whatever is drawn to now: the window or the render target
    // on top of the stack.
    virtual Size getTargetSize() const = 0;

    // RGBA8 pixels, rows top to bottom. Null on failure.
    virtual TextureHandle* createTexture(int width, int height, const uint8_t* rgba) = 0;
    // Loads a picture file (an absolute path). Null when missing or unreadable.
    virtual TextureHandle* loadTexture(const std::string& path) = 0;
    // A picture file that loadTexture will soon be asked for: a back end may
    // begin decoding it off the main thread, so that the frame showing it
    // does not wait. loadTexture then takes it (waiting for the rest). True
    // when it was begun.
    virtual bool prefetchTexture(const std::string& path) {
        (void)path;
        return false;
    }
    // A picture asked for early that will not be loaded after all.
    virtual void dropPrefetch(const std::string& path) { (void)path; }
    virtual void destroyTexture(TextureHandle* texture) = 0;

    // Draws indexed triangles with one texture (null: untextured fill). The
    // arrays are only valid during the call. Indices are ints as SDL wants.
    virtual void drawTriangles(TextureHandle* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;

    // A texture that can be drawn into and then drawn like any other.
    virtual TextureHandle* createRenderTarget(int width, int height) = 0;
    // The same, keeping no alpha: what is drawn into it shows as on the
    // window, and it covers whatever it is drawn over.
    virtual TextureHandle* createOpaqueRenderTarget(int width, int height) {
        return createRenderTarget(width, height);
    }
    // Drawing a quad scaled costs this back end more than drawing it at its
    // own size (a software renderer smooths every pixel of it).
    virtual bool isScalingDear() const { return false; }
    // Redirects drawing to `target` (a handle from createRenderTarget) and
    // clears it to `clearColor`. Calls nest.
    virtual void pushRenderTarget(TextureHandle* target, Color4B clearColor = {0, 0, 0, 0}) = 0;
    virtual void popRenderTarget() = 0;

    // Pixel size the text would take (the box size when the box is fixed).
    virtual Size measureText(const TextRequest& request) = 0;
    // White text on transparent pixels (labels colour it through the vertex
    // colour). Null when the font cannot be used; the handle's size is the
    // picture size.
    virtual TextureHandle* rasterizeText(const TextRequest& request) = 0;

    // The characters of the text that no font the back end would draw it
    // with provides (they would show as boxes). Back ends without fonts
    // report none.
    virtual std::vector<uint32_t> missingGlyphs(const TextRequest& request) {
        (void)request;
        return {};
    }

    // RGBA8 rows top to bottom of `target`, or of the window when null.
    // False when the back end cannot read pixels.
    virtual bool readPixels(TextureHandle* target, std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

} // namespace engine
