#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Renderer;
struct TextureHandle;

// A picture held by the back end. One pixel is one design point.
class Texture2D : public Ref {
public:
    // Takes ownership of `handle` (made by `renderer`); null handle -> null.
    static Texture2D* createWithHandle(Renderer* renderer, TextureHandle* handle);

    TextureHandle* getHandle() const { return mHandle; }
    int getPixelsWide() const;
    int getPixelsHigh() const;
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
    static inline unsigned long long sChanges = 0;
};

} // namespace engine
