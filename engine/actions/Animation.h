#pragma once

// Frame animations and the caches behind sprites. Including this header
// gives SpriteFrame, SpriteFrameCache, Texture2D and TextureCache too.
#include "engine/actions/AnimationCache.h"
#include "engine/actions/SpriteFrame.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/actions/Texture2D.h"
#include "engine/actions/TextureCache.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

// Frames shown one after the other, each for `delayPerUnit` seconds, the
// whole run `loops` times (Animate plays it).
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& file);
    const std::vector<SpriteFrame*>& getFrames() const { return mFrames; }
    void setDelayPerUnit(float delay) { mDelayPerUnit = delay; }
    float getDelayPerUnit() const { return mDelayPerUnit; }
    void setLoops(unsigned loops) { mLoops = loops; }
    unsigned getLoops() const { return mLoops; }
    // One run through the frames.
    float getDuration() const { return mDelayPerUnit * static_cast<float>(mFrames.size()); }
    // Put the sprite's frame from before back when the Animate stops.
    void setRestoreOriginalFrame(bool restore) { mRestoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return mRestoreOriginalFrame; }
    Animation* clone() const;

private:
    Animation() = default;
    ~Animation() override;

    std::vector<SpriteFrame*> mFrames; // retained
    float mDelayPerUnit = 0;
    unsigned mLoops = 1;
    bool mRestoreOriginalFrame = false;
};

} // namespace engine
