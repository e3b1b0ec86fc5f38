/*
 * Advances the game one frame per mainLoopStep and holds the scenes, scheduler and renderer that
 * step works with. Scene calls change mStack at once and leave the target in mNextScene; the next
 * step gives it to setNextScene, which swaps mRunningScene and then settles the scenes gathered in
 * mDropped. After that the step ticks the scheduler, lets drawScene fill mQueue from the running
 * scene and flush it to mRenderer, and drains the autorelease pool. Scene references are counted
 * by hand: a stack entry, an mDropped entry and mRunningScene hold one each, so a scene shown from
 * the stack has two. Drawing and point conversion both place the picture with fitViewport.
 */
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/Animation.h"
#include "engine/actions/Texture2D.h"
#include "engine/actions/TextureCache.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Log.h"
#include "engine/services/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive main() may still ask for it.
    static Director* instance = [] {
        // init runs inside the static's initialiser, so nothing it calls may ask for getInstance:
        // entering that initialiser again is undefined behaviour.
        auto* d = new Director();
        d->init();
        return d;
    }();
    return instance;
}

// Defaulted here and not in the header, where EventDispatcher and NullRenderer are only declared:
// unique_ptr needs the full types to delete them.
Director::Director() = default;
Director::~Director() = default;

void Director::init() {
    // The references that come with new are the Director's own; shutdown, setScheduler and
    // setActionManager give them back.
    mScheduler = new Scheduler();
    mActionManager = new ActionManager();
    mScheduler->scheduleUpdate(mActionManager, Scheduler::PRIORITY_SYSTEM);
    mDispatcher = std::make_unique<EventDispatcher>();
    // Survives shutdown, so a reset goes on with the same object and pointers to it stay good.
    if (!mNullRenderer) {
        mNullRenderer = std::make_unique<NullRenderer>(mDesignSize);
    }
    mRenderer = mNullRenderer.get();
    mQueue.setRenderer(mRenderer);
}

// Leaves no scheduler or action manager behind, so init must follow before another frame is run.
// Scenes go first, while the dispatcher, scheduler and caches their callbacks may use still exist.
void Director::shutdown() {
    if (mRunningScene) {
        // Gives back the running scene's own reference; the one held by mStack or mDropped is
        // released in the loops below.
        Scene* running = mRunningScene;
        mRunningScene = nullptr;
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
        running->release();
    }
    for (Scene* s : mStack) {
        s->cleanup();
        s->release();
    }
    mStack.clear();
    for (Scene* s : mDropped) {
        s->cleanup();
        s->release();
    }
    mDropped.clear();
    mNextScene = nullptr;
    // Drained before the caches are emptied, and again after, so that objects autoreleased by
    // either stage go too.
    AutoreleasePool::getInstance()->clear();

    dropPictureTarget();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    AnimationCache::getInstance()->removeAllAnimations();
    TextureCache::getInstance()->removeAllTextures();
    AutoreleasePool::getInstance()->clear();

    mDispatcher->removeAllEventListeners();
    mActionManager->removeAllActions();
    mScheduler->unscheduleAll();
    mActionManager->release();
    mScheduler->release();
    mActionManager = nullptr;
    mScheduler = nullptr;

    mAnimating = true;
    mEnded = false;
    mDisplayStats = false;
    mInterval = 1.0 / 60.0;
    mTotalFrames = 0;
    mDesignSize = Size(800, 480);
    mFrameSize = Size(800, 480);
    mPolicy = ResolutionPolicy::EXACT_FIT;
    mHasWindowPolicy = false;
    mSkipUnchanged = false;
    mReleaseUnused = false;
    mReleasePending = false;
    mNeedsRedraw = true;
    mDrawnFrames = 0;
    mSendCleanup = false;
    mNullRenderer->setWindowSize(mDesignSize);
}

void Director::resetForTests() {
    Director* d = getInstance();
    d->shutdown();
    TextureCache::getInstance()->setArtScale(1);
    TextureCache::getInstance()->setLargePictureBudget(TextureCache::defaultLargePictureBudget());
    // The old dispatcher goes last: nodes dying above still unregister.
    auto old = std::move(d->mDispatcher);
    d->init();
    old.reset();
}

// The scene change comes before the tick, so a new scene is entered, ticked and drawn in the same
// step. The pool is drained after drawing, and unused pictures are looked for after that, because
// an object waiting in the pool still holds its references and would make them look used.
void Director::mainLoopStep() {
    if (!mAnimating) {
        return;
    }
    if (mNextScene) {
        setNextScene();
    }
    mScheduler->update(static_cast<float>(mInterval));
    drawScene();
    AutoreleasePool::getInstance()->clear();
    if (mReleasePending) {
        mReleasePending = false;
        // Animations first: they hold frames, which hold pictures.
        AnimationCache::getInstance()->removeUnusedAnimations();
        SpriteFrameCache::getInstance()->removeUnusedSheets();
        TextureCache::getInstance()->removeUnusedTextures();
    }
    ++mTotalFrames;
}

