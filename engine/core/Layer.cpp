/*
 * Provides a container sized to the Director's design resolution and a variant that fills its box
 * with one colour. The colour and alpha given to LayerColor become the node's own colour and
 * opacity, so later changes to those show at the next draw.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/RenderQueue.h"

namespace engine {

Layer::Layer() {
    mIgnoreAnchorPointForPosition = true;
    setContentSize(Director::getInstance()->getWinSize());
}

Layer* Layer::create() {
    auto* l = new Layer();
    // The object is not in the autorelease pool yet, so a failed init must delete it directly.
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() {
    Size win = Director::getInstance()->getWinSize();
    return create(Color4B(0, 0, 0, 0), win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    // Goes through initWithColor and not init, so the size given here replaces the design size set
    // by the constructor.
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    mColor = Color3B(color.r, color.g, color.b);
    mOpacity = color.a;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(RenderQueue& queue, const AffineTransform& t, uint32_t) {
    uint8_t alpha = displayedOpacityInVisit();
    // A fully transparent layer queues no quad. The create() without arguments starts this way,
    // with alpha 0.
    if (alpha == 0) {
        return;
    }
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({mContentSize.width, 0}),
                             t.apply({0, mContentSize.height}),
                             t.apply({mContentSize.width, mContentSize.height})};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    queue.addQuad(nullptr, corners, uvs, Color4B(mColor, alpha), mGlobalZOrder);
}

} // namespace engine
