#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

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

    TextureHandle* getHandle() const { return mHandle; }
    int getPixelsWide() const;
    int getPixelsHigh() const;
    float getScale() const { return mScale; }
    // In points: the pixel size divided by the scale.
    Size getContentSize() const;

    // Rises whenever a picture is made, freed or drawn into: a frame whose
    // quads look the same may still show other pixels when it moved.
    static unsigned long long getChanges() { return sChanges; }
    static void noteChange() { ++sChanges; }

private:
    Texture2D() = default;
    ~Texture2D() override;

    Renderer* mRenderer = nullptr;
    TextureHandle* mHandle = nullptr;
    float mScale = 1;
    static inline unsigned long long sChanges = 0;
};

} // namespace engine
