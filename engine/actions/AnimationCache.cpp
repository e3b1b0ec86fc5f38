/*
 * Keeps one retained Animation per name in a single shared map; lookups lend the pointer without
 * adding a reference, so a caller that stores it must retain it.
 */
#include "engine/actions/AnimationCache.h"

#include "engine/actions/Animation.h"

namespace engine {

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache* cache = new AnimationCache();
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        return;
    }
    // Retained before the old entry goes: if the same animation is added again under its name,
    // removing first could drop its last reference.
    animation->retain();
    removeAnimation(name);
    mAnimations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = mAnimations.find(name);
    return it == mAnimations.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = mAnimations.find(name);
    if (it != mAnimations.end()) {
        it->second->release();
        mAnimations.erase(it);
    }
}

void AnimationCache::removeAllAnimations() {
    for (auto& [name, animation] : mAnimations) {
        animation->release();
    }
    mAnimations.clear();
}

void AnimationCache::removeUnusedAnimations() {
    for (auto it = mAnimations.begin(); it != mAnimations.end();) {
        // A count of 1 is the map's own reference, so releasing here frees the animation.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = mAnimations.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
