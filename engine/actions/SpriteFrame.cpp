/*
 * Builds frames that pair a texture with a rectangle; the shorter factories and clone end in the
 * five-argument createWithTexture, which takes the texture reference that the destructor gives
 * back.
 */
#include "engine/actions/SpriteFrame.h"

#include "engine/actions/Texture2D.h"
#include "engine/actions/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    // The rectangle is in points, so it fits whether addImage loads the 1x picture or its @2x
    // twin.
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    if (!texture) {
        return nullptr;
    }
    auto* f = new SpriteFrame();
    texture->retain();
    f->mTexture = texture;
    f->mRect = rect;
    f->mRotated = rotated;
    f->mOffset = offset;
    f->mOriginalSize = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (mTexture) {
        mTexture->release();
    }
}

// The copy shares the texture but holds its own reference, so either frame can go first.
SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(mTexture, mRect, mRotated, mOffset, mOriginalSize);
}

} // namespace engine
