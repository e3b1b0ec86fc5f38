#pragma once

#include "engine/core/Node.h"
#include "engine/core/RenderQueue.h"

namespace engine {

class Scene;
class Sprite;
class Texture2D;

// An off-screen picture to draw nodes into, e.g. a snapshot of the running
// scene under an overlay. Its size is in points, origin bottom-left, as on
// screen; it has the art's pixels per point (TextureCache::getArtScale).
//
// The picture is upright: getSprite() shows it the way round it was drawn,
// so the game must not flip it.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);

    // Clears to transparent and starts collecting; visit nodes, then end().
    void begin();
    void beginWithClear(const Color4B& color);
    void end();
    // Draws `node` (its whole subtree) between begin() and end().
    void drawNode(Node* node);
    // begin + the scene + end in one go.
    void renderScene(Scene* scene);

    // The sprite showing the picture (anchor centre). It is not a child of
    // this node: add it wherever the picture should show.
    Sprite* getSprite() const { return mSprite; }
    Texture2D* getTexture() const { return mTexture; }

protected:
    RenderTexture() = default;
    ~RenderTexture() override;
    bool initWithSize(int width, int height);

private:
    Texture2D* mTexture = nullptr; // retained
    Sprite* mSprite = nullptr;     // retained
    RenderQueue mQueue;
    Color4B mClearColor{0, 0, 0, 0};
    int mScale = 1;
    bool mCollecting = false;
};

} // namespace engine
