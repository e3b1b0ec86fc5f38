/*
 * Pairs a back-end handle with the renderer that made it, so that the destructor can hand it back,
 * and uses the scale to turn pixel sizes into points.
 */
#include "engine/actions/Texture2D.h"

#include "engine/backend/Renderer.h"

namespace engine {

Texture2D* Texture2D::createWithHandle(Renderer* renderer, TextureHandle* handle, float scale) {
    if (!renderer || !handle) {
        return nullptr;
    }
    auto* t = new Texture2D();
    t->mRenderer = renderer;
    t->mHandle = handle;
    // A scale of zero or less becomes 1, because getContentSize divides by it: 2048 pixels at
    // scale 2 are 1024 points.
    t->mScale = scale > 0 ? scale : 1;
    t->autorelease();
    noteChange();
    return t;
}

Texture2D::~Texture2D() {
    noteChange();
    if (mRenderer && mHandle) {
        mRenderer->destroyTexture(mHandle);
    }
}

int Texture2D::getPixelsWide() const {
    return mHandle ? mHandle->width : 0;
}

int Texture2D::getPixelsHigh() const {
    return mHandle ? mHandle->height : 0;
}

Size Texture2D::getContentSize() const {
    return Size(static_cast<float>(getPixelsWide()) / mScale, static_cast<float>(getPixelsHigh()) / mScale);
}

} // namespace engine
