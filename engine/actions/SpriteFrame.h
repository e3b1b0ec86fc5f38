#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <string>

namespace engine {

class Texture2D;

// A rectangle of a texture, as a sprite shows it. `rect` is in the
// texture's points (its pixels divided by its scale), origin top-left; when
// `rotated`, the picture is stored turned 90 degrees clockwise and occupies
// rect.height x rect.width points. `offset` is the trimmed rectangle's
// centre relative to the untrimmed picture's centre (y up); `originalSize`
// the untrimmed size, which becomes the sprite's content size. All three are
// in points, so a frame of an @2x sheet has the 1x frame's sizes.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return mTexture; }
    const Rect& getRect() const { return mRect; }
    bool isRotated() const { return mRotated; }
    const Vec2& getOffset() const { return mOffset; }
    const Size& getOriginalSize() const { return mOriginalSize; }
    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;
    ~SpriteFrame() override;

    Texture2D* mTexture = nullptr;
    Rect mRect;
    bool mRotated = false;
    Vec2 mOffset;
    Size mOriginalSize;
};

} // namespace engine
