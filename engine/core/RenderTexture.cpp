#include "engine/core/RenderTexture.h"

#include "engine/actions/Texture2D.h"
#include "engine/actions/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/Log.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(width, height)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::initWithSize(int width, int height) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    // As many pixels per point as the art has, so a snapshot shown in place
    // of the scene is as sharp as the scene was.
    mScale = TextureCache::getInstance()->getArtScale();
    mTexture = Texture2D::createWithHandle(
        renderer, renderer->createRenderTarget(width * mScale, height * mScale), static_cast<float>(mScale));
    if (!mTexture) {
        log("RenderTexture: cannot make a %d x %d render target", width, height);
        return false;
    }
    mTexture->retain();
    mSprite = Sprite::createWithTexture(mTexture);
    mSprite->retain();
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    mQueue.setRenderer(renderer);
    return true;
}

RenderTexture::~RenderTexture() {
    if (mSprite) {
        mSprite->release();
    }
    if (mTexture) {
        mTexture->release();
    }
}

void RenderTexture::begin() {
    beginWithClear(Color4B(0, 0, 0, 0));
}

void RenderTexture::beginWithClear(const Color4B& color) {
    mClearColor = color;
    mQueue.clear();
    mCollecting = true;
}

void RenderTexture::drawNode(Node* node) {
    if (!mCollecting || !node) {
        return;
    }
    // The node's own parents do not move it: the picture starts at its space.
    node->visit(mQueue, AffineTransform::IDENTITY, 0);
}

void RenderTexture::end() {
    if (!mCollecting) {
        return;
    }
    mCollecting = false;
    Texture2D::noteChange();
    Renderer* renderer = mQueue.getRenderer();
    renderer->pushRenderTarget(mTexture->getHandle(), mClearColor);
    // Origin bottom-left like the screen; the back end stores rows top-down,
    // so the picture comes out upright.
    const auto scale = static_cast<float>(mScale);
    mQueue.flush(Vec2(scale, scale), static_cast<float>(mTexture->getPixelsHigh()));
    renderer->popRenderTarget();
}

void RenderTexture::renderScene(Scene* scene) {
    begin();
    drawNode(scene);
    end();
}

} // namespace engine
