#pragma once

#include "engine/backend/Renderer.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Types.h"

#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class NullRenderer;
class Scene;
class Scheduler;
class TextureCache;

// EXACT_FIT stretches each axis on its own (a phone's one fixed shape);
// SHOW_ALL keeps the aspect and leaves bars on two sides.
enum class ResolutionPolicy { EXACT_FIT, SHOW_ALL };

// Runs the frame loop and the scene stack.
//
// Scene changes (run, replace, push, pop) update the stack at once but are
// shown from the start of the next mainLoopStep, which then sends the life
// cycle callbacks: old scene onExitTransitionDidStart, onExit, new scene
// onEnter, onEnterTransitionDidFinish (a TransitionFade spreads them over the
// fade). A scene that leaves the stack is cleaned up (actions and timers
// stopped) and released.
//
// Between the request and that frame the old scene is still on screen, so
// the dispatcher takes no new touches then, and the touches in progress are
// cancelled when the change is shown: one tap cannot act twice.
class Director {
public:
    static Director* getInstance();
    // Throws everything away and starts like a fresh process (tests).
    static void resetForTests();

    // One frame: pending scene change, scheduler tick (the default action
    // manager first), drawing, autorelease-pool drain. Does nothing while the
    // animation is stopped.
    void mainLoopStep();
    // Only the drawing part, for a back end that redraws without ticking.
    void drawScene();
    // A window keeps showing its last picture: when on, a frame that would
    // draw exactly that picture again is not drawn (the game still ticks).
    void setSkipUnchangedFrames(bool skip) { mSkipUnchanged = skip; }
    // The next frame is drawn whatever it shows (the window was uncovered,
    // resized, brought back).
    void setNeedsRedraw() { mNeedsRedraw = true; }
    // On, everything launch loaded is kept and, once a scene has gone for
    // good, every picture, sheet and animation nobody else holds is let go
    // at the end of that frame (a game that runs for hours keeps only what
    // its screens need). Off (the default, and after resetForTests), caches
    // keep everything.
    void setReleaseUnusedPictures(bool release);
    // Frames drawn and shown since launch.
    unsigned getDrawnFrames() const { return mDrawnFrames; }

    Scene* getRunningScene() const { return mRunningScene; }
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // With one scene left, ends the game.
    void popScene();
    void popToRootScene();
    std::size_t getSceneCount() const { return mStack.size(); }
    // A change was asked for and is not shown yet.
    bool isSceneChangePending() const { return mNextScene != nullptr; }
    const std::vector<Scene*>& getSceneStack() const { return mStack; }
    bool isSendCleanupToScene() const { return mSendCleanup; }

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return mAnimating; }
    void pause() { stopAnimation(); }
    void resume() { startAnimation(); }
    bool isPaused() const { return !mAnimating; }
    // Asks the host loop to quit; the back end polls isEnded().
    void end();
    bool isEnded() const { return mEnded; }

    void setAnimationInterval(double seconds) { mInterval = seconds; }
    double getAnimationInterval() const { return mInterval; }
    void setDisplayStats(bool show) { mDisplayStats = show; }
    bool isDisplayStats() const { return mDisplayStats; }
    unsigned getTotalFrames() const { return mTotalFrames; }
    float getDeltaTime() const { return static_cast<float>(mInterval); }

    // The design resolution is what the game works in (800 x 480); the frame
    // size is the window in pixels. The policy fits one onto the other.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // A window that can take any shape overrides what the game asks for.
    void setWindowPolicy(ResolutionPolicy policy) {
        mWindowPolicy = policy;
        mHasWindowPolicy = true;
    }
    void clearWindowPolicy() { mHasWindowPolicy = false; }
    ResolutionPolicy getResolutionPolicy() const { return mHasWindowPolicy ? mWindowPolicy : mPolicy; }
    // Where the design picture lies on a target of `target` pixels (whole pixels).
    static Rect fitViewport(Size design, Size target, ResolutionPolicy policy);
    // The picture's place in the window (frame units).
    Rect getViewport() const { return fitViewport(mDesignSize, mFrameSize, getResolutionPolicy()); }
    // False for a window point in the bars around the picture.
    bool isInViewport(const Vec2& windowPoint) const;
    Size getWinSize() const { return mDesignSize; }
    Size getVisibleSize() const { return mDesignSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return mFrameSize; }
    // Window pixels (origin top-left) to design points (origin bottom-left).
    Vec2 convertToGL(const Vec2& windowPoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;

    Scheduler* getScheduler() const { return mScheduler; }
    void setScheduler(Scheduler* scheduler);
    ActionManager* getActionManager() const { return mActionManager; }
    void setActionManager(ActionManager* manager);
    EventDispatcher* getEventDispatcher() const { return mDispatcher.get(); }
    TextureCache* getTextureCache() const;

    // The back end; not owned, must outlive every texture. Null restores the
    // built-in NullRenderer.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return mRenderer; }
    NullRenderer* getNullRenderer() const { return mNullRenderer.get(); }

    // For transitions: the scene that ended its fade takes its place.
    void finishTransition(Scene* transition, Scene* inScene);

private:
    Director();
    ~Director();
    void init();
    void shutdown();
    void setNextScene();
    void dropScene(Scene* scene);
    void releaseDropped();
    // Where a frame is drawn first when the window shows it at another size
    // than the art's own and the back end scales dearly; null otherwise.
    TextureHandle* pictureTarget(Size view);
    void drawThroughPicture(TextureHandle* picture, Size view);
    void dropPictureTarget();

    Scene* mRunningScene = nullptr; // retained
    Scene* mNextScene = nullptr;    // in the stack
    std::vector<Scene*> mStack;     // retained
    std::vector<Scene*> mDropped;   // left the stack, retained until cleaned up
    bool mSendCleanup = false;

    bool mAnimating = true;
    bool mEnded = false;
    bool mDisplayStats = false;
    double mInterval = 1.0 / 60.0;
    unsigned mTotalFrames = 0;
    unsigned mDrawnFrames = 0;
    bool mSkipUnchanged = false;
    bool mReleaseUnused = false;
    bool mReleasePending = false;
    bool mNeedsRedraw = true;
    uint64_t mLastSignature = 0;
    Size mDesignSize{800, 480};
    Size mFrameSize{800, 480};
    ResolutionPolicy mPolicy = ResolutionPolicy::EXACT_FIT;
    ResolutionPolicy mWindowPolicy = ResolutionPolicy::EXACT_FIT;
    bool mHasWindowPolicy = false;

    Scheduler* mScheduler = nullptr;         // retained
    ActionManager* mActionManager = nullptr; // retained
    std::unique_ptr<EventDispatcher> mDispatcher;
    std::unique_ptr<NullRenderer> mNullRenderer;
    Renderer* mRenderer = nullptr;
    RenderQueue mQueue;
    TextureHandle* mPicture = nullptr;
    Renderer* mPictureRenderer = nullptr;
};

} // namespace engine
