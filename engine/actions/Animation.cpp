/*
 * Builds animations from sprite frames, holding a reference to each frame from the moment it is
 * added until the animation is destroyed.
 */
#include "engine/actions/Animation.h"

#include "engine/services/Log.h"

namespace engine {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

// Null frames are skipped and take no time: four pointers with one null at 0.5 seconds per unit
// give a run of 1.5 seconds.
Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) {
        a->addSpriteFrame(f);
    }
    a->mDelayPerUnit = delayPerUnit;
    a->mLoops = loops;
    return a;
}

Animation::~Animation() {
    for (SpriteFrame* f : mFrames) {
        f->release();
    }
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Animation: null frame skipped");
        return;
    }
    frame->retain();
    mFrames.push_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture) {
        addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
    }
}

// The copy has its own list but shares the frame objects, retaining each again. The restore flag
// is set separately because the factory does not take it.
Animation* Animation::clone() const {
    Animation* a = createWithSpriteFrames(mFrames, mDelayPerUnit, mLoops);
    a->mRestoreOriginalFrame = mRestoreOriginalFrame;
    return a;
}

} // namespace engine