void Director::setReleaseUnusedPictures(bool release) {
    mReleaseUnused = release;
    // Sheets only: a picture of the start screen is read again when it is
    // shown again, but a sheet's frames are looked up by name from anywhere.
    if (release) {
        SpriteFrameCache::getInstance()->keepLoadedSheets();
    }
}

void Director::drawScene() {
    Renderer* r = mRenderer;
    mQueue.setRenderer(r);
    mQueue.clear();
    Texture2D::nextFrame();
    if (mRunningScene) {
        mRunningScene->visit(mQueue, AffineTransform::IDENTITY, 0);
    }
    TextureCache::getInstance()->releaseIdlePixels();
    const Rect view = fitViewport(mDesignSize, r->getTargetSize(), getResolutionPolicy());
    if (mSkipUnchanged) {
        // The signature stands for what the frame would show: the queued commands, the count of
        // texture changes and the place of the viewport. The multiplication spreads a small count
        // over the high bits too. The scene has to be visited even for a frame that is then
        // skipped, since the signature comes from the queue.
        uint64_t sig = mQueue.signature() ^ (Texture2D::getChanges() * 0x9E3779B97F4A7C15ull);
        sig ^= static_cast<uint64_t>(view.size.width) << 32 ^ static_cast<uint64_t>(view.size.height) << 48 ^
               static_cast<uint64_t>(view.origin.x) << 8 ^ static_cast<uint64_t>(view.origin.y) << 20;
        if (!mNeedsRedraw && sig == mLastSignature) {
            mQueue.clear();
            return;
        }
        mLastSignature = sig;
    }
    mNeedsRedraw = false;
    r->beginFrame();
    if (mRunningScene) {
        r->setViewport(view);
        // Null means drawing straight to the view, which is also what happens when the target
        // could not be created.
        if (TextureHandle* picture = pictureTarget(view.size)) {
            drawThroughPicture(picture, view.size);
        } else {
            mQueue.flush(Vec2(view.size.width / mDesignSize.width, view.size.height / mDesignSize.height),
                         view.size.height);
        }
    }
    r->endFrame();
    ++mDrawnFrames;
}

// Example: an 800 x 480 design with art scale 2 has exact size 1600 x 960. A 1920 x 1152 view is
// larger on both axes, so the picture is kept at 1600 x 960 and scaled by 1.2; a 1600 x 960 view
// gets null. The target is reused from frame to frame until its size or the renderer changes.
TextureHandle* Director::pictureTarget(Size view) {
    const float art = static_cast<float>(TextureCache::getInstance()->getArtScale());
    const Size exact(mDesignSize.width * art, mDesignSize.height * art);
    // Only a magnified picture: one shown smaller would cost more pixels drawn
    // than the scaling saves.
    if (!mRenderer->isScalingDear() || view.width <= exact.width || view.height <= exact.height) {
        dropPictureTarget();
        return nullptr;
    }
    if (mPicture && (mPicture->width != static_cast<int>(exact.width) ||
                     mPicture->height != static_cast<int>(exact.height) || mPictureRenderer != mRenderer)) {
        dropPictureTarget();
    }
    if (!mPicture) {
        mPicture = mRenderer->createOpaqueRenderTarget(static_cast<int>(exact.width),
                                                       static_cast<int>(exact.height));
        mPictureRenderer = mPicture ? mRenderer : nullptr;
    }
    return mPicture;
}

void Director::drawThroughPicture(TextureHandle* picture, Size view) {
    // Every quad is drawn at the art's own size, where a software renderer
    // copies it pixel for pixel, and the whole picture is scaled once.
    const auto w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
    // Cleared to opaque black, since the target was made as an opaque one.
    mRenderer->pushRenderTarget(picture, Color4B(0, 0, 0, 255));
    mQueue.flush(Vec2(w / mDesignSize.width, h / mDesignSize.height), h);
    mRenderer->popRenderTarget();
    // The corners run from 0 to the view's size and leave out its origin, which drawScene has
    // given to setViewport. Texture row 0 is at the top, so the bottom corners take v = 1. The two
    // triangles share the edge between corners 1 and 2.
    const Vertex corners[4] = {{0, view.height, 255, 255, 255, 255, 0, 1},
                               {view.width, view.height, 255, 255, 255, 255, 1, 1},
                               {0, 0, 255, 255, 255, 255, 0, 0},
                               {view.width, 0, 255, 255, 255, 255, 1, 0}};
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    mRenderer->drawTriangles(picture, corners, 4, indices, 6);
}

