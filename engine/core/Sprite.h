#pragma once

#include "engine/core/Node.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

// A textured rectangle. Anchor (0.5, 0.5); content size is the frame's
// untrimmed size. Flipping mirrors the picture inside the content box.
// An empty sprite (create()) draws nothing until it gets a frame, e.g. from
// an Animate.
class Sprite : public Node {
public:
    static Sprite* create();
    // A picture file through the texture cache; null (with one log line) when
    // missing.
    static Sprite* create(const std::string& file);
    // A rectangle of a picture, in its points, origin top-left.
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the sprite-frame cache; null (with one log line) when unknown.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    void setSpriteFrame(SpriteFrame* frame);
    // From the cache; an unknown name logs and keeps the current frame.
    void setSpriteFrame(const std::string& name);
    // The current frame (null for an empty sprite). Sprites made from a file
    // or texture get a frame of their own.
    SpriteFrame* getSpriteFrame() const { return mFrame; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame == mFrame; }

    void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return mTexture; }
    // Shows `rect` (texture points) of the current texture; content size
    // becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return mRect; }
    bool isTextureRectRotated() const { return mRectRotated; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return mFlippedX; }
    bool isFlippedY() const { return mFlippedY; }
    // Compatibility names.
    void setFlipX(bool flipped) { setFlippedX(flipped); }
    void setFlipY(bool flipped) { setFlippedY(flipped); }

    // The picture stays centred in the new box (a trimmed frame keeps its offset).
    void setContentSize(const Size& size) override;
    void draw(RenderQueue& queue, const AffineTransform& transform, uint32_t flags) override;

protected:
    Sprite();
    ~Sprite() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

private:
    void updateQuad();

    Texture2D* mTexture = nullptr; // retained
    SpriteFrame* mFrame = nullptr; // retained
    Rect mRect;
    bool mRectRotated = false;
    Vec2 mFrameOffset;
    bool mFlippedX = false;
    bool mFlippedY = false;
    bool mQuadDirty = true;
    // Local corners (bl, br, tl, tr) and their uvs.
    Vec2 mCorners[4];
    Vec2 mUvs[4];
};

} // namespace engine
