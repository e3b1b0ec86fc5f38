/*
 * Stands in for a real renderer by keeping counts and sizes instead of pixels. Textures are bare
 * handles with a width and height, all made through createTexture, whether they come from a file,
 * a render target or text, so one live count covers them all. A frame starts with beginFrame,
 * which clears the per-frame counts, and is counted in endFrame. Pushed render targets form a
 * stack that decides the reported target size and which quads count as drawn to targets.
 */
#include "engine/backend/null/NullRenderer.h"

#include <algorithm>
#include <cstdio>

namespace engine {

NullRenderer::NullRenderer(Size windowSize) : mWindowSize(windowSize) {}

NullRenderer::~NullRenderer() = default;

void NullRenderer::registerTexture(const std::string& path, int width, int height) {
    mRegistered[path] = {width, height};
}

void NullRenderer::beginFrame() {
    // The other counts run on across frames, and the target stack is left as it is.
    mStats.drawCalls = 0;
    mStats.triangles = 0;
    mLastTextures.clear();
}

void NullRenderer::endFrame() {
    ++mStats.frames;
}

Size NullRenderer::getTargetSize() const {
    // The innermost target wins; the window size applies when the stack is empty.
    if (!mTargets.empty()) {
        return Size(static_cast<float>(mTargets.back()->width), static_cast<float>(mTargets.back()->height));
    }
    return mWindowSize;
}

TextureHandle* NullRenderer::createTexture(int width, int height, const uint8_t*) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto* t = new TextureHandle();
    t->width = width;
    t->height = height;
    // Handles must go back through destroyTexture, which lowers this count again.
    ++mStats.liveTextures;
    return t;
}

bool NullRenderer::readPngSize(const std::string& path, int& width, int& height) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    // A PNG opens with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type,
    // so width starts at byte 16 and height at byte 20, both big-endian. Bytes 00 00 03 20 give
    // 800.
    unsigned char header[24];
    std::size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < sizeof header || !std::equal(signature, signature + 8, header)) {
        return false;
    }
    auto be32 = [&](int at) {
        return static_cast<int>((unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) |
                                (unsigned(header[at + 2]) << 8) | unsigned(header[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    // A size with its top bit set turns negative as an int and is refused here along with zero.
    return width > 0 && height > 0;
}

TextureHandle* NullRenderer::loadTexture(const std::string& path) {
    int w = 0, h = 0;
    auto it = mRegistered.find(path);
    // A registered size comes first, so the file is not opened even if it exists.
    if (it != mRegistered.end()) {
        w = it->second.first;
        h = it->second.second;
    } else if (!readPngSize(path, w, h)) {
        return nullptr;
    }
    return createTexture(w, h, nullptr);
}

void NullRenderer::destroyTexture(TextureHandle* texture) {
    if (texture) {
        --mStats.liveTextures;
        delete texture;
    }
}

void NullRenderer::drawTriangles(TextureHandle* texture, const Vertex*, int, const int*, int indexCount) {
    ++mStats.drawCalls;
    // Six indices make two triangles, or one quad; leftover indices are dropped by the division.
    mStats.triangles += indexCount / 3;
    if (!mTargets.empty()) {
        mStats.quadsToTargets += indexCount / 6;
    }
    // Null textures are recorded too, which keeps the list in step with drawCalls.
    mLastTextures.push_back(texture);
}

TextureHandle* NullRenderer::createRenderTarget(int width, int height) {
    TextureHandle* t = createTexture(width, height, nullptr);
    if (t) {
        t->renderTarget = true;
    }
    return t;
}

void NullRenderer::pushRenderTarget(TextureHandle* target, Color4B) {
    mTargets.push_back(target);
}

void NullRenderer::popRenderTarget() {
    if (!mTargets.empty()) {
        mTargets.pop_back();
    }
}

Size NullRenderer::measureText(const TextRequest& request) {
    // Lines start at 1, so empty text is still one line tall. "abc\nabcde" at size 20 has a
    // longest line of 5 and 2 lines, giving 60 by 48.
    std::size_t longest = 0, current = 0, lines = 1;
    for (unsigned char c : request.text) {
        if (c == '\n') {
            longest = std::max(longest, current);
            current = 0;
            ++lines;
        } else if ((c & 0xC0) != 0x80) { // count code points, not bytes
            ++current;
        }
    }
    longest = std::max(longest, current);
    Size size(0.6f * request.size * static_cast<float>(longest),
              1.2f * request.size * static_cast<float>(lines));
    if (request.box.width > 0) {
        size.width = request.box.width;
    }
    if (request.box.height > 0) {
        size.height = request.box.height;
    }
    return size;
}

TextureHandle* NullRenderer::rasterizeText(const TextRequest& request) {
    Size s = measureText(request);
    // Rounded to the nearest pixel and at least 1, since createTexture returns null for the zero
    // width of empty text.
    return createTexture(std::max(1, static_cast<int>(s.width + 0.5f)),
                         std::max(1, static_cast<int>(s.height + 0.5f)), nullptr);
}

bool NullRenderer::readPixels(TextureHandle*, std::vector<uint8_t>& rgba, int& width, int& height) {
    rgba.clear();
    width = height = 0;
    return false;
}

} // namespace engine