// The texture goes back to the renderer that made it, which need not be the current one.
void Director::dropPictureTarget() {
    if (mPicture && mPictureRenderer) {
        mPictureRenderer->destroyTexture(mPicture);
    }
    mPicture = nullptr;
    mPictureRenderer = nullptr;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("runWithScene: null scene ignored");
        return;
    }
    // With scenes on the stack this acts as a replacement; replaceScene sends the empty case back
    // here, so the two cannot call each other endlessly.
    if (!mStack.empty()) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    mStack.push_back(scene);
    mNextScene = scene;
    mSendCleanup = false;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("replaceScene: null scene ignored");
        return;
    }
    if (mStack.empty()) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    // Two replacements before one frame put the first newcomer here as well: it is cleaned up and
    // released without having been entered.
    mDropped.push_back(mStack.back()); // the stack's reference moves there
    mStack.back() = scene;
    mNextScene = scene;
    mSendCleanup = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("pushScene: null scene ignored");
        return;
    }
    // The scene below keeps its place and reference in mStack, so setNextScene makes it exit but
    // does not clean it up.
    scene->retain();
    mStack.push_back(scene);
    mNextScene = scene;
    mSendCleanup = false;
}

void Director::popScene() {
    if (mStack.empty()) {
        return;
    }
    mDropped.push_back(mStack.back());
    mStack.pop_back();
    mSendCleanup = true;
    if (mStack.empty()) {
        // end stops the loop, so the last scene remains the running one, and its entry in mDropped
        // waits for shutdown.
        end();
        mNextScene = nullptr;
    } else {
        mNextScene = mStack.back();
    }
}

void Director::popToRootScene() {
    while (mStack.size() > 1) {
        mDropped.push_back(mStack.back());
        mStack.pop_back();
    }
    if (!mStack.empty()) {
        // The root may be the running scene already, as when a push is undone before it was shown.
        // setNextScene then sends no callbacks but still releases what was dropped.
        mNextScene = mStack.back();
        mSendCleanup = true;
    }
}

void Director::setNextScene() {
    // Still to the scene that took them, which is the one going.
    mDispatcher->cancelAllTouches();
    Scene* next = mNextScene;
    // Cleared before the callbacks, so that a change asked for by onEnter stays pending for the
    // next step.
    mNextScene = nullptr;
    if (next != mRunningScene) {
        Scene* out = mRunningScene;
        // The same scene can be on the stack twice; it counts as gone only when no entry is left
        // there.
        bool outDropped = out && std::find(mDropped.begin(), mDropped.end(), out) != mDropped.end() &&
                          std::find(mStack.begin(), mStack.end(), out) == mStack.end();
        auto* transition = next->isTransition() ? static_cast<TransitionScene*>(next) : nullptr;
        if (out) {
            if (transition) {
                // A transition keeps the old scene on screen, so its exit is left to the
                // transition, which is told whether the scene has also left the stack.
                transition->setOutScene(out, outDropped);
            } else if (out->isRunning()) {
                out->onExitTransitionDidStart();
                out->onExit();
            }
            if (!transition && outDropped) {
                out->cleanup();
            }
        }
        // The reference for mRunningScene, apart from the stack's. The old scene's is given back
        // last, after the new one has been entered.
        next->retain();
        mRunningScene = next;
        next->onEnter();
        if (!transition) {
            next->onEnterTransitionDidFinish();
        }
        if (out) {
            out->release();
        }
    }
    releaseDropped();
}

void Director::releaseDropped() {
    if (mDropped.empty()) {
        return;
    }
    mReleasePending = mReleaseUnused;
    std::vector<Scene*> dropped;
    // Taken out first, so that a scene dropped by a cleanup callback goes into a fresh list and
    // not into the one being walked.
    dropped.swap(mDropped);
    for (Scene* s : dropped) {
        bool stillUsed = s == mRunningScene || std::find(mStack.begin(), mStack.end(), s) != mStack.end();
        auto* runningTransition = mRunningScene && mRunningScene->isTransition()
                                      ? static_cast<TransitionScene*>(mRunningScene)
                                      : nullptr;
        bool inTransition = runningTransition && runningTransition->getInScene() == s;
        // A dropped scene may still be in use: running, elsewhere on the stack, or fading in or
        // out. It then loses just this reference and is not cleaned up.
        if (!stillUsed && !inTransition && !s->isRunning()) {
            // The transition that fades it out cleans it up at its swap.
            s->cleanup();
        }
        s->release();
    }
}

