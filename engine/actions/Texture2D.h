#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <string>

namespace engine {

class Renderer;
struct TextureHandle;

// A picture held by the back end. Its scale is pixels per design point: 1
// for the plain art, 2 for an @2x picture, which shows the same points with
// twice the pixels. Rectangles of a texture (sprite frames, texture rects)
// are in points.
class Texture2D : public Ref {
public:
    // Takes ownership of `handle` (made by `renderer`); null handle -> null.
    static Texture2D* createWithHandle(Renderer* renderer, TextureHandle* handle, float scale = 1);
    // A picture file of this pixel size, read only when something first
    // draws it; while nothing draws it for a while its pixels may be let go
    // (releaseIfIdle) and are read again when next drawn.
    static Texture2D* createFromFile(Renderer* renderer, const std::string& path, int width, int height,
                                     float scale = 1);

    // Reads the pixels of a picture from a file when they are not in memory:
    // call it only to draw or read the texture. Null when the file could not
    // be read (reported once).
    TextureHandle* getHandle() const {
        mLastUse = sFrame;
        return mHandle || mPath.empty() ? mHandle : readPixels();
    }
    bool isResident() const { return mHandle != nullptr; }
    // A picture from a file whose pixels are not in memory is about to be
    // shown: the back end may begin reading it now, off the frame.
    void prefetch();
    bool isPrefetching() const { return mPrefetching && !mHandle; }
    // Lets a read begun by prefetch go when nothing has drawn the picture in
    // `frames` frames since (the room was not shown after all). True when it went.
    bool dropPrefetchAfter(unsigned long long frames);
    // True for a picture whose pixels may be let go and read again.
    bool isRereadable() const { return !mPath.empty(); }
    // The frame that last drew it (see nextFrame).
    unsigned long long getLastUse() const { return mLastUse; }
    int getPixelsWide() const { return mWidth; }
    int getPixelsHigh() const { return mHeight; }
    float getScale() const { return mScale; }
    // In points: the pixel size divided by the scale.
    Size getContentSize() const;

    // Lets the pixels of a picture from a file go when nothing has drawn it
    // in the last `frames` frames. True when they went.
    bool releaseIfIdle(unsigned long long frames);
    // A new frame is being built: handles taken from now on count as its use.
    static void nextFrame() { ++sFrame; }

    // Rises whenever a picture is made, freed or drawn into: a frame whose
    // quads look the same may still show other pixels when it moved.
    static unsigned long long getChanges() { return sChanges; }
    static void noteChange() { ++sChanges; }

private:
    Texture2D() = default;
    ~Texture2D() override;
    TextureHandle* readPixels() const;

    Renderer* mRenderer = nullptr;
    mutable TextureHandle* mHandle = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    float mScale = 1;
    // Empty unless the pixels can be read again from this file.
    std::string mPath;
    mutable unsigned long long mLastUse = 0;
    mutable bool mUnreadable = false;
    mutable bool mPrefetching = false;
    unsigned long long mPrefetchFrame = 0;
    static inline unsigned long long sChanges = 0;
    static inline unsigned long long sFrame = 0;
};

} // namespace engine
