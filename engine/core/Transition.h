#pragma once

#include "engine/core/Scene.h"

namespace engine {

// Shows the outgoing and the incoming scene in turn. The outgoing scene gets
// onExitTransitionDidStart when the transition starts and onExit at the
// swap; the incoming one gets onEnter at the swap and
// onEnterTransitionDidFinish at the end, when it replaces the transition in
// the Director. Touches are not delivered to either scene meanwhile.
class TransitionScene : public Scene {
public:
    bool isTransition() const override { return true; }
    Scene* getInScene() const { return mInScene; }
    float getDuration() const { return mDuration; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

    // Called by the Director with the scene being left (may be null).
    void setOutScene(Scene* scene, bool cleanupOnExit);

protected:
    TransitionScene() = default;
    ~TransitionScene() override;
    bool initWithDuration(float duration, Scene* scene);
    // 0..1 over the whole transition.
    float progress() const;

    Scene* mInScene = nullptr;  // retained
    Scene* mOutScene = nullptr; // retained
    bool mCleanupOut = false;
    float mDuration = 0;
    double mElapsed = 0;
    bool mSwapped = false;
    bool mFinished = false;

private:
    void swap();
    void finish();
};

// The old scene fades to a colour (black by default) over the first half,
// then the new one fades in from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);

    void visit(RenderQueue& queue, const AffineTransform& parentTransform, uint32_t parentFlags) override;

protected:
    TransitionFade() = default;

private:
    Color3B mFadeColor;
};

} // namespace engine
