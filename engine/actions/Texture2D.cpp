/*
 * Holds one picture either as a finished handle, which stays until the object dies, or as a path
 * whose pixels come and go. For a path, prefetch may start the read, getHandle in the header
 * completes it through readPixels, and releaseIfIdle returns the pixels to the renderer. Ages are
 * counted against the shared frame counter, so nextFrame must run for anything to become idle.
 */
#include "engine/actions/Texture2D.h"

#include "engine/backend/Renderer.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/Log.h"

namespace engine {

Texture2D* Texture2D::createWithHandle(Renderer* renderer, TextureHandle* handle, float scale) {
    if (!renderer || !handle) {
        return nullptr;
    }
    auto* t = new Texture2D();
    t->mRenderer = renderer;
    t->mHandle = handle;
    t->mWidth = handle->width;
    t->mHeight = handle->height;
    t->mScale = scale > 0 ? scale : 1;
    t->autorelease();
    noteChange();
    return t;
}

// No change is noted here: there are no pixels until readPixels gets them.
Texture2D* Texture2D::createFromFile(Renderer* renderer, const std::string& path, int width, int height,
                                     float scale) {
    if (!renderer || path.empty() || width <= 0 || height <= 0) {
        return nullptr;
    }
    auto* t = new Texture2D();
    t->mRenderer = renderer;
    t->mPath = path;
    t->mWidth = width;
    t->mHeight = height;
    t->mScale = scale > 0 ? scale : 1;
    t->autorelease();
    return t;
}

// Gives back whichever the renderer still holds for this picture, an unclaimed early read or the
// loaded pixels.
Texture2D::~Texture2D() {
    noteChange();
    if (mRenderer && mPrefetching && !mHandle) {
        mRenderer->dropPrefetch(mPath);
    }
    if (mRenderer && mHandle) {
        mRenderer->destroyTexture(mHandle);
    }
}

// If the back end declines, mPrefetching stays false and a later call asks again.
void Texture2D::prefetch() {
    if (mHandle || mPath.empty() || mUnreadable || mPrefetching) {
        return;
    }
    mPrefetching = mRenderer->prefetchTexture(mPath);
    mPrefetchFrame = sFrame;
}

TextureHandle* Texture2D::readPixels() const {
    if (mUnreadable) {
        return nullptr;
    }
    mPrefetching = false;
    TextureHandle* handle = mRenderer->loadTexture(mPath);
    // Drawn at the size the header promised, or not at all: every frame and
    // rectangle cut from it was measured against that size.
    if (handle && (handle->width != mWidth || handle->height != mHeight)) {
        log("picture %s changed size while the game ran; not shown", mPath.c_str());
        mRenderer->destroyTexture(handle);
        handle = nullptr;
    }
    if (!handle) {
        // Remembered so that later draws return null at once, without another read or report.
        mUnreadable = true;
        Diagnostics::missing("picture", mPath);
        return nullptr;
    }
    mHandle = handle;
    noteChange();
    return mHandle;
}

bool Texture2D::dropPrefetchAfter(unsigned long long frames) {
    // With frames = 90, a read begun in frame 100 is dropped from frame 191 on.
    if (!isPrefetching() || sFrame - mPrefetchFrame <= frames) {
        return false;
    }
    mPrefetching = false;
    mRenderer->dropPrefetch(mPath);
    return true;
}

bool Texture2D::releaseIfIdle(unsigned long long frames) {
    // A picture without a path is refused, since its pixels could not be read again.
    if (!mHandle || mPath.empty() || sFrame - mLastUse <= frames) {
        return false;
    }
    mRenderer->destroyTexture(mHandle);
    mHandle = nullptr;
    noteChange();
    return true;
}

Size Texture2D::getContentSize() const {
    return Size(static_cast<float>(mWidth) / mScale, static_cast<float>(mHeight) / mScale);
}

} // namespace engine
