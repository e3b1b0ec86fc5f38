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

private:
    Texture2D() = default;
    ~Texture2D() override;

    Renderer* mRenderer = nullptr;
    TextureHandle* mHandle = nullptr;
};

} // namespace engine
