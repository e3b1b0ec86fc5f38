/*
 * Turns a rectangle of a texture into four local corners with uvs and queues them as one quad on
 * each draw. The factories that take a picture or a frame all end in setSpriteFrame, which copies
 * the frame's texture, offset, rectangle and untrimmed size into the sprite. Later changes only
 * set mQuadDirty, and draw calls updateQuad when it next has a texture handle to draw with. The
 * sprite holds its own references to both mFrame and mTexture, so either can be swapped without
 * the other.
 */
#include "engine/core/Sprite.h"

#include "engine/actions/SpriteFrame.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/actions/Texture2D.h"
#include "engine/actions/TextureCache.h"
#include "engine/core/RenderQueue.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/Log.h"

#include <utility>

namespace engine {

Sprite::Sprite() {
    mAnchorPoint = Vec2::ANCHOR_MIDDLE;
}

Sprite::~Sprite() {
    if (mFrame) {
        mFrame->release();
    }
    if (mTexture) {
        mTexture->release();
    }
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        return nullptr;
    }
    auto* s = new Sprite();
    s->initWithTexture(texture, rect, rotated);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::createWithSpriteFrame: null frame");
        return nullptr;
    }
    auto* s = new Sprite();
    s->initWithSpriteFrame(frame);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        Diagnostics::missing("frame", name);
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    // A frame of its own, so that getSpriteFrame() can put this look back.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, Vec2::ZERO, rect.size);
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::setSpriteFrame: null frame ignored");
        return;
    }
    if (frame == mFrame) {
        return;
    }
    // The sprite takes its reference to the new frame before giving up the old one, so mFrame
    // never points at a frame it doesn't hold.
    frame->retain();
    if (mFrame) {
        mFrame->release();
    }
    mFrame = frame;
    // mTexture has a reference of its own, so it is still valid here even if the release above
    // destroyed the old frame. Frames of one sheet share a texture and skip the exchange.
    if (frame->getTexture() != mTexture) {
        if (frame->getTexture()) {
            frame->getTexture()->retain();
        }
        if (mTexture) {
            mTexture->release();
        }
        mTexture = frame->getTexture();
    }
    // The three-argument setTextureRect leaves the offset alone, so it is set here. The
    // one-argument version would reset it to zero and centre a trimmed picture wrongly.
    mFrameOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        Diagnostics::missing("frame", name);
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == mTexture) {
        return;
    }
    if (texture) {
        texture->retain();
    }
    if (mTexture) {
        mTexture->release();
    }
    mTexture = texture;
    // Only a sprite without a rectangle takes the whole texture. One that shows a 32x32 part keeps
    // that part of the new texture, and a null texture leaves the rectangle as it was.
    if (texture && mRect.size == Size::ZERO) {
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    }
    mQuadDirty = true;
}

void Sprite::setTexture(const std::string& file) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(file)) {
        setTexture(texture);
        // Needed after setTexture, which keeps an existing rectangle and returns early for the
        // same texture. When loading fails, neither call runs and the old picture stays.
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    // An offset left from a trimmed frame would shift the new rectangle inside its box.
    mFrameOffset = Vec2::ZERO;
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    mRect = rect;
    mRectRotated = rotated;
    setContentSize(untrimmedSize);
    mQuadDirty = true;
}

void Sprite::setContentSize(const Size& size) {
    // mRect stays as it is, so a new size recentres the picture rather than stretching it: 20
    // points wide in a box of 100, it starts at x = 40.
    Node::setContentSize(size);
    mQuadDirty = true;
}

void Sprite::setFlippedX(bool flipped) {
    if (mFlippedX != flipped) {
        mFlippedX = flipped;
        mQuadDirty = true;
    }
}

void Sprite::setFlippedY(bool flipped) {
    if (mFlippedY != flipped) {
        mFlippedY = flipped;
        mQuadDirty = true;
    }
}

// Runs from draw once the texture is known. With a box 100 wide, a picture 60 wide and an offset
// of 5, x0 is 20 + 5 = 25 and x1 is 85.
void Sprite::updateQuad() {
    mQuadDirty = false;
    float cw = mContentSize.width, ch = mContentSize.height;
    float w = mRect.size.width, h = mRect.size.height;
    // The trimmed picture sits around the untrimmed centre, moved by the offset.
    float x0 = (cw - w) / 2 + mFrameOffset.x, y0 = (ch - h) / 2 + mFrameOffset.y;
    float x1 = x0 + w, y1 = y0 + h;
    mCorners[0] = {x0, y0};
    mCorners[1] = {x1, y0};
    mCorners[2] = {x0, y1};
    mCorners[3] = {x1, y1};

    // The rectangle is in points, as is the texture's content size, so the
    // uvs are the same for the 1x and the @2x picture.
    const Size textureSize = mTexture ? mTexture->getContentSize() : Size(1, 1);
    float tw = textureSize.width;
    float th = textureSize.height;
    // Keeps the divisions below from dividing by zero when the texture reports an empty size.
    tw = tw > 0 ? tw : 1;
    th = th > 0 ? th : 1;
    float left = mRect.origin.x / tw, top = mRect.origin.y / th;
    if (!mRectRotated) {
        float right = (mRect.origin.x + w) / tw, bottom = (mRect.origin.y + h) / th;
        // Corners count y upwards but the rectangle counts it down from the top, so the lower
        // corners take the larger v. Origin y 10 and height 20 in a texture 100 high give top 0.1
        // and bottom 0.3.
        mUvs[0] = {left, bottom};
        mUvs[1] = {right, bottom};
        mUvs[2] = {left, top};
        mUvs[3] = {right, top};
    } else {
        // Stored turned 90 degrees clockwise: h wide, w high in the sheet;
        // the picture's top-left corner is the region's top-right.
        float right = (mRect.origin.x + h) / tw, bottom = (mRect.origin.y + w) / th;
        // mRect keeps the upright size, so a picture 30 wide and 50 high covers 50 by 30 in the
        // sheet, which is why h is added to x and w to y.
        mUvs[0] = {left, top};
        mUvs[1] = {left, bottom};
        mUvs[2] = {right, top};
        mUvs[3] = {right, bottom};
    }
    // Flipping mirrors the corners within the content box; each keeps its uv.
    for (Vec2& c : mCorners) {
        if (mFlippedX) {
            // The offset is mirrored too: a picture from 25 to 85 in a box of 100 ends up from 15
            // to 75.
            c.x = cw - c.x;
        }
        if (mFlippedY) {
            c.y = ch - c.y;
        }
    }
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& t, uint32_t) {
    TextureHandle* handle = mTexture ? mTexture->getHandle() : nullptr;
    // Leaves before the dirty check, so a pending rebuild waits until there is something to draw.
    if (!handle) {
        return;
    }
    if (mQuadDirty) {
        updateQuad();
    }
    // The stored corners are local, so moving or turning the node changes only this step and needs
    // no rebuild.
    const Vec2 world[4] = {t.apply(mCorners[0]), t.apply(mCorners[1]), t.apply(mCorners[2]),
                           t.apply(mCorners[3])};
    queue.addQuad(handle, world, mUvs, Color4B(mColor, displayedOpacityInVisit()), mGlobalZOrder);
}

} // namespace engine
