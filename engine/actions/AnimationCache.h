#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Animation;

// Animations by name.
class AnimationCache {
public:
    static AnimationCache* getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // Null when absent.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();
    // Those nothing but the cache holds on to.
    void removeUnusedAnimations();

private:
    std::unordered_map<std::string, Animation*> mAnimations; // retained
};

} // namespace engine