void Director::finishTransition(Scene* transition, Scene* inScene) {
    auto it = std::find(mStack.begin(), mStack.end(), transition);
    if (it == mStack.end() || mRunningScene != transition) {
        return; // a later change already replaced the transition
    }
    // Two references for the incoming scene, one for its stack entry and one for mRunningScene.
    // The two autoreleases below give back the same pair held by the transition.
    inScene->retain();
    *it = inScene;
    inScene->retain();
    mRunningScene = inScene;
    mReleasePending = mReleaseUnused;
    // The transition is still on the call stack: let it go at the frame end.
    transition->autorelease();
    transition->autorelease();
}

void Director::startAnimation() {
    mAnimating = true;
}

void Director::stopAnimation() {
    mAnimating = false;
}

void Director::end() {
    mEnded = true;
    mAnimating = false;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A size that is not positive is refused together with its policy, since drawScene divides by
    // the design size.
    if (width > 0 && height > 0) {
        mDesignSize = Size(width, height);
        mPolicy = policy;
    }
}

Rect Director::fitViewport(Size design, Size target, ResolutionPolicy policy) {
    if (policy == ResolutionPolicy::EXACT_FIT || design.width <= 0 || design.height <= 0) {
        return Rect(Vec2::ZERO, target);
    }
    // The smaller ratio fits both axes. 800 x 480 on 1920 x 1200 gives min(2.4, 2.5) = 2.4, so a
    // 1920 x 1152 picture at (0, 24) with bars of 24 pixels above and below.
    const float scale = std::min(target.width / design.width, target.height / design.height);
    // Whole pixels, so the picture's edges are sharp and the bars even.
    const float w = std::round(design.width * scale);
    const float h = std::round(design.height * scale);
    return Rect(std::floor((target.width - w) / 2), std::floor((target.height - h) / 2), w, h);
}

bool Director::isInViewport(const Vec2& p) const {
    const Rect view = getViewport();
    // The left and top edges belong to the picture, the right and bottom ones do not: with the
    // picture at y = 24 and 1152 high, 24 is inside and 1176 is outside.
    return p.x >= view.getMinX() && p.x < view.getMaxX() && p.y >= view.getMinY() && p.y < view.getMaxY();
}

void Director::setFrameSize(float width, float height) {
    if (width > 0 && height > 0) {
        mFrameSize = Size(width, height);
        mNullRenderer->setWindowSize(mFrameSize);
    }
}

// Takes off the bars, scales to design units and turns y over. With a 1920 x 1152 view at (0, 24),
// window point (960, 600) becomes (400, 480 - 240) = (400, 240). Points in the bars are not
// clamped and land outside the design area.
Vec2 Director::convertToGL(const Vec2& p) const {
    const Rect view = getViewport();
    return {(p.x - view.origin.x) * mDesignSize.width / view.size.width,
            mDesignSize.height - (p.y - view.origin.y) * mDesignSize.height / view.size.height};
}

// The inverse of convertToGL, without rounding to whole pixels.
Vec2 Director::convertToUI(const Vec2& p) const {
    const Rect view = getViewport();
    return {view.origin.x + p.x * view.size.width / mDesignSize.width,
            view.origin.y + (mDesignSize.height - p.y) * view.size.height / mDesignSize.height};
}

void Director::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == mScheduler) {
        return;
    }
    // The action manager must move along, or actions would stop advancing. Other timers stay on
    // the old scheduler and are not carried over.
    mScheduler->unscheduleUpdate(mActionManager);
    scheduler->retain();
    mScheduler->release();
    mScheduler = scheduler;
    mScheduler->scheduleUpdate(mActionManager, Scheduler::PRIORITY_SYSTEM);
}

void Director::setActionManager(ActionManager* manager) {
    if (!manager || manager == mActionManager) {
        return;
    }
    // Unscheduled while still held, because the release below may destroy it.
    mScheduler->unscheduleUpdate(mActionManager);
    manager->retain();
    mActionManager->release();
    mActionManager = manager;
    mScheduler->scheduleUpdate(mActionManager, Scheduler::PRIORITY_SYSTEM);
}

TextureCache* Director::getTextureCache() const {
    return TextureCache::getInstance();
}

void Director::setRenderer(Renderer* renderer) {
    // Must come before the switch and while the old renderer still exists, as the picture is
    // destroyed through it.
    dropPictureTarget();
    mRenderer = renderer ? renderer : mNullRenderer.get();
    mQueue.setRenderer(mRenderer);
}

} // namespace engine
